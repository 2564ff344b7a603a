#include "concession/attendance/windows/attendance_sheet.h"

#include <QAbstractButton>
#include <QApplication>

#include "shell/support/calendar_popup.h"

namespace vlm::concession {

AttendanceSheet::AttendanceSheet(std::string name, WindowLayout layout, const Names& names)
    : BrowseProcedure(std::move(name), std::move(layout))
    , names_(names)
{
}

void AttendanceSheet::listRows(File<Asistenc>& attendance, BrowseSort sort, std::vector<BrowseLookup> lookups)
{
    addList({ .list = names_.list,
        .file = BrowseFile::of(attendance),
        .lookups = std::move(lookups),
        .sorts = { std::move(sort) },
        .sheet = names_.sheet,
        .insert = names_.insert,
        .change = names_.change,
        .remove = names_.remove,
        .form = "UPDATEASISTENC",
        .menu = { "&Insert", "&Change", "&Delete" } });
    setCloseButton(names_.close);
}

// The window's own handling of the button opens the calendar first (it was connected when the window
// was built), and puts the day into the entry before this hears of it.
void AttendanceSheet::listAgainAfterCalendar(int calendarButton)
{
    connect(control<QAbstractButton>(calendarButton), &QAbstractButton::clicked, this, [this] {
        if (auto* popup = qobject_cast<CalendarPopup*>(QApplication::activePopupWidget()))
            connect(popup, &CalendarPopup::chosen, this, [this](StdDate) { listAgain(); });
    });
}

// Another worker, day or range shows its rows from the first: the row highlighted before may lie
// outside them.
void AttendanceSheet::listAgain()
{
    setForceRefresh(true);
    refresh();
    browseList(0).move(BrowseList::Move::Top);
}

std::vector<ControlDecl> AttendanceSheet::withSheet(std::vector<ControlDecl> own, QString tabText, std::string listUse,
    std::vector<ListColumn> columns, const Names& names)
{
    for (ListColumn meal :
        std::vector<ListColumn> { { "Desayuno", "ASI:DESAYUNO", "@s2", 8 }, { "Almuerzo", "ASI:ALMUERZO", "@s2", 8 },
            { "Destino", "ASI:DESTINO", "@s10", 10 }, { "Cena", "ASI:CENA", "@s2", 6 } })
        columns.push_back(std::move(meal));
    for (ControlDecl& c : std::vector<ControlDecl> {
             sheet({ tab(std::move(tabText), {}) }).named(names.sheet),
             vlm::list(std::move(listUse), std::move(columns)).named(names.list),
             button("&Insert").named(names.insert),
             button("&Change").named(names.change),
             button("&Delete").named(names.remove),
             button("Cerrar").named(names.close).asCancel(),
             button("Ayuda").named(names.help),
         })
        own.push_back(std::move(c));
    return own;
}

} // namespace vlm::concession
