// Prints the valued kardex of warehouse 1's busiest article over the firm's last 30 days to a PDF file
// through its own window, as a clerk does: the window started in a frame, its entries typed, IMPRIMIR
// pressed, the run under its progress window, the report under its own, and the pages saved as PDF as the
// preview's save does (the options taken as offered and the file named at once, where the clerk would
// click). Tells each round's time and processor time, the fastest and the median, the pages, and the load
// average before and after; then posts as many ten-line sales carrying the article (after the firm's last
// day) and tells their times the same way. Not a pair: run by hand, see docs/measuring.md.
//
//   VELMOR_BENCH_SCALE=3 taskset -c 5 build-release/bench/bench_kardex_to_pdf [rounds] [store]
//
// The store as a firm has it: "hecho" (default), as this version made it and rebuilt, never carded;
// "editor", after one save in the header record editor that changes only the arrival; "editor-fecha",
// after one save there that moves the date of the firm's first movement of the article by a day
// (that pair alone then opens at its first movement until a rebuild keeps its month ends again);
// "editor-fecha-otro", after the same save on the first movement of the second busiest article that has
// no line of the first (the article printed keeps its month ends); "fechado", after a card run dated it;
// "reparacion", after one save in the line record editor of the quantity of the article's first line
// dated five years before the firm's last day; "sin-saldo", after a line typed in the line editor in
// warehouse 1 for an article the warehouse never moved (its mark `PARES SIN SALDO`). The time of the
// editor's save (which keeps again the month ends it took away) is told.
//
// A third argument runs one side of it in a process of its own, as a firm lives it (a clerk's save at one
// station, the print later at another), so that the peak memory `/usr/bin/time -v` gives is that side's:
// "preparar" takes the firm, rebuilds it, prepares the store (telling the save's time) and leaves in the
// firm's folder a note naming the store and the article; "imprimir" prints the month `rounds` times from a
// store a "preparar" run left (refused on any other), neither rebuilding nor posting nor reading the
// movements to find the article. "preparar" writes into the firm: run it on a copy of its own, and as many
// "imprimir" runs after it as wanted (they write only the station's work file).
//
//   export VELMOR_BENCH_DATA=/tmp/own-copy VELMOR_BENCH_SCALE=3
//   build-release/bench/bench_kardex_to_pdf 1 reparacion preparar
//   /usr/bin/time -v taskset -c 5 build-release/bench/bench_kardex_to_pdf 9 reparacion imprimir

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

#include "bench/firm_cache.h"
#include "bench/posting_workload.h"
#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/dialog_report_kit.h"
#include "shell/support/report/report_output.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/rights_service.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/typed_header.h"
#include "warehouse/documents/typed_write.h"
#include "warehouse/procedures.h"
#include "warehouse/queries/windows/winkardex_valorizado.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace vlm::bench {
namespace {

// Every window allowed, as for a supervisor.
class EveryRight final : public RightsService {
public:
    EveryRight() { installRightsService(this); }
    ~EveryRight() override { installRightsService(nullptr); }
    EveryRight(const EveryRight&) = delete;
    EveryRight& operator=(const EveryRight&) = delete;

