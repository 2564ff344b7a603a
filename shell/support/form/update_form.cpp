#include "shell/support/form/update_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "dictionary/numbered_codes.h"
#include "shell/support/form/entry_refusal.h"
#include "shell/support/form/form_history.h"
#include "shell/support/form/indexed_form_store.h"
#include "shell/support/form/link_scan.h"
#include "shell/support/selected_tab_mark.h"
#include "shell/support/standard_warning.h"

#include <algorithm>

namespace vlm {

namespace {

constexpr int NumberingAttempts = 3;

// What a code entry shows, as the user reads it in a sentence about it.
QString codeAsShown(const QWidget* entry)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(entry))
        return line->text().trimmed();
    return {};
}

std::string_view fieldName(std::string_view use)
{
    const auto colon = use.find(':');
    return colon == std::string_view::npos ? std::string_view {} : use.substr(colon + 1);
}

bool samePrefix(std::string_view use, std::string_view prefix)
{
    const auto colon = use.find(':');
    if (colon == std::string_view::npos)
        return false;
    return QString::fromUtf8(use.data(), static_cast<qsizetype>(colon))
               .compare(QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size())), Qt::CaseInsensitive)
        == 0;
}

// A placeholder that would repeat a blank text of a unique key (a name not yet typed while another
// insert is open, or one left blank by a window that ended without cleaning up) carries this instead,
// so that no insert is ever blocked by another one's blank; the user's own value replaces it.
std::string placeholderText(std::int64_t number)
{
    return "(nuevo " + std::to_string(number) + ")";
}

} // namespace

UpdateForm::UpdateForm(std::string name, WindowLayout layout, FormSpec spec)
    : Procedure(std::move(name), std::move(layout))
    , spec_(std::move(spec))
{
    if (auto* ok = control<QAbstractButton>(okButton()))
        connect(ok, &QAbstractButton::clicked, this, [this] { okPressed(); });
    if (auto* cancel = control<QAbstractButton>(cancelButton()))
        connect(cancel, &QAbstractButton::clicked, this, [this] { cancelPressed(); });
    if (auto* help = control<QAbstractButton>(helpButton()))
        connect(help, &QAbstractButton::clicked, this, [this] { syncWindow(); });
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) { entryAccepted(number); });
    // A window that ends without its closing step (a caller that stops waiting) still leaves no
    // numbered record behind.
    connect(this, &Procedure::returned, this, [this] {
        if (numberedPending_ && store_ && store_->discardNumbered().outcome != IntegrityOutcome::Failed)
            numberedPending_ = false;
    });
}

UpdateForm::~UpdateForm() = default;

void UpdateForm::setStore(FileHandle& file)
{
    store_ = std::make_unique<IndexedFormStore>(file);
}

void UpdateForm::setStore(std::unique_ptr<FormStore> store)
{
    store_ = std::move(store);
}

void UpdateForm::addLookup(FormLookup lookup)
{
    lookups_.push_back(std::move(lookup));
    const std::size_t index = lookups_.size() - 1;
    markCodeEntry(lookups_[index].spec().entry);
    if (const int number = lookups_[index].spec().button)
        if (auto* button = control<QAbstractButton>(number))
            connect(button, &QAbstractButton::clicked, this, [this, index] { lookupButton(lookups_[index]); });
}

BrowseList& UpdateForm::addChildList(BrowseListDecl decl)
{
    childLists_.push_back(std::make_unique<BrowseList>(*this, std::move(decl)));
    BrowseList& list = *childLists_.back();
    // What a child form adds under a new record is this window's to remove when the record is cancelled.
    connect(&list, &BrowseList::added, this,
        [this, &list](std::int64_t record) { store_->addedUnder(list.decl().file.handle->decl(), record); });
    return list;
}

// ---------------------------------------------------------------------------------------------------
// Opening

bool UpdateForm::prepareRecords()
{
    if (!store_)
        return false;
    for (const auto& list : childLists_)
        list->prepareRequest(false);
    if (Status s = store_->open(); !s) {
        STANDARDWARNING(30, store_->decl().label, {}, s);
        return false;
    }
    history_ = FormHistory::last(procedureName());
    const Request request = originalRequest();
    if (request == Request::Change || request == Request::Delete) {
        if (!readHandedRecord())
            return false;
    } else {
        takeHandedRecord();
    }
    store_->snapshot();
    saved_ = RecordImage::of(*store_);
    if (request == Request::Insert)
        return primeRecord();
    if (request == Request::Delete && !spec_.deleteInWindow)
        return deleteRecord();
    return true;
}

