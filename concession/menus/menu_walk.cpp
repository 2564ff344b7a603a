#include "concession/menus/menu_walk.h"

#include "concession/menus/child_rows.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/picture.h"

#include <algorithm>
#include <utility>

namespace vlm::concession {

namespace {

// The record of `code` by `key`, or a blank one: a name that is missing prints blank.
template <class R, class Code> R lookUp(File<R>& file, Code R::*field, Code code, std::string_view key)
{
    file.clear();
    file.rec.*field = code;
    if (!file.get(key))
        file.clear();
    return file.rec;
}

const Status endOfWalk = Status::error(ErrorCode::NoMoreRecords, "Menu");
const std::vector<Ingredie> noLines;

std::string menuProgress(const Menu& menu)
{
    static const Picture date = *Picture::parse("@d06b");
    return "MENU " + std::to_string(menu.MENCOD) + " DEL " + date.format(menu.FECHA);
}

} // namespace

std::vector<FileHandle*> MenuWalk::files()
{
    return { &menus, &dishes, &preparations, &components, &lines, &units, &articles };
}

Status MenuWalk::failed(const Status& status, std::string file)
{
    failedFile_ = std::move(file);
    return ended(status);
}

// While the menus' scan stands on a record the store keeps one snapshot for every read of the walk, which
// then sees one state of the files and spares each of its reads opening and closing one of its own. The
// scan stands on the menu after the period when there is one; otherwise it is set back on the last menu
// chosen. Nothing is lost if that read fails: the walk's reads then take their own snapshots.
void MenuWalk::holdSnapshot()
{
    if (chosen_.empty())
        return;
    menus.clear();
    menus.rec.FECHA = chosen_.back().FECHA;
    menus.setAtBuffer("KeyFecha");
    (void)menus.next();
}

// The snapshot ends with the walk, so that a window keeping the files open holds none meanwhile.
Status MenuWalk::ended(const Status& status)
{
    menus.set();
    return status;
}

Status MenuWalk::start(MenuSelection selection)
{
    selection_ = std::move(selection);
    failedFile_.clear();
    chosen_.clear();
    menu_ = 0;
    served_.clear();
    dish_ = 0;
    recipes_.clear();
    recipe_ = &noLines;
    line_ = 0;
    rowPending_ = false;
    menus.clear();
    menus.rec.FECHA = selection_.from;
    menus.setAtBuffer("KeyFecha");
    for (;;) {
        const Status read = menus.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read)
            return failed(read, "Menu");
        if (menus.rec.FECHA > selection_.to)
            return Status::ok();
        if (!selection_.keeps || selection_.keeps(menus.rec))
            chosen_.push_back(menus.rec);
    }
    holdSnapshot();
    return Status::ok();
}

Status MenuWalk::step()
{
    for (;;) {
        if (recipe_ && line_ < recipe_->size()) {
            takeLine();
            return Status::ok();
        }
        if (rowPending_) {
            rowPending_ = false;
            return Status::ok();
        }
        if (dish_ < served_.size()) {
            if (Status s = openDish(); !s)
                return s;
            continue;
        }
        if (menu_ == chosen_.size())
            return ended(endOfWalk);
        if (Status s = openMenu(); !s)
            return s;
    }
}

Status MenuWalk::next(MenuRow& row)
{
    const Status stepped = step();
    if (stepped)
        row = current_;
    return stepped;
}

// Each row is handed as the walk holds it: a month's recipe lines are thousands of rows, each carrying
// its menu, dish and names, not worth a copy apiece.
Status MenuWalk::walk(MenuSelection selection, const std::function<void(const MenuRow&)>& row)
{
    if (Status s = start(std::move(selection)); !s)
        return s;
    std::size_t told = 0;
    for (;;) {
        const Status read = step();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (selection_.progress && menu_ != told) {
            told = menu_;
            if (!selection_.progress->goOn(
                    menuProgress(current_.menu), static_cast<int>(told - 1), static_cast<int>(chosen_.size())))
                return ended(stoppedByUser());
        }
        row(current_);
    }
}

Status MenuWalk::openMenu()
{
    current_ = MenuRow {};
    current_.menu = chosen_[menu_++];
    served_.clear();
    if (Status s = readChildRecords(dishes, "KeyMenCod", &Plato::MENCOD, current_.menu.MENCOD, served_); !s)
        return failed(s, "Plato");
    dish_ = 0;
    recipe_ = &noLines;
    line_ = 0;
    rowPending_ = served_.empty();
    return Status::ok();
}

