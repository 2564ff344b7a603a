/*
 * Fills the concession's files in two passes fed by one seeded generator: first the master data,
 * recipes and prices in a single transaction, then the menus and their dishes in batches of whole
 * days. The menus name concessionaires, components and preparations by code alone, without reading
 * them back, so both passes must number them alike from 1. Each insert is checked, and the first
 * failure ends the run with an exception.
 */
#include "bench/firm_concession.h"

#include "bench/firm_random.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/preparac.h"
#include "dictionary/weekday.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {

namespace {

// A name's position plus one is its component code, and the array's length is the cycle by which
// both recipes and dishes derive a component, so adding a name shifts the components of existing
// preparations.
constexpr const char* ComponentNames[] = { "ENTRADAS", "SOPAS", "SEGUNDOS", "GUARNICIONES", "POSTRES", "BEBIDAS" };
constexpr const char* ConcessionaireNames[]
    = { "COMEDOR MINA ÑAHUINPUQUIO", "CAMPAMENTO SAN JOSÉ", "CAMPAMENTO SAN JOSÉ ANEXO" };
// The share of the articles the price list holds a row for in their own line and unit.
constexpr double PricedShare = 0.9;
// Menus per transaction while generating: big enough that the commits cost little.
constexpr int MenusPerTransaction = 3000;

// Turns a failed engine status into an exception, so no step carries on after an error; the second
// argument names the step in the message.
void generated(const Status& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message);
}

template <class Record> void openConcessionFile(File<Record>& file)
{
    generated(file.open(), "opening a file of the concession");
}

void addRecipes(const FirmShape& shape, const FirmCatalog& catalog, FirmRandom& random, ConcessionSummary& summary)
{
    File<Concesio> ccs;
    File<Componen> com;
    File<Preparac> prp;
    File<Ingredie> ing;
    File<Precios> pre;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &ccs, &com, &prp, &ing, &pre })
        generated(file->open(), "opening a file of the concession");
    // Declared after the files, so it is destroyed before them, also when a failed step throws.
    Transaction tx({ &ccs, &com, &prp, &ing, &pre });
    generated(tx.status(), "starting the recipes");
    for (Long code = 1; code <= shape.concessionaires; ++code) {
        const std::string name
            = ConcessionaireNames[static_cast<std::size_t>(code - 1) % std::size(ConcessionaireNames)];
        // Names repeat after the third code, so later ones carry their number: code 4 takes the
        // first name again, followed by 4.
        ccs.rec = Concesio { .CCSCOD = code, .NOMBRE = code > 3 ? name + " " + std::to_string(code) : name };
        generated(ccs.add(), "adding a concessionaire");
    }
    const Long components = static_cast<Long>(std::size(ComponentNames));
    for (Long code = 1; code <= components; ++code) {
        com.rec = Componen { .COMCOD = code, .NOMBRE = ComponentNames[code - 1] };
        generated(com.add(), "adding a component");
    }
    const auto& articles = catalog.articles();
    for (Long code = 1; code <= shape.preparations; ++code) {
        prp.rec = Preparac {
            .PRECOD = code, .NOMBRE = "PREPARACION " + std::to_string(code), .COMCOD = 1 + (code - 1) % components
        };
        generated(prp.add(), "adding a preparation");
        // With 8 lines per preparation this draws 5 to 11; articles are drawn independently, so a
        // recipe may list the same one twice.
        const auto lines = random.between(shape.linesPerPreparation - 3, shape.linesPerPreparation + 3);
        for (std::int64_t l = 0; l < lines; ++l) {
            const ArticleInfo& article
                = articles[static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(articles.size()) - 1))];
            // Grams of a kilo, spoons of a litre: what one ration takes.
            ing.rec = Ingredie { .PRECOD = code,
                .ARTCOD = article.code,
                .CANTIDAD = static_cast<double>(random.between(1, 400)) / 1000.0,
                .UNDCOD = article.unit };
            generated(ing.add(), "adding a recipe line");
            ++summary.recipeLines;
        }
        ++summary.preparations;
    }
    for (const ArticleInfo& article : articles) {
        // A skipped article uses one draw and a priced one two, so changing the share shifts the
        // draws behind the later prices and the menus.
        if (!random.chance(PricedShare))
            continue;
        pre.rec = Precios { .LINCOD = article.line,
            .LINCOD2 = article.line,
            .ARTCOD = article.code,
            .ARTNOM = article.name,
            .UNDCOD = article.unit,
            .MONCOD = random.chance(0.1) ? "ME" : "MN",
            .PRECIO = article.price,
            .IMPRIME = "SI",
            .MARCA = "NO" };
        generated(pre.add(), "adding a price");
    }
    generated(tx.commit(), "committing the recipes");
}

void addMenus(const FirmShape& shape, FirmRandom& random, ConcessionSummary& summary)
{
    File<Menu> men;
    File<Plato> pla;
    openConcessionFile(men);
    openConcessionFile(pla);
    Long code = 0;
    for (StdDate day = shape.firstDay; day <= shape.lastDay;) {
        Transaction tx({ &men, &pla });
        generated(tx.status(), "starting a batch of menus");
        // The menu count is tested only between days, so a day is never split across transactions:
        // at 3 menus a day a full batch holds 1000 days, and the 3653 days from 2015 to 2024 take
        // four.
        for (int n = 0; n < MenusPerTransaction && day <= shape.lastDay; ++day)
            for (int m = 0; m < shape.menusPerDay; ++m, ++n) {
                ++code;
                men.rec = Menu { .MENCOD = code,
                    .NOMBRE = "MENU " + std::to_string(code),
                    .SEMANA = SEMANAMES(day),
                    .FECHA = day,
                    .DIA = NOMBREDIA(day),
                    .CCSCOD = 1 + m % shape.concessionaires };
                generated(men.add(), "adding a menu");
                ++summary.menus;
                std::vector<Long> served;
                // Draws again on a repeat, so a menu's dishes are distinct; this needs at least as
                // many preparations as dishes per menu to end.
                while (static_cast<int>(served.size()) < shape.dishesPerMenu) {
                    const Long preparation = static_cast<Long>(random.between(1, shape.preparations));
                    if (std::find(served.begin(), served.end(), preparation) != served.end())
                        continue;
                    served.push_back(preparation);
                    // The component must match the one addRecipes gave the preparation: with six
                    // components, preparation 8 falls under 2 in both places.
                    pla.rec = Plato { .MENCOD = code,
                        .COMCOD = 1 + (preparation - 1) % static_cast<Long>(std::size(ComponentNames)),
                        .PRECOD = preparation,
                        .RACIONES = static_cast<Long>(random.between(20, 300)) };
                    generated(pla.add(), "adding a dish");
                    ++summary.dishes;
                }
            }
        generated(tx.commit(), "committing a batch of menus");
    }
}

} // namespace

ConcessionSummary addConcession(const FirmShape& shape, const FirmCatalog& catalog, std::uint64_t seed)
{
    // Recipes and menus share this generator, so swapping the two calls would change the data for
    // the same seed.
    FirmRandom random(seed);
    ConcessionSummary summary;
    addRecipes(shape, catalog, random, summary);
    addMenus(shape, random, summary);
    return summary;
}

} // namespace vlm::bench
