#include "sales/admin/priced_rows.h"

#include "dictionary/engine/file.h"

#include <initializer_list>

namespace vlm::sales {

bool printsOnList(const Precios& price)
{
    return price.IMPRIME == "SI";
}

std::string priceMark(const Precios& price)
{
    return price.MARCA == "SI" ? "*" : "";
}

std::string currencyMark(const PricedRow& row, std::string_view solesMark)
{
    if (row.price.MONCOD == "MN")
        return std::string(solesMark);
    return row.currency.MONSIM.blank() ? row.price.MONCOD.str() : row.currency.MONSIM.str();
}

namespace {

// The record of `code` in `file`'s buffer, or a blank record when there is none. Only a failing read
// is answered; a missing record is not an error.
template <class R, class Code> Status readParentOf(File<R>& file, Code R::*field, const Code& code, const char* key)
{
    file.clear();
    file.rec.*field = code;
    const Status found = file.get(key);
    if (found)
        return found;
    file.clear();
    if (found.code == ErrorCode::KeyNotFound || found.code == ErrorCode::NoMoreRecords)
        return Status::ok();
    return found;
}

struct PriceFiles {
    File<Precios> pre;
    File<Linea> lin;
    File<Articulo> art;
    File<Unidades> uni;
    File<Moneda> mon;

    Status open()
    {
        for (FileHandle* file : std::initializer_list<FileHandle*> { &pre, &lin, &art, &uni, &mon })
            if (Status opened = file->open(); !opened)
                return opened;
        return Status::ok();
    }

    // The line is read only when the row's code differs from the last one read: rows of one line stand
    // together in the print's order. A blank code names no line.
    Status readNames(PricedRow& row, bool& lineRead)
    {
        const Precios& price = pre.rec;
        if (!lineRead || price.LINCOD != lin.rec.LINCOD) {
            lineRead = true;
            if (price.LINCOD.blank())
                lin.clear();
            else if (Status s = readParentOf(lin, &Linea::LINCOD, price.LINCOD, "Linea01"); !s)
                return s;
        }
        for (const Status& s : { readParentOf(art, &Articulo::ARTCOD, price.ARTCOD, "Articu06"),
                 readParentOf(uni, &Unidades::UNDCOD, price.UNDCOD, "KeyUndCod"),
                 readParentOf(mon, &Moneda::MONCOD, price.MONCOD, "Moneda01") })
            if (!s)
                return s;
        row = { price, lin.rec, art.rec, uni.rec, mon.rec };
        return Status::ok();
    }
};

} // namespace

Status readPrintedPrices(std::string_view key, std::vector<PricedRow>& rows, PassProgress* progress)
{
    PriceFiles files;
    if (Status opened = files.open(); !opened)
        return opened;
    files.pre.set(key);
    bool lineRead = false;
    for (;;) {
        const Status read = files.pre.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (!printsOnList(files.pre.rec))
            continue;
        if (progress && !progress->goOn("ARTICULO " + std::to_string(files.pre.rec.ARTCOD)))
            return Status::ok();
        PricedRow row;
        if (Status named = files.readNames(row, lineRead); !named)
            return named;
        rows.push_back(std::move(row));
    }
}

} // namespace vlm::sales
