// Times a master list report of 100,000 contacts (the active clients' list: the view, a zone read per
// contact, four lines of ten formatted fields each, page headers) against a yardstick written straight
// against SQLite: the same rows in the same order with their zones, laid out into the same pages by a
// minimal loop of formatted lines, every page kept to the end of the round as the report keeps its pages
// for the preview. A second pair paints the report's pages into a PDF file against the yardstick's
// lines drawn straight onto Qt's PDF writer.
//
//   cmake --build build --target bench_report && build/bench/bench_report

#include <QtCore/QFile>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QRawFont>

#include "bench/bench_frame.h"
#include "bench/ratio_reporter.h"
#include "bench/raw_sqlite.h"
#include "bench/report_kit_for_bench.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/file_names.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "masters/reports/contact_list_report.h"
#include "shell/support/report/page_painter.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_kit.h"
#include "shell/support/report/report_output.h"
#include "shell/support/report/report_session.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::bench {
namespace {

constexpr int Contacts = 100000;
constexpr int Zones = 40;
constexpr double Goal = 2.0;

// A data folder of its own with 40 zones and 100,000 active clients, every tenth naming a zone that
// does not exist (printed blank).
class ContactStore {
public:
    ContactStore()
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("velmor-bench-report-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        pathSettings().currentFolder = folder_;
        Gd_File_Red_Contacto = "Contacto.tps";
        Gd_File_Red_Zona = "Zona.tps";
        fill();
        File<Contacto> con;
        require(con.open(), "Contacto");
        file_ = con.connection()->file();
    }
    ~ContactStore()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ContactStore(const ContactStore&) = delete;
    ContactStore& operator=(const ContactStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path pdf() const { return folder_ / "report.pdf"; }

private:
    static void fill()
    {
        File<Zona> zon;
        require(zon.open(), "Zona");
        for (Long z = 1; z <= Zones; ++z) {
            zon.rec.ZONCOD = z;
            zon.rec.ZONNOM = "ZONA " + std::to_string(z);
            require(zon.add(), "Zona add");
        }
        File<Contacto> con;
        require(con.open(), "Contacto");
        require(con.stream(), "Contacto stream");
        for (Long c = 1; c <= Contacts; ++c) {
            con.clear();
            const std::string n = std::to_string(c);
            con.rec.CONCOD = c;
            con.rec.CONTIPO = "CLIENTE";
            con.rec.ESTADO = "ACTIVO";
            // Names in an order of their own, unlike the codes.
            con.rec.CONRAZ = "CLIENTE " + std::to_string((c * 7919) % 1000003) + " S.A.C.";
            con.rec.CONRUC = std::to_string(20000000000LL + c);
            con.rec.CONDIR = "AV. LOS PROCERES " + n + ", LIMA";
            con.rec.ZONCOD = c % 10 == 0 ? Zones + 1 : c % Zones + 1;
            con.rec.CONTEL = "01-" + n;
            con.rec.CONCEL = "9" + n;
            con.rec.CONFAX = "01-9" + n;
            con.rec.CONPER = "SR. CONTACTO " + n;
            con.rec.CONMAIL = "ventas" + n + "@cliente.pe";
            require(con.add(), "Contacto add");
        }
        require(con.flush(), "Contacto flush");
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

std::optional<ContactStore>& store()
{
    static std::optional<ContactStore> s;
    return s;
}

// What a round printed: the contacts listed and the pages they took.
struct Printed {
    std::int64_t records = 0;
    int pages = 0;
    bool operator==(const Printed&) const = default;
};

Printed& expected()
{
    static Printed printed;
    return printed;
}

void expectPrinted(const Printed& printed, const char* what)
{
    if (!(printed == expected()))
        throw std::runtime_error(std::string(what) + ": " + std::to_string(printed.records) + " contacts on "
            + std::to_string(printed.pages) + " pages, expected " + std::to_string(expected().records) + " on "
            + std::to_string(expected().pages));
}

// The report as the window runs it, its pages kept in memory as for the preview.
PageDocument engineReport()
{
    masters::ContactListReport job(masters::REPCLIENTES_ACTIVOS);
    OpeningFrame frame;
    KeepingKit kit;
    if (runReport(job, frame, kit) != 1)
        throw std::runtime_error("the report did not complete");
    return std::move(kit.document);
}

// The yardstick: the contacts by name with their zones straight from SQLite, the same selection made
// in the loop, and each contact laid out as its four lines of fixed-width text under a page header
// every so many contacts, as many as the report's layout fits on a page. The pages are held until the
// round ends, as the report's are: a yardstick that dropped each page once made would leave out the
// memory a document of twelve thousand pages takes.
class RawContactReport {
public:
    explicit RawContactReport(const std::filesystem::path& file)
        : sql_(file,
            { "SELECT c.CONCOD, c.CONRAZ, c.CONRUC, c.CONTEL, c.CONDIR, c.CONCEL, z.ZONNOM, c.CONFAX, c.CONPER, "
              "c.CONMAIL, c.CONTIPO, c.ESTADO FROM \"Contacto\" c LEFT JOIN \"Zona\" z ON z.ZONCOD = c.ZONCOD "
              "ORDER BY c.CONRAZ COLLATE VLM_NOCASE" })
    {
        const ReportLayout layout = masters::ContactListJob::makeLayout(masters::REPCLIENTES_ACTIVOS.title);
        const Mils room = layout.paper.height() - layout.paper.topMargin - layout.paper.bottomMargin
            - layout.pageHeader.height - layout.pageFooter.height;
        perPage_ = std::max(1, room / layout.detail.height);
    }

    using Pages = std::vector<std::vector<std::string>>;

    // The pages made go to `kept` when given.
    Printed print(Pages* kept = nullptr)
    {
        Printed printed;
        // Every page is kept until the round ends, as the report's pages are for the preview.
        Pages pages;
        sqlite3_stmt* st = sql_[0];
        int onPage = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (clipped(st, 10) != "CLIENTE" || clipped(st, 11) == "DESACTIVO")
                continue;
            if (onPage == 0)
                header(pages.emplace_back(), ++printed.pages);
            std::vector<std::string>& page = pages.back();
            line(page, "%4" PRId64 " %-60.60s %11.11s %-30.30s", sqlite3_column_int64(st, 0), text(st, 1), text(st, 2),
                text(st, 3));
            line(page, "     %-60.60s %-30.30s", text(st, 4), text(st, 5));
            line(page, "     %-40.40s %-30.30s", text(st, 6), text(st, 7));
            line(page, "     %-60.60s %-60.60s", text(st, 8), text(st, 9));
            ++printed.records;
            onPage = (onPage + 1) % perPage_;
        }
        sqlite3_reset(st);
        sql_.check(rc, "reading the contacts");
        if (kept)
            *kept = std::move(pages);
        return printed;
    }

private:
    static const char* text(sqlite3_stmt* st, int column)
    {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return value ? value : "";
    }
    static std::string_view clipped(sqlite3_stmt* st, int column)
    {
        std::string_view value(text(st, column), static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
        while (!value.empty() && value.back() == ' ')
            value.remove_suffix(1);
        return value;
    }
    template <class... Values> static void line(std::vector<std::string>& page, const char* format, Values... values)
    {
        char formatted[256];
        std::snprintf(formatted, sizeof formatted, format, values...);
        page.emplace_back(formatted);
    }
    static void header(std::vector<std::string>& page, int number)
    {
        line(page, "%*sPágina %d", 120, "", number);
        line(page, "%s", masters::REPCLIENTES_ACTIVOS.title.data());
        line(page, "%-60s %-60s", "Codigo / Razon social / Direccion / Contacto",
            "RUC / Telefono / Celular / Fax / Mail");
    }

    RawSqlite sql_;
    int perPage_ = 1;
};

void countRecords(benchmark::State& state)
{
    state.counters["records/s"]
        = benchmark::Counter(static_cast<double>(expected().records), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages"] = expected().pages;
}

void reportEngine(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state)
            expectPrinted({ expected().records, engineReport().pageCount() }, "report");
        countRecords(state);
    });
}

void reportRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawContactReport raw(store()->file());
        for (auto _ : state)
            expectPrinted(raw.print(), "raw report");
        countRecords(state);
    });
}

