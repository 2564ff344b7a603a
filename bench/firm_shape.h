#pragma once

#include "dictionary/std_date.h"

#include <string>

namespace vlm::bench {

// The size of the benchmark firm: ten years of a trading firm at scale 1, everything but the years
// shrunk or grown by the scale.
struct FirmShape {
    double scale = 1.0;
    int articles = 5000;
    int contacts = 3000;
    int headers = 400000; // movement headers over the ten years; about four lines each
    int productLines = 30;
    int warehouses = 4;
    int costingWarehouses = 3; // the first ones keep an average cost; the rest do not
    int sellers = 12;
    // The catering concession: its recipes, about so many lines each, and so many menus a day of so
    // many dishes over the ten years, the menus of a day going to the concessionaires in turn.
    int concessionaires = 3;
    int preparations = 600;
    int linesPerPreparation = 8;
    int menusPerDay = 3;
    int dishesPerMenu = 6;
    StdDate firstDay = toStdDate(2015, 1, 1);
    StdDate lastDay = toStdDate(2024, 12, 31);

    static FirmShape scaled(double scale);
    // VELMOR_BENCH_SCALE, 1 when unset; a bad value is refused rather than guessed at.
    static FirmShape fromEnvironment();
    // One line naming everything the generated data depends on, to tell a cached firm from another.
    std::string fingerprint() const;
};

} // namespace vlm::bench
