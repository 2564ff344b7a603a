#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/work_file_run.h"
#include "shell/support/browse/browse_procedure.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

class ProgressWindow;

// The kind of the query, report and export windows: parameters (codes looked up in their files with
// the name beside them, dates with their calendar buttons, choices), a run button that prints and
// stays open or exports and closes, and SALIR.
//
// A new query window:
//   - derives from QueryWindow and declares its layout: dateRange() gives the two dates with their
//     calendar buttons, codeControls() a code's prompt, "..." button, entry and the name beside it;
//   - binds its parameters as locals and sets them in setUp(): its defaults, or the process-wide values
//     the last window left (D1); each one named with handBack(own, global) is left there at every run;
//   - wires each code with lookUp(PickButton, { file, "Key01", &Record::CODE, "PICKLIST", Entry, Name },
//     code, name, nameOf): a typed code that names nothing opens the pick list, "..." opens it at the code;
//   - starts each run with `if (!startRun()) return;` (what is being typed is taken; parameters handed
//     back), then prints through printFromWorkFiles() or writes a table with exportTable();
//   - a window with a list of its own (the product lines a report takes) declares it with addList(), as
//     a browse window does;
//   - a window whose run walks the movements (a year of them takes a while) calls showRunProgress() once
//     and hands runProgress() to its pass: the run then shows the process-window kind's progress window
//     with "Detener", and a stopped run prints or writes nothing.
class QueryWindow : public BrowseProcedure {
    Q_OBJECT
public:
    using BrowseProcedure::BrowseProcedure;

protected:
    // A query window opens on its first parameter, whether or not it has a list, and may be made smaller
    // than it opened.
    int firstFocus() const override { return 0; }
    void initializeWindow() override;
    bool keepsOpeningSizeAsMinimum() const override { return false; }

    // What a button of the window does when pressed.
    void whenPressed(int button, std::function<void()> action);

    // A code entry and the file it names a record of. A typed code that names nothing opens the pick
    // list: a cancelled pick puts the focus back on the entry and changes no code; "..." opens it at
    // the code. After either the name beside it is read again: no code (0 or blank: all) blanks it
    // without a lookup, an unknown one blanks it and puts the focus back on the entry.
    template <class R, class Code> struct CodeEntry {
        File<R>& file;
        const char* key;
        Code R::*code;
        const char* pickList;
        int entry;
        int nameControl;
        // Sets what the pick list reads at its opening (the kind of contact or transaction it offers)
        // from the window's own parameters, just before it is called (D1).
        std::function<void()> beforePick {};
    };

    template <class R, class Code, class Name, class NameOf>
    void codeTyped(const CodeEntry<R, Code>& lookup, Code& code, Name& name, NameOf nameOf)
    {
        if (!blank(code) && !read(lookup, code))
            pick(lookup, code);
        showName(lookup, code, name, nameOf);
    }

    template <class R, class Code, class Name, class NameOf>
    void codePicked(const CodeEntry<R, Code>& lookup, Code& code, Name& name, NameOf nameOf)
    {
        pick(lookup, code);
        showName(lookup, code, name, nameOf);
    }

    // Wires a code entry (typed) and its "..." button (`pickButton`) to the two steps above; the code
    // and its name are the window's own.
    template <class R, class Code, class Name, class NameOf>
    void lookUp(int pickButton, const CodeEntry<R, Code>& lookup, Code& code, Name& name, NameOf nameOf)
    {
        markCodeEntry(controls().number(lookup.entry));
        // The code the window opens with shows its name at once, not only once it is typed again.
        openingNames_.push_back([this, lookup, &code, &name, nameOf] { showName(lookup, code, name, nameOf, false); });
        connect(&bindings(), &FieldBindings::accepted, this, [this, lookup, &code, &name, nameOf](int number) {
            if (controls().idOf(number) != lookup.entry || returningFocus_)
                return;
            if (bindings().leavingBack())
                showName(lookup, code, name, nameOf, false); // judged when the user goes on, or runs
            else
                codeTyped(lookup, code, name, nameOf);
        });
        whenPressed(pickButton, [this, lookup, &code, &name, nameOf] { codePicked(lookup, code, name, nameOf); });
    }

    // A code's prompt, "..." button, entry and the read-only name beside it, in that order.
    static std::vector<ControlDecl> codeControls(QString promptText, std::string use, std::string picture,
        std::string nameUse, std::string namePicture, int pickButton, int entry, int name);
    // The two dates of a range, each with its prompt and calendar button.
    static std::vector<ControlDecl> dateRange(
        std::string fromUse, std::string toUse, int fromCalendar, int from, int toCalendar, int to);
    // The first day of the month of `date`, where ranges of the current month start.
    static StdDate firstOfMonth(StdDate date);

