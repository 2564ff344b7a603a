/*
 * Shows the units of one article in a browse, with counts taken from the split carried by the
 * window's request. The constructor declares the list and ranges it on split_.article; setUp()
 * fills split_ and the two heading fields from the request. While the list is shown, its LD_STOCK
 * column asks stockShown() for the count belonging to the current equivalence row.
 */
#include "warehouse/queries/windows/equivalencias.h"

namespace vlm::warehouse {

EQUIVALENCIAS::EQUIVALENCIAS()
    : BrowseProcedure("EQUIVALENCIAS", layout())
{
    useFile(equivalences);
    useFile(articles);
    useFile(units);
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    bindings().addLocal("LD_SALACT", LD_SALACT);
    // No column shows EQU:UNDCOD or EQU:STOCK, yet stockShown() reads both from the current row,
    // so rulesRead has to name them.
    addList({ .list = List,
        .file = BrowseFile::of(equivalences),
        .lookups = { BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
        .sorts
        = { { .key = "KeyArtCod_Equivalencia", .locator = LocatorKind::Step, .range = rangeOn(split_.article) } },
        .locals = { { "LD_STOCK", [this] { return stockShown(); } } },
        .rulesRead = FieldNames { "EQU:UNDCOD", "EQU:STOCK" } });
    setCloseButton(Leave);
}

void EQUIVALENCIAS::setUp()
{
    // Without an ArticleSplit in the request, split_ keeps its defaults: article 0, a blank name,
    // balance 0 and no counts.
    if (const ArticleSplit* split = request().recordAs<ArticleSplit>())
        split_ = *split;
    LD_ARTNOM = split_.name;
    LD_SALACT = split_.balance;
}

FieldValue EQUIVALENCIAS::stockShown() const
{
    // The test on unit.count asks whether a count exists, not whether it is nonzero: a counted 0
    // is shown as 0 and does not fall through to the row's STOCK.
    for (const StockSplit::UnitCount& unit : split_.units)
        if (unit.unit == equivalences.rec.UNDCOD && unit.count)
            return *unit.count;
    return equivalences.rec.STOCK;
}

WindowLayout EQUIVALENCIAS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "EQUIVALENCIAS",
        .controls = {
            entry("LD_ARTNOM", "@s40").named(Name).asReadOnly(),
            prompt("SALDO :"),
            entry("LD_SALACT", "@n-14.3").named(Balance).asReadOnly(),
            list("EQU:EQUIVALENCIA",
                { { "Unidad", "UNI:UNDNOM", "@s40", 29 }, { "Equivalencia", "EQU:EQUIVALENCIA", "@n10.3", 10 },
                    { "Stock", "LD_STOCK", "@n-14.3", 14 }, { "Articulo", "ART:ARTNOM", "@s40", 20 } })
                .named(List),
            button("Salir").named(Leave).asCancel(),
        } };
}

} // namespace vlm::warehouse
