#pragma once

#include <QString>

#include "shell/support/browse/browse_file.h"
#include "shell/support/browse/browse_lookup.h"
#include "shell/support/browse/browse_sort.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm {

// Fields named as the list's columns name them ("DET:EXONERADO").
using FieldNames = std::vector<std::string>;

// The text colours a list draws a cell in besides its own: red for what needs attention (an annulled
// document, a summary account), grey for what is there but counts for nothing (a zero balance), blue
// for money coming in.
enum class CellColour : std::uint8_t { Default, Red, Grey, Blue };

// A column's colour in the rows where `holds` answers true; a bare condition draws red.
struct ColourRule {
    template <class Condition>
    requires std::convertible_to < std::invoke_result_t<Condition&>,
    bool > ColourRule(Condition holds, CellColour colour = CellColour::Red)
        : holds(std::move(holds))
    , colour(colour)
    {
    }

    std::function<bool()> holds;
    CellColour colour;
};

// A list's colour rules by the column they colour; of a column's rules the first that holds wins.
using ColumnColours = std::multimap<std::string, ColourRule, std::less<>>;

// The items of a list's right-button menu; each list's window gives its own texts.
struct BrowseMenuTexts {
    QString insert = QStringLiteral("&Agregar");
    QString change = QStringLiteral("&Cambiar");
    QString remove = QStringLiteral("&Eliminar");
    QString select = QStringLiteral("&Seleccionar");
};

// One list of a browse window, as the window declares it. Controls are named by their numbers in the
// window's layout; 0 means the list has no such control. The list control's columns name what they
// show: a field of the list's file or of a lookup file ("ART:ARTNOM"), or a local value.
struct BrowseListDecl {
    int list = 0;
    BrowseFile file {};
    std::vector<BrowseLookup> lookups {};
    // Sort 1 first. With a sheet, tab n chooses sort n up to the second-last sort, and any other tab the
    // last sort, which is the list's default order; without one, the list keeps sort 1.
    std::vector<BrowseSort> sorts {};
    int sheet = 0;
    // Columns (by what they show) drawn in a colour of their own in the rows where a rule holds.
    ColumnColours colours {};
    // Values the window computes for a row from the record buffers, shown by columns of that name.
    std::map<std::string, std::function<FieldValue()>, std::less<>> locals {};
    // The fields beyond the columns that the colour rules, the locals, the orders' filters and the
    // computed lookup codes look at ("DET:EXONERADO"), of the list's file or of a lookup file. A list
    // that has any of those and does not name them here reads whole records, as they may look at any
    // field; one that names them reads only its columns and these.
    std::optional<FieldNames> rulesRead {};

    int insert = 0;
    int change = 0;
    int remove = 0;
    int select = 0;
    // The update form the insert, change and delete buttons call, by procedure name.
    std::string form {};
    BrowseMenuTexts menu {};
    // Sets what a new record starts with beyond the range's values (which it always gets).
    std::function<void()> primeInsert {};

    // Rows the list shows when the window opens; it shows more when the window is made taller.
    int rows = 12;
    // An entry that shows what was typed into the incremental locator.
    int locatorEntry = 0;
    // The frame's toolbar acts on this list whichever list of its window has the focus.
    bool holdsToolbar = false;
    // The window's refresh uses none of this list's files before its lists follow, and the lists before
    // this one read files of their own: after a move, the refresh finds the highlighted record just read
    // still in the buffers and does not read it again.
    bool refreshLeavesRecords = false;
    // Nothing of the window looks at this list's records beyond what its rows show but through a
    // button, and every button reads the highlighted rows whole first: a page shown puts its
    // highlighted row back into the buffers as its rows are read, only the fields they show (a pane
    // that follows another list).
    bool highlightedAsShown = false;
};

} // namespace vlm
