#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/transac.h"
#include "sales/documents/typed_header_actions.h"
#include "shell/support/browse/browse_procedure.h"
#include "warehouse/documents/windows/stock_document_browse.h"

#include <optional>
#include <string>

namespace vlm::sales {

// What sets one list of sales documents entered by their amounts apart from another.
struct TypedSaleList {
    const char* procedure;
    const char* title;
    const char* rightName;
    const char* rightList;
    const char* form;
    const char* printProcedure; // none when the documents are not printed from the list
    std::vector<ListColumn> columns;
};

// The headers of sales documents without lines from a date on, newest first, the annulled ones with their
// legal identity in red. Its buttons call the header form, print the highlighted document where it is
// printed from here, and annul it once the user says yes.
class TypedSaleBrowse : public BrowseProcedure {
    Q_OBJECT
public:
    using Stock = warehouse::StockDocumentBrowse;
    enum Control {
        FromDate = Stock::FromDate,
        Sheet = Stock::Sheet,
        Headers = Stock::Headers,
        AddHeader = Stock::AddHeader,
        ChangeHeader = Stock::ChangeHeader,
        DeleteHeader = Stock::DeleteHeader,
        Print = Stock::Print,
        Close = Stock::Close,
        Help = Stock::Help,
        Annul = Stock::Annul,
    };

    explicit TypedSaleBrowse(const TypedSaleList& kind);
    static WindowLayout layout(const TypedSaleList& kind);

    File<CabMov> cab;
    File<Contacto> con;
    File<Moneda> mon;
    File<TipoVtas> tvt;
    File<Transac> tra;

    Long LD_FECHA = 0;

protected:
    void setUp() override;
    // Whether the header in the list's buffer belongs in the list. It may look at the header's FECHA,
    // TIPMOV, DOCCOD and TRACOD only: the list reads no other field of a header beside its columns.
    virtual bool listed() const = 0;
    // Why a header is not annulled here, asked of the highlighted header before the user is asked and
    // again of the header as stored inside the annulment; none by default.
    virtual TypedRefusal annulGuard() const { return {}; }
    // Annuls the movement on `day`, in one transaction: by default its mark alone, as `annulGuard` allows.
    virtual warehouse::ActionResult annul(Long nromov, StdDate day);

private:
    void print();
    void annulHighlighted();

    const TypedSaleList& kind_;
};

} // namespace vlm::sales
