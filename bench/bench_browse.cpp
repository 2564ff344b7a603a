// Times a list over the movement lines of the generated firm, the largest file of the system: opening
// it and paging at the start, the middle and the end of the lines' main order, against keyset queries
// written straight against SQLite over the same store. Run it at two scales to see that a page costs
// the same however long the file is (see the README).

#include "bench/firm_cache.h"
#include "bench/firm_shape.h"
#include "bench/ratio_reporter.h"
#include "bench/raw_line_pages.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/detmov.h"
#include "shell/support/browse/browse_page.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {
namespace {

constexpr int PageRows = 20;
constexpr double Goal = 2.0;

struct Workload {
    FirmShape shape;
    FirmSummary firm;
    std::filesystem::path store;
    Long middleMovement = 0;
};

Workload& workload()
{
    static Workload w;
    return w;
}

void require(const Status& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message);
}

// What a page held: how many rows, and a sum over their keys to tell that both sides read the same.
struct PageTally {
    std::int64_t rows = 0;
    std::int64_t checksum = 0;
    bool operator==(const PageTally&) const = default;
};

// The columns of the movements window's lines list that live in the lines file.
constexpr std::array Columns{DetMov::F::NROMOV, DetMov::F::LINCOD, DetMov::F::ARTCOD, DetMov::F::CANTID,
    DetMov::F::PRECIO, DetMov::F::TOTAL};

// The list as the movements window keeps it: the lines in their main order, a page of rows holding the
// columns it shows, optionally with each line's article read beside it.
class LineList {
public:
    explicit LineList(File<DetMov>& det, File<Articulo>* art = nullptr)
        : det_(det)
        , art_(art)
        , view_(det, &recordOps<DetMov>(), &det.rec)
        , page_(view_, [this](BrowseRow& row) { fill(row); })
    {
        if (art_)
            view_.addLookup(BrowseLookup::of(*art_, "Articu06", [this] { art_->rec.ARTCOD = det_.rec.ARTCOD; }));
        view_.setOrder(det.decl().keyIndex("DetMov01"));
        page_.setCapacity(PageRows);
    }

    BrowseView& view() { return view_; }
    BrowsePage& page() { return page_; }

    PageTally tally() const
    {
        PageTally t;
        for (const BrowseRow& row : page_.rows()) {
            ++t.rows;
            t.checksum += detail::asInt(row.cells[0]) * 7 + detail::asInt(row.cells[2]);
        }
        return t;
    }

private:
    void fill(BrowseRow& row) const
    {
        // As a list makes its rows: its own file's columns from the record just read, a lookup's
        // from the lookup buffer.
        const std::vector<FieldValue>& line = view_.values();
        row.cells.resize(Columns.size() + (art_ ? 1 : 0));
        for (std::size_t i = 0; i < Columns.size(); ++i)
            row.cells[i] = line[static_cast<std::size_t>(Columns[i])];
        if (art_)
            row.cells.back() = art_->field(static_cast<int>(Articulo::F::ARTNOM));
    }

    File<DetMov>& det_;
    File<Articulo>* art_;
    BrowseView view_;
    BrowsePage page_;
};

PageTally tally(const RawLinePages::Page& page)
{
    PageTally t;
    for (const RawLinePages::Line& line : page) {
        ++t.rows;
        t.checksum += std::int64_t{line.key.nromov} * 7 + line.key.artcod;
    }
    return t;
}

void locateMiddle(LineList& list)
{
    list.view().toValue(std::int64_t{workload().middleMovement});
    require(list.page().locateFromView(), "locating the middle movement");
}

// Runs the timed loop; a failure stops the benchmark with its message instead of a wrong figure.
template <class Body>
void timed(benchmark::State& state, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void openEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        for (auto _ : state) {
            LineList list(det);
            require(list.page().fillFromStart(), "reading the first page");
            benchmark::DoNotOptimize(list.page().rows().data());
        }
    });
}

void openRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawLinePages raw(workload().store);
        for (auto _ : state) {
            RawLinePages::Page page; // a list opened anew holds no page yet, as on the list's side
            raw.first(PageRows, page);
            benchmark::DoNotOptimize(page.data());
        }
    });
}

void openAtEndEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        for (auto _ : state) {
            LineList list(det);
            require(list.page().fillFromEnd(), "reading the last page");
            benchmark::DoNotOptimize(list.page().rows().data());
        }
    });
}

void openAtEndRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawLinePages raw(workload().store);
        for (auto _ : state) {
            RawLinePages::Page page; // a list opened anew holds no page yet, as on the list's side
            raw.last(PageRows, page);
            benchmark::DoNotOptimize(page.data());
        }
    });
}

void locateEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        LineList list(det);
        for (auto _ : state) {
            locateMiddle(list);
            benchmark::DoNotOptimize(list.page().rows().data());
        }
    });
}

void locateRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawLinePages raw(workload().store);
        RawLinePages::Page page;
        for (auto _ : state) {
            raw.from(workload().middleMovement, PageRows, page);
            benchmark::DoNotOptimize(page.data());
        }
    });
}

enum class Place { Start, Middle, End };

// A page on and a page back, so that every round pages over the same rows.
void pagingEngine(benchmark::State& state, Place place)
{
    timed(state, [&] {
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        LineList list(det);
        if (place == Place::Start)
            require(list.page().fillFromStart(), "reading the first page");
        else if (place == Place::End)
            require(list.page().fillFromEnd(), "reading the last page");
        else
            locateMiddle(list);
        const auto there = place == Place::End ? BrowsePage::Way::Backward : BrowsePage::Way::Forward;
        const auto back = place == Place::End ? BrowsePage::Way::Forward : BrowsePage::Way::Backward;
        for (auto _ : state) {
            require(list.page().scrollPage(there), "paging");
            require(list.page().scrollPage(back), "paging back");
            benchmark::DoNotOptimize(list.page().rows().data());
        }
    });
}

void pagingRaw(benchmark::State& state, Place place)
{
    timed(state, [&] {
        RawLinePages raw(workload().store);
        RawLinePages::Page page;
        if (place == Place::Start)
            raw.first(PageRows, page);
        else if (place == Place::End)
            raw.last(PageRows, page);
        else
            raw.from(workload().middleMovement, PageRows, page);
        for (auto _ : state) {
            if (place == Place::End) {
                raw.before(PageRows, page);
                raw.after(PageRows, page);
            } else {
                raw.after(PageRows, page);
                raw.before(PageRows, page);
            }
            benchmark::DoNotOptimize(page.data());
        }
    });
}

void openWithArticleEngine(benchmark::State& state)
{
    timed(state, [&] {
        File<DetMov> det;
        File<Articulo> art;
        require(det.open(), "opening DetMov");
        require(art.open(), "opening Articulo");
        for (auto _ : state) {
            LineList list(det, &art);
            require(list.page().fillFromStart(), "reading the first page");
            benchmark::DoNotOptimize(list.page().rows().data());
        }
    });
}

void openWithArticleRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawLinePages raw(workload().store);
        for (auto _ : state) {
            RawLinePages::Page page; // a list opened anew holds no page yet, as on the list's side
            raw.firstWithArticle(PageRows, page);
            benchmark::DoNotOptimize(page.data());
        }
    });
}

void prepareWorkload()
{
    Workload& w = workload();
    w.shape = FirmShape::fromEnvironment();
    FirmCache cache(w.shape);
    w.firm = cache.ready(std::cerr);
    File<DetMov> det;
    require(det.open(OpenMode::Shared, false), "opening the generated DetMov");
    w.store = det.connection()->file();
    w.middleMovement = static_cast<Long>(w.firm.headers / 2);
}

void expectSame(const PageTally& engine, const PageTally& raw, const char* what)
{
    if (engine.rows != PageRows || !(engine == raw))
        throw std::runtime_error(std::string("the ") + what + " differs between the list and raw SQLite: list "
            + std::to_string(engine.rows) + " rows, raw " + std::to_string(raw.rows) + " rows");
}