// An insert starts from the record the caller handed in (a line already linked to its header), or
// from a blank one.
bool UpdateForm::takeHandedRecord()
{
    if (recordIn_ && recordIn_(request()))
        return true;
    store_->clearRecord();
    return false;
}

// The record to change or delete is read again in this window, which then holds the stored version and
// notices when another station changes it before OK.
bool UpdateForm::readHandedRecord()
{
    takeHandedRecord();
    const FileDecl& decl = store_->decl();
    int key = spec_.readKey.empty() ? -1 : decl.keyIndex(spec_.readKey);
    for (std::size_t k = 0; key < 0 && k < decl.keys.size(); ++k)
        if (decl.keys[k].unique())
            key = static_cast<int>(k);
    if (key < 0 && !decl.keys.empty())
        key = 0;
    const Status read = store_->reread(key);
    if (!read) {
        STANDARDWARNING(35, store_->decl().label, {}, read);
        return false;
    }
    return true;
}

bool UpdateForm::primeRecord()
{
    saved_.restoreInto(*store_);
    primeFields();
    saved_ = RecordImage::of(*store_);
    if (spec_.autoKey.empty())
        return true;
    return numberRecord();
}

int UpdateForm::autoKey() const
{
    return store_->decl().keyIndex(spec_.autoKey);
}

int UpdateForm::autoField() const
{
    return store_->decl().keys[static_cast<std::size_t>(autoKey())].parts[0].field;
}

// The last record of the automatic key gives the number; a number another station took at the same
// moment fails to add and is read again.
bool UpdateForm::numberRecord()
{
    int attempts = 0;
    for (;;) {
        std::int64_t number = 0;
        if (const Status next = store_->nextNumber(autoKey(), number); !next) {
            STANDARDWARNING(35, store_->decl().label, {}, next);
            return false;
        }
        if (const std::string full = numberRefusal(store_->decl(), static_cast<Long>(number)); !full.empty()) {
            warnOfRefusedEntry(windowTitle().toStdString(), full);
            return false;
        }
        saved_.restoreInto(*store_);
        store_->setField(autoField(), std::int64_t { number });
        saved_ = RecordImage::of(*store_);
        const Status added = addNumbered(number);
        if (added) {
            store_->numbered();
            numberedPending_ = true;
            return true;
        }
        if (++attempts < NumberingAttempts)
            continue;
        if (STANDARDWARNING(25, {}, {}, added) != WarningButton::Retry)
            return false;
        attempts = 0;
    }
}

Status UpdateForm::addNumbered(std::int64_t number)
{
    Status added = store_->add();
    if (added.code != ErrorCode::DuplicateKey)
        return added;
    const int key = store_->repeatedKey(false);
    if (key < 0 || key == autoKey())
        return added;
    bool marked = false;
    for (const KeyPart& part : store_->decl().keys[static_cast<std::size_t>(key)].components())
        if (store_->decl().fields[static_cast<std::size_t>(part.field)].type == FieldType::String
            && blankCode(store_->field(part.field))) {
            store_->setField(part.field, placeholderText(number));
            marked = true;
        }
    if (!marked)
        return added;
    added = store_->add();
    saved_.restoreInto(*store_);
    return added;
}

bool UpdateForm::deleteRecord()
{
    if (STANDARDWARNING(32) == WarningButton::Ok)
        eraseRecord();
    return false; // a deletion never opens the window
}

// Deletes the record, again as long as the user asks after a failure: Ok when it is deleted (the
// answer completed), else the user's last answer to warning 18.
WarningButton UpdateForm::eraseRecord()
{
    for (;;) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const IntegrityResult result = store_->erase();
        QApplication::restoreOverrideCursor();
        if (result.done()) {
            complete(answerRecord());
            return WarningButton::Ok;
        }
        warn(result);
        if (const WarningButton answer = STANDARDWARNING(18); answer != WarningButton::Yes)
            return answer;
    }
}

// OK of a deletion shown in the window: No gives up and closes, Cancel stays on the record.
void UpdateForm::completeDelete()
{
    const WarningButton end = eraseRecord();
    if (end == WarningButton::Cancel)
        stay();
    else
        procedureReturn();
}

void UpdateForm::initializeWindow()
{
    setTitle();
    alertHistoryKeys();
    if (originalRequest() == Request::Insert)
        lastAdded_.reset();
    Procedure::initializeWindow();
    windowOpened();
}

