// Times a list over the movement lines of the generated firm, the largest file of the system: opening
// it and paging at the start, the middle and the end of the lines' main order, against keyset queries
// written straight against the same store (SQLite, or the server through libpq). Run it at two scales to see that
// a page costs the same however long the file is (see docs/measuring.md). The article query's list, each article
// once per stock balance, is timed the same way against a LEFT JOIN.

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include "bench/bench_frame.h"
#include "bench/raw_article_pages.h"
#include "bench/raw_article_window.h"
#include "bench/raw_balance_pages.h"
#include "bench/raw_line_pages.h"
#include "bench/raw_movement_lines.h"
#include "bench/raw_window_tables.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/reads_together.h"
#include "dictionary/engine/station_step.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/unidades.h"
#include "dictionary/settings.h"
#include "masters/windows/browse_articulo_general.h"
#include "shell/support/browse/browse_page.h"
#include "warehouse/documents/windows/stock_document_browse.h"
#include "warehouse/documents/windows/stock_document_kind.h"
#include "warehouse/queries/stock_balances.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::bench {
namespace {

constexpr int PageRows = 20;
// A page costs at most half again as much as the raw query, on either store: the engine asks a server
// for the page's rows, as the raw query does.
constexpr double LocalGoal = 1.5;
constexpr double ServerGoal = 1.5;

GeneratedFirm& workload()
{
    static GeneratedFirm w;
    return w;
}

// After each step the program's station waits for the user, and lets go of the reads its lists left
// standing (see letGoOfReads): the next step finds its scans parked, as the firm's stations do. Every
// engine side keeps the station's steps as the program's event loop does (StationSteps): each open of a
// list and each move (a page, a locate, a letter typed) is a step, whose first open of a file looks at
// the store and whose later opens do not.
void waitForTheUser()
{
    letGoOfReads();
}

// What a page held: how many rows, and a sum over their keys to tell that both sides read the same.
struct PageTally {
    std::int64_t rows = 0;
    std::int64_t checksum = 0;
    bool operator==(const PageTally&) const = default;
};

// The columns of the movements window's lines list that live in the lines file.
constexpr std::array Columns { DetMov::F::NROMOV, DetMov::F::LINCOD, DetMov::F::ARTCOD, DetMov::F::CANTID,
    DetMov::F::PRECIO, DetMov::F::TOTAL };

// A list as a window keeps it: one order of a file and a page of the rows the list makes; the tally
// sums two of a row's cells. Its rows show fields alone, so it reads only those, as such a window's list
// does.
class PagedList {
public:
    virtual ~PagedList() = default;
    BrowseView& view() { return view_; }
    BrowsePage& page() { return page_; }

    PageTally tally() const
    {
        PageTally t;
        for (const BrowseRow& row : page_.rows()) {
            ++t.rows;
            t.checksum += detail::asInt(row.cells[first_]) * 7 + detail::asInt(row.cells[second_]);
        }
        return t;
    }

protected:
    template <class Record>
    PagedList(File<Record>& file, const char* key, std::size_t first, std::size_t second)
        : view_(file, &recordOps<Record>(), &file.rec)
        , page_(view_, [this](BrowseRow& row) { fill(row); })
        , first_(first)
        , second_(second)
    {
        view_.setOrder(file.decl().keyIndex(key));
        page_.setCapacity(PageRows);
    }

    // As a list makes its rows: its own file's columns from the record just read, a lookup's from the
    // lookup buffer.
    virtual void fill(BrowseRow& row) const = 0;

    BrowseView view_;
    BrowsePage page_;

private:
    std::size_t first_;
    std::size_t second_;
};

// The files of the stock-in window's lines list beside the lines: each line's article and unit.
struct LineLookups {
    File<Articulo>& art;
    File<Unidades>& uni;
};

// The list as the movements window keeps it: the lines in their main order, a page of rows holding the
// columns it shows; with lookups, as the stock-in window declares its lines list: each line's article
// name and unit beside it, and the article drawn in red when the line is exempt, a rule that reads the
// line's EXONERADO, which no column shows (the list reads it beside its columns, as that window's does).
class LineList final : public PagedList {
public:
    explicit LineList(File<DetMov>& det, std::optional<LineLookups> lookups = std::nullopt)
        : PagedList(det, "DetMov01", 0, 2)
        , det_(det)
        , lookups_(lookups)
    {
        std::vector<int> shown;
        for (DetMov::F column : Columns)
            shown.push_back(static_cast<int>(column));
        if (lookups_) {
            shown.push_back(static_cast<int>(DetMov::F::EXONERADO));
            view_.addLookup(BrowseLookup::byFields(lookups_->art, "Articu06", { "ARTCOD" }));
            view_.addLookup(BrowseLookup::byFields(lookups_->uni, "KeyUndCod", { "UNDCOD" }));
            view_.showOnly(lookups_->art, { static_cast<int>(Articulo::F::ARTNOM) });
            view_.showOnly(lookups_->uni, { static_cast<int>(Unidades::F::UNDABR) });
        }
        view_.showOnly(shown);
    }

private:
    void fill(BrowseRow& row) const override
    {
        const std::vector<FieldValue>& line = view_.values();
        row.cells.resize(Columns.size() + (lookups_ ? 2 : 0));
        for (std::size_t i = 0; i < Columns.size(); ++i)
            copyValue(row.cells[i], line[static_cast<std::size_t>(Columns[i])]);
        if (!lookups_)
            return;
        lookups_->art.readField(static_cast<int>(Articulo::F::ARTNOM), row.cells[Columns.size()]);
        lookups_->uni.readField(static_cast<int>(Unidades::F::UNDABR), row.cells[Columns.size() + 1]);
        row.colours.assign(row.cells.size(), CellColour::Default);
        row.colours[Columns.size()] = det_.rec.EXONERADO == "SI" ? CellColour::Red : CellColour::Default;
    }

    File<DetMov>& det_;
    std::optional<LineLookups> lookups_;
};

// The article query's list: the articles by name, each beside every balance it has.
class ArticleList final : public PagedList {
public:
    ArticleList(File<Articulo>& art, File<KrdexRes>& kre)
        : PagedList(art, "Articu07", 0, 1)
        , kre_(kre)
    {
        view_.addLookup(BrowseLookup::allOf(kre, "KrdexR08", { "ARTCOD" }));
        view_.showOnly({ static_cast<int>(Articulo::F::ARTCOD) });
        view_.showOnly(kre, { static_cast<int>(KrdexRes::F::ALMCOD), static_cast<int>(KrdexRes::F::SALACT) });
    }

private:
    void fill(BrowseRow& row) const override
    {
        row.cells.resize(3);
        copyValue(row.cells[0], view_.values()[static_cast<std::size_t>(Articulo::F::ARTCOD)]);
        kre_.readField(static_cast<int>(KrdexRes::F::ALMCOD), row.cells[1]);
        kre_.readField(static_cast<int>(KrdexRes::F::SALACT), row.cells[2]);
    }

