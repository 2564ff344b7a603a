/*
 * Edits one price record: an article, a unit, a currency, a price and two yes/no marks. The
 * constructor ties the record to its lookups. primeFields and windowOpened supply starting values,
 * and checkEntry brings the article's data into the record when the article is entered. The shared
 * state is prices.rec, which the controls show, so code that changes it directly forces a refresh
 * afterwards.
 */
#include "sales/admin/windows/update_precios.h"

#include "dictionary/records/equivale.h"
#include "dictionary/whole_figures.h"
#include "sales/admin/price_article_copy.h"

namespace vlm::sales {

namespace {

// The pick list chooses an Equivale row, while the entry is checked against the units file. The
// unit code is what the two have in common, so it is the value handed to the entry.
FieldValue unitChosen(const Equivale& equivalence)
{
    return std::int64_t { equivalence.UNDCOD };
}

} // namespace

UPDATEPRECIOS::UPDATEPRECIOS()
    : UpdateForm("UPDATEPRECIOS", layout(),
        { .insertTitle = "Agregando registro a Lista de Precios",
            .changeTitle = "Cambiando registro a Lista de Precios",
            .keyLabels = { { "KeyControl", "Control" } },
            .detailLines = true })
{
    formOver(prices);
    // No entry looks up this file; it is here for checkEntry, which passes it to copyArticleLine.
    useFile(lines);
    lookup({ .entry = Article,
               .label = "Articulo",
               .pickList = "BROWSEARTICULO",
               .required = true,
               .button = ArticlePick },
        articles, "Articu06");
    // Any unit of the file is taken; the pick list offers the article's own.
    lookupHanding({ .entry = Unit,
                      .label = "Unidad",
                      .pickList = "SELECTUNIDADES_PRECIOS",
                      .required = true,
                      .button = UnitPick },
        units, "KeyUndCod", prices, &unitChosen);
    lookup(
        { .entry = Currency, .label = "Moneda", .pickList = "BROWSEMONEDA", .required = true, .button = CurrencyPick },
        currencies, "Moneda01");
    // Only the entries the user fills are named. The article, unit and currency names are
    // read-only and come from other files.
    keepHistoryOn({ Article, Unit, Currency, Price, Prints, Marked });
}

// Every price starts printed and unmarked; the currency of the record handed over stays.
void UPDATEPRECIOS::primeFields()
{
    // Both values must be spelled as in the combos of layout(), which offer just "SI" and "NO".
    prices.rec.IMPRIME = "SI";
    prices.rec.MARCA = "NO";
}

// Only the first price of an insert starts in soles: the next ones keep the currency the list handed
// over, which outside the currency tab is none, so that a currency is chosen for each.
void UPDATEPRECIOS::windowOpened()
{
    // Without this test, opening an existing price in another currency would turn it into "MN".
    if (originalRequest() != Request::Insert)
        return;
    // Set straight in the record and not through the entry, so the refresh is needed for the code
    // and the currency's name to appear.
    prices.rec.MONCOD = "MN";
    setForceRefresh(true);
    refresh();
}

// Only the article needs work of its own, and true is returned for each control, so nothing is
// refused here. Required entries and unknown codes are left to the lookups set up in the
// constructor.
bool UPDATEPRECIOS::checkEntry(int control)
{
    if (control == Article) {
        // Reads articles.rec, so it relies on the article's lookup having already brought in the
        // record for the code just entered. Changing the article copies again, which keeps the
        // price's line data in step with it.
        copyArticleLine(prices.rec, articles.rec, lines);
        setForceRefresh(true);
        refresh();
    }
    return true;
}

// Fields prefixed PRE: belong to the price being edited; the ART:, UNI: and MON: names only show
// what the codes stand for. Each combo lists its starting value first: "SI" for IMPRIME, "NO" for
// MARCA, as primeFields sets them.
WindowLayout UPDATEPRECIOS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Lista de Precios",
        .controls = withFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt("ARTICULO :"),
                              button("...").named(ArticlePick),
                              entry("PRE:ARTCOD", "@P####P").named(Article),
                              entry("ART:ARTNOM", "@s40").asReadOnly(),
                              prompt("UNIDAD :"),
                              button("...").named(UnitPick),
                              entry("PRE:UNDCOD", "@P###P").named(Unit),
                              entry("UNI:UNDNOM", "@s40").asReadOnly(),
                              prompt("MONEDA :"),
                              button("...").named(CurrencyPick),
                              entry("PRE:MONCOD", "@s2").named(Currency),
                              entry("MON:MONNOM", "@s40").asReadOnly(),
                              prompt("PRECIO :"),
                              entry("PRE:PRECIO", WholePositiveAmountPicture).named(Price),
                              prompt("IMPRIME :"),
                              combo("PRE:IMPRIME", { "SI", "NO" })
                                  .named(Prints)
                                  .withTip("Se imprime en la Lista de precios"),
                              prompt("MARCA :"),
                              combo("PRE:MARCA", { "NO", "SI" })
                                  .named(Marked)
                                  .withTip("Esta sujeto a variacion de precio ?"),
                          }) })
                    .named(Sheet),
            },
            "OK") };
}

} // namespace vlm::sales