void UpdateForm::setTitle()
{
    if (originalRequest() == Request::Insert)
        setWindowTitle(spec_.insertTitle);
    else if (originalRequest() == Request::Change)
        setWindowTitle(spec_.changeTitle);
    else if (originalRequest() == Request::Delete)
        setWindowTitle(spec_.deleteTitle);
}

void UpdateForm::alertHistoryKeys()
{
    if (!historyEntries_) {
        historyEntries_.emplace();
        for (int number = 1; number <= controlCount(); ++number) {
            const ControlDecl& decl = controls().decl(number);
            if (decl.kind == ControlKind::Entry && !decl.readOnly && samePrefix(decl.use, store_->decl().prefix))
                historyEntries_->push_back(number);
        }
    }
    for (const int number : *historyEntries_) {
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Apostrophe), control(number));
        // A group of radios never has the focus itself: one of its radios has.
        key->setContext(
            controls().decl(number).kind == ControlKind::Option ? Qt::WidgetWithChildrenShortcut : Qt::WidgetShortcut);
        connect(key, &QShortcut::activated, this, [this, number] { historyField(number); });
    }
}

// The child lists follow the form's record first: the records their rows look up may share a buffer
// with a lookup of the form, whose name beside its entry is read after them. The names beside the
// entries come from the lookup records, read again for each display; a code the lookup file does not
// hold shows no name.
void UpdateForm::refreshWindow()
{
    if (hasReturned())
        return; // its files are closed
    for (const auto& list : childLists_)
        list->selectSort(forceRefresh());
    for (const FormLookup& lookup : lookups_)
        lookup.read(entryValue(lookup.spec().entry));
    Procedure::refreshWindow();
}

void UpdateForm::syncWindow()
{
    for (const auto& list : childLists_)
        list->getRecord();
}

void UpdateForm::markSelectedTab(int sheet, bool bold)
{
    if (auto* tabs = control<QTabWidget>(sheet))
        vlm::markSelectedTab(*tabs, bold);
}

// ---------------------------------------------------------------------------------------------------
// Entries

FieldValue UpdateForm::entryValue(int entry)
{
    return bindings().value(controls().decl(entry).use).value_or(FieldValue {});
}

void UpdateForm::setEntryValue(int entry, const FieldValue& value)
{
    bindings().setValue(controls().decl(entry).use, value);
}

int UpdateForm::fieldOfEntry(int entry) const
{
    const std::string& use = controls().decl(entry).use;
    if (!samePrefix(use, store_->decl().prefix))
        return -1;
    return store_->decl().fieldIndex(fieldName(use));
}

void UpdateForm::focusEntry(int number)
{
    if (QWidget* widget = control(number))
        widget->setFocus();
}

void UpdateForm::focusFirstEntry()
{
    focusControl(firstEntry());
}

// An entry the user left, or that OK accepts, runs its lookups and the form's own check.
void UpdateForm::entryAccepted(int number)
{
    // A pick list opening takes the focus from the entry being checked, and a window closing takes it
    // from the entry last typed in: neither is the user leaving the entry. Going back judges nothing:
    // the entry is checked when the user goes on past it, and by OK.
    if (checking_ || hasReturned() || bindings().leavingBack())
        return;
    if (std::ranges::find(amountEntries_, controls().idOf(number)) != amountEntries_.end())
        amountPassed_ = true;
    checking_ = true;
    bool passed = true;
    for (const FormLookup& lookup : lookups_)
        if (passed && lookup.spec().entry == number)
            passed = checkLookup(lookup);
    passed = passed && checkEntry(controls().idOf(number));
    checking_ = false;
    if (!passed)
        entryFailed_ = true;
}

bool UpdateForm::checkLookup(const FormLookup& lookup)
{
    const LookupSpec& s = lookup.spec();
    const FieldValue code = entryValue(s.entry);
    if (!s.required && blankCode(code)) {
        setForceRefresh(true);
        refresh();
        return true;
    }
    const Status found = lookup.read(code);
    if (!found && found.code != ErrorCode::KeyNotFound)
        return lookupUnread(lookup, found);
    if (!found && !s.pickList.empty()) {
        // The list opens on a code typed but not found: the form says so, and keeps saying it while the
        // entry holds that code.
        if (!blankCode(code))
            showRefusal(s.entry, QStringLiteral("NO EXISTE EL CODIGO ") + codeAsShown(control(s.entry)));
        const CallAnswer answer = call(s.pickList, lookup.pickRequest(code));
        const auto picked = lookup.take(answer);
        if (!picked) {
            focusEntry(s.entry);
            return false;
        }
        clearRefusal(s.entry);
        setEntryValue(s.entry, *picked);
        setForceRefresh(true);
        refresh();
    }
    if (const Status held = s.mustExist ? lookup.read(entryValue(s.entry)) : Status::ok(); !held) {
        if (held.code != ErrorCode::KeyNotFound)
            return lookupUnread(lookup, held);
        // The name of the code typed before must not stay beside the refused one.
        setForceRefresh(true);
        refresh();
        STANDARDWARNING(11, s.label.toStdString(), lookup.file().label);
        focusEntry(s.entry);
        return false;
    }
    // The record found shows at once beside its code (a name, a description), picked or typed.
    setForceRefresh(true);
    refresh();
    return true;
}