    File<KrdexRes>& kre_;
};

// A stock balance list as the stock windows declare theirs: one order of the balances, held to a tab's
// range or not, each balance beside its article's name (read in the same query as the balance) and the
// article's unit, which the windows take from the units they read once; the article drawn red or grey by
// its balance.
class BalanceList final : public PagedList {
public:
    BalanceList(File<KrdexRes>& kre, File<Articulo>& art, const warehouse::UnitAbbreviations& units, const char* key,
        const std::vector<FieldValue>& range)
        : PagedList(kre, key, 0, 1)
        , art_(art)
        , units_(units)
    {
        view_.setOrder(view_.key(), range);
        view_.addLookup(BrowseLookup::byFields(art, "Articu06", { "ARTCOD" }));
        view_.showOnly({ field(KrdexRes::F::ALMCOD), field(KrdexRes::F::LINCOD), field(KrdexRes::F::ARTCOD),
            field(KrdexRes::F::SALACT), field(KrdexRes::F::COSPRO), field(KrdexRes::F::TOTVAL) });
        view_.showOnly(art, { field(Articulo::F::ARTNOM), field(Articulo::F::UNDCOD) });
    }

    static int field(auto f) { return static_cast<int>(f); }
    static constexpr std::size_t NameCell = 3;
    static constexpr std::size_t UnitCell = 5;

private:
    void fill(BrowseRow& row) const override
    {
        // As a declared list makes its rows: each cell assigned where it stands, keeping its room; the
        // unit taken from the article's buffer, as the windows' local column takes it.
        const std::vector<FieldValue>& balance = view_.values();
        const auto at = [&balance](KrdexRes::F f) -> const FieldValue& { return balance[static_cast<std::size_t>(f)]; };
        row.cells.resize(8);
        copyValue(row.cells[0], at(KrdexRes::F::ALMCOD));
        copyValue(row.cells[1], at(KrdexRes::F::ARTCOD));
        copyValue(row.cells[2], at(KrdexRes::F::LINCOD));
        art_.readField(field(Articulo::F::ARTNOM), row.cells[NameCell]);
        copyValue(row.cells[4], at(KrdexRes::F::SALACT));
        row.cells[UnitCell] = FieldValue(units_.of(art_.rec.UNDCOD));
        copyValue(row.cells[6], at(KrdexRes::F::COSPRO));
        copyValue(row.cells[7], at(KrdexRes::F::TOTVAL));
        row.colours.assign(row.cells.size(), CellColour::Default);
        const double stock = detail::asReal(at(KrdexRes::F::SALACT));
        row.colours[NameCell] = stock < 0 ? CellColour::Red : stock == 0 ? CellColour::Grey : CellColour::Default;
    }

    File<Articulo>& art_;
    const warehouse::UnitAbbreviations& units_;
};

// The stock-in list as its window opens it: the headers newest first from the date asked, read no
// further back than that date however many years of headers lie behind it.
class StockInList final : public PagedList {
public:
    StockInList(File<CabMov>& cab, Long from)
        : PagedList(cab, "KeyFecha_Descendente", 0, 1)
        , cab_(cab)
        , from_(from)
    {
        view_.setOrder(
            view_.key(), {}, [this] { return warehouse::listedFrom(warehouse::Inflows, cab_.rec, from_); },
            FieldValue { std::int64_t { from_ } });
    }

private:
    void fill(BrowseRow& row) const override
    {
        row.cells = { view_.values()[static_cast<std::size_t>(CabMov::F::NROMOV)],
            view_.values()[static_cast<std::size_t>(CabMov::F::FECHA)] };
    }

    File<CabMov>& cab_;
    Long from_;
};

// The stock-in list opened anew every round on the firm's last days: what it costs must not grow with
// the years of headers before them (compare two scales).
void openStockIns(benchmark::State& state, int daysBack)
{
    timed(state, [&] {
        const StationSteps steps;
        File<CabMov> cab;
        require(cab.open(), "opening CabMov");
        const Long from = workload().shape.lastDay - daysBack;
        for (auto _ : state) {
            StockInList list(cab, from);
            require(list.page().fillFromStart(), "reading the first page of stock-ins");
            benchmark::DoNotOptimize(list.tally());
            waitForTheUser();
        }
    });
}

PageTally tally(const RawLinePages::Page& page)
{
    PageTally t;
    for (const RawLinePages::Line& line : page) {
        ++t.rows;
        t.checksum += std::int64_t { line.key.nromov } * 7 + line.key.artcod;
    }
    return t;
}

void locateMiddle(LineList& list)
{
    list.view().toValue(std::int64_t { workload().middleMovement() });
    require(list.page().locateFromView(), "locating the middle movement");
}

enum class Place { Start, Middle, End };

// What both sides must find on each page the benchmarks read, settled when both were seen to agree.
struct ExpectedPages {
    PageTally lines[3]; // by Place
    PageTally articlesStart;
    PageTally articlesMiddle;
    const PageTally& at(Place place) const { return lines[static_cast<int>(place)]; }
};

ExpectedPages& expected()
{
    static ExpectedPages pages;
    return pages;
}

// The page at a place of the lines' main order, on either side.
void fillAt(LineList& list, Place place)
{
    if (place == Place::Start)
        require(list.page().fillFromStart(), "reading the first page");
    else if (place == Place::End)
        require(list.page().fillFromEnd(), "reading the last page");
    else
        locateMiddle(list);
}

void fillAt(RawLinePages& raw, RawLinePages::Page& page, Place place)
{
    if (place == Place::Start)
        raw.first(PageRows, page);
    else if (place == Place::End)
        raw.last(PageRows, page);
    else
        raw.from(workload().middleMovement(), PageRows, page);
}

// A list opened anew every round, as a window opens it: new handles on the files (their statements
// made again as they are first used) and its first page read at the start or the end; with articles,
// each line's article is read beside it (at the start only). As while the application runs, other
// handles hold the files open, so the layout check of a file's first open in the process is not
// timed. The raw side keeps its connection, as the engine keeps the store's, and takes again every
// round the statements it gave back the round before, as the new handles take those the store's
// connection kept. Each open is a step of the station, which then waits for the user.
void openEngine(benchmark::State& state, Place place, bool withArticles)
{
    timed(state, [&] {
        const StationSteps steps;
        File<DetMov> heldDet;
        File<Articulo> heldArt;
        File<Unidades> heldUni;
        require(heldDet.open(), "opening DetMov");
        require(heldArt.open(), "opening Articulo");
        require(heldUni.open(), "opening Unidades");
        for (auto _ : state) {
            File<DetMov> det;
            File<Articulo> art;
            File<Unidades> uni;
            require(det.open(), "opening DetMov");
            if (withArticles) {
                require(art.open(), "opening Articulo");
                require(uni.open(), "opening Unidades");
            }
            LineList list(det, withArticles ? std::optional<LineLookups>(LineLookups { art, uni }) : std::nullopt);
            fillAt(list, place);
            expectRead(list.tally(), expected().at(place), "page");
            waitForTheUser();
        }
    });
}

void openRaw(benchmark::State& state, Place place, bool withArticles)
{
    timed(state, [&] {
        const auto raw = RawLinePages::open(workload().store);
        for (auto _ : state) {
            raw->forgetStatements();
            RawLinePages::Page page; // a list opened anew holds no page yet, as on the list's side
            if (withArticles)
                raw->firstWithArticle(PageRows, page);
            else
                fillAt(*raw, page, place);
            expectRead(tally(page), expected().at(place), "page");
        }
    });
}

// The same list kept open and taken to the middle again every round; after each move the station waits
// for the user, as after every key the clerk presses.
void locateEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        LineList list(det);
        for (auto _ : state) {
            locateMiddle(list);
            expectRead(list.tally(), expected().at(Place::Middle), "middle page");
            waitForTheUser();
        }
    });
}

void locateRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = RawLinePages::open(workload().store);
        RawLinePages::Page page;
        for (auto _ : state) {
            raw->from(workload().middleMovement(), PageRows, page);
            expectRead(tally(page), expected().at(Place::Middle), "middle page");
        }
    });
}

// A page on and a page back, so that every round pages over the same rows.
void pagingEngine(benchmark::State& state, Place place)
{
    timed(state, [&] {
        const StationSteps steps;
        File<DetMov> det;
        require(det.open(), "opening DetMov");
        LineList list(det);
        fillAt(list, place);
        const auto there = place == Place::End ? BrowsePage::Way::Backward : BrowsePage::Way::Forward;
        const auto back = place == Place::End ? BrowsePage::Way::Forward : BrowsePage::Way::Backward;
        for (auto _ : state) {
            require(list.page().scrollPage(there), "paging");
            waitForTheUser();
            require(list.page().scrollPage(back), "paging back");
            expectRead(list.tally(), expected().at(place), "page paged back to");
            waitForTheUser();
        }
    });
}

void pagingRaw(benchmark::State& state, Place place)
{
    timed(state, [&] {
        const auto raw = RawLinePages::open(workload().store);
        RawLinePages::Page page;
        fillAt(*raw, page, place);
        for (auto _ : state) {
            if (place == Place::End) {
                raw->before(PageRows, page);
                raw->after(PageRows, page);
            } else {
                raw->after(PageRows, page);
                raw->before(PageRows, page);
            }
            expectRead(tally(page), expected().at(place), "page paged back to");
        }
    });
}

PageTally tally(const RawArticlePages::Page& page)
{
    PageTally t;
    for (const RawArticlePages::Row& row : page) {
        ++t.rows;
        t.checksum += std::int64_t { row.artcod } * 7 + row.almcod;
    }
    return t;
}

// The files the article list reads, open.
struct ArticleFiles {
    File<Articulo> art;
    File<KrdexRes> kre;
    ArticleFiles()
    {
        require(art.open(), "opening Articulo");
        require(kre.open(), "opening KrdexRes");
    }
};

std::string& middleArticleName()
{
    static std::string name;
    return name;
}

void locateMiddle(ArticleList& list)
{
    list.view().toValue(middleArticleName());
    require(list.page().locateFromView(), "locating the middle article");
}

// The article list opened anew every round on new handles, as the window opens, and its first page read;
// then the station waits for the user.
void openArticlesEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        const ArticleFiles held;
        for (auto _ : state) {
            ArticleFiles files;
            ArticleList list(files.art, files.kre);
            require(list.page().fillFromStart(), "reading the first page of articles");
            expectRead(list.tally(), expected().articlesStart, "first page of articles");
            waitForTheUser();
        }
    });
}

void openArticlesRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = RawArticlePages::open(workload().store);
        for (auto _ : state) {
            raw->forgetStatements();
            RawArticlePages::Page page;
            raw->first(PageRows, page);
            expectRead(tally(page), expected().articlesStart, "first page of articles");
        }
    });
}

void locateArticlesEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        ArticleFiles files;
        ArticleList list(files.art, files.kre);
        for (auto _ : state) {
            locateMiddle(list);
            expectRead(list.tally(), expected().articlesMiddle, "middle page of articles");
            waitForTheUser();
        }
    });
}

void locateArticlesRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = RawArticlePages::open(workload().store);
        RawArticlePages::Page page;
        for (auto _ : state) {
            raw->from(middleArticleName(), PageRows, page);
            expectRead(tally(page), expected().articlesMiddle, "middle page of articles");
        }
    });
}

// A page on and a page back in the middle of the name order.
void pageArticlesEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        ArticleFiles files;
        ArticleList list(files.art, files.kre);
        locateMiddle(list);
        for (auto _ : state) {
            require(list.page().scrollPage(BrowsePage::Way::Forward), "paging the articles");
            waitForTheUser();
            require(list.page().scrollPage(BrowsePage::Way::Backward), "paging the articles back");
            expectRead(list.tally(), expected().articlesMiddle, "middle page of articles paged back to");
            waitForTheUser();
        }
    });
}

void pageArticlesRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = RawArticlePages::open(workload().store);
        RawArticlePages::Page page;
        raw->from(middleArticleName(), PageRows, page);
        for (auto _ : state) {
            raw->after(PageRows, page);
            raw->before(PageRows, page);
            expectRead(tally(page), expected().articlesMiddle, "middle page of articles paged back to");
        }
    });
}

// Opens the files a window made here reads, as its entry opens them before the window is shown.
void openFiles(std::initializer_list<FileHandle*> files, const std::string& window)
{
    const std::string what = "opening a file of " + window;
    for (FileHandle* file : files)
        require(file->open(), what.c_str());
}

// The stock-in window as the menu makes it, its files open and never shown. When another header is
// highlighted its lines list reads the lines of that movement through the list the window declares
// (their articles and units, the exemption its colour rule reads) and the first of them whole with its
// article and unit, for the buttons.
class StockInWindow {
public:
    StockInWindow() { openFiles({ &window_.cab, &window_.det, &window_.art, &window_.uni }, "the stock-in window"); }

    void show(Long nromov)
    {
        window_.cab.rec.NROMOV = nromov;
        lines().selectSort(false);
        waitForTheUser();
    }

    PageTally tally() const
    {
        PageTally t;
        for (const BrowseRow& row : lines().page().rows()) {
            ++t.rows;
            t.checksum += std::int64_t { window_.cab.rec.NROMOV } * 7 + detail::asInt(row.cells[0]);
        }
        return t;
    }

    BrowseList& lines() const { return window_.browseList(1); }
    int columnCount() const { return lines().table()->model()->columnCount(); }
    int thumb() const { return lines().scrollBar()->value(); }

private:
    warehouse::BROWSEINGRESOS window_;
};

// Two movements the lines list is moved between, so that every round reads another one's lines.
struct ShownMovements {
    Long nromov[2] {};
    PageTally expected[2] {};
    int thumb[2] {}; // where the window's scroll bar stands
    int wholeFields = 0;
    int columns = 0; // the lines list's, for the raw side's table
};

ShownMovements& shownMovements()
{
    static ShownMovements shown;
    return shown;
}

PageTally tally(Long nromov, const RawLinePages::Page& page)
{
    PageTally t;
    for (const RawLinePages::Line& line : page) {
        ++t.rows;
        t.checksum += std::int64_t { nromov } * 7 + line.key.artcod;
    }
    return t;
}

constexpr int ShownLines = 6; // the rows the window's lines list declares

void movementLinesEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        StockInWindow window;
        int round = 0;
        for (auto _ : state) {
            const int which = round++ % 2;
            window.show(shownMovements().nromov[which]);
            expectRead(window.tally(), shownMovements().expected[which], "lines of a movement");
        }
    });
}

// The raw side shows the lines it read in a bare table, told only what changed, as the window's list
// tells its own.
void movementLinesRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawMovementLines raw(workload().store.file);
        RawWindowTables table({ shownMovements().columns });
        RawLinePages::Page page;
        int round = 0;
        for (auto _ : state) {
            const int which = round++ % 2;
            const Long nromov = shownMovements().nromov[which];
            if (raw.read(nromov, ShownLines, page) != shownMovements().wholeFields)
                throw std::runtime_error("the whole records read differ");
            const auto rows = static_cast<int>(page.size());
            table.show(0, rows, rows == ShownLines, shownMovements().thumb[which]);
            expectRead(tally(nromov, page), shownMovements().expected[which], "lines of a movement");
        }
    });
}

// The window's list and the raw side show the same lines of both movements, with the same names, units
// and colours.
void checkMovementLinesAgree()
{
    StockInWindow window;
    RawMovementLines raw(workload().store.file);
    RawLinePages::Page page;
    Long nromov = workload().middleMovement();
    for (int which = 0; which < 2; ++which, ++nromov) {
        for (int fields = 0; fields == 0 && nromov < workload().middleMovement() + 1000; ++nromov)
            fields = raw.read(nromov, ShownLines, page);
        --nromov;
        shownMovements().nromov[which] = nromov;
        shownMovements().wholeFields = raw.read(nromov, ShownLines, page);
        window.show(nromov);
        const auto& rows = window.lines().page().rows();
        if (!(window.tally() == tally(nromov, page)) || rows.empty())
            throw std::runtime_error(
                "the lines of movement " + std::to_string(nromov) + " differ between the window and the raw side");
        for (std::size_t i = 0; i < page.size(); ++i)
            if (detail::asText(rows[i].cells[1]) != page[i].artnom || detail::asText(rows[i].cells[3]) != page[i].undabr
                || (rows[i].colours[1] == CellColour::Red) != page[i].exempt)
                throw std::runtime_error(
                    "the names, units or colours of the window's lines differ from the raw side's");
        shownMovements().expected[which] = window.tally();
        shownMovements().thumb[which] = window.thumb();
    }
    shownMovements().columns = window.columnCount();
    benchmark::AddCustomContext("movements shown",
        std::to_string(shownMovements().nromov[0]) + " (" + std::to_string(shownMovements().expected[0].rows)
            + " lines), " + std::to_string(shownMovements().nromov[1]) + " ("
            + std::to_string(shownMovements().expected[1].rows) + " lines)");
    benchmark::AddCustomContext("raw lines of a movement", raw.linesPlan());
}

constexpr int ArticleRows = 10; // the rows the article query declares for its list
constexpr int PaneRows = 4; // and for each of its panes
// The column of each pane whose number the tallies fold: the catalogue's date, the price, the equivalence.
constexpr std::array<std::size_t, RawArticleWindow::Panes> PaneNumberCell { 2, 2, 1 };

// What the article query shows: its rows, and a sum over every row's codes, names, line and unit,
// colours and the panes' texts and numbers, so that both sides must show the very same.
struct WindowTally {
    std::int64_t rows = 0;
    std::uint64_t checksum = 0;
    bool operator==(const WindowTally&) const = default;

    void add(std::uint64_t value) { checksum = checksum * 1099511628211ULL + value; }
    void add(std::string_view text) { add(std::hash<std::string_view> {}(text)); }
    void addArticle(Long artcod, Long almcod, std::string_view name, std::string_view line, std::string_view unit,
        bool nameRed, bool stockRed)
    {
        ++rows;
        add(static_cast<std::uint64_t>(std::int64_t { artcod } * 7 + almcod));
        add(name);
        add(line);
        add(unit);
        add(std::uint64_t { nameRed } + 2 * std::uint64_t { stockRed });
    }
    void addPaneRow(std::string_view text, double number)
    {
        ++rows;
        add(text);
        add(static_cast<std::uint64_t>(std::llround(number * 1000)));
    }
};

WindowTally tally(const RawArticleWindow::Shown& shown)
{
    WindowTally t;
    for (const RawArticleWindow::Row& row : shown.rows)
        t.addArticle(row.artcod, row.almcod, row.artnom, row.linabr, row.undabr, row.exempt, row.salact < 0);
    for (const auto& pane : shown.panes)
        for (const RawArticleWindow::PaneRow& row : pane)
            t.addPaneRow(row.text, row.number);
    return t;
}

// The article query as the menu makes it, its files open and never shown: its list by name with each
// article's balances, line and unit, its colour rules on the name and the stock, and the catalogue,
// prices and units panes that follow the highlighted article.
class ArticleQueryWindow {
public:
    using Cell = masters::BROWSEARTICULO_GENERAL::Control;

    void openFiles()
    {
        masters::BROWSEARTICULO_GENERAL& w = window_;
        bench::openFiles({ &w.articles, &w.balances, &w.lines, &w.units, &w.catalogue, &w.suppliers, &w.prices,
                             &w.currencies, &w.equivalences, &w.paneUnits },
            "the article query");
    }

    // The window's first display: each list follows its tab and range in the order declared, the
    // panes the article the list highlights first, all reading one state of the store as the window's
    // refresh has them read.
    void show()
    {
        const ReadsTogether together(window_.filesRead());
        for (int list = 0; list < window_.listCount(); ++list)
            window_.browseList(list).selectSort(false);
        waitForTheUser();
    }

    // As a clerk goes to the top of the list and types a name: each letter locates the list anew.
    void type(const QString& name)
    {
        articles().move(BrowseList::Move::Top);
        waitForTheUser();
        for (const QChar c : name) {
            const int key = c == QLatin1Char(' ') ? int { Qt::Key_Space } : int { c.toUpper().unicode() };
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(articles().table(), &press);
            waitForTheUser();
        }
    }

    void pageOnAndBack()
    {
        articles().move(BrowseList::Move::PageDown);
        waitForTheUser();
        articles().move(BrowseList::Move::PageUp);
        waitForTheUser();
    }

    BrowseList& articles() const { return window_.browseList(0); }
    const BrowseList& pane(std::size_t p) const { return window_.browseList(static_cast<int>(p) + 1); }

    std::vector<int> columnCounts() const
    {
        std::vector<int> counts;
        for (int list = 0; list < window_.listCount(); ++list)
            counts.push_back(window_.browseList(list).table()->model()->columnCount());
        return counts;
    }

    WindowTally tally() const
    {
        WindowTally t;
        for (const BrowseRow& row : articles().page().rows()) {
            const auto text
                = [&row](int column) { return detail::asText(row.cells[static_cast<std::size_t>(column)]); };
            const auto red
                = [&row](int column) { return row.colours[static_cast<std::size_t>(column)] == CellColour::Red; };
            t.addArticle(static_cast<Long>(detail::asInt(row.cells[1])), static_cast<Long>(detail::asInt(row.cells[0])),
                text(2), text(3), text(6), red(2), red(5));
        }
        for (std::size_t p = 0; p < RawArticleWindow::Panes; ++p)
            for (const BrowseRow& row : pane(p).page().rows())
                t.addPaneRow(detail::asText(row.cells[0]), detail::asReal(row.cells[PaneNumberCell[p]]));
        return t;
    }

private:
    mutable masters::BROWSEARTICULO_GENERAL window_;
};

