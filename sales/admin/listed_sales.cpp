/*
 * Filters a walk of sales down to the lines whose stored line code is on the user's list, and
 * hands each one on with its article. A reader that lives for one walk keeps the answers for both
 * lookups in maps, so changes made to the list or an article after its first lookup are not seen
 * by that walk.
 */
#include "sales/admin/listed_sales.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/repalm01.h"

#include <map>
#include <string>

namespace vlm::sales {

namespace {

// The list is asked once per line code met, and each article read once, however many lines name them.
class ListedSaleReader {
public:
    Status open()
    {
        if (Status opened = list_.open(); !opened)
            return opened;
        return art_.open();
    }

    bool listed(const String<3>& code)
    {
        const auto known = listed_.find(code.str());
        if (known != listed_.end())
            return known->second;
        list_.clear();
        list_.rec.LINCOD = code;
        // A code that isn't found is remembered too, as not listed; any other failed get counts
        // the same way.
        return listed_.emplace(code.str(), list_.get("KeyLinCod").isOk()).first->second;
    }

    const Articulo& article(Long code)
    {
        const auto known = articles_.find(code);
        if (known != articles_.end())
            return known->second;
        art_.clear();
        art_.rec.ARTCOD = code;
        // Clearing again removes the code set for the seek, so a gone article is handed on with no
        // code of its own; takers need the line's ARTCOD.
        if (!art_.get("Articu06"))
            art_.clear();
        // The map holds a copy of the record, so the reference returned survives later reads into
        // the buffer and later insertions.
        return articles_.emplace(code, art_.rec).first->second;
    }

private:
    File<RepAlm01> list_;
    File<Articulo> art_;
    std::map<std::string, bool> listed_;
    std::map<Long, Articulo> articles_;
};

} // namespace

Status walkListedSales(const SalesSelection& selection, const ListedSaleTaker& take)
{
    ListedSaleReader reader;
    if (Status opened = reader.open(); !opened)
        return opened;
    return walkSales(selection, [&](const CabMov& header, const DetMov& line) {
        // The list is checked first, so articles of unlisted lines are never read.
        if (reader.listed(line.LINCOD))
            take(header, line, reader.article(line.ARTCOD));
        return Status::ok();
    });
}

} // namespace vlm::sales