// Both sides must read the very same rows, or the ratios would compare different work.
void checkBothSidesAgree()
{
    File<DetMov> det;
    File<Articulo> art;
    require(det.open(), "opening DetMov");
    require(art.open(), "opening Articulo");
    RawLinePages raw(workload().store);
    RawLinePages::Page page;
    LineList list(det);

    require(list.page().fillFromStart(), "reading the first page");
    raw.first(PageRows, page);
    expectSame(list.tally(), tally(page), "first page");
    require(list.page().scrollPage(BrowsePage::Way::Forward), "paging");
    raw.after(PageRows, page);
    expectSame(list.tally(), tally(page), "second page");

    require(list.page().fillFromEnd(), "reading the last page");
    raw.last(PageRows, page);
    expectSame(list.tally(), tally(page), "last page");
    require(list.page().scrollPage(BrowsePage::Way::Backward), "paging back");
    raw.before(PageRows, page);
    expectSame(list.tally(), tally(page), "page before the last");

    locateMiddle(list);
    raw.from(workload().middleMovement, PageRows, page);
    expectSame(list.tally(), tally(page), "middle page");

    LineList withArticle(det, &art);
    require(withArticle.page().fillFromStart(), "reading the first page with articles");
    raw.firstWithArticle(PageRows, page);
    expectSame(withArticle.tally(), tally(page), "first page with articles");
    for (std::size_t i = 0; i < page.size(); ++i)
        if (detail::asText(withArticle.page().rows()[i].cells.back()) != page[i].artnom)
            throw std::runtime_error("the article names differ between the list and raw SQLite");

    benchmark::AddCustomContext("firm", workload().shape.fingerprint());
    benchmark::AddCustomContext("firm lines", std::to_string(workload().firm.lines));
    benchmark::AddCustomContext("page", std::to_string(PageRows) + " rows");
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());
}

void registerBenchmarks()
{
    const struct {
        const char* name;
        std::function<void(benchmark::State&)> function;
    } benchmarks[] = {
        {"OpenList/engine", openEngine},
        {"OpenList/raw", openRaw},
        {"OpenAtTheEnd/engine", openAtEndEngine},
        {"OpenAtTheEnd/raw", openAtEndRaw},
        {"LocateTheMiddle/engine", locateEngine},
        {"LocateTheMiddle/raw", locateRaw},
        {"PageAtTheStart/engine", [](benchmark::State& s) { pagingEngine(s, Place::Start); }},
        {"PageAtTheStart/raw", [](benchmark::State& s) { pagingRaw(s, Place::Start); }},
        {"PageInTheMiddle/engine", [](benchmark::State& s) { pagingEngine(s, Place::Middle); }},
        {"PageInTheMiddle/raw", [](benchmark::State& s) { pagingRaw(s, Place::Middle); }},
        {"PageAtTheEnd/engine", [](benchmark::State& s) { pagingEngine(s, Place::End); }},
        {"PageAtTheEnd/raw", [](benchmark::State& s) { pagingRaw(s, Place::End); }},
        {"OpenWithArticles/engine", openWithArticleEngine},
        {"OpenWithArticles/raw", openWithArticleRaw},
    };
    for (const auto& b : benchmarks)
        benchmark::RegisterBenchmark(b.name, b.function)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2)
            ->ComputeStatistics("fastest", RatioReporter::fastest);
}

// Defaults that the command line can override, since later flags win: each benchmark runs nine
// times, the runs of all of them in a random turn so that a burst of load on the machine falls on
// both sides alike.
std::vector<std::string> argumentsWithDefaults(int argc, char** argv)
{
    std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    return arguments;
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    std::vector<std::string> arguments = argumentsWithDefaults(argc, argv);
    std::vector<char*> pointers;
    for (auto& a : arguments)
        pointers.push_back(a.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data()))
        return 1;
    try {
        prepareWorkload();
        checkBothSidesAgree();
    } catch (const std::exception& e) {
        std::cerr << "bench_browse: " << e.what() << "\n";
        return 1;
    }
    registerBenchmarks();
    RatioReporter reporter(Goal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(std::cout);
    std::cout << "  (" << workload().firm.lines << " lines in the file)\n";
    benchmark::Shutdown();
    return 0;
}
