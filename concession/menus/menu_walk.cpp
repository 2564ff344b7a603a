#include "concession/menus/menu_walk.h"

#include "concession/menus/child_rows.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/picture.h"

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

template <class R> std::vector<R> recordsOf(const std::vector<ChildRow<R>>& rows)
{
    std::vector<R> out;
    out.reserve(rows.size());
    for (const ChildRow<R>& row : rows)
        out.push_back(row.row);
    return out;
}

const Status endOfWalk = Status::error(ErrorCode::NoMoreRecords, "Menu");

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
    recipe_.clear();
    line_ = 0;
    rowPending_ = false;
    menus.clear();
    menus.rec.FECHA = selection_.from;
    menus.setAtBuffer("KeyFecha");
    for (;;) {
        const Status read = menus.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return failed(read, "Menu");
        if (menus.rec.FECHA > selection_.to)
            return Status::ok();
        if (!selection_.keeps || selection_.keeps(menus.rec))
            chosen_.push_back(menus.rec);
    }
}

Status MenuWalk::step()
{
    for (;;) {
        if (line_ < recipe_.size()) {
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
            return endOfWalk;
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
                return stoppedByUser();
        }
        row(current_);
    }
}

Status MenuWalk::openMenu()
{
    current_ = MenuRow {};
    current_.menu = chosen_[menu_++];
    std::vector<ChildRow<Plato>> served;
    if (Status s = readChildRows(dishes, "KeyMenCod", &Plato::MENCOD, current_.menu.MENCOD, served); !s)
        return failed(s, "Plato");
    served_ = recordsOf(served);
    dish_ = 0;
    recipe_.clear();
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
    recipe_.clear();
    line_ = 0;
    if (selection_.depth == MenuDepth::Lines) {
        std::vector<ChildRow<Ingredie>> recipe;
        if (Status s = readChildRows(lines, "KeyPreCod", &Ingredie::PRECOD, dish.PRECOD, recipe); !s)
            return failed(s, "Ingredie");
        recipe_ = recordsOf(recipe);
    }
    rowPending_ = recipe_.empty();
    return Status::ok();
}

void MenuWalk::takeLine()
{
    const Ingredie& line = recipe_[line_++];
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

} // namespace vlm::concession