// What both sides must show after each move timed, settled when both were seen to agree; the prefixes
// of the middle article's name, as the clerk types them.
struct ArticleWindowExpected {
    WindowTally start;
    WindowTally middle;
    int startWholeFields = 0;
    int middleWholeFields = 0;
    std::vector<int> columns; // each list's, for the raw side's tables
    // Where the list's scroll bar stands: opened, after each letter typed, a page after the middle and
    // back at the middle.
    int startThumb = 0;
    std::vector<int> typedThumbs;
    int afterThumb = 0;
    int middleThumb = 0;
    QString name;
    std::vector<std::string> typed;
};

ArticleWindowExpected& articleWindow()
{
    static ArticleWindowExpected expected;
    return expected;
}

std::unique_ptr<RawArticleWindow> rawArticleWindow()
{
    return std::make_unique<RawArticleWindow>(workload().store.file, ArticleRows, PaneRows);
}

void expectShown(const RawArticleWindow::Shown& shown, const WindowTally& expected, int wholeFields, const char* what)
{
    expectRead(tally(shown), expected, what);
    if (shown.wholeFields != wholeFields)
        throw std::runtime_error(std::string(what) + ": the highlighted records read whole differ");
}

// What the raw side read, shown in its window's bare tables: the list and each pane told its rows, the
// list's thumb where the window put it (the raw side does not work it out from the names it read).
void showRaw(RawWindowTables& tables, const RawArticleWindow::Shown& shown, int thumb)
{
    const auto rows = static_cast<int>(shown.rows.size());
    tables.show(0, rows, rows == ArticleRows, thumb);
    for (std::size_t p = 0; p < RawArticleWindow::Panes; ++p) {
        const auto paneRows = static_cast<int>(shown.panes[p].size());
        tables.show(p + 1, paneRows, paneRows == PaneRows);
    }
}

void typeRaw(RawArticleWindow& raw, RawArticleWindow::Shown& shown, RawWindowTables& tables)
{
    const ArticleWindowExpected& expected = articleWindow();
    raw.first(shown);
    showRaw(tables, shown, expected.startThumb);
    for (std::size_t i = 0; i < expected.typed.size(); ++i) {
        raw.from(expected.typed[i], shown);
        showRaw(tables, shown, expected.typedThumbs[i]);
    }
}

// The window made anew every round (not timed: building its controls is no reading), then timed as it
// opens: its files opened on new handles and its lists shown. Another window holds the files open
// meanwhile, as while the application runs.
void articleWindowOpenEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        ArticleQueryWindow held;
        held.openFiles();
        std::optional<ArticleQueryWindow> window;
        for (auto _ : state) {
            state.PauseTiming();
            window.reset();
            window.emplace();
            state.ResumeTiming();
            window->openFiles();
            window->show();
            expectRead(window->tally(), articleWindow().start, "the article query opened");
        }
    });
}

// The raw side keeps its statements from round to round: the store's connection keeps those the last
// window's handles let go of, and the new window's handles take them up again. Its window of bare
// tables is made anew every round, untimed, as the engine's is; the application's window is made and
// let go of untimed too, never opened, so that the raw side's reads start on the caches making that
// window leaves, as the engine's do (a few bare tables left SQLite's code and pages warm where the
// window's tabs, buttons and lists did not).
void articleWindowOpenRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = rawArticleWindow();
        RawArticleWindow::Shown shown;
        std::optional<RawWindowTables> tables;
        std::optional<ArticleQueryWindow> made;
        for (auto _ : state) {
            state.PauseTiming();
            made.reset();
            made.emplace();
            tables.reset();
            tables.emplace(articleWindow().columns);
            state.ResumeTiming();
            raw->open(shown);
            showRaw(*tables, shown, articleWindow().startThumb);
            expectShown(shown, articleWindow().start, articleWindow().startWholeFields, "the article query opened");
        }
    });
}

void articleWindowTypeEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        ArticleQueryWindow window;
        window.openFiles();
        window.show();
        for (auto _ : state) {
            window.type(articleWindow().name);
            expectRead(window.tally(), articleWindow().middle, "the article typed");
        }
    });
}

void articleWindowTypeRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = rawArticleWindow();
        RawArticleWindow::Shown shown;
        RawWindowTables tables(articleWindow().columns);
        for (auto _ : state) {
            typeRaw(*raw, shown, tables);
            expectShown(shown, articleWindow().middle, articleWindow().middleWholeFields, "the article typed");
        }
    });
}

void articleWindowPageEngine(benchmark::State& state)
{
    timed(state, [&] {
        const StationSteps steps;
        ArticleQueryWindow window;
        window.openFiles();
        window.show();
        window.type(articleWindow().name);
        for (auto _ : state) {
            window.pageOnAndBack();
            expectRead(window.tally(), articleWindow().middle, "the article query paged back to");
        }
    });
}

void articleWindowPageRaw(benchmark::State& state)
{
    timed(state, [&] {
        const auto raw = rawArticleWindow();
        RawArticleWindow::Shown shown;
        RawWindowTables tables(articleWindow().columns);
        raw->from(middleArticleName(), shown);
        showRaw(tables, shown, articleWindow().typedThumbs.back());
        for (auto _ : state) {
            raw->after(shown);
            showRaw(tables, shown, articleWindow().afterThumb);
            raw->before(shown);
            showRaw(tables, shown, articleWindow().middleThumb);
            expectShown(
                shown, articleWindow().middle, articleWindow().middleWholeFields, "the article query paged back to");
        }
    });
}

// Row by row and pane by pane, the window and the raw side show the same: names, lines, units, colours
// and the panes' first columns.
void expectSameWindow(const ArticleQueryWindow& window, const RawArticleWindow::Shown& shown, const std::string& what)
{
    const auto& rows = window.articles().page().rows();
    bool same = rows.size() == shown.rows.size() && !rows.empty() && window.articles().page().current() == 0;
    for (std::size_t i = 0; same && i < rows.size(); ++i) {
        const RawArticleWindow::Row& raw = shown.rows[i];
        same = detail::asText(rows[i].cells[2]) == raw.artnom && detail::asText(rows[i].cells[3]) == raw.linabr
            && detail::asText(rows[i].cells[6]) == raw.undabr && detail::asText(rows[i].cells[4]) == raw.artpro
            && detail::asText(rows[i].cells[7]) == raw.ubicacion
            && (rows[i].colours[2] == CellColour::Red) == raw.exempt
            && (rows[i].colours[5] == CellColour::Red) == (raw.salact < 0);
    }
    for (std::size_t p = 0; same && p < RawArticleWindow::Panes; ++p) {
        const auto& paneRows = window.pane(p).page().rows();
        same = paneRows.size() == shown.panes[p].size();
        for (std::size_t i = 0; same && i < paneRows.size(); ++i)
            same = detail::asText(paneRows[i].cells[0]) == shown.panes[p][i].text;
    }
    if (!same || !(window.tally() == tally(shown)))
        throw std::runtime_error("the article query " + what + " differs between the window and the raw side");
}

