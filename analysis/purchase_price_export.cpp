/*
 * Builds the table of sale prices beside their last purchase price and writes it to disk. Prices
 * are read first, then filtered by stock, and only the ones kept have their last purchase looked
 * up. The rows are complete in memory before the write starts, so a failed read or a stop leaves
 * the table untouched.
 */
#include "analysis/purchase_price_export.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/shared_lookups.h"
#include "sales/admin/price_list_export.h"
#include "sales/admin/priced_rows.h"

namespace vlm::analysis {

namespace {

// An article with a balance of nothing (or less) in the stock warehouse is not offered; one without a
// balance there is.
Status stockedInWarehouse(File<KrdexRes>& kre, Long article, bool& stocked)
{
    kre.clear();
    kre.rec.ALMCOD = PriceStockWarehouse;
    kre.rec.ARTCOD = article;
    const Status found = kre.get("KrdexR01");
    // A missing balance must not end the export, so those two codes go on to the test below; other
    // errors are returned.
    if (!found && found.code != ErrorCode::KeyNotFound && found.code != ErrorCode::NoMoreRecords)
        return found;
    // SALACT is looked at only when a record was found: no record gives true, a balance of 5 true,
    // and 0 or -2 false.
    stocked = !found || kre.rec.SALACT > 0;
    return Status::ok();
}

VTACOM tableRow(const sales::PricedRow& priced, Real lastPurchase)
{
    VTACOM row;
    row.LINEA = priced.line.LINNOM;
    row.ARTICULO = priced.article.ARTNOM;
    row.UNIDAD = priced.unit.UNDABR;
    row.MONEDA = sales::currencyMark(priced, PriceTableSolesMark);
    row.COMPRA = lastPurchase;
    row.UTILIDAD = priced.line.PORUTI;
    row.VENTA = priced.price.PRECIO;
    return row;
}

} // namespace

Status collectPurchasePriceRows(std::vector<VTACOM>& rows, PassProgress* progress)
{
    File<KrdexRes> kre;
    File<Catalogo> cat;
    // Both files are opened before the prices are read, so a file that cannot be opened ends the
    // run early.
    for (FileHandle* file : std::initializer_list<FileHandle*> { &kre, &cat })
        if (Status opened = file->open(); !opened)
            return opened;
    std::vector<sales::PricedRow> prices;
    if (Status read = sales::readPrintedPrices("KeyControl", prices, progress); !read)
        return read;
    // A stop also answers ok, with no rows added, so the caller must ask `progress` itself before
    // using them.
    if (progress && progress->stopped())
        return Status::ok();
    for (const sales::PricedRow& priced : prices) {
        bool stocked = true;
        if (Status read = stockedInWarehouse(kre, priced.price.ARTCOD, stocked); !read)
            return read;
        if (stocked)
            rows.push_back(tableRow(priced, ULTIMACOMPRA(cat, priced.price.ARTCOD, priced.price.UNDCOD)));
    }
    return Status::ok();
}

std::string exportPurchasePrices(const std::filesystem::path& table, std::string* note, PassProgress* progress)
{
    std::vector<VTACOM> rows;
    if (Status collected = collectPurchasePriceRows(rows, progress); !collected)
        return collected.message;
    // Without this test a stopped run would look like a finished one, and its empty rows would
    // replace the table.
    if (progress && progress->stopped())
        return sales::PriceListStopped;
    // The callback turns a row's index into words, so that a message can name the article and unit
    // concerned.
    const DbfStatus written = DbfFile<VTACOM>::writeAll(table, VTACOM_file, rows, [&](std::size_t at) {
        return "EL ARTICULO " + rows.at(at).ARTICULO.str() + " (" + rows.at(at).UNIDAD.str() + ")";
    });
    if (!written)
        return written.message();
    // The note is set only after a successful write; on the earlier returns the caller's string
    // keeps what it held.
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm::analysis
