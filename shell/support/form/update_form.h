#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "shell/support/browse/browse_list.h"
#include "shell/support/form/dbase_form_store.h"
#include "shell/support/form/form_lookup.h"
#include "shell/support/form/form_store.h"
#include "shell/support/form/record_image.h"
#include "shell/support/procedure.h"
#include "shell/support/warning_table.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vlm {

// What distinguishes one update form from another, besides its layout and its own steps.
struct FormSpec {
    // The titles while inserting and while changing.
    QString insertTitle = "Record Will Be Added";
    QString changeTitle = "Record Will Be Changed";
    // The key of one numeric field numbered automatically (last + 1) when an insert opens; empty
    // when the user gives the key.
    std::string autoKey {};
    // What warning 24 calls each unique key ("Zona02" -> "Nombre"); a key left out is called by its label.
    std::vector<std::pair<std::string, QString>> keyLabels {};
    // The key through which a record handed over for a change or a deletion is read again; empty for
    // the first unique key of the file.
    std::string readKey {};
    // A detail-line form stays open after each record it adds, ready for the next one.
    bool detailLines = false;
    // A deletion opens the window, titled so, and OK deletes: the user sees what goes before it goes.
    bool deleteInWindow = false;
    QString deleteTitle = "Record Will Be Deleted";
};

// The update form kind: one record of one file inserted, changed or deleted, as a browse list asks
// with its request and the record. The form answers completed when it wrote or deleted the record,
// with the record as written, and cancelled otherwise.
//
//   insert   a record with an automatic key is numbered and stored at once, so that children can be
//            added under it; the window opens with the primed fields; OK accepts every entry in
//            order (lookups and checks run as if the user left each one) and writes the record,
//            carrying a retyped number into whatever already points at it; Cancel, or closing the
//            window in any other way, removes the numbered record and what its child lists added
//            under it, but keeps the record, and says why, when someone else points at it (D8);
//   change   OK writes through the integrity service when anything differs from the record as the
//            form opened it, and writes nothing otherwise; a record another station changed meanwhile
//            is shown as stored, and a second OK writes what is shown;
//   delete   asked for confirmation and done through the integrity service without opening a window.
//
// A concrete form gives its layout, which ends with the buttons OK, Cancel and Help (withFormButtons),
// the file it writes (formOver), its lookups and child lists, and its primed fields.
class UpdateForm : public Procedure {
    Q_OBJECT
public:
    UpdateForm(std::string name, WindowLayout layout, FormSpec spec);
    ~UpdateForm() override;

    // The file the form writes.
    const FileDecl& fileWritten() const { return store_->decl(); }

    int okButton() const { return controls().numberOfName(OkButton); }
    int cancelButton() const { return controls().numberOfName(CancelButton); }
    int helpButton() const { return controls().numberOfName(HelpButton); }

protected:
    // The file the form writes.
    template <class R> void formOver(File<R>& file)
    {
        holdFile(file);
        recordOut_ = [&file] { return std::any(file.rec); };
        recordIn_ = [&file](const CallRequest& request) {
            const R* handed = request.recordAs<R>();
            if (handed)
                file.rec = *handed;
            return handed != nullptr;
        };
        setStore(file);
    }
    // The file the form writes, through a store of the form's own (one that writes through a document's
    // actions rather than record by record).
    template <class R> void formOver(File<R>& file, std::unique_ptr<FormStore> store)
    {
        formOver(file);
        setStore(std::move(store));
    }
    // A dBase table of an outside system, written without a transaction; the frame does not open it,
    // the form does.
    template <class R> void formOverTable(R& record, const FileDecl& decl = FileOf<R>::decl)
    {
        bindings().addRecord(decl.prefix, record);
        recordOut_ = [&record] { return std::any(record); };
        recordIn_ = [&record](const CallRequest& request) {
            const R* handed = request.recordAs<R>();
            if (handed)
                record = *handed;
            return handed != nullptr;
        };
        setStore(std::make_unique<DbaseFormStore<R>>(record, decl));
    }
    // An entry checked against a lookup file through the key `key` of that file.
    template <class R> void lookup(LookupSpec spec, File<R>& file, std::string_view key)
    {
        holdFile(file);
        spec.entry = controls().number(spec.entry);
        spec.button = controls().number(spec.button);
        addLookup(FormLookup::over(std::move(spec), file, file.decl().keyIndex(key)));
    }
    // As lookup(), with a pick list handed the form's own record that answers a `Picked` record.
    template <class R, class Form, class Picked>
    void lookupHanding(
        LookupSpec spec, File<R>& file, std::string_view key, File<Form>& form, FieldValue (*code)(const Picked&))
    {
        holdFile(file);
        spec.entry = controls().number(spec.entry);
        spec.button = controls().number(spec.button);
        addLookup(FormLookup::handing(std::move(spec), file, file.decl().keyIndex(key), form, code));
    }
    // A list of the children of the form's record (a line's articles) over `child`, as a browse window
    // lists: its orders ranged on the form's record (rangeOn a field of it), its locators, its buttons,
    // keys and right-button menu calling the child's update form, and the child just written shown.
    template <class C> BrowseList& childList(File<C>& child, BrowseListDecl decl)
    {
        holdFile(child);
        decl.file = BrowseFile::of(child);
        return addChildList(std::move(decl));
    }
    // Draws the caption of the selected tab of the sheet in red, in bold when `bold`, from now on; the
    // tab left behind gets its own look back.
    void markSelectedTab(int sheet, bool bold);
    // The entries Ctrl+' fills from the last completed record; by default every entry of the form's
    // own fields.
    void keepHistoryOn(std::vector<int> entries) { historyEntries_ = std::move(entries); }
    // A form that writes money opens with its amount already filled (a whole balance): Enter completes
    // it only once the user has gone past one of these amount entries (named as the layout names
    // them); until then Enter takes the entry it is pressed in and goes no further. OK always completes.
    void completeByEnterAfter(std::vector<int> amountEntries) { amountEntries_ = std::move(amountEntries); }