// The code typed may well exist: the user is told what failed, and the entry keeps the code to try
// again, with no refusal beside it and no pick list offering another.
bool UpdateForm::lookupUnread(const FormLookup& lookup, const Status& status)
{
    const LookupSpec& s = lookup.spec();
    clearRefusal(s.entry);
    setForceRefresh(true);
    refresh();
    STANDARDWARNING(30, lookup.file().label, {}, status);
    focusEntry(s.entry);
    return false;
}

void UpdateForm::lookupButton(const FormLookup& lookup)
{
    syncWindow();
    const LookupSpec& s = lookup.spec();
    const CallAnswer answer = call(s.pickList, lookup.pickRequest(entryValue(s.entry)));
    if (const auto picked = lookup.take(answer))
        setEntryValue(s.entry, *picked);
    setForceRefresh(true);
    refresh();
}

void UpdateForm::historyField(int number)
{
    const int field = fieldOfEntry(number);
    if (field < 0 || store_->decl().fields[static_cast<std::size_t>(field)].type == FieldType::Memo)
        return;
    store_->setField(field, history_.field(*store_, field));
    bindings().display(number);
}

// ---------------------------------------------------------------------------------------------------
// OK, Cancel and the write

void UpdateForm::okPressed()
{
    syncWindow();
    const Request request = originalRequest();
    if (request == Request::Delete && spec_.deleteInWindow) {
        completeDelete();
        return;
    }
    if (request != Request::Insert && request != Request::Change)
        return; // nothing is written for other requests
    if (!acceptAll() || !checkRecord() || !uniqueKeysFilled())
        return;
    history_ = RecordImage::of(*store_);
    FormHistory::remember(procedureName(), history_);
    if (request == Request::Insert)
        completeInsert();
    else
        completeChange();
}

// Every entry is accepted in control order as if the user had left it; the first that fails stops
// the pass with the focus on it.
bool UpdateForm::acceptAll()
{
    // The entry the user was typing in when OK was pressed by its key is left first, as a click on
    // OK would leave it, so that no check of an earlier entry redisplays it before its text is taken.
    if (const int typing = controls().numberOf(QApplication::focusWidget());
        typing && bindings().isBound(typing) && !controls().decl(typing).readOnly) {
        entryFailed_ = false;
        if (!bindings().accept(typing) || entryFailed_)
            return false;
    }
    for (int number = 1; number <= controlCount(); ++number) {
        const ControlDecl& decl = controls().decl(number);
        if (!bindings().isBound(number) || decl.readOnly || !control(number)->isEnabled())
            continue;
        entryFailed_ = false;
        if (!bindings().accept(number) || entryFailed_)
            return false;
    }
    return true;
}

// A unique key typed in the form and left blank would store a record that nothing finds by it, and
// block the next one left blank: OK is refused naming the entry. Keys that leave blank records out
// (optional keys) and the automatic key are not typed blank.
bool UpdateForm::uniqueKeysFilled()
{
    const FileDecl& decl = store_->decl();
    for (std::size_t k = 0; k < decl.keys.size(); ++k) {
        const KeyDef& key = decl.keys[k];
        if (!key.unique() || key.optional() || static_cast<int>(k) == autoKeyOrNone())
            continue;
        int firstEntry = 0;
        bool blank = true;
        for (const KeyPart& part : key.components()) {
            const int entry = editableEntryOf(part.field);
            if (!entry || decl.fields[static_cast<std::size_t>(part.field)].type != FieldType::String) {
                blank = false;
                break;
            }
            firstEntry = firstEntry ? firstEntry : entry;
            blank = blank && blankCode(store_->field(part.field));
        }
        if (blank && firstEntry) {
            warnOfRefusedEntry(
                windowTitle().toStdString(), entryLabel(firstEntry).toStdString() + " no puede quedar en blanco.");
            focusControl(firstEntry);
            return false;
        }
    }
    return true;
}

