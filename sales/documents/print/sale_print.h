#pragma once

#include "dictionary/records/tipovtas.h"
#include "dictionary/records/zona.h"
#include "sales/documents/first_print.h"
#include "warehouse/documents/print/movement_print_job.h"

namespace vlm::sales {

// A boleta on its pre-printed form: the client, salesman, zone, the date in words, the due date and the
// condition at the head; quantity, unit, article, price and total per line; the total at the foot.
ReportLayout boletaLayout();
// A factura on its pre-printed form: date, number, the guide it invoices, the client with its RUC and
// purchase order at the head; quantity without decimals, shelf, article, price and total per line; the
// amount in words, the taxed base, the IGV and the total at the foot.
ReportLayout facturaLayout();

warehouse::PrintStart boletaPrintSteps(warehouse::StockFiles& files, Long nromov);
warehouse::PrintStart facturaPrintSteps(warehouse::StockFiles& files, Long nromov);

// Boletas and facturas take their legal number of their own series at their first print, before the
// page that shows it is made.
inline constexpr warehouse::MovementPrint PRINT_BOLETA { "PRINT_BOLETA", BoletaPrint.printedMessage, true, boletaLayout,
    warehouse::LockTitle, boletaPrintSteps };
inline constexpr warehouse::MovementPrint PRINT_FACTURA { "PRINT_FACTURA", FacturaPrint.printedMessage, true,
    facturaLayout, warehouse::LockTitle, facturaPrintSteps };

// A sales document's print: a movement print that also reads the sales condition and the client's
// zone and gives the paper its date in words, due date and amount in words.
class SalePrintJob final : public warehouse::MovementPrintJob {
public:
    SalePrintJob(const warehouse::MovementPrint& print, Long nromov);

    bool openFiles(ReportFrame& frame) override;

protected:
    void headerPrinted() override;

private:
    File<TipoVtas> TVT;
    File<Zona> ZON;

    Long LD_DIA = 0;
    std::string LD_MES;
    Long LD_ANO = 0;
    StdDate LD_VENCE = 0;
    String<100> LD_MONTO;
};

} // namespace vlm::sales
