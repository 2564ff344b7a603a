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

// What a list of documents of one kind shows of its own: its title, the columns of its header list,
// and the procedure that prints a document.
struct DocumentListShape {
    QString title;
    std::vector<ListColumn> headerColumns;
    std::string printProcedure = "PRINT_DOCUMENTO";
};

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
    static WindowLayout layout(const StockDocumentKind& kind, const DocumentListShape& shape);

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
    // Takes the line a line form answered into the line list's buffer; false when it is no line.
    using LineAnswer = std::function<bool(const std::any&)>;

    // A list of another kind of document on the same pattern; it adds the lists itself, with the
    // lookups of its own header columns and, when its line form answers more than the line, the way
    // to take the line from the answer.
    StockDocumentBrowse(const StockDocumentKind& kind, DocumentListShape shape);
    void addDocumentLists(std::vector<BrowseLookup> moreHeaderLookups, LineAnswer lineAnswer = {});
    // Whether a header of the list's direction, dated from the first date on, belongs to this list.
    virtual bool ownsDocument(const CabMov& header) const;

    void setUp() override;
    void refreshWindow() override;

private:
    bool listed() const;
    void print();

    const StockDocumentKind& kind_;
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
