#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/transac.h"
#include "shell/support/form/update_form.h"
#include "warehouse/documents/windows/stock_document_kind.h"

namespace vlm::warehouse {

// Says why a document may no longer change and answers true, or answers false when it is open.
bool refuseLocked(const CabMov& header);

// What every movement header form is: numbered at once in the movements' key, deleted in its window.
FormSpec movementHeaderSpec();

// The rows of a movement header form, named with the form's own control names.
std::vector<ControlDecl> numberAndDateRows(int number, int date);
// A code of another file: its prompt, the "..." that opens the pick list, the entry and the name found.
struct CodeRow {
    const char* prompt;
    int pick;
    int entry;
    const char* use;
    const char* picture;
    const char* tip;
    const char* nameUse;
    const char* namePicture = "@s40";
};
std::vector<ControlDecl> codeRows(const CodeRow& row);
std::vector<ControlDecl> contactRows(int kind, int pick, int contact);
std::vector<ControlDecl> legalDocumentRows(int code, int pick, int series, int number);
void appendRows(std::vector<ControlDecl>& controls, std::vector<ControlDecl> rows);
// The dialog of a movement header form: its rows on the one tab "General" of the sheet, and the buttons.
WindowLayout movementHeaderLayout(int sheetName, std::vector<ControlDecl> general);
// The pick lists a document's header form calls offer the transactions of its direction and, at first,
// its usual kind of contact.
void offerPickListsOf(const StockDocumentKind& kind);

// What every new stock document's header starts with: today, the default warehouse, soles, the IGV
// in force and included, neither annulled nor printed, in its direction.
void primeStockHeader(CabMov& header, const char* direction);

// A looked-up record a header shows beside its code: cleared when the code names none.
template <class R> void readForDisplay(File<R>& file, std::string_view key)
{
    if (!file.get(key))
        file.clear();
}

// Reads the transaction, contact and warehouse a header names, to show their names; blank when missing.
void readHeaderNames(const CabMov& header, File<Transac>& tra, File<Contacto>& con, File<Almacen>& alm);

// The header of a stock-in or stock-out document. A new header is numbered at once (lines hang from
// its number); a change is written by the header action, which moves the posted stock when the
// warehouse, transaction or date change; a deletion is shown and done at OK, refused while lines
// remain. A printed or annulled document opens for nothing.
class StockHeaderForm : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Number,
        Date,
        Transaction,
        TransactionPick,
        ContactKind,
        Contact,
        ContactPick,
        DocumentCode,
        DocumentPick,
        Series,
        DocumentNumber,
        Warehouse,
        WarehousePick,
        Note
    };

    explicit StockHeaderForm(const StockDocumentKind& kind);
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<Transac> tra;

protected:
    void setUp() override;
    bool admitsRequest() override;
    void primeFields() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;

private:
    const StockDocumentKind& kind_;
};

class UPDATECABECERA_INGRESOS final : public StockHeaderForm {
    Q_OBJECT
public:
    UPDATECABECERA_INGRESOS()
        : StockHeaderForm(Inflows)
    {
    }
};

class UPDATECABECERA_SALIDAS final : public StockHeaderForm {
    Q_OBJECT
public:
    UPDATECABECERA_SALIDAS()
        : StockHeaderForm(Outflows)
    {
    }
};

} // namespace vlm::warehouse
