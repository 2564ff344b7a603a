// Prints, on the generated firm, the reports whose figures grow with the firm's years, and keeps as text the
// pages that show the largest of them: the valued kardex of warehouse 1's busiest article over the whole
// history, and the last page (the grand total) of a year of warehouse 1's outflows in the movement report,
// detailed and summarized. Each file ends with what the whole document printed: its pages, the largest
// figure and whether any figure showed "#". Not a benchmark and not a test: run by hand, see
// docs/measuring.md.

#include "bench/posting_workload.h"
#include "bench/report_kit_for_bench.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/queries/movement_report.h"
#include "warehouse/queries/reports/repalmacen.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/valued_kardex.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vlm::bench {
namespace {

PageDocument printed(ReportJob& job)
{
    OpeningFrame frame;
    KeepingKit kit;
    if (runReport(job, frame, kit) != 1)
        throw std::runtime_error("the report " + job.title() + " did not complete");
    return std::move(kit.document);
}

// A figure's value, or nothing when the text is not a figure ("1,234.50", "-12.000").
std::optional<double> figureOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',' && c != ' ')
            digits += c;
    if (digits.empty() || digits.find('.') == std::string::npos
        || digits.find_first_not_of("-0123456789.") != std::string::npos)
        return std::nullopt;
    return std::stod(digits);
}

struct Largest {
    double magnitude = 0;
    std::string text;
    int page = 0;
    bool hashes = false;
};

Largest largestOf(const PageDocument& document)
{
    Largest largest;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const std::string& text : document.pages[static_cast<std::size_t>(p)].texts()) {
            // A figure in "#" is all hashes and separators; a heading such as "# Mov" is not one.
            const bool hashes
                = text.find('#') != std::string::npos && text.find_first_not_of("#,.- ") == std::string::npos;
            largest.hashes = largest.hashes || hashes;
            const auto value = figureOf(text);
            if (value && std::abs(*value) > largest.magnitude) {
                largest = { std::abs(*value), text, p, largest.hashes };
            }
        }
    return largest;
}

// "1x", "0.1x": the firm's scale, naming the files.
std::string scaleOf(const PostingWorkload& w)
{
    std::ostringstream scale;
    scale << w.shape.scale << "x";
    return scale.str();
}

void writePage(std::ostream& out, const PageDocument& document, int page)
{
    out << "page " << page + 1 << " of " << document.pageCount() << "\n";
    for (const auto& row : document.pages[static_cast<std::size_t>(page)].rows()) {
        std::string line;
        for (const std::string& cell : row)
            line += (line.empty() ? "" : " | ") + cell;
        out << line << "\n";
    }
}

// The pages asked for, then what the whole document printed.
void keep(const std::filesystem::path& file, const PageDocument& document, std::vector<int> pages, const char* what)
{
    const Largest largest = largestOf(document);
    pages.push_back(largest.page);
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    std::ofstream out(file);
    out << what << "\n\n";
    for (int page : pages) {
        writePage(out, document, page);
        out << "\n";
    }
    out << "pages: " << document.pageCount() << "; largest figure: «" << largest.text << "» on page "
        << largest.page + 1 << "; \"#\" printed: " << (largest.hashes ? "yes" : "no") << "\n";
    std::cout << file.string() << ": " << document.pageCount() << " pages, largest «" << largest.text << "»"
              << (largest.hashes ? ", with \"#\"" : "") << "\n";
}

void kardexPages(const PostingWorkload& w, const std::filesystem::path& folder)
{
    const Long article = w.articles.front();
    const warehouse::KardexSelection selection { PostingWorkload::PostingWarehouse, {}, article, w.shape.firstDay,
        w.shape.lastDay, w.codes };
    File<Kardex> work;
    {
        WorkFileRun run({ &work });
        require(warehouse::fillValuedKardex(run, work, selection), "the valued kardex");
    }
    warehouse::REPKARDEX_VALORIZADO report(
        warehouse::KardexHeading { PostingWorkload::PostingWarehouse, w.shape.firstDay, w.shape.lastDay });
    const PageDocument document = printed(report);
    keep(folder / ("kardex_valorizado_" + scaleOf(w) + ".txt"), document, { 0, document.pageCount() - 1 },
        ("REPKARDEX_VALORIZADO, warehouse 1, article " + std::to_string(article) + " (its busiest), the whole history")
            .c_str());
}

void movementPages(const PostingWorkload& w, const std::filesystem::path& folder)
{
    const auto last = fromStdDate(w.shape.lastDay);
    const StdDate yearStart = toStdDate(static_cast<int>(last.year()), 1, 1);
    warehouse::MovementSelection selection;
    selection.warehouse = PostingWorkload::PostingWarehouse;
    selection.direction = "SALIDA";
    selection.from = yearStart;
    selection.to = w.shape.lastDay;
    std::vector<warehouse::MovementLine> found;
    require(warehouse::movementLines(selection, warehouse::MovementPricing::DocumentPrice, found), "the outflows");
    for (const bool detailed : { true, false }) {
        File<Kardex> work;
        {
            WorkFileRun run({ &work });
            require(writeWorkRows(run, work,
                        detailed ? warehouse::detailedMovementRows(found) : warehouse::summaryMovementRows(found)),
                "the movement rows");
        }
        warehouse::REPALMACEN report(detailed,
            warehouse::MovementReportCall {
                0, "SALIDA", PostingWorkload::PostingWarehouse, yearStart, w.shape.lastDay });
        const PageDocument document = printed(report);
        const std::string name = detailed ? "REPALMACEN_DETALLADO" : "REPALMACEN_RESUMIDO";
        keep(folder / (name + "_" + scaleOf(w) + ".txt"), document, { document.pageCount() - 1 },
            (name + ", the outflows of warehouse 1 in the firm's last year").c_str());
    }
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    const std::filesystem::path folder = argc > 1 ? argv[1] : "docs/pages";
    try {
        std::filesystem::create_directories(folder);
        PostingWorkload w;
        w.settle();
        const auto settled = vlm::warehouse::rebuildBalances(w.cutoff, w.codes);
        if (!settled.done())
            throw std::runtime_error(settled.failure);
        kardexPages(w, folder);
        movementPages(w, folder);
    } catch (const std::exception& e) {
        std::cerr << "extreme_pages: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
