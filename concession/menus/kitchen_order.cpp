#include "concession/menus/kitchen_order.h"

#include "dictionary/engine/nocase_collation.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace vlm::concession {

namespace {

bool anyAboveZero(const std::array<Long, 3>& codes)
{
    return std::any_of(codes.begin(), codes.end(), [](Long code) { return code > 0; });
}

bool oneOf(const std::array<Long, 3>& codes, Long code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The group of a menu's rows in the order per concessionaire: the first 10 characters of its
// concessionaire's name, blank for none, so two names alike that far share their rows.
String<10> concessionaireGroup(File<Concesio>& concessionaires, Long code)
{
    concessionaires.clear();
    concessionaires.rec.CCSCOD = code;
    if (code == 0 || !concessionaires.get("KeyCCSCod"))
        return {};
    return String<10>(concessionaires.rec.NOMBRE.view());
}

// The article and its line are read once, for the row's first recipe line: a month of menus meets the
// same articles thousands of times.
RepCNC01 newRow(const MenuRow& row, const String<10>& group, File<Articulo>& articles, File<Linea>& lines)
{
    RepCNC01 made {};
    made.TIPO = group;
    made.ARTCOD = row.line.ARTCOD;
    articles.clear();
    articles.rec.ARTCOD = row.line.ARTCOD;
    if (row.line.ARTCOD != 0 && articles.get("Articu06")) {
        made.LINCOD = articles.rec.LINCOD;
        made.ARTNOM = articles.rec.ARTNOM;
        made.UNDCOD = articles.rec.UNDCOD;
        lines.clear();
        lines.rec.LINCOD = articles.rec.LINCOD;
        if (lines.get("Linea01"))
            made.LINNOM = lines.rec.LINNOM;
    }
    return made;
}

} // namespace

bool KitchenOrderSelection::keeps(const Menu& menu) const
{
    switch (filter) {
    case Filter::Exact:
        return menu.CCSCOD == concessionaire;
    case Filter::ExactAndMenus:
        return menu.CCSCOD == concessionaire && (!anyAboveZero(menus) || oneOf(menus, menu.MENCOD));
    case Filter::OneOfThree:
        return !anyAboveZero(concessionaires) || oneOf(concessionaires, menu.CCSCOD);
    }
    return false;
}

Status explode(const KitchenOrderSelection& selection, KitchenOrderFiles files, std::vector<RepCNC01>& rows)
{
    rows.clear();
    std::map<std::pair<std::string, Long>, std::size_t> rowOf;
    Long groupOf = -1;
    String<10> group;
    // The work file's key of a row compares names without regard to case or trailing blanks.
    std::pair<std::string, Long> key;
    const Status walked = files.walk.walk({ .from = selection.from,
                                              .to = selection.to,
                                              .keeps = [&selection](const Menu& menu) { return selection.keeps(menu); },
                                              .depth = MenuDepth::Lines,
                                              .names = false,
                                              .progress = selection.progress },
        [&](const MenuRow& row) {
            if (!row.hasLine)
                return;
            if (selection.perConcessionaire && row.menu.CCSCOD != groupOf) {
                groupOf = row.menu.CCSCOD;
                group = concessionaireGroup(files.concessionaires, groupOf);
                key.first = foldedNoCase(group.view());
                key.first.erase(key.first.find_last_not_of(' ') + 1);
            }
            key.second = row.line.ARTCOD;
            const Real needed = row.line.CANTIDAD * row.dish.RACIONES;
            const auto [at, made] = rowOf.try_emplace(key, rows.size());
            if (made)
                rows.push_back(
                    newRow(row, selection.perConcessionaire ? group : String<10> {}, files.walk.articles, files.lines));
            rows[at->second].CANTIDAD += needed;
        });
    if (!walked)
        rows.clear();
    return walked;
}

Status fillKitchenOrder(
    WorkFileRun& run, File<RepCNC01>& work, const KitchenOrderSelection& selection, KitchenOrderFiles files)
{
    std::vector<RepCNC01> rows;
    if (Status exploded = explode(selection, files, rows); !exploded)
        return exploded;
    return writeWorkRows(run, work, rows);
}

} // namespace vlm::concession
