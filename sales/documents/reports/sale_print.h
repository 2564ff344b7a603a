#pragma once

#include "dictionary/records/tipovtas.h"
#include "dictionary/records/zona.h"
#include "sales/documents/first_print.h"
#include "sales/documents/sale_print_values.h"
#include "warehouse/documents/reports/movement_print_job.h"

namespace vlm::sales {

// A boleta on its pre-printed form: the client, salesman, zone, the date in words, the due date and the
// condition at the head; quantity, unit, article, price and total per line; the total at the foot.
ReportLayout boletaLayout();
// A factura on its pre-printed form: date, number, the guide it invoices, the client with its RUC and
// purchase order at the head; quantity without decimals, shelf, article, price and total per line; the
// amount in words, the taxed base, the IGV and the total at the foot.
ReportLayout facturaLayout();
// A credit note by items on its pre-printed form: number, the document it corrects, the client with
// its address, zone and RUC, and the date in words at the head; quantity, unit, article, price and
// total per line; the amount in words, the exempt base, the taxed base (as "SUB TOTAL :"), the IGV and
// the total at the foot.
ReportLayout creditNoteLayout();

// A credit note by text on the credit-note stationery: its series and number, the factura it corrects, the
// client with address, zone and RUC, the date in words at the head; the first lines of its text; the amount
// in words, the exempt base, the taxed base under "SUB TOTAL :", the IGV with its percent and the total.
ReportLayout textNoteLayout();

warehouse::PrintStart boletaPrintSteps(warehouse::StockFiles& files, Long nromov);
warehouse::PrintStart facturaPrintSteps(warehouse::StockFiles& files, Long nromov);
warehouse::PrintStart textNotePrintSteps(warehouse::StockFiles& files, Long nromov);

// Boletas and facturas take their legal number of their own series at their first print, before the
// page that shows it is made.
inline constexpr warehouse::MovementPrint PRINT_BOLETA { "PRINT_BOLETA", BoletaPrint.printedMessage, true, boletaLayout,
    warehouse::LockTitle, boletaPrintSteps };
inline constexpr warehouse::MovementPrint PRINT_FACTURA { "PRINT_FACTURA", FacturaPrint.printedMessage, true,
    facturaLayout, warehouse::LockTitle, facturaPrintSteps };

// A note by text prints its typed amounts as stored and takes the legal number of its own type and series.
inline constexpr warehouse::MovementPrint PRINT_NC_TEXTO { "PRINT_NC_TEXTO", TextNotePrint.printedMessage, true,
    textNoteLayout, warehouse::LockTitle, textNotePrintSteps, true };

// A sales document's print: a movement print that also reads the sales condition and the client's
// zone and gives the paper its date in words, due date and amount in words.
class SalePrintJob : public warehouse::MovementPrintJob {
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
    std::string LD_MONTO; // the amount in words, whole
    AmountLines LD_MONTO_LINES; // the same on the two lines of the debit note's narrower box
    std::string LD_OBSERVACION; // a note's text, as much of it as its paper holds
};

} // namespace vlm::sales
