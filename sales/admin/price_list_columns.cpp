/*
 * Reads the marked prices by line, folds them into rows of two and turns each into a Kardex row
 * for the report. The fold needs the prices of one line to stand together, which the KeyLinCod
 * order provides. Writing starts after all rows are built, so a failed read leaves the work file
 * untouched.
 */
#include "sales/admin/price_list_columns.h"

namespace vlm::sales {

namespace {

PrintedPrice printedPrice(const PricedRow& row)
{
    return { priceMark(row.price), row.price.ARTCOD, row.article.ARTNOM.str(), row.unit.UNDABR.str(),
        row.price.PRECIO };
}

} // namespace

std::vector<PrintedPair> foldInTwoColumns(const std::vector<PricedRow>& rows)
{
    std::vector<PrintedPair> pairs;
    String<3> lineCode; // the count starts as if a blank line came before the first price
    int count = 0;
    for (const PricedRow& row : rows) {
        if (!printsOnList(row.price))
            continue;
        if (row.price.LINCOD != lineCode) {
            lineCode = row.price.LINCOD;
            count = 0;
        }
        // Five prices of one line give three rows: counts 1, 3 and 5 open a row, 2 and 4 fill the
        // right half of the last one. An even count follows an odd one of the same line, so back()
        // is that line's row.
        if (++count % 2 == 1)
            pairs.push_back({ row.line.LINNOM2.str(), row.line.LINNOM.str(), printedPrice(row), std::nullopt });
        else
            pairs.back().right = printedPrice(row);
    }
    return pairs;
}

Kardex workRow(const PrintedPair& pair)
{
    Kardex row;
    row.LINEA = pair.lineSecondName;
    row.LINEA2 = pair.lineName;
    row.DIALUN = pair.left.mark;
    row.ARTCOD = pair.left.article;
    row.ARTICULO = pair.left.articleName;
    row.UNIDAD1 = pair.left.unit;
    row.PRECIO1 = pair.left.price;
    // Without a right half these columns stay as a new Kardex has them.
    if (pair.right) {
        row.DIAMAR = pair.right->mark;
        row.ARTCOD2 = pair.right->article;
        row.ARTNOM = pair.right->articleName;
        row.UNIDAD2 = pair.right->unit;
        row.PRECIO2 = pair.right->price;
    }
    return row;
}

Status fillPriceListWorkFile(WorkFileRun& run, File<Kardex>& work)
{
    std::vector<PricedRow> rows;
    if (Status read = readPrintedPrices("KeyLinCod", rows); !read)
        return read;
    std::vector<Kardex> workRows;
    for (const PrintedPair& pair : foldInTwoColumns(rows))
        workRows.push_back(workRow(pair));
    return writeWorkRows(run, work, workRows);
}

} // namespace vlm::sales