    // A parameter the window keeps as its own and leaves in a process-wide value at each run, for the
    // windows opened later to start from (D1).
    template <class T> void handBack(T& own, T& global)
    {
        handBacks_.push_back([&own, &global] { global = own; });
    }
    // Before a run: an entry still being typed is taken as it stands, and one that cannot be read keeps
    // the window on it (false); the parameters named by handBack are left for later windows.
    bool startRun();

    void showRunProgress() { showsRunProgress_ = true; }
    // What the pass of a run tells and where it hears "Detener"; a pass that was stopped leaves its
    // result incomplete, and the run then shows nothing of it.
    PassProgress* runProgress() { return &runProgress_; }

    // Tells the user; '|' starts a new line.
    static void tell(const std::string& caption, const std::string& text);
    // Takes the work files for a run (WorkFileRun, D10, D24), has `fill` write the run's rows under the
    // wait cursor, and calls the report `report` with `request`; the window stays open. The files stay
    // taken until the report has ended, so another window's run can neither mix its rows in nor empty
    // them under the report. A file in use elsewhere, or rows that could not be written, is told
    // under `caption` and nothing is printed. `fill` is handed the run: it starts it once its rows are
    // ready (writeWorkRows) and flushes it. True when the report was called.
    bool printFromWorkFiles(const std::vector<FileHandle*>& files, const std::function<Status(WorkFileRun& run)>& fill,
        std::string_view report, CallRequest request, const std::string& caption);
    // Writes a spreadsheet table through `write` (empty when written, else why not; characters the
    // table could not hold noted in its argument). The message that the table was created comes only
    // after it was written, and then the window closes; a failure is told and the window stays, so the
    // export can be tried again. `shownPath` is the table as the message names it, `caption` the
    // messages' title.
    // A table's name as the message of a table created puts it: on a line of its own after the break.
    static std::string onItsOwnLine(std::string_view shownPath) { return "||     " + std::string(shownPath); }
    void exportTable(const char* shownPath, const std::function<std::string(std::string* note)>& write,
        const std::string& caption = "A V I S O");
    // A write of the window's own (a table for the outside print program, an export with messages of
    // its own) run as exportTable runs its: `write` under the wait cursor and the progress window when
    // shown. Stopped, it is told under `caption` and answers false: the write then writes nothing.
    bool writeToEnd(const std::string& caption, const std::function<void()>& write);
    // A reading of the window's own that gathers a report's rows before its work files are taken, run
    // as writeToEnd runs its write; stopped, it is told under `caption` as nothing printed, and answers
    // false: the rows it gathered are not whole.
    bool readToEnd(const std::string& caption, const std::function<void()>& read);

private:
    static bool blank(Long code) { return code < 1; }
    template <std::size_t N> static bool blank(const String<N>& code) { return code.view().empty(); }

    template <class R, class Code> bool read(const CodeEntry<R, Code>& lookup, const Code& code)
    {
        lookup.file.clear();
        lookup.file.rec.*lookup.code = code;
        return static_cast<bool>(lookup.file.get(lookup.key));
    }

    template <class R, class Code> bool pick(const CodeEntry<R, Code>& lookup, Code& code)
    {
        lookup.file.clear();
        lookup.file.rec.*lookup.code = code;
        if (lookup.beforePick)
            lookup.beforePick();
        const CallAnswer answer = call(lookup.pickList, { Request::Select, lookup.file.rec });
        const R* chosen = answer.completed() ? answer.recordAs<R>() : nullptr;
        if (!chosen)
            return false;
        code = chosen->*lookup.code;
        bindings().display(lookup.entry);
        return true;
    }

    template <class R, class Code, class Name, class NameOf>
    void showName(
        const CodeEntry<R, Code>& lookup, const Code& code, Name& name, NameOf nameOf, bool unknownKeepsFocus = true)
    {
        if (blank(code))
            name = "";
        else if (read(lookup, code))
            name = nameOf(lookup.file.rec);
        else {
            name = "";
            if (unknownKeepsFocus)
                returnFocus(lookup.entry);
        }
        bindings().display(lookup.nameControl);
    }

    // Puts the focus back on an entry whose code names nothing. The entry it leaves is not looked up
    // on the way: were its code unknown too, the two entries would take the focus from each other for
    // ever; its code is looked up again when the user leaves it or runs.
    void returnFocus(int entry);

    // Runs `work` under the wait cursor and, for a window that shows it, the progress window; true
    // when it ran to its end, false when it was stopped, which is told under `caption` as `stoppedText`.
    bool runToEnd(const std::function<void()>& work, const std::string& caption, const char* stoppedText);

    std::vector<std::function<void()>> handBacks_;
    std::vector<std::function<void()>> openingNames_;
    bool returningFocus_ = false;
    bool showsRunProgress_ = false;
    PassProgress runProgress_;
};

} // namespace vlm
