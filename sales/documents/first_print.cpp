/*
 * Turns the description of a sales document kind into the rules of the warehouse print and runs
 * that print. The kind decides which refusals are tried and how the totals are made, while the
 * caller's effects are handed on as they are. Once the print is done, the outcome is reworded for
 * the kind and may gain a notice about a late print.
 */
#include "sales/documents/first_print.h"

#include "dictionary/fixed_string.h"
#include "dictionary/records/articulo.h"
#include "dictionary/rounding.h"
#include "sales/admin/late_print.h"
#include "sales/documents/note_amounts.h"

namespace vlm::sales {

namespace {

// The name of a line's article, as the warning about its missing price shows it.
std::string articleName(Long artcod)
{
    File<Articulo> art;
    art.rec.ARTCOD = artcod;
    // A failed read gives an empty name, so the refusal still goes out, only without the article.
    if (!art.open() || !art.get("Articu06"))
        return {};
    return std::string(clip(art.rec.ARTNOM.view()));
}

std::optional<warehouse::PrintRefusal> unpricedLine(const CabMov&, std::span<const DetMov> lines)
{
    // Prices are compared in cents, so 0.004 counts as no price while 0.01 passes. The first such
    // line ends the search and is the one named.
    for (const DetMov& line : lines)
        if (roundCents(line.PRECIO) == 0)
            return warehouse::PrintRefusal { UnpricedTitle, UnpricedMessage + articleName(line.ARTCOD) };
    return std::nullopt;
}

std::string noNumberingMessage(const CabMov& header)
{
    return "NO HAY NUMERACION PARA " + std::string(clip(header.DOCCOD.view())) + " SERIE "
        + std::to_string(header.SERIE) + " ||";
}

// The print stands committed whatever this finds: a read that fails is told instead of the notice.
void tellIfLateForItsRun(warehouse::PrintStart& start)
{
    Status read;
    const LatePrintNotice late = latePrintNotice(start.header, read);
    start.noticeTitle = late.title;
    start.notice = late.text;
    if (!read) {
        start.noticeTitle = LatePrintTitle;
        start.notice = "NO SE PUDO VER SI LAS VENTAS DE ESTE DIA YA SE EXPORTARON AL PROFIT: " + read.message;
    }
}

} // namespace

void facturaTotals(CabMov& header, std::span<const DetMov> lines)
{
    warehouse::recomputeTotals(header, lines);
    // With a subtotal of 100.00 and an exempt base of 20.00 the taxed base becomes 80.00.
    // deriveTotals must follow, so that it works from this new base.
    header.BIOG = roundCents(header.SUBTOT - header.BIOE);
    warehouse::deriveTotals(header);
}

warehouse::PrintStart FirstPrint(
    warehouse::StockFiles& files, Long nromov, const SalePrintKind& kind, const PrintEffects& effects)
{
    warehouse::PrintRules rules;
    rules.takeNumber = true;
    rules.refuseLines = [kind](const CabMov& header, std::span<const DetMov> lines) {
        std::optional<warehouse::PrintRefusal> refused;
        // The kind's own refusal goes first, so a note of the wrong kind is reported as that and
        // not by an unpriced line.
        if (kind.refuses)
            refused = kind.refuses(header, lines);
        if (!refused && (kind.facturaTotals || kind.refusesUnpriced))
            refused = unpricedLine(header, lines);
        return refused;
    };
    if (kind.facturaTotals)
        rules.totals = facturaTotals;
    rules.marksWithoutLines = kind.marksWithoutLines;
    if (kind.typedAmounts)
        rules.totals = [](CabMov& note, std::span<const DetMov>) { noteAmounts(note); };
    rules.effects = effects;
    warehouse::PrintStart start = warehouse::startPrint(files, nromov, rules);
    std::string& refusal = start.result.refusal;
    // These two refusals are recognised by their exact text and reworded for the kind; any other
    // passes unchanged.
    if (refusal == warehouse::PrintedMessage)
        refusal = kind.printedMessage;
    else if (refusal == warehouse::NoNumberingMessage)
        refusal = noNumberingMessage(start.header);
    if (start.marked && start.result.done())
        tellIfLateForItsRun(start);
    return start;
}

} // namespace vlm::sales
