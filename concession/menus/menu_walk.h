#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/std_date.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vlm::concession {

// One row of the menus of a period: a menu, one of its dishes with the names of its preparation and
// component, and one line of that preparation's recipe with its unit and article. A menu without dishes,
// or a dish whose recipe has no lines, still gives one row, blank below; a name that is not found is a
// blank record.
struct MenuRow {
    bool hasLine = false; // a recipe line of a dish, not a menu without dishes or a dish without lines
    Menu menu;
    Plato dish;
    Preparac preparation;
    Componen component;
    Ingredie line;
    Unidades unit;
    Articulo article;
};

// How far down the walk goes: to the dishes alone, or to each recipe line of each dish.
enum class MenuDepth { Dishes, Lines };

// Which menus a walk reads: those dated from `from` to `to` (by day number, both included) that `keeps`
// lets through.
struct MenuSelection {
    StdDate from = 0;
    StdDate to = 0;
    std::function<bool(const Menu&)> keeps;
    MenuDepth depth = MenuDepth::Lines;
    // The names beside each dish and line (its preparation and component, its unit and article) are
    // read; a walk that only adds quantities up leaves them blank and reads what it needs itself.
    bool names = true;
    // Told of each menu walk() reaches, by count of the menus kept; once it asks to stop, walk() reads
    // no further and answers stoppedByUser(). Not owned.
    PassProgress* progress = nullptr;
};

// The menus of a period in date order (menus of one date in the order they were added), their dishes in
// the order they were added and each dish's recipe lines likewise, as the menu reports print them and
// the kitchen orders add them up. Reads only, one menu's dishes at a time and each recipe's lines once,
// so a period of years costs no more memory than the recipes its menus serve.
class MenuWalk {
public:
    // The files the walk reads, to be opened by the caller before start().
    std::vector<FileHandle*> files();

    // Reads which menus the selection keeps; the rows follow with next().
    Status start(MenuSelection selection);
    // The next row into `row`; 33 after the last. A read error other than the end names the file it
    // was read from (failedFile()); the rows read before it stand.
    Status next(MenuRow& row);
    // Every row of the selection, handed to `row` in turn.
    Status walk(MenuSelection selection, const std::function<void(const MenuRow&)>& row);
    const std::string& failedFile() const { return failedFile_; }

    File<Menu> menus;
    File<Plato> dishes;
    File<Preparac> preparations;
    File<Componen> components;
    File<Ingredie> lines;
    File<Unidades> units;
    File<Articulo> articles;

private:
    // Moves to the next row, left in current_.
    Status step();
    Status openMenu();
    Status openDish();
    void takeLine();
    Status failed(const Status& status, std::string file);
    void holdSnapshot();
    Status ended(const Status& status);

    MenuSelection selection_;
    std::vector<Menu> chosen_;
    std::size_t menu_ = 0;
    std::vector<Plato> served_; // the dishes of the menu being walked
    std::size_t dish_ = 0;
    // The lines of each recipe met, read once a walk: a month's menus serve the same recipes again and
    // again, and nothing is written while a walk reads.
    std::map<Long, std::vector<Ingredie>> recipes_;
    const std::vector<Ingredie>* recipe_ = nullptr; // the lines of the dish being walked
    std::size_t line_ = 0;
    bool rowPending_ = false; // a menu without dishes, or a dish without lines, still to be handed
    MenuRow current_;
    std::string failedFile_;
};

// The concession's price of an article: the price list's row of the article's product line, the article
// and the article's own unit, taken as soles whatever currency the row names; 0 when there is none.
Real concessionPrice(File<Precios>& prices, const String<3>& line, Long article, Long unit);

// The same prices for the many rows of a report: the price list is read in one pass on the first
// question, and every answer is the one concessionPrice gives at that moment (a line compared without
// regard to case, as the list's key compares it). A list that cannot be read is asked row by row.
class ConcessionPrices {
public:
    explicit ConcessionPrices(File<Precios>& prices)
        : prices_(prices)
    {
    }
    Real of(const String<3>& line, Long article, Long unit);

private:
    struct Price {
        std::string line;
        Long article = 0;
        Long unit = 0;
        Real price = 0;
    };
    bool readList();
    static int compare(const Price& price, std::string_view line, Long article, Long unit);

    File<Precios>& prices_;
    enum class List { Unread, Read, Unreadable } list_ = List::Unread;
    std::vector<Price> byKey_; // in the order of the list's key
};

} // namespace vlm::concession
