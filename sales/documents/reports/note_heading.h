#pragma once

#include "shell/support/report/report_layout.h"

#include <vector>

namespace vlm::sales {

// Where the stationery of a note has each part of its heading, in millimetres from the form's top left
// corner. The forms differ in where they put a part, never in how a part is laid out.
struct NoteHeadingPlaces {
    struct Place {
        double x = 0;
        double y = 0;
        double width = 0; // where the form gives the part a width of its own
    };
    // The note's series, its number 12 mm on; the document it corrects a line (8 mm) below.
    Place number;
    // The client's name and address, 6 mm apart, and the zone below them, `zoneWidth` wide.
    Place client;
    double zoneWidth = 0;
    // The day, the month's name 10 mm on, the year 36 mm on.
    Place date;
    // The client's tax number.
    Place ruc;
};

// The heading of a credit or debit note: its number, the document it corrects, the client and the date.
std::vector<ReportControl> noteHeading(const NoteHeadingPlaces& at);

} // namespace vlm::sales
