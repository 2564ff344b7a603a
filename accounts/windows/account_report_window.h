#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/reports/account_work_report.h"
#include "accounts/work_rows.h"
#include "shell/support/procedure.h"

#include <functional>
#include <string>

namespace vlm::accounts {

// What the report windows of the current accounts share: a code entry looked up in another file with
// its name shown beside it, and handing the rows of a run to a printed list.
class AccountReportWindow : public Procedure {
    Q_OBJECT
public:
    using Procedure::Procedure;

protected:
    // What a button of the window does when pressed.
    void whenPressed(int button, std::function<void()> action);

    // A code entry and the file it names a record of. A typed code that names nothing opens the pick
    // list: a cancelled pick puts the focus back on the entry and changes nothing; "..." opens it at
    // the code. After either the name beside it is read again: no code or an unknown one blanks it (an
    // unknown one also puts the focus back on the entry).
    template <class R, class Code> struct CodeEntry {
        File<R>& file;
        const char* key;
        Code R::*code;
        const char* pickList;
        int entry;
        int nameControl;
    };

    template <class R, class Code, class Name, class NameOf>
    void codeTyped(const CodeEntry<R, Code>& lookup, Code& code, Name& name, NameOf nameOf)
    {
        if (!blank(code) && !read(lookup, code) && !pick(lookup, code)) {
            control(lookup.entry)->setFocus();
            return;
        }
        showName(lookup, code, name, nameOf);
    }

    template <class R, class Code, class Name, class NameOf>
    void codePicked(const CodeEntry<R, Code>& lookup, Code& code, Name& name, NameOf nameOf)
    {
        pick(lookup, code);
        showName(lookup, code, name, nameOf);
    }

    // The first day of the month of `date`, where ranges of the current month start.
    static StdDate firstOfMonth(StdDate date);
    // Writes a spreadsheet table through `write` (empty when written, else why not; characters the
    // table could not hold noted in its argument). The message that the table was created comes only
    // after it was written, and then the window closes; a failure is told and the window stays, so the
    // export can be tried again. `shownPath` is the table as the message names it.
    void exportTable(const char* shownPath, const std::function<std::string(std::string* note)>& write);
    // Tells why a run's rows could not all be read; true when they were.
    bool rowsRead(const WorkRows& rows, const char* caption);
    // Leaves the rows of a run in the account report work file (and `accounts`, when given, in the
    // Kardex work file) and prints them with the list `report`; the window stays open. The work files
    // stay taken until the list has ended, so another window's run can neither mix its rows in nor
    // empty them under the list; a run that finds them in use is told so and prints nothing.
    void printRows(const char* report, const WorkRows& rows, WorkReportCall call, const char* caption,
        const std::vector<Long>* accounts = nullptr);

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
        const CallAnswer answer = call(lookup.pickList, { Request::Select, lookup.file.rec });
        const R* chosen = answer.completed() ? answer.recordAs<R>() : nullptr;
        if (!chosen)
            return false;
        code = chosen->*lookup.code;
        bindings().display(lookup.entry);
        return true;
    }

    template <class R, class Code, class Name, class NameOf>
    void showName(const CodeEntry<R, Code>& lookup, const Code& code, Name& name, NameOf nameOf)
    {
        if (blank(code))
            name = "";
        else if (read(lookup, code))
            name = nameOf(lookup.file.rec);
        else {
            name = "";
            control(lookup.entry)->setFocus();
        }
        bindings().display(lookup.nameControl);
    }
};

} // namespace vlm::accounts
