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
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/windows/stock_document_kind.h"

#include <functional>

namespace vlm::warehouse {

inline constexpr const char* AnnulTitle = "¡ A D V E R T E N C I A !";
inline constexpr const char* AnnulQuestion = "SEGURO DE ANULAR EL COMPROBANTE ?";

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
        Annul, // only where documents are annulled from the list
        LinesCount // only where the number of lines shows under them
    };

    explicit StockDocumentBrowse(const StockDocumentKind& kind);
    static WindowLayout layout(const StockDocumentKind& kind);
    // The date asked, the headers list with these columns and its buttons, atop any document list.
    static std::vector<ControlDecl> headerControls(std::vector<ListColumn> columns);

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
    File<TipoComp> tco; // only where the headers show their purchase condition

    Long LD_FECHA = 0;
    Real Gd_Total = 0; // this window's own total of the highlighted document's lines
    Long Gd_Piezas = 0; // and their number

protected:
    // What a list of documents of another kind (sales) shows besides: its own layout and right list,
    // the sales condition of each header, and the header columns drawn in red when it is annulled.
    struct HeaderList {
        WindowLayout layout;
        std::string rightList;
        bool joinsConditions = false;
        std::vector<std::string> redWhenAnnulled {};
        bool joinsPurchaseConditions = false;
        // Takes the line a line form answered into the lines list's buffer when the form answers more
        // than the line; false when the answer holds no line.
        std::function<bool(const std::any&)> lineAnswer {};
        std::string printProcedure = "PRINT_DOCUMENTO";
    };
    StockDocumentBrowse(const StockDocumentKind& kind, HeaderList headers);
    // The lines list and what goes with it, under the headers of any document list.
    static std::vector<ControlDecl> lineControls(
        const char* priceTitle, const char* namePicture, const char* pricePicture);

    void setUp() override;
    void refreshWindow() override;
    // Whether the header in the list's buffer belongs in the list. It may look at the header's FECHA,
    // TIPMOV, DOCCOD and TRACOD only: the list reads no other field of a header beside its columns.
    virtual bool listed() const;
    virtual void print();
    // Once the user says yes, annuls the highlighted document through `action` (handed its movement
    // number), saying why when it was not done; a document not marked "NO" is passed over without a
    // word. Both lists are read again after it.
    void annulHighlighted(const std::function<ActionResult(Long)>& action);

    const StockDocumentKind& kind_;

private:
    std::string printProcedure_;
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