// The report made and its pages painted into a PDF file, as the preview's "save as PDF" does.
// The font the report's lines are painted in, for the yardstick to draw its lines in.
QFont& reportFont()
{
    static QFont font;
    return font;
}

// The yardstick's lines as glyphs of the report's face, as the report's painter sets its fixed-pitch
// texts: each character's glyph looked up once, each page's lines one run of glyphs an advance apart, with
// nothing of Qt's text shaping in between. Blanks print nothing, and a line is mostly the blanks
// between its columns, so they are left out.
class RawGlyphLines {
public:
    explicit RawGlyphLines(const QPaintDevice* device)
        : font_(reportFont(), device)
        , raw_(QRawFont::fromFont(font_))
        , advance_(QFontMetricsF(font_).horizontalAdvance(QLatin1Char('0')))
    {
    }

    double pitch() const { return QFontMetricsF(font_).height(); }

    // Adds a line to the page's run: the report's painter sets a page's lines of one face as one run of
    // glyphs, and the PDF writer wraps every run in a state, a font and a text object of its own.
    void add(QPointF baseline, const std::string& line)
    {
        double x = baseline.x();
        for (const QChar c : QString::fromStdString(line)) {
            if (c != QLatin1Char(' ')) {
                quint32& glyph = glyphOf_[c.unicode()];
                if (glyph == 0)
                    glyph = raw_.glyphIndexesForString(QString(c)).value(0);
                glyphs_.append(glyph);
                positions_.append(QPointF(x, baseline.y()));
            }
            x += advance_;
        }
    }

