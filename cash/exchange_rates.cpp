#include "cash/exchange_rates.h"

#include "dictionary/globals.h"

namespace vlm::cash {

DayRate rateOf(File<Dolar>& rates, StdDate day)
{
    rates.clear();
    rates.rec.FECHA = day;
    // Any failed read, not only a missing date, leaves the day without a rate: a movement never takes
    // a rate the file did not give.
    if (!rates.get("KeyFecha")) {
        rates.clear();
        rates.rec.FECHA = day;
        return {};
    }
    return { true, rates.rec.VENTA };
}

Byte CHECK_DOLAR(File<Dolar>& rates)
{
    const DayRate rate = rateOf(rates, today());
    Gd_Tipo_Cambio = rate.selling;
    return rate.found ? 1 : 0;
}

Byte CHECK_DOLAR()
{
    File<Dolar> rates;
    if (!rates.open()) {
        Gd_Tipo_Cambio = 0.0;
        return 0;
    }
    return CHECK_DOLAR(rates);
}

} // namespace vlm::cash
