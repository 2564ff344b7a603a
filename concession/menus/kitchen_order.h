#pragma once

#include "concession/menus/menu_walk.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/std_date.h"
#include "dictionary/work_file_run.h"

#include <array>
#include <string_view>
#include <vector>

namespace vlm::concession {

// Which menus a kitchen order explodes, as each of its four windows chooses them.
struct KitchenOrderSelection {
    enum class Filter {
        Exact, // the menus of `concessionaire` exactly: 0 the menus of none
        ExactAndMenus, // as Exact, and one of `menus` when any of them is above 0
        OneOfThree, // one of `concessionaires` when any is above 0 (a 0 among them admits the menus of none); else
                    // every menu
    };
    StdDate from = 0;
    StdDate to = 0;
    Filter filter = Filter::Exact;
    Long concessionaire = 0;
    std::array<Long, 3> menus {};
    std::array<Long, 3> concessionaires {};
    // One row per article and the first 10 characters of the menu's concessionaire's name, instead of
    // one per article.
    bool perConcessionaire = false;
    // Told of each menu exploded; stopped there, the explosion answers stoppedByUser(). Not owned.
    PassProgress* progress = nullptr;

    bool keeps(const Menu& menu) const;
};

// The files the explosion reads beside the walk's, open.
struct KitchenOrderFiles {
    MenuWalk& walk;
    File<Linea>& lines;
    File<Concesio>& concessionaires;
};

// What the menus of the selection need of each article: the sum over their dishes and each dish's
// recipe lines of the quantity per ration times the dish's rations, unrounded and in whatever unit each
// line was written (no conversion); one row per article (per concessionaire name too when asked), in
// the order the articles were first met, with the article's line, line name, name and own unit copied
// when its row is made: blanks and 0 when the article or its line is missing. A read error other than
// the end is the answer, with no rows.
Status explode(const KitchenOrderSelection& selection, KitchenOrderFiles files, std::vector<RepCNC01>& rows);

// The one key the kitchen-order reports read the work file by (after the rows it leaves out, read as
// written): the run makes it after its rows and leaves the file's other keys owed.
inline constexpr std::string_view KitchenOrderReadBy = "KeyLinea_Articulo";

// Explodes and puts the rows in the station's kitchen-order work file through `run`: nothing is
// written while another window holds the file, and the rows of the run before stay.
Status fillKitchenOrder(
    WorkFileRun& run, File<RepCNC01>& work, const KitchenOrderSelection& selection, KitchenOrderFiles files);

} // namespace vlm::concession