// The window and the raw side opened, at every name the clerk types on the way to the middle article,
// and a page on and back from there.
void checkArticleWindowAgree()
{
    ArticleWindowExpected& expected = articleWindow();
    expected.name = QString::fromStdString(middleArticleName());
    expected.typed.clear();
    expected.typedThumbs.clear();
    for (qsizetype length = 1; length <= expected.name.size(); ++length)
        expected.typed.push_back(expected.name.left(length).toStdString());
    ArticleQueryWindow window;
    window.openFiles();
    window.show();
    const auto raw = rawArticleWindow();
    RawArticleWindow::Shown shown;
    raw->open(shown);
    expectSameWindow(window, shown, "opened");
    expected.columns = window.columnCounts();
    expected.startThumb = window.articles().scrollBar()->value();
    expected.start = tally(shown);
    expected.startWholeFields = shown.wholeFields;
    window.articles().move(BrowseList::Move::Top);
    for (const QChar c : expected.name) {
        const QString typed = window.articles().locatorText() + c;
        window.type(typed);
        raw->first(shown);
        raw->from(typed.toStdString(), shown);
        expectSameWindow(window, shown, "typed as far as \"" + typed.toStdString() + "\"");
        expected.typedThumbs.push_back(window.articles().scrollBar()->value());
    }
    expected.middle = tally(shown);
    expected.middleWholeFields = shown.wholeFields;
    window.articles().move(BrowseList::Move::PageDown);
    raw->after(shown);
    expectSameWindow(window, shown, "a page after the middle");
    expected.afterThumb = window.articles().scrollBar()->value();
    window.articles().move(BrowseList::Move::PageUp);
    raw->before(shown);
    expectSameWindow(window, shown, "paged back to the middle");
    expected.middleThumb = window.articles().scrollBar()->value();
    std::string counts;
    for (std::size_t p = 0; p < RawArticleWindow::Panes; ++p)
        counts += (p ? ", " : "") + std::to_string(window.pane(p).page().rows().size());
    benchmark::AddCustomContext(
        "article query typed", expected.name.toStdString() + " (panes at the middle: " + counts + " rows)");
    const std::vector<std::string> plans = raw->plans();
    const char* const named[] = { "page", "highlighted", "catalogue", "prices", "units" };
    for (std::size_t i = 0; i < plans.size(); ++i)
        benchmark::AddCustomContext(std::string("raw article query ") + named[i], plans[i]);
}

void expectSame(const PageTally& engine, const PageTally& raw, const char* what)
{
    if (engine.rows != PageRows || !(engine == raw))
        throw std::runtime_error(std::string("the ") + what + " differs between the list and the raw side: list "
            + std::to_string(engine.rows) + " rows, raw " + std::to_string(raw.rows) + " rows");
}

// The article list read at its start, in the middle and a page either side of it.
void checkArticlesAgree()
{
    ArticleFiles files;
    const auto rawPages = RawArticlePages::open(workload().store);
    RawArticlePages& raw = *rawPages;
    middleArticleName() = raw.middleName();
    ArticleList list(files.art, files.kre);
    RawArticlePages::Page page;
    require(list.page().fillFromStart(), "reading the first page of articles");
    raw.first(PageRows, page);
    expectSame(list.tally(), tally(page), "first page of articles");
    expected().articlesStart = list.tally();
    locateMiddle(list);
    raw.from(middleArticleName(), PageRows, page);
    expectSame(list.tally(), tally(page), "middle page of articles");
    expected().articlesMiddle = list.tally();
    require(list.page().scrollPage(BrowsePage::Way::Forward), "paging the articles");
    raw.after(PageRows, page);
    expectSame(list.tally(), tally(page), "page after the middle of the articles");
    for (int back = 0; back < 2; ++back) {
        require(list.page().scrollPage(BrowsePage::Way::Backward), "paging the articles back");
        raw.before(PageRows, page);
    }
    expectSame(list.tally(), tally(page), "page before the middle of the articles");
}

// A tab of the general stock browse, or the warehouse stock list, as both sides read it: its order and
// range, and the value of the field the range leaves free at the middle of what it lists.
struct BalanceTab {
    std::string name;
    const char* key;
    std::vector<FieldValue> range;
    RawBalancePages::Tab raw;
    FieldValue middle;
    std::string rawMiddle;
    bool pages = true; // an article's few balances fill one page: only its opening is timed
    PageTally expected[3] {}; // by Place
};

std::vector<BalanceTab>& balanceTabs()
{
    static std::vector<BalanceTab> tabs;
    return tabs;
}

warehouse::UnitAbbreviations& unitAbbreviations()
{
    static warehouse::UnitAbbreviations units;
    return units;
}

struct BalanceFiles {
    File<KrdexRes> kre;
    File<Articulo> art;
    BalanceFiles()
    {
        require(kre.open(), "opening KrdexRes");
        require(art.open(), "opening Articulo");
    }
};

PageTally tally(const RawBalancePages::Page& page)
{
    PageTally t;
    for (const RawBalancePages::Row& row : page) {
        ++t.rows;
        t.checksum += std::int64_t { row.almcod } * 7 + row.artcod;
    }
    return t;
}

BalanceList balanceList(BalanceFiles& files, const BalanceTab& tab)
{
    return BalanceList(files.kre, files.art, unitAbbreviations(), tab.key, tab.range);
}

void fillAt(BalanceList& list, const BalanceTab& tab, Place place)
{
    if (place == Place::Start)
        require(list.page().fillFromStart(), "reading the first page of balances");
    else if (place == Place::End)
        require(list.page().fillFromEnd(), "reading the last page of balances");
    else {
        list.view().toValue(tab.middle);
        require(list.page().locateFromView(), "locating the middle of the balances");
    }
}

void fillAt(RawBalancePages& raw, const BalanceTab& tab, Place place, RawBalancePages::Page& page)
{
    if (place == Place::Start)
        raw.first(PageRows, page);
    else if (place == Place::End)
        raw.last(PageRows, page);
    else
        raw.from(tab.rawMiddle, PageRows, page);
}

// At the start the list is opened anew every round on new handles, as the window opens; in the middle
// and at the end the list stays open and is taken there again every round, as the user scrolls. After
// each the station waits for the user.
void balancesEngine(benchmark::State& state, std::size_t tabIndex, Place place)
{
    timed(state, [&] {
        const BalanceTab& tab = balanceTabs().at(tabIndex);
        BalanceFiles held;
        BalanceList kept = balanceList(held, tab);
        const StationSteps steps;
        for (auto _ : state) {
            if (place == Place::Start) {
                BalanceFiles files;
                BalanceList list = balanceList(files, tab);
                fillAt(list, tab, place);
                expectRead(list.tally(), tab.expected[static_cast<int>(place)], "page of balances");
            } else {
                fillAt(kept, tab, place);
                expectRead(kept.tally(), tab.expected[static_cast<int>(place)], "page of balances");
            }
            waitForTheUser();
        }
    });
}

