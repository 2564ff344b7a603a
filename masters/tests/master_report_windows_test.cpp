// The master list reports through the procedure registry, as a browse's button calls them, with their
// pages saved by the preview's own save path. With VELMOR_REPORT_SAMPLES set to a folder the PDFs are
// kept there for a person to look at (scripts/report-pdf-to-png turns them into pictures).

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/file_names.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/zona.h"
#include "masters/procedures.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_kit.h"
#include "shell/support/report/report_preview.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"

#include <memory>

namespace vlm::test {

namespace {

// Reads the whole file and counts its page objects. The answer is -1 when the file cannot be
// opened or does not begin with "%PDF", which no expected page count can equal.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // The lookahead leaves out "/Type /Pages", the node of the page tree, which would otherwise be
    // counted as a page too. Latin-1 turns each byte into one character, so binary streams in the
    // file do not upset the search.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?!s))"));
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

// Answers the options at once and, instead of showing the preview, saves its pages as a PDF through
// the preview's save path.
class SavingKit : public ReportKit {
public:
    explicit SavingKit(QString path)
        : path_(std::move(path))
    {
    }
    // Handing back the initial options counts as an OK, so the report goes on without a dialog.
    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override { return initial; }
    void openProgress() override { }
    void showProgress(int, const std::string&) override { }
    bool cancelRequested() override { return false; }
    void closeProgress() override { }
    void display(PageDocument pages) override
    {
        // The preview takes over the pages, so their number is asked of the preview and not of the
        // moved-from argument.
        ReportPreview preview(std::move(pages));
        lastPages = preview.pageCount();
        saved = preview.savePdf(path_);
    }
    // Leaves saved as it was, so a report that printed instead of previewing would fail the test's
    // check of saved.
    void print(const PageDocument&, const PrintOptions&) override { }