    std::uint32_t allowed(std::string_view) override { return ~std::uint32_t { 0 }; }
    void setAccess(std::string_view, std::string_view) override { }
    void accessMessage(QWidget*, const std::string&) override { }
    std::string currentLogin() override { return "MEDICION"; }
    long currentLevel() override { return 9; }
};

// The windows' report kit with the clerk's two clicks made: the options accepted as offered, and the
// pages saved as PDF instead of shown in the preview.
class PdfKit final : public DialogReportKit {
public:
    PdfKit(QWidget* parent, QString path, int& pages)
        : DialogReportKit(parent)
        , path_(std::move(path))
        , pages_(pages)
    {
    }

    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override { return initial; }
    void display(PageDocument pages) override
    {
        if (!writePdf(pages, path_))
            throw std::runtime_error("cannot write " + path_.toStdString());
        pages_ = pages.pageCount();
    }

private:
    QString path_;
    int& pages_;
};

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

QString dayText(StdDate day)
{
    const auto ymd = fromStdDate(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
        static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return QString::fromLatin1(text);
}

void type(Procedure& window, int control, const QString& text)
{
    auto* edit = window.control<QLineEdit>(control);
    if (!edit)
        throw std::runtime_error("the kardex window has no entry " + std::to_string(control));
    edit->setText(text);
    emit edit->editingFinished();
}

double processorSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The process's peak resident memory so far, as `/usr/bin/time -v` tells it at the end.
long peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The header of the firm's first line of `article` whose movement has no line of `without` (0: any),
// read into `cab`.
void firstHeaderOf(File<CabMov>& cab, Long article, Long without = 0)
{
    File<DetMov> det;
    File<DetMov> others;
    require(det.open(), "opening the lines");
    require(others.open(), "opening the lines");
    det.clear();
    det.rec.ARTCOD = article;
    det.setAtPrefix("KeyArticulo_Fecha", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        require(det.next(), "reading the article's lines");
        if (det.rec.ARTCOD != article)
            throw std::runtime_error("no movement of the article without a line of the other");
        const auto lines = warehouse::linesOf(others, det.rec.NROMOV);
        if (std::none_of(lines.begin(), lines.end(), [&](const auto& l) { return l.line.ARTCOD == without; }))
            break;
    }
    cab.clear();
    cab.rec.NROMOV = det.rec.NROMOV;
    require(cab.get("CabMov01"), "reading its header");
}

// One save in the header record editor, as its form writes it: the header read, snapshot, `edit`ed and
// written as typed.
template <class Edit> void saveInTheHeaderEditor(Long article, Edit edit, Long without = 0)
{
    File<CabMov> cab;
    require(cab.open(), "opening the headers");
    firstHeaderOf(cab, article, without);
    const LinkSnapshot snapshot = RISNAP(cab);
    edit(cab.rec);
    const IntegrityResult written = warehouse::writeHeaderAsTyped(cab, [&] { return RIUPDATE(cab, snapshot, true); });
    if (!written.done())
        throw std::runtime_error("the record editor's save: " + written.subject + " " + written.status.message);
}

// One save in the line record editor, as its form writes it: the line read, snapshot, `edit`ed and written
// as typed.
template <class Edit> void saveInTheLineEditor(std::int64_t record, Edit edit)
{
    File<DetMov> det;
    require(det.open(), "opening the lines");
    require(warehouse::reread(det, record), "reading the line");
    const LinkSnapshot snapshot = RISNAP(det);
    edit(det.rec);
    const IntegrityResult written = warehouse::writeAsTyped(det, [&] { return RIUPDATE(det, snapshot, true); });
    if (!written.done())
        throw std::runtime_error("the line editor's save: " + written.subject + " " + written.status.message);
}

// The article's first line dated from `day` on in `warehouse`.
std::int64_t firstLineFrom(Long article, Long warehouse, StdDate day)
{
    File<DetMov> det;
    File<CabMov> cab;
    require(det.open(), "opening the lines");
    require(cab.open(), "opening the headers");
    det.clear();
    det.rec.ARTCOD = article;
    det.rec.FECHA = day;
    det.setAtPrefix("KeyArticulo_Fecha", 2, PrefixEdge::BeforeFirst);
    for (;;) {
        require(det.next(), "reading the article's lines");
        if (det.rec.ARTCOD != article)
            throw std::runtime_error("no line of the article from that day on");
        cab.clear();
        cab.rec.NROMOV = det.rec.NROMOV;
        if (cab.get("CabMov01") && cab.rec.ALMCOD == warehouse)
            return det.currentRecord();
    }
}

// A line typed in the line editor under warehouse 1's first movement of the firm's last month, for an
// article the warehouse never moved.
void typeLineWithoutBalance(Long warehouse, StdDate from)
{
    File<CabMov> cab;
    File<DetMov> det;
    require(cab.open(), "opening the headers");
    require(det.open(), "opening the lines");
    cab.clear();
    cab.rec.FECHA = from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    while (cab.next() && cab.rec.ALMCOD != warehouse) { }
    require(cab.rec.ALMCOD == warehouse ? Status::ok() : Status::error(ErrorCode::KeyNotFound, "no header"),
        "finding a header of the warehouse");
    det.clear();
    det.rec.NROMOV = cab.rec.NROMOV;
    // No article of the firm, and none an earlier run typed (whose pair its rebuild then gave a balance).
    det.rec.ARTCOD = static_cast<Long>(900000 + std::time(nullptr) % 90000);
    det.rec.CANTID = 2;
    det.rec.EQUIVALENCIA = 1;
    det.rec.TOTAL = det.rec.TOTSOL = 7.5;
    det.rec.EXONERADO = "NO";
    const IntegrityResult written = warehouse::writeAsTyped(
        det,
        [&] {
            const Status added = det.add();
            return IntegrityResult { added ? IntegrityOutcome::Done : IntegrityOutcome::Failed, 0, {}, added };
        },
        warehouse::TypedWrite::Add);
    if (!written.done())
        throw std::runtime_error("the line editor's addition: " + written.status.message);
}

void prepareStore(const std::string& store, const std::vector<Long>& articles, StdDate lastDay)
{
    const Long article = articles.front();
    const double startProcessor = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (store == "reparacion")
        saveInTheLineEditor(firstLineFrom(article, PostingWorkload::PostingWarehouse, lastDay - 5 * 365),
            [](DetMov& l) { l.CANTID += 1; });
    else if (store == "sin-saldo")
        typeLineWithoutBalance(PostingWorkload::PostingWarehouse, lastDay - 29);
    else if (store == "editor")
        saveInTheHeaderEditor(article, [](CabMov& h) { h.LLEGADA = "ALMACEN CENTRAL, PUERTA 2"; });
    else if (store == "editor-fecha")
        saveInTheHeaderEditor(article, [](CabMov& h) { h.FECHA += 1; });
    else if (store == "editor-fecha-otro")
        saveInTheHeaderEditor(
            articles.at(1), [](CabMov& h) { h.FECHA += 1; }, article);
    else if (store == "fechado")
        require(warehouse::dateLinesOfOlderVersions(), "dating the lines");
    else if (store != "hecho")
        throw std::invalid_argument("unknown store " + store
            + ": hecho, editor, editor-fecha, editor-fecha-otro, fechado, reparacion or sin-saldo");
    if (store != "hecho")
        std::cout << "the store's preparation took "
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000
                  << " ms (processor " << (processorSeconds() - startProcessor) * 1000 << " ms)\n";
}

void tellWhetherDated(const std::string& store)
{
    bool dated = false;
    require(warehouse::linesOfOlderVersionsDated(dated), "reading the lines-dated mark");
    std::cout << "store " << store << (dated ? ", lines dated" : ", lines not vouched for") << "\n";
}

// What a "preparar" run leaves for the "imprimir" runs after it, in the firm's folder.
struct PreparedStore {
    std::string store;
    Long article = 0;
};

std::filesystem::path preparedNote()
{
    return FirmCache(FirmShape::fromEnvironment()).folder() / "kardex-to-pdf-store.txt";
}

void notePrepared(const PreparedStore& prepared)
{
    std::ofstream out(preparedNote());
    out << prepared.store << "\n" << prepared.article << "\n";
    if (!out)
        throw std::runtime_error("cannot write " + preparedNote().string());
}

// The store a "preparar" run left, which must be the one named.
PreparedStore readPrepared(const std::string& store)
{
    std::ifstream in(preparedNote());
    PreparedStore prepared;
    if (!std::getline(in, prepared.store) || !(in >> prepared.article))
        throw std::runtime_error("no store prepared in " + preparedNote().parent_path().string()
            + ": run \"bench_kardex_to_pdf 1 " + store + " preparar\" on it first");
    if (prepared.store != store)
        throw std::runtime_error("the store in " + preparedNote().parent_path().string() + " was prepared as "
            + prepared.store + ", not " + store);
    return prepared;
}

// `rounds` sales of ten lines carrying the busiest articles, the printed one first, each posted as the
// sale's lines are: header added, then each line through the posting.
void postTenLineSales(PostingWorkload& w, int rounds)
{
    warehouse::StockFiles files;
    files.codes = w.codes;
    require(files.open(), "opening the stock files");
    std::vector<double> walls, processor;
    for (int round = 0; round < rounds; ++round) {
        const auto [header, lines] = w.nextSale();
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = processorSeconds();
        files.cab.rec = header;
        require(files.cab.add(), "adding a header");
        for (const DetMov& d : lines)
            require(warehouse::addLine(files, d).status, "adding a line");
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        processor.push_back(processorSeconds() - startProcessor);
    }
    std::cout << "ten-line posting: fastest " << *std::min_element(walls.begin(), walls.end()) * 1000 << " ms, median "
              << median(walls) * 1000 << " ms; processor fastest "
              << *std::min_element(processor.begin(), processor.end()) * 1000 << " ms, median "
              << median(processor) * 1000 << " ms\n";
}

// Prints warehouse 1's month of `article` ending on `lastDay` `rounds` times through the kardex window.
void printTheMonth(int rounds, Long article, StdDate lastDay)
{
    const EveryRight rights;
    warehouse::registerProcedures(ProcedureRegistry::instance());
    QTemporaryDir folder;
    const QString pdf = folder.filePath("kardex.pdf");
    int pages = 0;
    ReportProcedure::useKit([&](QWidget* parent) { return std::make_unique<PdfKit>(parent, pdf, pages); });
    QMainWindow frame;
    frame.setCentralWidget(new QMdiArea);
    frame.resize(1000, 800);
    frame.show();

    auto* window = new warehouse::WINKARDEX_VALORIZADO;
    if (!startProcedure(std::unique_ptr<Procedure>(window), &frame))
        throw std::runtime_error("the kardex window did not open");
    using W = warehouse::WINKARDEX_VALORIZADO;
    const StdDate from = lastDay - 29;
    type(*window, W::WarehouseEntry, QString::number(PostingWorkload::PostingWarehouse));
    type(*window, W::ArticleEntry, QString::number(article));
    type(*window, W::From, dayText(from));
    type(*window, W::To, dayText(lastDay));
    QApplication::processEvents();

    std::cout << "article " << article << ", warehouse " << PostingWorkload::PostingWarehouse << ", "
              << dayText(from).toStdString() << " to " << dayText(lastDay).toStdString() << "; load " << loadAverage()
              << "; peak memory before the print " << peakMiB() << " MiB\n";
    std::vector<double> walls, processor;
    for (int round = 0; round < rounds; ++round) {
        pages = 0;
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = processorSeconds();
        if (!window->press(W::Print))
            throw std::runtime_error("IMPRIMIR did not print");
        QApplication::processEvents();
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        processor.push_back(processorSeconds() - startProcessor);
        if (pages == 0)
            throw std::runtime_error("the report printed no page");
        std::cout << "round " << round + 1 << ": " << walls.back() * 1000 << " ms (processor "
                  << processor.back() * 1000 << " ms), " << pages << " pages\n";
    }
    std::cout << "fastest " << *std::min_element(walls.begin(), walls.end()) * 1000 << " ms, median "
              << median(walls) * 1000 << " ms; processor fastest "
              << *std::min_element(processor.begin(), processor.end()) * 1000 << " ms, median "
              << median(processor) * 1000 << " ms; load " << loadAverage() << "; peak memory after the print "
              << peakMiB() << " MiB\n";
    ReportProcedure::useKit({});
    window->procedureReturn();
    QApplication::processEvents();
}

// The print alone, from the store a "preparar" run left: nothing rebuilt, nothing posted.
int printPrepared(int rounds, const std::string& store)
{
    const PreparedStore prepared = readPrepared(store);
    const GeneratedFirm firm = GeneratedFirm::ready();
    // A firm made again (the generator changed) took the note and the preparation with it.
    readPrepared(store);
    PostingWorkload().configure();
    tellWhetherDated(store);
    printTheMonth(rounds, prepared.article, firm.shape.lastDay);
    return 0;
}

enum class Part { Whole, Prepare, Print };

Part partNamed(const std::string& name)
{
    if (name == "todo")
        return Part::Whole;
    if (name == "preparar")
        return Part::Prepare;
    if (name == "imprimir")
        return Part::Print;
    throw std::invalid_argument("unknown part " + name + ": todo, preparar or imprimir");
}

int run(int rounds, const std::string& store, Part part)
{
    if (part == Part::Print)
        return printPrepared(rounds, store);
    // This run's save and postings leave the store another than any earlier preparation left.
    std::filesystem::remove(preparedNote());
    PostingWorkload w;
    w.settle();
    w.rebuildAsConfigured();
    prepareStore(store, w.articles, w.shape.lastDay);
    tellWhetherDated(store);
    if (part == Part::Prepare) {
        notePrepared({ store, w.articles.front() });
        std::cout << "prepared; peak memory " << peakMiB() << " MiB\n";
        return 0;
    }
    printTheMonth(rounds, w.articles.front(), w.shape.lastDay);
    postTenLineSales(w, rounds);
    return 0;
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return vlm::bench::run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 9, argc > 2 ? argv[2] : "hecho",
            vlm::bench::partNamed(argc > 3 ? argv[3] : "todo"));
    } catch (const std::exception& e) {
        std::cerr << "bench_kardex_to_pdf: " << e.what() << "\n";
        return 1;
    }
}
