#include "warehouse/queries/stock_balances.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "dictionary/rounding.h"
#include "masters/stock_split.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace vlm::warehouse {

namespace {

// Reads `file` by `key` from what `fill` puts in its cleared buffer; a record that is gone leaves the
// buffer blank. Only a read that failed is not ok.
template <class R, class Fill> Status readOrClear(File<R>& file, std::string_view key, Fill fill)
{
    file.clear();
    fill(file.rec);
    const Status read = file.get(key);
    if (read)
        return read;
    file.clear();
    return read.code == ErrorCode::KeyNotFound ? Status::ok() : read;
}

template <class... R> Status openAll(File<R>&... files)
{
    Status opened = Status::ok();
    ((opened ? (opened = files.open(), 0) : 0), ...);
    return opened;
}

// Hands each balance of the scan set to `each` up to its end; a failed read, or a failure `each`
// answers, ends it.
template <class Each> Status eachBalance(File<KrdexRes>& kre, Each each)
{
    for (;;) {
        const Status read = kre.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (Status taken = each(kre.rec); !taken)
            return taken;
    }
}

// The balance's line, article and the article's unit, each blank when gone.
struct BalanceNames {
    File<Linea> lin;
    File<Articulo> art;
    File<Unidades> uni;

    Status open() { return openAll(lin, art, uni); }
    Status readFor(const KrdexRes& balance)
    {
        for (Status read : { readOrClear(lin, "Linea01", [&](Linea& r) { r.LINCOD = balance.LINCOD; }),
                 readOrClear(art, "Articu06", [&](Articulo& r) { r.ARTCOD = balance.ARTCOD; }),
                 readOrClear(uni, "KeyUndCod", [&](Unidades& r) { r.UNDCOD = art.rec.UNDCOD; }) })
            if (!read)
                return read;
        return Status::ok();
    }
};

// What a pass over the balances tells it is at.
std::string balanceProgress(Long warehouse, Long article)
{
    return "ALMACEN " + std::to_string(warehouse) + " ARTICULO " + std::to_string(article);
}

// A count as a REAL can hold it: the whole part, kept finite (D5).
double truncatedCount(double value)
{
    constexpr double most = std::numeric_limits<double>::max();
    return std::trunc(std::clamp(value, -most, most));
}

std::string zeroFilled(Long code, std::size_t width)
{
    const std::string digits = std::to_string(code);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string doesNotFit(const KrdexRes& balance, const char* what, Long code, const char* column, int width)
{
    return "EL SALDO DEL ALMACEN " + std::to_string(balance.ALMCOD) + ", ARTICULO " + std::to_string(balance.ARTCOD)
        + ": " + what + " " + std::to_string(code) + " NO CABE EN LA COLUMNA " + column + " DE " + std::to_string(width)
        + " CARACTERES";
}

} // namespace

std::vector<std::optional<double>> valuedSplitCounts(double stock, std::span<const double> factorsLargestFirst)
{
    std::vector<std::optional<double>> out;
    out.reserve(factorsLargestFirst.size());
    double left = std::isfinite(stock) ? stock : 0.0;
    for (const double factor : factorsLargestFirst) {
        if (factor > StockSplit::LargestFactor) {
            out.emplace_back();
            continue;
        }
        const double count = factor > 0.0 ? truncatedCount(left / factor) : 0.0;
        out.emplace_back(count);
        left -= roundCents(count * factor);
    }
    return out;
}

// The line's and article's names come in the same read as each balance, as a list reads its lookups: a
// warehouse of thousands of balances is one scan, not three reads a balance. Each row is taken from the
// scan's own columns, the fields the report prints alone: the balances, lines and articles are never
// decoded whole into their buffers.
Status stockReportRows(Long warehouse, double above, std::vector<Kardex>& rows, PassProgress* progress)
{
    File<KrdexRes> kre;
    File<Linea> lin;
    File<Articulo> art;
    if (Status opened = openAll(kre, lin, art); !opened)
        return opened;
    const auto field = [](auto f) { return static_cast<int>(f); };
    const Status joined = kre.join({
        { &lin, lin.decl().keyIndex("Linea01"), { field(KrdexRes::F::LINCOD) }, { field(Linea::F::LINNOM) } },
        { &art, art.decl().keyIndex("Articu06"), { field(KrdexRes::F::ARTCOD) },
            { field(Articulo::F::ARTNOM), field(Articulo::F::UNDCOD) } },
    });
    if (!joined)
        kre.join({});
    kre.readOnly({ field(KrdexRes::F::LINCOD), field(KrdexRes::F::ARTCOD), field(KrdexRes::F::SALACT),
        field(KrdexRes::F::COSPRO), field(KrdexRes::F::TOTVAL) });
    kre.clear();
    kre.rec.ALMCOD = warehouse;
    kre.setAtPrefix("KrdexR01", 1, PrefixEdge::BeforeFirst);
    kre.endAtPrefix(1);
    kre.joinScan();
    return kre.eachAhead([&](const AheadRow& balance) {
        const auto article = static_cast<Long>(balance.integer(field(KrdexRes::F::ARTCOD)));
        if (progress && !progress->goOn(balanceProgress(warehouse, article)))
            return stoppedByUser();
        const double stock = balance.real(field(KrdexRes::F::SALACT));
        if (!(stock > above))
            return Status::ok();
        const std::string_view line = balance.text(field(KrdexRes::F::LINCOD));
        if (!kre.joining())
            for (Status looked : { readOrClear(lin, "Linea01", [&](Linea& r) { r.LINCOD = line; }),
                     readOrClear(art, "Articu06", [&](Articulo& r) { r.ARTCOD = article; }) })
                if (!looked)
                    return looked;
        Kardex& row = rows.emplace_back();
        row.LINCOD = line;
        row.ARTCOD = article;
        row.SALDO = stock;
        row.COSPRO = balance.real(field(KrdexRes::F::COSPRO));
        row.TOTVAL = balance.real(field(KrdexRes::F::TOTVAL));
        if (kre.joining()) {
            row.LINEA = balance.joinedText(0, field(Linea::F::LINNOM));
            row.ARTICULO = balance.joinedText(1, field(Articulo::F::ARTNOM));
            row.UNDCOD = static_cast<Long>(balance.joinedInteger(1, field(Articulo::F::UNDCOD)));
        } else {
            row.LINEA = lin.rec.LINNOM;
            row.ARTICULO = art.rec.ARTNOM;
            row.UNDCOD = art.rec.UNDCOD;
        }
        return Status::ok();
    });
}

Status UnitAbbreviations::load()
{
    abbreviations_.clear();
    File<Unidades> uni;
    if (Status opened = uni.open(); !opened)
        return opened;
    uni.set();
    for (;;) {
        const Status read = uni.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        abbreviations_[uni.rec.UNDCOD] = uni.rec.UNDABR.str();
    }
}

std::string UnitAbbreviations::of(Long unit) const
{
    const auto found = abbreviations_.find(unit);
    return found == abbreviations_.end() ? std::string() : found->second;
}

Status stockValueTotal(const BalanceRange& range, double& total)
{
    total = 0;
    File<KrdexRes> kre;
    if (Status opened = kre.open(); !opened)
        return opened;
    kre.rec = range.at;
    kre.setAtPrefix(range.key, range.fields, PrefixEdge::BeforeFirst);
    kre.endAtPrefix(range.fields);
    return kre.sumAhead(static_cast<int>(KrdexRes::F::TOTVAL), total);
}

StockExportRows collectStockExport(PassProgress* progress)
{
    StockExportRows out;
    File<KrdexRes> kre;
    BalanceNames names;
    Status read = kre.open();
    if (read)
        read = names.open();
    kre.clear();
    kre.rec.ALMCOD = 1;
    kre.setAtPrefix("KeyAlmacen_Linea_Articulo", 1, PrefixEdge::BeforeFirst);
    if (read)
        read = eachBalance(kre, [&](const KrdexRes& balance) {
            if (progress && !progress->goOn(balanceProgress(balance.ALMCOD, balance.ARTCOD)))
                return Status::error(ErrorCode::FileSystemError, StockExportStopped);
            if (!(balance.SALACT > 0.01))
                return Status::ok();
            if (Status named = names.readFor(balance); !named)
                return named;
            if (balance.ALMCOD > WarehouseLimit)
                out.error = doesNotFit(balance, "EL ALMACEN", balance.ALMCOD, "CODALM", 2);
            else if (balance.ARTCOD > ArticleLimit || balance.ARTCOD < 0)
                out.error = doesNotFit(balance, "EL ARTICULO", balance.ARTCOD, "CODART", 4);
            if (!out.error.empty())
                return Status::error(ErrorCode::FileSystemError, out.error);
            ALMSTOCK row {};
            row.CODALM = zeroFilled(balance.ALMCOD, 2);
            row.CODLIN = balance.LINCOD;
            row.LINEA = names.lin.rec.LINNOM;
            row.CODART = zeroFilled(balance.ARTCOD, 4);
            row.ARTICULO = names.art.rec.ARTNOM;
            row.UNIDAD = names.uni.rec.UNDABR;
            row.SALDO = balance.SALACT;
            row.COSTO = balance.COSPRO;
            row.TOTVAL = balance.TOTVAL;
            out.rows.push_back(row);
            return Status::ok();
        });
    if (!read)
        out.error = read.message;
    return out;
}

std::string exportStock(const std::filesystem::path& table, std::string* note, PassProgress* progress)
{
    const StockExportRows collected = collectStockExport(progress);
    if (!collected.error.empty())
        return collected.error;
    const DbfStatus written = DbfFile<ALMSTOCK>::writeAll(table, ALMSTOCK_file, collected.rows, [&](std::size_t at) {
        const ALMSTOCK& row = collected.rows.at(at);
        return "EL SALDO DEL ALMACEN " + row.CODALM.str() + ", ARTICULO " + row.CODART.str() + " " + row.ARTICULO.str();
    });
    if (!written)
        return written.message();
    if (note)
        *note = written.note();
    return {};
}

Status negativeBalances(std::vector<NegativeBalance>& found)
{
    File<KrdexRes> kre;
    BalanceNames names;
    if (Status opened = kre.open(); !opened)
        return opened;
    if (Status opened = names.open(); !opened)
        return opened;
    kre.set();
    return eachBalance(kre, [&](const KrdexRes& balance) {
        if (!(balance.SALACT < 0))
            return Status::ok();
        if (Status named = names.readFor(balance); !named)
            return named;
        found.push_back({ names.art.rec.ARTNOM, balance.SALACT, names.uni.rec.UNDABR });
        return Status::ok();
    });
}

} // namespace vlm::warehouse
