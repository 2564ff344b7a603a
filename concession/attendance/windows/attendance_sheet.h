#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/asistenc.h"
#include "shell/support/browse/browse_procedure.h"

#include <string>
#include <vector>

namespace vlm::concession {

// What the two attendance sheets share: one list of attendance rows on a sheet of one tab, whose rows
// change only through the attendance form, with buttons and a right-button menu that read in English,
// as the firm's people have always seen them; a date typed or picked in a calendar lists the rows again.
class AttendanceSheet : public BrowseProcedure {
    Q_OBJECT
public:
    // The controls the kind finds by name.
    struct Names {
        int sheet;
        int list;
        int insert;
        int change;
        int remove;
        int close;
        int help;
    };

protected:
    AttendanceSheet(std::string name, WindowLayout layout, const Names& names);

    // The list of `attendance` in the order `sort`, each row beside its `lookups`.
    void listRows(File<Asistenc>& attendance, BrowseSort sort, std::vector<BrowseLookup> lookups = {});
    // Lists the rows again once a day chosen in the calendar of `calendarButton` is in its entry.
    void listAgainAfterCalendar(int calendarButton);
    void listAgain();

    // The window's own controls, then the sheet with the list (the window's own columns, then the
    // meals) and the buttons.
    static std::vector<ControlDecl> withSheet(std::vector<ControlDecl> own, QString tabText, std::string listUse,
        std::vector<ListColumn> columns, const Names& names);

private:
    Names names_;
};

} // namespace vlm::concession