int UpdateForm::autoKeyOrNone() const
{
    return spec_.autoKey.empty() ? -1 : autoKey();
}

// The entry of the form's own record that the user types the field into; 0 when none does.
int UpdateForm::editableEntryOf(int field) const
{
    for (int number = 1; number <= controlCount(); ++number) {
        const ControlDecl& decl = controls().decl(number);
        if (decl.kind == ControlKind::Entry && !decl.readOnly && control(number)->isEnabled()
            && fieldOfEntry(number) == field)
            return number;
    }
    return 0;
}

void UpdateForm::completeInsert()
{
    IntegrityResult written;
    if (numberedPending_)
        written = store_->writeNumbered();
    else if (Status added = store_->add(); !added)
        written = { IntegrityOutcome::Failed, 14, {}, added };
    if (written.done()) {
        numberedPending_ = false;
        if (!spec_.detailLines) {
            complete(answerRecord());
            procedureReturn();
            return;
        }
        lastAdded_ = store_->where();
        if (!roomForAnotherLine() || !primeRecord()) {
            procedureReturn();
            return;
        }
        // The focus going back to the first entry leaves the entry OK was pressed from, now showing
        // the fresh line: that is not the user leaving it, and its lookup must not open a pick list.
        const QScopedValueRollback quiet(checking_, true);
        refresh();
        focusFirstEntry();
        return;
    }
    if (written.status.code == ErrorCode::DuplicateKey) {
        if (const int key = store_->repeatedKey(numberedPending_); key >= 0)
            STANDARDWARNING(24, keyLabel(key).toStdString());
    } else if (written.warning == 14) {
        STANDARDWARNING(14, {}, {}, written.status);
    } else {
        warn(written); // a child the new code could not reach, or another station's change now shown
        if (written.outcome == IntegrityOutcome::ChangedByOther)
            refresh();
    }
    focusFirstEntry();
}

QString UpdateForm::keyLabel(int key) const
{
    const std::string_view label = store_->decl().keys[static_cast<std::size_t>(key)].label;
    for (const auto& [keyName, shown] : spec_.keyLabels)
        if (QString::fromStdString(keyName).compare(
                QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), Qt::CaseInsensitive)
            == 0)
            return shown;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

void UpdateForm::completeChange()
{
    for (;;) {
        setLocalResponse(Response::Cancelled);
        const bool changed = !(RecordImage::of(*store_) == saved_);
        IntegrityResult result;
        if (changed) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            result = store_->update();
            QApplication::restoreOverrideCursor();
        }
        if (result.done()) {
            complete(answerRecord());
            procedureReturn();
            return;
        }
        warn(result);
        if (result.outcome == IntegrityOutcome::ChangedByOther || result.outcome == IntegrityOutcome::Refused) {
            stay(); // the stored record is shown; OK again writes it with the user's further edits
            return;
        }
        const WarningButton answer = STANDARDWARNING(16);
        if (answer == WarningButton::Yes)
            continue;
        if (answer == WarningButton::No)
            procedureReturn();
        else
            stay();
        return;
    }
}

void UpdateForm::stay()
{
    refresh();
    focusFirstEntry();
}

void UpdateForm::warn(const IntegrityResult& result)
{
    if (result.outcome == IntegrityOutcome::Refused) {
        warnOfRefusedEntry(std::string(store_->decl().label), result.subject);
        return;
    }
    warnOfFailure(result);
}

void UpdateForm::cancelPressed()
{
    syncWindow();
    setLocalResponse(Response::Cancelled);
    procedureReturn();
}

// Whatever closes a form that did not complete (Cancel, the close box, the end of the program) removes
// the record it numbered; a pick list answered on the way does not make the form completed. A
// detail-line form that added lines answers with the last one.
bool UpdateForm::closingWindow()
{
    if (localResponse() != Response::Completed && numberedPending_) {
        const IntegrityResult removed = store_->discardNumbered();
        warn(removed); // a record others use stays: the user is told why
        if (removed.outcome == IntegrityOutcome::Failed)
            return false;
        numberedPending_ = false;
    }
    if (spec_.detailLines && localResponse() != Response::Completed && lastAdded_) {
        if (store_->readAt(*lastAdded_))
            complete(answerRecord());
    }
    return true;
}

} // namespace vlm
