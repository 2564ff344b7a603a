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
#include "dictionary/records/tipovtas.h"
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
        DeleteLine,
        Annul // only where documents are annulled from the list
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
    File<TipoVtas> tvt; // only where the headers show their sales condition

    Long LD_FECHA = 0;
    Real Gd_Total = 0; // this window's own total of the highlighted document's lines

protected:
    // What a list of documents of another kind (sales) shows besides: its own layout and right list,
    // the sales condition of each header, and the header columns drawn in red when it is annulled.
    struct HeaderList {
        WindowLayout layout;
        std::string rightList;
        bool joinsConditions = false;
        std::vector<std::string> redWhenAnnulled {};
    };
    StockDocumentBrowse(const StockDocumentKind& kind, HeaderList headers);
    // The date asked, the headers list with these columns and its buttons, atop any document list.
    static std::vector<ControlDecl> headerControls(std::vector<ListColumn> columns);
    // The lines list and what goes with it, under the headers of any document list.
    static std::vector<ControlDecl> lineControls(
        const char* priceTitle, const char* namePicture, const char* pricePicture);

    void setUp() override;
    void refreshWindow() override;
    // Whether the header in the list's buffer belongs in the list.
    virtual bool listed() const;
    virtual void print();

    const StockDocumentKind& kind_;

private:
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