void balancesRaw(benchmark::State& state, std::size_t tabIndex, Place place)
{
    timed(state, [&] {
        const BalanceTab& tab = balanceTabs().at(tabIndex);
        const auto raw = RawBalancePages::open(workload().store, tab.raw);
        for (auto _ : state) {
            if (place == Place::Start)
                raw->forgetStatements();
            RawBalancePages::Page page;
            fillAt(*raw, tab, place, page);
            expectRead(tally(page), tab.expected[static_cast<int>(place)], "page of balances");
        }
    });
}

template <class Count> auto mostCommon(const std::map<Count, int>& counts)
{
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    })->first;
}

// The tabs timed: every balance; the warehouse, the line (in small letters, as a clerk types it) and the
// article with the most balances; and the warehouse stock list of that warehouse.
void chooseBalanceTabs()
{
    struct Seen {
        Long almcod;
        std::string lincod;
        Long artcod;
    };
    std::vector<Seen> balances;
    File<KrdexRes> kre;
    require(kre.open(), "opening KrdexRes");
    kre.set("KeyAlmacen_Linea_Articulo");
    while (kre.next())
        balances.push_back({ kre.rec.ALMCOD, kre.rec.LINCOD.str(), kre.rec.ARTCOD });
    if (balances.size() < 3 * PageRows)
        throw std::runtime_error("the firm has too few stock balances to page");
    std::map<Long, int> perWarehouse, perArticle;
    std::map<std::string, int> perLine;
    const auto upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    for (const Seen& b : balances) {
        ++perWarehouse[b.almcod];
        ++perLine[upper(b.lincod)];
        ++perArticle[b.artcod];
    }
    const Long warehouse = mostCommon(perWarehouse);
    std::string line = mostCommon(perLine);
    const Long article = mostCommon(perArticle);
    std::vector<std::string> warehouseLines;
    std::vector<Long> lineArticles;
    for (const Seen& b : balances) {
        if (b.almcod == warehouse)
            warehouseLines.push_back(b.lincod);
        if (upper(b.lincod) == line)
            lineArticles.push_back(b.artcod);
    }
    std::sort(lineArticles.begin(), lineArticles.end());
    for (char& c : line)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    using Order = RawBalancePages::Order;
    const Long middleWarehouse = balances[balances.size() / 2].almcod;
    const std::string& middleLine = warehouseLines[warehouseLines.size() / 2];
    const Long middleArticle = lineArticles[lineArticles.size() / 2];
    const auto number = [](Long value) { return FieldValue { std::int64_t { value } }; };
    // Named once for the two tabs on one warehouse: built inside the list of tabs, the compiler took the
    // raw side's range for one that might be left unset.
    const RawBalancePages::Tab warehouseRange { Order::WarehouseLineArticle, std::to_string(warehouse) };
    balanceTabs() = {
        { "StockGeneral", "KeyAlmacen_Linea_Articulo", {}, { Order::WarehouseLineArticle, "" }, number(middleWarehouse),
            std::to_string(middleWarehouse) },
        { "StockWarehouseTab", "KrdexR02", { number(warehouse) }, warehouseRange, FieldValue { middleLine },
            middleLine },
        { "StockLineTab", "KrdexR04", { FieldValue { line } }, { Order::LineArticle, line }, number(middleArticle),
            std::to_string(middleArticle) },
        { "StockArticleTab", "KrdexR08", { number(article) }, { Order::Article, std::to_string(article) }, {}, {},
            false },
        { "StockWarehouseList", "KeyAlmacen_Linea_Articulo", { number(warehouse) }, warehouseRange,
            FieldValue { middleLine }, middleLine },
    };
    benchmark::AddCustomContext("stock balances", std::to_string(balances.size()));
    benchmark::AddCustomContext("stock tabs",
        "warehouse " + std::to_string(warehouse) + " (" + std::to_string(perWarehouse[warehouse]) + "), line " + line
            + " (" + std::to_string(lineArticles.size()) + "), article " + std::to_string(article) + " ("
            + std::to_string(perArticle[article]) + ")");
}

// Each tab read at its start, middle and end on both sides: the same balances with the same names and
// units.
void checkBalancesAgree()
{
    require(unitAbbreviations().load(), "reading the units");
    chooseBalanceTabs();
    for (BalanceTab& tab : balanceTabs()) {
        BalanceFiles files;
        BalanceList list = balanceList(files, tab);
        const auto raw = RawBalancePages::open(workload().store, tab.raw);
        for (const Place place : { Place::Start, Place::Middle, Place::End }) {
            if (!tab.pages && place != Place::Start)
                continue;
            RawBalancePages::Page page;
            fillAt(list, tab, place);
            fillAt(*raw, tab, place, page);
            const std::string what = tab.name + " at " + std::to_string(static_cast<int>(place));
            if (list.tally().rows == 0 || !(list.tally() == tally(page)))
                throw std::runtime_error("the " + what + " differs between the list and the raw side: list "
                    + std::to_string(list.tally().rows) + " rows, raw " + std::to_string(page.size()) + " rows");
            for (std::size_t i = 0; i < page.size(); ++i) {
                const BrowseRow& row = list.page().rows()[i];
                if (detail::asText(row.cells[BalanceList::NameCell]) != page[i].artnom
                    || detail::asText(row.cells[BalanceList::UnitCell]) != page[i].undabr)
                    throw std::runtime_error("the article names or units of the " + what + " differ");
            }
            tab.expected[static_cast<int>(place)] = list.tally();
        }
    }
}

// Both sides must read the very same rows, or the ratios would compare different work.
void checkBothSidesAgree()
{
    File<DetMov> det;
    File<Articulo> art;
    File<Unidades> uni;
    require(det.open(), "opening DetMov");
    require(art.open(), "opening Articulo");
    require(uni.open(), "opening Unidades");
    const auto rawPages = RawLinePages::open(workload().store);
    RawLinePages& raw = *rawPages;
    RawLinePages::Page page;
    LineList list(det);

    fillAt(list, Place::Start);
    fillAt(raw, page, Place::Start);
    expectSame(list.tally(), tally(page), "first page");
    expected().lines[static_cast<int>(Place::Start)] = list.tally();
    require(list.page().scrollPage(BrowsePage::Way::Forward), "paging");
    raw.after(PageRows, page);
    expectSame(list.tally(), tally(page), "second page");

    fillAt(list, Place::End);
    fillAt(raw, page, Place::End);
    expectSame(list.tally(), tally(page), "last page");
    expected().lines[static_cast<int>(Place::End)] = list.tally();
    require(list.page().scrollPage(BrowsePage::Way::Backward), "paging back");
    raw.before(PageRows, page);
    expectSame(list.tally(), tally(page), "page before the last");

    fillAt(list, Place::Middle);
    fillAt(raw, page, Place::Middle);
    expectSame(list.tally(), tally(page), "middle page");
    expected().lines[static_cast<int>(Place::Middle)] = list.tally();

    LineList withArticle(det, LineLookups { art, uni });
    require(withArticle.page().fillFromStart(), "reading the first page with articles");
    raw.firstWithArticle(PageRows, page);
    expectSame(withArticle.tally(), tally(page), "first page with articles");
    bool anyUnit = false;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const BrowseRow& row = withArticle.page().rows()[i];
        const std::string unit = detail::asText(row.cells[Columns.size() + 1]);
        anyUnit = anyUnit || !unit.empty();
        if (detail::asText(row.cells[Columns.size()]) != page[i].artnom || unit != page[i].undabr
            || (row.colours[Columns.size()] == CellColour::Red) != page[i].exempt)
            throw std::runtime_error("the article names, units or exemptions differ between the list and the raw side");
    }
    if (!anyUnit)
        throw std::runtime_error("the first lines show no unit: the firm's units are missing");

    checkArticlesAgree();
    checkBalancesAgree();
    if (!workload().store.onServer()) {
        checkMovementLinesAgree();
        checkArticleWindowAgree();
    }

    benchmark::AddCustomContext("firm", workload().shape.fingerprint());
    benchmark::AddCustomContext("firm lines", std::to_string(workload().firm.lines));
    benchmark::AddCustomContext("page", std::to_string(PageRows) + " rows");
    addStoreContext(workload().store);
}

