/*
 * Sums what the selected menus need of each article and writes the sums to a work file.
 * fillKitchenOrder calls explode, which hands the menu walk a filter and a callback; the callback
 * receives the recipe lines one at a time and adds each need to the output row that a map of keys
 * finds for it. Article and line texts come from a cache that lives for one explosion. The work
 * file is written only once the whole explosion has succeeded.
 */
#include "concession/menus/kitchen_order.h"

#include "dictionary/engine/nocase_collation.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace vlm::concession {

namespace {

// Codes of 0 or below count as not chosen, so { 0, 0, 0 } is no filter at all.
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

// What a row copies of its article and the article's line, blanks and 0 when either is missing. Each
// article and line is read once an explosion: a month of menus meets the same articles thousands of
// times, and again for each concessionaire.
class ArticleFacts {
public:
    ArticleFacts(File<Articulo>& articles, File<Linea>& lines)
        : articles_(articles)
        , lines_(lines)
    {
    }

    // The reference stays good while more articles are added, since a std::map does not move its
    // elements. A missing article is kept as blanks, so it is not looked up again.
    const RepCNC01& of(Long article)
    {
        const auto [known, unread] = known_.try_emplace(article);
        if (unread)
            known->second = read(article);
        return known->second;
    }

private:
    RepCNC01 read(Long article)
    {
        RepCNC01 facts {};
        articles_.clear();
        articles_.rec.ARTCOD = article;
        if (article == 0 || !articles_.get("Articu06"))
            return facts;
        facts.LINCOD = articles_.rec.LINCOD;
        facts.ARTNOM = articles_.rec.ARTNOM;
        facts.UNDCOD = articles_.rec.UNDCOD;
        facts.LINNOM = lineName(articles_.rec.LINCOD);
        return facts;
    }

    const String<40>& lineName(const String<3>& line)
    {
        const auto [known, unread] = lineNames_.try_emplace(line.str());
        // A line that is not found keeps the blank name just inserted, so the miss is remembered
        // too.
        if (unread) {
            lines_.clear();
            lines_.rec.LINCOD = line;
            if (lines_.get("Linea01"))
                known->second = lines_.rec.LINNOM;
        }
        return known->second;
    }

    // Borrowed: both files must outlive this object, and its lookups overwrite their record
    // buffers.
    File<Articulo>& articles_;
    File<Linea>& lines_;
    std::map<Long, RepCNC01> known_;
    std::map<std::string, String<40>> lineNames_;
};

} // namespace

bool KitchenOrderSelection::keeps(const Menu& menu) const
{
    switch (filter) {
    case Filter::Exact:
        return menu.CCSCOD == concessionaire;
    case Filter::ExactAndMenus:
        return menu.CCSCOD == concessionaire && (!anyAboveZero(menus) || oneOf(menus, menu.MENCOD));
    case Filter::OneOfThree:
        // { 5, 0, 0 } keeps the menus of 5 and those of code 0, while { 0, 0, 0 } keeps them all.
        return !anyAboveZero(concessionaires) || oneOf(concessionaires, menu.CCSCOD);
    }
    return false;
}

Status explode(const KitchenOrderSelection& selection, KitchenOrderFiles files, std::vector<RepCNC01>& rows)
{
    rows.clear();
    // Leads from group and article to an index in `rows`; an index stays good when the vector
    // grows, where a pointer would not.
    std::map<std::pair<std::string, Long>, std::size_t> rowOf;
    // The concessionaire last looked up, so that consecutive menus of the same one share a single
    // read.
    Long groupOf = -1;
    String<10> group;
    // The work file's key of a row compares names without regard to case or trailing blanks.
    std::pair<std::string, Long> key;
    ArticleFacts facts(files.walk.articles, files.lines);
    // With names off the walk does not look up articles itself, which leaves that file's buffer
    // free for ArticleFacts inside the callback.
    const Status walked = files.walk.walk({ .from = selection.from,
                                              .to = selection.to,
                                              .keeps = [&selection](const Menu& menu) { return selection.keeps(menu); },
                                              .depth = MenuDepth::Lines,
                                              .names = false,
                                              .progress = selection.progress },
        [&](const MenuRow& row) {
            // A menu without dishes, or a dish without recipe lines, still arrives as one row but
            // needs nothing.
            if (!row.hasLine)
                return;
            if (selection.perConcessionaire && row.menu.CCSCOD != groupOf) {
                groupOf = row.menu.CCSCOD;
                group = concessionaireGroup(files.concessionaires, groupOf);
                key.first = foldedNoCase(group.view());
                // For an all-blank name the search gives npos, and npos + 1 wraps to 0, so the
                // whole text is erased.
                key.first.erase(key.first.find_last_not_of(' ') + 1);
            }
            key.second = row.line.ARTCOD;
            const Real needed = row.line.CANTIDAD * row.dish.RACIONES;
            // The size before the insertion is the index the new row will take.
            const auto [at, made] = rowOf.try_emplace(key, rows.size());
            if (made) {
                RepCNC01& added = rows.emplace_back(facts.of(row.line.ARTCOD));
                // The row shows the group as it was spelled when first met, though the key ignores
                // case.
                added.TIPO = selection.perConcessionaire ? group : String<10> {};
                added.ARTCOD = row.line.ARTCOD;
            }
            // Two dishes of 100 and 50 rations, each using 0.2 of an article, add 20 and 10 to the
            // same row.
            rows[at->second].CANTIDAD += needed;
        });
    // A walk that ended early leaves partial sums, which must not pass for totals.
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
    return writeWorkRows(run, work, rows, { KitchenOrderReadBy });
}

} // namespace vlm::concession