    // Draws the lines added since the last call as one run.
    void drawPage(QPainter& painter)
    {
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs_);
        run.setPositions(positions_);
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs_.clear();
        positions_.clear();
    }

private:
    QFont font_;
    QRawFont raw_;
    double advance_;
    std::vector<quint32> glyphOf_ = std::vector<quint32>(0x10000, 0);
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

// The yardstick's pages drawn straight onto Qt's PDF writer: each line of text one under the other in
// the report's font, a page of the file for each page.
bool writeRawPdf(const RawContactReport::Pages& pages, const QString& path)
{
    // The C library's handling of the writer's page buffers is the process's, not the report's: the
    // yardstick gets the same, or its figure would depend on whether the report painted first.
    keepFreedMemoryBetweenPages();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setFont(reportFont());
    RawGlyphLines lines(&writer);
    const double pitch = lines.pitch();
    bool first = true;
    for (const std::vector<std::string>& page : pages) {
        if (!first && !writer.newPage())
            return false;
        first = false;
        double y = pitch;
        for (const std::string& line : page) {
            lines.add(QPointF(0, y), line);
            y += pitch;
        }
        lines.drawPage(painter);
    }
    return painter.end();
}

void reportToPdfRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawContactReport raw(store()->file());
        const QString path = QString::fromStdString(store()->pdf().string());
        for (auto _ : state) {
            RawContactReport::Pages pages;
            expectPrinted(raw.print(&pages), "raw report");
            if (!writeRawPdf(pages, path))
                throw std::runtime_error("the raw pages were not drawn into " + path.toStdString());
        }
        countRecords(state);
    });
}

void reportToPdf(benchmark::State& state)
{
    timed(state, [&] {
        const QString path = QString::fromStdString(store()->pdf().string());
        for (auto _ : state) {
            const PageDocument document = engineReport();
            if (document.pageCount() != expected().pages || !writePdf(document, path))
                throw std::runtime_error("the report was not painted into " + path.toStdString());
        }
        countRecords(state);
    });
}

// The store made, then the yardstick must list what the report lists, on as many pages.
void prepareAndCheck()
{
    store().emplace();
    RawContactReport raw(store()->file());
    const Printed rawPrinted = raw.print();
    const PageDocument document = engineReport();
    const int pages = document.pageCount();
    if (!document.fonts.empty()) {
        const auto& font = document.fonts.front();
        reportFont() = paintedFont(font);
    }
    if (rawPrinted.records != Contacts || rawPrinted.pages != pages)
        throw std::runtime_error("the raw side laid out " + std::to_string(rawPrinted.records) + " contacts on "
            + std::to_string(rawPrinted.pages) + " pages, the report " + std::to_string(Contacts) + " on "
            + std::to_string(pages));
    expected() = rawPrinted;
    benchmark::AddCustomContext("contacts", std::to_string(Contacts));
    benchmark::AddCustomContext("pages", std::to_string(pages));
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "ContactReport/engine", reportEngine, benchmark::kMillisecond, 0, 1 },
        { "ContactReport/raw", reportRaw, benchmark::kMillisecond, 0, 1 },
        // Painting twelve thousand pages takes most of a minute: three runs.
        { "ContactReportToPdf/engine", reportToPdf, benchmark::kMillisecond, 0, 1, 3 },
        { "ContactReportToPdf/raw", reportToPdfRaw, benchmark::kMillisecond, 0, 1, 3 },
    };
    registerPairs(benchmarks);
}

void printRates(std::ostream& out, const RatioReporter& reporter)
{
    for (const char* name :
        { "ContactReport/engine", "ContactReport/raw", "ContactReportToPdf/engine", "ContactReportToPdf/raw" })
        if (const RatioReporter::Times* times = reporter.timesOf(name); times && times->fastest > 0) {
            char line[160];
            std::snprintf(line, sizeof line, "  %-22s %8.0f records/s (median %.0f)\n", name,
                expected().records / times->fastest, expected().records / times->median);
            out << line;
        }
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    // Painting a PDF needs the fonts of a GUI session, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const int result
        = runBenchProgram(argc, argv, { "bench_report", Goal, prepareAndCheck, registerBenchmarks, printRates });
    store().reset();
    return result;
}
