#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

#include <filesystem>

namespace vlm::purchases {

// One supplier's catalogue, optionally of one line, each row once per warehouse holding the article
// (once, with no warehouse, when none does), and its export to the spreadsheet table. The window opens
// on supplier 0: normally nothing. The export writes every row of the supplier, whatever the line.
class CONSULTA_CATALOGO_PROVEEDOR final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        PickSupplier = FirstControlName,
        SupplierCode,
        SupplierName,
        PickLine,
        LineCode,
        LineName,
        List,
        Export,
        Close,
    };

    CONSULTA_CATALOGO_PROVEEDOR();

    static std::filesystem::path tablePath();

    File<Catalogo> catalogue;
    File<Equivale> lastSales;
    File<Unidades> units;
    File<Articulo> articles;
    File<KrdexRes> balances;
    File<Contacto> suppliers;
    File<Linea> lines;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void supplierAccepted();
    bool pickSupplier();
    void showSupplier();
    void lineAccepted();
    bool pickLine();
    void showLine();
    void listAgain();
    void exportCatalogue();

    Long supplier_ = 0;
    String<3> line_;
    String<40> LD_PRONOM;
    String<40> LD_LINNOM;
};

} // namespace vlm::purchases
