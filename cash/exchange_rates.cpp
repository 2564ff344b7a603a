#include "cash/exchange_rates.h"

#include "dictionary/globals.h"

namespace vlm::cash {

DayRate rateOf(File<Dolar>& rates, StdDate day)
{
    rates.clear();
    rates.rec.FECHA = day;
    // Any failed read, not only a missing date, leaves the day without a rate: a movement never takes
    // a rate the file did not give.
    if (Status read = rates.get("KeyFecha"); !read) {
        rates.clear();
        rates.rec.FECHA = day;
        return { .read = read.code == ErrorCode::KeyNotFound ? Status::ok() : read };
    }
    return { true, rates.rec.VENTA };
}

DayRate checkTodaysRate(File<Dolar>& rates)
{
    DayRate rate = rateOf(rates, today());
    Gd_Tipo_Cambio = rate.selling;
    return rate;
}

Byte CHECK_DOLAR(File<Dolar>& rates)
{
    return checkTodaysRate(rates).found ? 1 : 0;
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
