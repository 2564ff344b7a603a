/*
 * Rebuilds the supplier catalogue, the last sale of each unit equivalence and the header totals in
 * one walk over the movements. rebuildCatalogue opens the files and starts the transaction, then
 * Pass does the work and the commit follows only if it neither failed nor was stopped. Purchases
 * go to the catalogue as they are met, while sales are kept in memory and written after the last
 * header. Headers and lines are walked side by side by movement number, so the order of both keys
 * matters.
 */
#include "purchases/catalogue_rebuild.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "purchases/catalogue.h"
#include "warehouse/documents/stock_files.h"

#include <map>
#include <utility>
#include <vector>

namespace vlm::purchases {

namespace {

struct RebuildFiles {
    File<Catalogo> cat;
    File<CabMov> cab;
    File<DetMov> det;
    File<Articulo> art;
    File<Equivale> equ;
    File<CabMov> write; // rewrites headers while `cab` walks them
};

struct LastSale {
    Long fecha = 0;
    Real precio = 0;
};

// The sales documents whose lines give a unit equivalence its last sale.
bool setsLastSale(const CabMov& header)
{
    return header.DOCCOD == "BV" || header.DOCCOD == "FA";
}

// One object serves one run: the line position, the end mark and the remembered sales are not
// reset. It keeps references to the files and rules, which must outlive it.
class Pass {
public:
    Pass(RebuildFiles& files, const CatalogueRebuildRules& rules, PassProgress* progress)
        : f_(files)
        , rules_(rules)
        , progress_(progress)
    {
    }

    Status run(CatalogueRebuildOutcome& outcome)
    {
        // Emptying comes first because the walk only adds or replaces rows; a row whose purchases
        // are all gone would otherwise stay.
        if (Status s = f_.cat.empty(); !s)
            return s;
        f_.cab.set("CabMov01");
        f_.det.set("DetMov01");
        const int total = static_cast<int>(f_.cab.records());
        for (int done = 0;; ++done) {
            Status s = f_.cab.next();
            if (s.code == ErrorCode::NoMoreRecords)
                break;
            if (!s)
                return s;
            if (progress_ && !progress_->goOn("MOVIMIENTO " + std::to_string(f_.cab.rec.NROMOV), done, total))
                return Status::ok(); // the caller takes everything back
            if (s = header(f_.cab.rec, f_.cab.currentRecord(), outcome); !s)
                return s;
        }
        if (Status s = writeLastSales(outcome); !s)
            return s;
        // Counts the rows standing in the catalogue, not the lines carried: two purchases of one
        // article and unit from one supplier make a single row.
        outcome.rowsWritten = static_cast<int>(f_.cat.records());
        return Status::ok();
    }

private:
    // An annulled document gives nothing to the catalogue or the last sales, but its lines are
    // still read and its totals still go through rewriteTotals.
    Status header(const CabMov& stored, std::int64_t record, CatalogueRebuildOutcome& outcome)
    {
        if (warehouse::passedOverByScan(stored, rules_.codes))
            return Status::ok();
        std::vector<DetMov> lines;
        if (Status s = linesOf(stored.NROMOV, lines); !s)
            return s;
        if (stored.FLGANU != "SI")
            for (const DetMov& line : lines)
                if (Status s = carry(stored, line); !s)
                    return s;
        return rewriteTotals(stored, record, lines, outcome);
    }

    // The lines are read once, in step with the headers: both files are walked in movement-number
    // order, so each header's lines come next; lines of a header passed over are passed over with it.
    Status linesOf(Long nromov, std::vector<DetMov>& lines)
    {
        for (;;) {
            if (!lineHeld_) {
                if (linesEnded_)
                    return Status::ok();
                const Status read = f_.det.next();
                if (read.code == ErrorCode::NoMoreRecords) {
                    linesEnded_ = true;
                    return Status::ok();
                }
                if (!read)
                    return read;
                lineHeld_ = true;
            }
            if (f_.det.rec.NROMOV > nromov)
                return Status::ok();
            if (f_.det.rec.NROMOV == nromov)
                lines.push_back(f_.det.rec);
            lineHeld_ = false;
        }
    }

    Status carry(const CabMov& header, const DetMov& line)
    {
        if (header.TRACOD == rules_.codes.compra)
            return upsertCatalogue(f_.cat, header, line, articleName(line.ARTCOD), catalogueCost(header, line));
        // Each sale overwrites the one before it for the same article and unit, so the highest
        // movement number wins, whatever its date.
        if (header.TRACOD == rules_.codes.venta && setsLastSale(header))
            lastSales_[{ line.ARTCOD, line.UNDCOD }] = { header.FECHA, line.PRECIO };
        return Status::ok();
    }

