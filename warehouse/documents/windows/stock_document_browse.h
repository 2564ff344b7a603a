#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"
#include "warehouse/documents/windows/stock_document_kind.h"

namespace vlm::warehouse {

// The stock-in or stock-out documents from a date on, newest first, with the lines of the one
// highlighted and their total; its buttons call the header and line forms, which move the stock, and
// print the document.
class StockDocumentBrowse : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        FromDate = FirstControlName,
        Sheet,
        Headers,
        AddHeader,
        ChangeHeader,
        DeleteHeader,
        Print,
        Close,
        Help,
        Lines,
        LinesTotal,
        AddLine,
        ChangeLine,
        DeleteLine
    };

    explicit StockDocumentBrowse(const StockDocumentKind& kind);
    static WindowLayout layout(const StockDocumentKind& kind);

    File<Almacen> alm;
    File<Articulo> art;
    File<CabMov> cab;
    File<Contacto> con;
    File<DetMov> det;
    File<KrdexRes> kre;
    File<Moneda> mon;
    File<Transac> tra;
    File<Unidades> uni;

    Long LD_FECHA = 0;
    Real Gd_Total = 0; // this window's own total of the highlighted document's lines

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    bool listed() const;
    void print();

    const StockDocumentKind& kind_;
    File<DetMov> summed_; // the lines added up, apart from the list's buffer
};

class BROWSEINGRESOS final : public StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSEINGRESOS()
        : StockDocumentBrowse(Inflows)
    {
    }
};

class BROWSESALIDAS final : public StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSESALIDAS()
        : StockDocumentBrowse(Outflows)
    {
    }
};

} // namespace vlm::warehouse
