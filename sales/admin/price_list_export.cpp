/*
 * Writes the marked prices as a dBase table closed by two notes. The whole list is read first,
 * then the stop request and the width of each price are checked, and only then is the table
 * written. Each refusal therefore returns before the previous table is touched.
 */
#include "sales/admin/price_list_export.h"

#include "dictionary/dbase/dbf_field_codec.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/dbf_layout.h"

namespace vlm::sales {

namespace {

LISTPREC noteRow(const char* note)
{
    // The note takes the article name's column; the other columns stay as in a new record.
    LISTPREC row;
    row.ARTICULO = note;
    return row;
}

} // namespace

LISTPREC priceListRow(const PricedRow& row)
{
    LISTPREC out;
    out.M = priceMark(row.price);
    out.LINEA = row.line.LINNOM;
    out.ARTICULO = row.article.ARTNOM;
    out.UNIDAD = row.unit.UNDABR;
    out.MONEDA = currencyMark(row);
    out.PRECIO = row.price.PRECIO;
    return out;
}

std::vector<LISTPREC> priceListTable(const std::vector<PricedRow>& rows)
{
    std::vector<LISTPREC> table;
    // Two more than the prices, for the closing notes.
    table.reserve(rows.size() + 2);
    for (const PricedRow& row : rows)
        if (printsOnList(row.price))
            table.push_back(priceListRow(row));
    table.push_back(noteRow(PriceChangeNote));
    table.push_back(noteRow(TaxIncludedNote));
    return table;
}

std::string priceThatDoesNotFit(const std::vector<PricedRow>& rows)
{
    // Tries the encoding with the column's own width and decimals; the first price that fails ends
    // the search and is the one named.
    for (const PricedRow& row : rows)
        if (!dbfcodec::encodeNumeric(row.price.PRECIO, DbfLayout::RealWidth, DbfLayout::RealDecimals))
            return "EL PRECIO DEL ARTICULO " + std::to_string(row.price.ARTCOD) + " " + row.price.ARTNOM.str()
                + " (UNIDAD " + std::to_string(row.price.UNDCOD) + ") NO CABE EN LA COLUMNA PRECIO";
    return {};
}

std::string exportPriceList(const std::filesystem::path& table, std::string* note, PassProgress* progress)
{
    std::vector<PricedRow> rows;
    if (Status read = readPrintedPrices("KeyControl", rows, progress); !read)
        return read.message;
    // A stopped reading also answers ok, with the rows read so far, so without this test a partial
    // list would replace the table.
    if (progress && progress->stopped())
        return PriceListStopped;
    if (std::string refused = priceThatDoesNotFit(rows); !refused.empty())
        return refused;
    const DbfStatus written = DbfFile<LISTPREC>::writeAll(table, LISTPREC_file, priceListTable(rows));
    if (!written)
        return written.message();
    // Set only after a successful write; a caller that passes no `note` simply goes without it.
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm::sales