    Status rewriteTotals(
        const CabMov& stored, std::int64_t record, const std::vector<DetMov>& lines, CatalogueRebuildOutcome& outcome)
    {
        if (rules_.keepIssuedTotals && stored.IMPRESO == "SI")
            return Status::ok();
        CabMov recomputed = stored;
        warehouse::recomputeTotals(recomputed, lines);
        // Headers whose totals come out the same are not written, which keeps headersWritten a
        // count of real changes.
        if (warehouse::sameTotals(recomputed, stored))
            return Status::ok();
        // The record is reread through the second handle by its position, so the rewrite happens
        // there and the walk in `cab` keeps its place and its buffer.
        if (Status s = warehouse::reread(f_.write, record); !s)
            return s;
        f_.write.rec = recomputed;
        ++outcome.headersWritten;
        return f_.write.put();
    }

    // A line whose article is gone still gives its row, with no name.
    std::string articleName(Long article)
    {
        // The name is looked up once per article. A failed lookup leaves the empty name in the
        // map, so a missing article is not searched for again on its next line.
        auto [at, inserted] = names_.try_emplace(article);
        if (inserted) {
            f_.art.clear();
            f_.art.rec.ARTCOD = article;
            if (f_.art.get("Articu06"))
                at->second = f_.art.rec.ARTNOM.str();
        }
        return at->second;
    }

    Status writeLastSales(CatalogueRebuildOutcome& outcome)
    {
        for (const auto& [key, sale] : lastSales_) {
            f_.equ.clear();
            f_.equ.rec.ARTCOD = key.first;
            f_.equ.rec.UNDCOD = key.second;
            // A sale in a unit with no equivalence record is dropped; none is created for it.
            if (!f_.equ.get("KeyControl"))
                continue;
            f_.equ.rec.FECHA = sale.fecha;
            f_.equ.rec.PRECIO = sale.precio;
            if (Status s = f_.equ.put(); !s)
                return s;
            ++outcome.equivalencesWritten;
        }
        return Status::ok();
    }

    RebuildFiles& f_;
    const CatalogueRebuildRules& rules_;
    PassProgress* progress_;
    bool lineHeld_ = false; // the line in the buffer is not yet taken
    bool linesEnded_ = false;
    std::map<Long, std::string> names_;
    std::map<std::pair<Long, Long>, LastSale> lastSales_;
};

} // namespace

CatalogueRebuildOutcome rebuildCatalogue(const CatalogueRebuildRules& rules, PassProgress* progress)
{
    CatalogueRebuildOutcome outcome;
    RebuildFiles files;
    // The exclusive open comes before the others, so a catalogue in use ends the rebuild before
    // the movement files are opened.
    if (outcome.status = files.cat.open(OpenMode::Exclusive); !outcome.status) {
        outcome.failure = CatalogueInUse;
        return outcome;
    }
    for (FileHandle* f :
        std::initializer_list<FileHandle*> { &files.cab, &files.det, &files.art, &files.equ, &files.write })
        if (outcome.status = f->open(); !outcome.status) {
            outcome.failure = "NO SE PUDO ABRIR " + f->name() + ": " + outcome.status.message;
            return outcome;
        }
    Transaction tx({ &files.cat, &files.cab, &files.det, &files.equ, &files.write });
    if (!tx.started()) {
        outcome.status = tx.status();
        outcome.failure = "LOS MOVIMIENTOS ESTAN EN USO: " + tx.status().message;
        return outcome;
    }
    outcome.status = Pass(files, rules, progress).run(outcome);
    // A stopped pass returns ok, so the stop must be tested before the commit; otherwise a partly
    // filled catalogue would be written.
    if (progress && progress->stopped()) {
        outcome.failure = CatalogueRebuildStopped; // the transaction rolls back unwritten
        outcome.rowsWritten = outcome.headersWritten = outcome.equivalencesWritten = 0;
        return outcome;
    }
    if (outcome.status)
        outcome.status = tx.commit();
    // Reached by a failed pass and by a failed commit alike. The counts return to zero because
    // what they counted was not kept.
    if (!outcome.status) {
        outcome.failure = "NO SE RECONSTRUYO EL CATALOGO: " + outcome.status.message;
        outcome.rowsWritten = outcome.headersWritten = outcome.equivalencesWritten = 0;
    }
    return outcome;
}

} // namespace vlm::purchases
