#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "analysis/document_choice.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/kardex.h"
#include "shell/support/query/query_window.h"

#include <vector>

namespace vlm::analysis {

// What tells the two analyses of sales documents apart; their window, choices and selection are one.
struct DocumentAnalysisKind {
    const char* procedure;
    const char* rights;
    const char* title;
    const char* report;
    Status (*collect)(const DocumentChoice& choice, std::vector<Kardex>& rows);
};
// "Ventas menos su Compra": each document against the last purchase cost of its lines.
extern const DocumentAnalysisKind SalesAgainstPurchase;
// "Utilidad por Ventas": each document's profit by the margins of its lines' product lines.
extern const DocumentAnalysisKind MarginProfit;

// The window of both: a warehouse, a document type, a client and a range of dates; IMPRIMIR leaves one
// row per document in the station's Kardex work file for this run and prints it, and the window stays
// open for the next run. The choices start from the firm's defaults and are left for later windows at
// each run.
class QUERY_VENTASCOMPRAS final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        WarehouseEntry = FirstControlName,
        PickWarehouse,
        WarehouseName,
        DocumentEntry,
        PickDocument,
        DocumentName,
        PickClient,
        ClientEntry,
        ClientName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Print,
        Leave,
    };

    explicit QUERY_VENTASCOMPRAS(const DocumentAnalysisKind& kind = SalesAgainstPurchase);

    // The choices of the next IMPRIMIR, as the window holds them now.
    DocumentChoice choice() const;

    Long Gd_Almacen = 0; // the window's own copies, left in the process-wide values at each run
    String<2> Gd_Documento;
    Long Gd_Contacto = 0;
    Long Gd_Fecha_Desde = 0;
    Long Gd_Fecha_Hasta = 0;
    String<10> Gd_Tipo_Transaccion;
    Long Gd_Transaccion = 0;
    String<40> LD_ALMNOM;
    String<40> LD_DOCNOM;
    String<60> LD_CONNOM;

protected:
    void setUp() override;

private:
    static WindowLayout layout(const DocumentAnalysisKind& kind);
    void print();

    const DocumentAnalysisKind& kind_;
    File<Almacen> ALM;
    File<Document> DOC;
    File<Contacto> CON;
};

} // namespace vlm::analysis