    // Static because the report gets its kit from a factory and the test holds no pointer to it.
    // The values outlast the kit and have to be reset before each run.
    static inline int lastPages = 0;
    static inline bool saved = false;

private:
    QString path_;
};

// Adds 60 lines, the twenty names three times over. A page holds 47, so the list runs on to a
// second page with 13.
void addLines()
{
    static const char* const names[] = { "ABARROTES", "ACEITES", "AGUAS", "ARROCES", "AZUCARES", "BEBIDAS", "CAFES",
        "CONSERVAS", "DETERGENTES", "DULCES", "EMBUTIDOS", "FIDEOS", "GALLETAS", "HARINAS", "JABONES", "LACTEOS",
        "LEGUMBRES", "LICORES", "MENESTRAS", "PANES" };
    File<Linea> lin;
    QVERIFY(lin.open());
    QVERIFY(lin.stream());
    int code = 0;
    for (int round = 0; round < 3; ++round)
        for (const char* name : names) {
            ++code;
            lin.clear();
            lin.rec.LINCOD = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')).toStdString();
            // The first round keeps the bare name; the later ones add their number, as in "ACEITES
            // 2" and "ACEITES 3", so no two names are alike.
            lin.rec.LINNOM = std::string(name) + (round ? " " + std::to_string(round + 1) : "");
            lin.rec.LINABR = std::string(name).substr(0, 3);
            // The remainder is taken in whole numbers before the division by 10.0, which gives
            // margins from 5.0 to 44.9 with one decimal: code 1 gets 8.7, code 11 gets 5.7.
            lin.rec.PORUTI = 5 + (code * 37) % 400 / 10.0;
            QVERIFY(lin.add());
        }
    QVERIFY(lin.flush());
}

// Adds four zones and 24 contacts whose kind, state and zone follow from the code, so the length
// of each list can be worked out beforehand.
void addContacts()
{
    File<Zona> zon;
    QVERIFY(zon.open());
    const char* const zones[] = { "LIMA CERCADO", "MIRAFLORES", "SAN ISIDRO", "CALLAO" };
    for (Long z = 1; z <= 4; ++z) {
        zon.rec.ZONCOD = z;
        zon.rec.ZONNOM = zones[z - 1];
        QVERIFY(zon.add());
    }
    File<Contacto> con;
    QVERIFY(con.open());
    QVERIFY(con.stream());
    for (Long c = 1; c <= 24; ++c) {
        con.clear();
        con.rec.CONCOD = c;
        // Every fourth contact is a supplier: 6 of the 24, against 18 clients.
        con.rec.CONTIPO = c % 4 == 0 ? "PROVEEDOR" : "CLIENTE";
        // The fifths are tested first, then the sevenths. Among the clients 5, 10 and 15 are
        // inactive, 7, 14 and 21 have a blank state and the other twelve are active. Of the
        // suppliers only 20 is inactive.
        con.rec.ESTADO = c % 5 == 0 ? "DESACTIVO" : (c % 7 == 0 ? "" : "ACTIVO");
        // 7 and 24 share no factor, so the 24 contacts get 24 different letters from A to X.
        // Contact 1 gets H and contact 24 gets A, which puts the names in another order than the
        // codes.
        con.rec.CONRAZ = QStringLiteral("EMPRESA %1 S.A.C.").arg(QChar('A' + (c * 7) % 24)).toStdString() + " "
            + std::to_string(c);
        con.rec.CONRUC = std::to_string(20100000000LL + c * 1111);
        con.rec.CONDIR = "AV. LOS PROCERES " + std::to_string(100 + c) + ", LIMA";
        con.rec.ZONCOD = c % 6 == 0 ? 99 : c % 4 + 1; // zone 99 does not exist
        con.rec.CONTEL = "01-44" + std::to_string(10000 + c);
        con.rec.CONCEL = "98765" + std::to_string(4000 + c);
        con.rec.CONFAX = "01-45" + std::to_string(10000 + c);
        con.rec.CONPER = "SR. CONTACTO " + std::to_string(c);
        con.rec.CONMAIL = "ventas" + std::to_string(c) + "@empresa.pe";
        QVERIFY(con.add());
    }
    QVERIFY(con.flush());
}

} // namespace

// The files are written once and shared by the data rows, which only read them. Each row differs
// in the procedure it calls and the PDF it writes.
class MasterReportWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // Copied before the folder is changed, so that cleanupTestCase can put the settings back.
        saved_ = pathSettings();
        // Has to be set before the records are added: the file names below carry no folder of
        // their own.
        pathSettings().currentFolder = folder_.path().toStdString();
        Gd_File_Red_Linea = "Linea.tps";
        Gd_File_Red_Contacto = "Contacto.tps";
        Gd_File_Red_Zona = "Zona.tps";
        addLines();
        addContacts();
        masters::registerProcedures(registry_);
        const QByteArray samples = qgetenv("VELMOR_REPORT_SAMPLES");
        // Without the variable the PDFs go into the temporary folder and are deleted with it.
        output_ = samples.isEmpty() ? folder_.path() : QString::fromLocal8Bit(samples);
        QVERIFY(QDir().mkpath(output_));
    }

    void cleanupTestCase()
    {
        // Takes away the factory the last row installed.
        ReportProcedure::useKit({});
        Gd_File_Red_Linea = "";
        Gd_File_Red_Contacto = "";
        Gd_File_Red_Zona = "";
        pathSettings() = saved_;
    }

    // The page counts follow from the records added above. The active list has 12 active and 3
    // blank clients, 15 at eight to a page, so two pages. The inactive list has 3 and the same 3
    // blank ones, and the suppliers are 5, so one page each.
    void listReportsAnswerAndSaveTheirPages_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("pages");
        QTest::newRow("lines") << QStringLiteral("REPLINEAS") << 2;
        QTest::newRow("active clients") << QStringLiteral("REPCLIENTES_ACTIVOS") << 2;
        QTest::newRow("inactive clients") << QStringLiteral("REPCLIENTES_DESACTIVOS") << 1;
        QTest::newRow("providers") << QStringLiteral("REPPROVEEDORES") << 1;
    }

    void listReportsAnswerAndSaveTheirPages()
    {
        QFETCH(QString, procedure);
        QFETCH(int, pages);
        const QString path = QDir(output_).filePath(procedure + QStringLiteral(".pdf"));
        // A samples folder may still hold the PDF of an earlier run, which would be counted if
        // this run wrote none.
        QFile::remove(path);
        SavingKit::lastPages = 0;
        SavingKit::saved = false;
        // The path is captured by value because the factory stays installed after this function
        // returns, until the next row or the cleanup replaces it.
        ReportProcedure::useKit([path](QWidget*) { return std::make_unique<SavingKit>(path); });

        const CallAnswer answer = callProcedure(registry_, procedure.toStdString(), CallRequest {}, nullptr);

        QCOMPARE(answer.response, Response::Completed);
        QVERIFY(SavingKit::saved);
        QCOMPARE(SavingKit::lastPages, pages);
        // Counted again in the file itself, so a PDF that lost pages while being saved is noticed
        // even though the preview had them.
        QCOMPARE(pdfPages(path), pages);
    }

private:
    QTemporaryDir folder_;
    PathSettings saved_;
    ProcedureRegistry registry_;
    QString output_;
};

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_master_report_windows, vlm::test::MasterReportWindowsTest)
#include "master_report_windows_test.moc"