Status MenuWalk::openDish()
{
    const Plato& dish = served_[dish_++];
    current_.dish = dish;
    current_.preparation
        = selection_.names ? lookUp(preparations, &Preparac::PRECOD, dish.PRECOD, "KeyPreCod") : Preparac {};
    current_.component
        = selection_.names ? lookUp(components, &Componen::COMCOD, dish.COMCOD, "KeyComCod") : Componen {};
    current_.hasLine = false;
    current_.line = {};
    current_.unit = {};
    current_.article = {};
    recipe_ = &noLines;
    line_ = 0;
    if (selection_.depth == MenuDepth::Lines) {
        const auto [known, unread] = recipes_.try_emplace(dish.PRECOD);
        if (unread) {
            if (Status s = readChildRecords(lines, "KeyPreCod", &Ingredie::PRECOD, dish.PRECOD, known->second); !s) {
                recipes_.erase(known);
                return failed(s, "Ingredie");
            }
        }
        recipe_ = &known->second;
    }
    rowPending_ = recipe_->empty();
    return Status::ok();
}

void MenuWalk::takeLine()
{
    const Ingredie& line = (*recipe_)[line_++];
    current_.hasLine = true;
    current_.line = line;
    if (!selection_.names)
        return;
    current_.unit = lookUp(units, &Unidades::UNDCOD, line.UNDCOD, "KeyUndCod");
    current_.article = lookUp(articles, &Articulo::ARTCOD, line.ARTCOD, "Articu06");
}

Real concessionPrice(File<Precios>& prices, const String<3>& line, Long article, Long unit)
{
    prices.clear();
    prices.rec.LINCOD = line;
    prices.rec.ARTCOD = article;
    prices.rec.UNDCOD = unit;
    // A row in dollars counts as it stands: the menus are costed on the list as the firm keeps it.
    return prices.get("KeyControl") ? prices.rec.PRECIO : 0.0;
}

int ConcessionPrices::compare(const Price& price, std::string_view line, Long article, Long unit)
{
    if (const int byLine = compareNoCase(price.line, line); byLine != 0)
        return byLine;
    if (price.article != article)
        return price.article < article ? -1 : 1;
    return price.unit == unit ? 0 : price.unit < unit ? -1 : 1;
}

// The list is read for its price alone beside the key: a row holds names and marks the report never asks.
// Each row is taken straight from the read, no record filled. The handle reads whole records afterwards.
bool ConcessionPrices::readList()
{
    byKey_.clear();
    const auto field = [](Precios::F f) { return static_cast<int>(f); };
    prices_.readOnly(
        { field(Precios::F::LINCOD), field(Precios::F::ARTCOD), field(Precios::F::UNDCOD), field(Precios::F::PRECIO) });
    prices_.set("KeyControl");
    prices_.joinScan();
    const Status read = prices_.eachAhead([&](const AheadRow& row) {
        byKey_.push_back({ String<3>(row.text(field(Precios::F::LINCOD))).str(),
            static_cast<Long>(row.integer(field(Precios::F::ARTCOD))),
            static_cast<Long>(row.integer(field(Precios::F::UNDCOD))), row.real(field(Precios::F::PRECIO)) });
        return Status::ok();
    });
    prices_.readOnly({});
    prices_.set();
    if (!read) {
        byKey_.clear();
        return false;
    }
    // The store reads the key in this order already; the search below must not depend on it.
    const auto before = [](const Price& a, const Price& b) { return compare(a, b.line, b.article, b.unit) < 0; };
    if (!std::is_sorted(byKey_.begin(), byKey_.end(), before))
        std::stable_sort(byKey_.begin(), byKey_.end(), before);
    return true;
}

Real ConcessionPrices::of(const String<3>& line, Long article, Long unit)
{
    if (list_ == List::Unread)
        list_ = readList() ? List::Read : List::Unreadable;
    if (list_ == List::Unreadable)
        return concessionPrice(prices_, line, article, unit);
    const auto found = std::partition_point(byKey_.begin(), byKey_.end(),
        [&](const Price& price) { return compare(price, line.view(), article, unit) < 0; });
    return found != byKey_.end() && compare(*found, line.view(), article, unit) == 0 ? found->price : 0.0;
}

} // namespace vlm::concession