    // Own steps.
    // The primed values of a new record, assigned over the record as it was handed in.
    virtual void primeFields() { }
    // A detail-line form asks this after each line it stored: false closes it (a document full).
    virtual bool roomForAnotherLine() { return true; }
    // After the window opened.
    virtual void windowOpened() { }
    // The form's own check of an entry the user left, or that OK accepts, named as the layout names it;
    // false keeps the focus there and stops OK (the check tells the user why).
    virtual bool checkEntry(int /*control*/) { return true; }
    // The form's own check of the whole record once OK accepted every entry, before it is written;
    // false stops OK (the check tells the user why and where to look).
    virtual bool checkRecord() { return true; }
    // What the form answers its caller with when it completed: the record as written, unless the form
    // has more to tell of it.
    virtual std::any answerRecord() { return recordOut_(); }

    const FormSpec& spec() const { return spec_; }
    FormStore& store() { return *store_; }

    bool prepareRecords() override;
    void initializeWindow() override;
    void refreshWindow() override;
    void syncWindow() override;
    bool closingWindow() override;
    bool enterCompletes() const override { return amountEntries_.empty() || amountPassed_; }

private:
    template <class R> void holdFile(File<R>& file)
    {
        if (held_.insert(&file).second)
            useFile(file);
    }
    void setStore(FileHandle& file);
    void setStore(std::unique_ptr<FormStore> store);
    void addLookup(FormLookup lookup);
    BrowseList& addChildList(BrowseListDecl decl);

    bool takeHandedRecord();
    bool readHandedRecord();
    bool primeRecord();
    bool numberRecord();
    Status addNumbered(std::int64_t number);
    bool deleteRecord();
    WarningButton eraseRecord();
    void setTitle();
    void alertHistoryKeys();

    void okPressed();
    void cancelPressed();
    bool acceptAll();
    bool uniqueKeysFilled();
    int autoKeyOrNone() const;
    int editableEntryOf(int field) const;
    void entryAccepted(int number);
    bool checkLookup(const FormLookup& lookup);
    bool lookupUnread(const FormLookup& lookup, const Status& status);
    void lookupButton(const FormLookup& lookup);
    void completeInsert();
    void completeChange();
    void completeDelete();
    void historyField(int number);

    FieldValue entryValue(int entry);
    void setEntryValue(int entry, const FieldValue& value);
    int fieldOfEntry(int entry) const;
    void focusEntry(int number);
    void focusFirstEntry();
    void stay();
    void warn(const IntegrityResult& result);
    QString keyLabel(int key) const;
    int autoKey() const;
    int autoField() const;

    FormSpec spec_;
    std::unique_ptr<FormStore> store_;
    std::function<std::any()> recordOut_;
    std::function<bool(const CallRequest&)> recordIn_;
    std::set<const FileHandle*> held_;
    std::vector<FormLookup> lookups_;
    std::vector<int> amountEntries_;
    bool amountPassed_ = false;
    std::vector<std::unique_ptr<BrowseList>> childLists_;
    std::optional<std::vector<int>> historyEntries_;

    RecordImage saved_; // the record as the form opened it; after numbering, the numbered record
    RecordImage history_; // the last record this form completed, as this window knows it
    bool numberedPending_ = false;
    std::optional<std::int64_t> lastAdded_;
    bool checking_ = false;
    bool entryFailed_ = false;
};

} // namespace vlm