// Adds to the firm each of `records` it lacks, found by `key`: what the lists show beside their rows.
template <class Record> void ensureRecords(const char* key, const std::vector<Record>& records)
{
    File<Record> file;
    require(file.open(), "opening a file the lists look up");
    for (const Record& record : records) {
        file.rec = record;
        if (file.get(key))
            continue;
        file.rec = record;
        // Another run on the same firm may have added it since the look.
        const Status added = file.add();
        if (added.code != ErrorCode::DuplicateKey)
            require(added, "adding a record the lists look up");
    }
}

// The units the firm's articles and lines name (1 to 8), which the lines list shows beside each line,
// and the currencies its prices name, which the article query's prices pane shows; a firm generated
// without them gets them here.
void ensureLookups()
{
    std::vector<Unidades> units(8);
    for (Long code = 1; code <= 8; ++code) {
        Unidades& unit = units[static_cast<std::size_t>(code - 1)];
        unit.UNDCOD = code;
        unit.UNDABR = "UNI" + std::to_string(code);
        unit.UNDNOM = "UNIDAD " + std::to_string(code);
    }
    ensureRecords("KeyUndCod", units);
    std::vector<Moneda> currencies(2);
    currencies[0].MONCOD = "MN";
    currencies[0].MONNOM = "SOLES";
    currencies[0].MONSIM = "S/";
    currencies[1].MONCOD = "ME";
    currencies[1].MONNOM = "DÓLARES AMERICANOS";
    currencies[1].MONSIM = "US$";
    ensureRecords("Moneda01", currencies);
}

// Settles the workload, then makes sure both sides read the same rows.
void prepareAndCheck()
{
    workload() = GeneratedFirm::ready();
    ensureLookups();
    checkBothSidesAgree();
}

void printLineCount(std::ostream& out, const RatioReporter&)
{
    out << "  (" << workload().firm.lines << " lines in the file)\n";
}

void registerBenchmarks()
{
    using State = benchmark::State;
    const PairedBenchmark benchmarks[] = {
        { "OpenList/engine", [](State& s) { openEngine(s, Place::Start, false); } },
        { "OpenList/raw", [](State& s) { openRaw(s, Place::Start, false); } },
        { "OpenAtTheEnd/engine", [](State& s) { openEngine(s, Place::End, false); } },
        { "OpenAtTheEnd/raw", [](State& s) { openRaw(s, Place::End, false); } },
        { "LocateTheMiddle/engine", locateEngine },
        { "LocateTheMiddle/raw", locateRaw },
        { "PageAtTheStart/engine", [](State& s) { pagingEngine(s, Place::Start); } },
        { "PageAtTheStart/raw", [](State& s) { pagingRaw(s, Place::Start); } },
        { "PageInTheMiddle/engine", [](State& s) { pagingEngine(s, Place::Middle); } },
        { "PageInTheMiddle/raw", [](State& s) { pagingRaw(s, Place::Middle); } },
        { "PageAtTheEnd/engine", [](State& s) { pagingEngine(s, Place::End); } },
        { "PageAtTheEnd/raw", [](State& s) { pagingRaw(s, Place::End); } },
        { "OpenWithArticles/engine", [](State& s) { openEngine(s, Place::Start, true); } },
        { "OpenWithArticles/raw", [](State& s) { openRaw(s, Place::Start, true); } },
        { "OpenArticleStock/engine", openArticlesEngine },
        { "OpenArticleStock/raw", openArticlesRaw },
        { "LocateArticleStock/engine", locateArticlesEngine },
        { "LocateArticleStock/raw", locateArticlesRaw },
        { "PageArticleStock/engine", pageArticlesEngine },
        { "PageArticleStock/raw", pageArticlesRaw },
        // Measured alone: the figure to compare is the same list on a firm of another size.
        { "OpenStockIns/lastDay", [](State& s) { openStockIns(s, 0); } },
        { "OpenStockIns/lastMonth", [](State& s) { openStockIns(s, 30); } },
    };
    registerPairs(benchmarks);
    if (!workload().store.onServer()) {
        const PairedBenchmark windows[] = {
            { "StockInLinesOfAMovement/engine", movementLinesEngine },
            { "StockInLinesOfAMovement/raw", movementLinesRaw },
            { "ArticleQueryOpen/engine", articleWindowOpenEngine },
            { "ArticleQueryOpen/raw", articleWindowOpenRaw },
            { "ArticleQueryTypeTheMiddle/engine", articleWindowTypeEngine },
            { "ArticleQueryTypeTheMiddle/raw", articleWindowTypeRaw },
            { "ArticleQueryPageInTheMiddle/engine", articleWindowPageEngine },
            { "ArticleQueryPageInTheMiddle/raw", articleWindowPageRaw },
        };
        registerPairs(windows);
    }
    static std::vector<std::string> names; // the benchmark library keeps the names it is given
    std::vector<PairedBenchmark> balances;
    for (std::size_t tab = 0; tab < balanceTabs().size(); ++tab)
        for (const auto& [place, where] : { std::pair { Place::Start, "Open" }, std::pair { Place::Middle, "Middle" },
                 std::pair { Place::End, "End" } }) {
            if (!balanceTabs()[tab].pages && place != Place::Start)
                continue;
            for (const bool engine : { true, false }) {
                names.push_back(balanceTabs()[tab].name + where + (engine ? "/engine" : "/raw"));
                balances.push_back({ nullptr, [tab, place, engine](benchmark::State& state) {
                                        (engine ? balancesEngine : balancesRaw)(state, tab, place);
                                    } });
            }
        }
    for (std::size_t i = 0; i < balances.size(); ++i)
        balances[i].name = names[i].c_str();
    registerPairs(balances);
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    // The windows whose lists are timed are made, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double goal = vlm::setting("server").empty() ? LocalGoal : ServerGoal;
    return runBenchProgram(argc, argv, { "bench_browse", goal, prepareAndCheck, registerBenchmarks, printLineCount });
}
