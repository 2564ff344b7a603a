// The long passes of the program stopped deep into a generated ten-year firm (a tenth of the
// benchmarks' firm, a hundredth on the server store), driven as a user drives them: each one's "Detener" is pressed
// once its progress window names a movement well into the work, and the stop must leave every row and file the pass
// writes as it was. On the local store each case works on its own copy of the firm, and each pass is
// also let run to its end once, to show that the stopped run was real work.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
// clang-format on

#include "accounts/windows/wingenera_ctacte.h"
#include "bench/firm_generator.h"
#include "bench/movement_maker.h"
#include "bench/tests/test_firm.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/nrolegal.h"
#include "dictionary/records/regvta.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/records/tipovtas.h"
#include "purchases/catalogue_rebuild.h"
#include "purchases/windows/reconstruir_catalogo.h"
#include "sales/admin/windows/winexportar_ventas.h"
#include "sales/admin/windows/winsiscont_ventas.h"
#include "shell/app/windows/borrar_compras.h"
#include "shell/app/windows/cerrar_documentos.h"
#include "shell/app/windows/habilitar_documentos.h"
#include "shell/support/siscont_table.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/windows/reconstruir_saldos.h"
#include "warehouse/queries/windows/winkardex_valorizado.h"

#include <array>
#include <fstream>
#include <random>

namespace vlm::test {

namespace {

enum class Pass {
    StockRebuild,
    CatalogueRebuild,
    AccountGeneration,
    ClosingDocuments,
    EnablingDocuments,
    DeletingPurchases,
    ValuedKardex,
    SalesRegisterExport,
    SalesJournal,
};

// The years the date-range passes walk, thousands of movements either way: three in the middle of the
// local firm's ten; all ten of the server's smaller firm.
struct DateRange {
    StdDate from;
    StdDate to;
    QString fromText;
    QString toText;
};

DateRange walkedRange()
{
    if (onTestServer())
        return { toStdDate(2015, 1, 1), toStdDate(2024, 12, 31), QStringLiteral("01/01/2015"),
            QStringLiteral("31/12/2024") };
    return { toStdDate(2019, 1, 1), toStdDate(2021, 12, 31), QStringLiteral("01/01/2019"),
        QStringLiteral("31/12/2021") };
}

// The previous contents of the files an export replaces, which a stopped export must leave.
const char* const PreviousFile = "el archivo anterior";

// Stops once the progress window names a movement (or the account of one) numbered `number` or more:
// the firm's movements are numbered in the order of their days, so that is as deep into the walk.
ProgressWatch::StopWhen atMovement(Long number)
{
    return [number](const QString& label) {
        static const QRegularExpression named(QStringLiteral("^(?:MOVIMIENTO|CUENTA) (\\d+)"));
        const QRegularExpressionMatch match = named.match(label);
        return match.hasMatch() && match.captured(1).toLong() >= number;
    };
}

} // namespace

class StopsOnGeneratedFirmTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eachPassStoppedDeepLeavesTheFirmAsItWas_data();
    void eachPassStoppedDeepLeavesTheFirmAsItWas();
    void eachPassLetRunWritesWhatTheStopKept_data();
    void eachPassLetRunWritesWhatTheStopKept();

private:
    struct Started {
        Procedure* window = nullptr;
        int run = 0;
    };
    static void addPasses();
    static Pass fetchedPass();
    Started start(Pass pass);
    Started startTaking(Pass pass, StoppedRun& before);
    template <class Keep> static Keep& whatItWrites(Pass pass, const Procedure& window, Keep& keep);
    Long stopAt(Pass pass) const;
    static QString stopText(Pass pass);
    static bool endsAfterItsPass(Pass pass) { return pass <= Pass::DeletingPurchases; }
    std::array<Long, 5> typedNumbers() const;
    Long firstMovementOn(StdDate day) const;
    void openTheRangesMovements();
    void sellEveryTenthKindOnCredit();
    void addRatesOfTheRange();
    void useTheFirm();

    bench::FirmShape shape_ = testFirmShape();
    DateRange range_ = walkedRange();
    std::filesystem::path firm_; // the firm as generated
    std::string serverCopy_; // on the server store, this program's copy of the firm's database
    std::unique_ptr<QuestionRecorder> questions_;
};

void StopsOnGeneratedFirmTest::initTestCase()
{
    const std::string wrong = useTestFirmStore();
    QVERIFY2(wrong.empty(), wrong.c_str());
    bench::FirmCache cache(shape_);
    firm_ = cache.folder();
    QVERIFY2(std::filesystem::exists(firm_ / "firm-complete.txt"),
        qPrintable(QStringLiteral("no generated firm in %1: the test make_test_firm makes it")
                       .arg(QString::fromStdString(firm_.string()))));
    if (onTestServer()) {
        // One copy for every case: a stop leaves it as it was, which is what each case proves.
        std::random_device rd;
        serverCopy_ = "velmor_test_firm_" + std::to_string(rd());
        const std::string server = std::getenv("VELMOR_TEST_SERVER");
        const Status copied = copyDatabase(server, TestFirmDatabase, serverCopy_);
        QVERIFY2(copied, copied.message.c_str());
        ::setenv("VELMOR_SERVER", onDatabase(server, serverCopy_).c_str(), 1);
        reloadSettings();
    }
    Gd_CFG_Venta = bench::SaleTransaction;
    Gd_CFG_Compra = bench::PurchaseTransaction;
    Gd_CFG_Inventario = bench::AdjustmentTransaction;
}

void StopsOnGeneratedFirmTest::cleanupTestCase()
{
    if (serverCopy_.empty())
        return;
    ::unsetenv("VELMOR_SERVER");
    reloadSettings();
    const Status dropped = dropDatabase(std::getenv("VELMOR_TEST_SERVER"), serverCopy_);
    QVERIFY2(dropped, dropped.message.c_str());
}

void StopsOnGeneratedFirmTest::init()
{
    openBench();
    useTheFirm();
    for (const char* right : { "Reconstruir_Saldos", "Reconstruir_Catalogo", "WinGenera_CtaCte_Vtas",
             "Cerrar_Documentos", "Habilitar_Documentos", "Borrar_Compras", "WinKardex_Valorizado",
             "WinExportar_Ventas", "WinSisCont_VtasNC" })
        rights_->masks[right] = 1;
    questions_ = std::make_unique<QuestionRecorder>();
    recordCalls();
}

void StopsOnGeneratedFirmTest::cleanup()
{
    questions_.reset();
    closeBench();
    ::unsetenv("VELMOR_SISCONT_TABLES");
}

// Every shared file is named in the firm's folder, so that the files the passes write beside the
// generated ones (accounts, the last sales) are in the firm's store too. On the local store that
// folder is a copy in the case's own installation folder; on the server it is the firm's schema.
void StopsOnGeneratedFirmTest::useTheFirm()
{
    const std::string folder = firm_.filename().string();
    if (!onTestServer())
        std::filesystem::copy(firm_, folder_->path() / folder, std::filesystem::copy_options::recursive);
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData && decl->nameVariable)
            *decl->nameVariable = ".\\" + folder + "\\" + std::string(decl->label) + ".tps";
}

Long StopsOnGeneratedFirmTest::firstMovementOn(StdDate day) const
{
    const bench::FirmGenerator firm(shape_);
    Long low = 1;
    Long high = shape_.headers;
    while (low < high) {
        const Long middle = low + (high - low) / 2;
        if (firm.dayOf(middle) < day)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Five movements spread over the later years; the stop comes at the fourth.
std::array<Long, 5> StopsOnGeneratedFirmTest::typedNumbers() const
{
    std::array<Long, 5> numbers {};
    const double shares[] = { 0.2, 0.4, 0.6, 0.8, 0.95 };
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<Long>(shape_.headers * shares[i]);
    return numbers;
}

// Halfway into the work: the whole firm for the rebuilds and the generation, the years of the
// passes over a range.
Long StopsOnGeneratedFirmTest::stopAt(Pass pass) const
{
    switch (pass) {
    case Pass::StockRebuild:
    case Pass::CatalogueRebuild:
    case Pass::AccountGeneration:
        return shape_.headers / 2;
    case Pass::EnablingDocuments:
    case Pass::DeletingPurchases:
        return typedNumbers()[3];
    default:
        return firstMovementOn(range_.from + (range_.to - range_.from) / 2);
    }
}

QString StopsOnGeneratedFirmTest::stopText(Pass pass)
{
    switch (pass) {
    case Pass::StockRebuild:
        return QString::fromUtf8(warehouse::RebuildStopped);
    case Pass::CatalogueRebuild:
        return QString::fromUtf8(purchases::CatalogueRebuildStopped);
    case Pass::AccountGeneration:
        return QStringLiteral("PROCESO DETENIDO: NO SE GENERO NINGUNA CUENTA");
    case Pass::ClosingDocuments:
        return QStringLiteral("PROCESO DETENIDO: NO SE CERRO NINGUN DOCUMENTO");
    case Pass::EnablingDocuments:
        return QStringLiteral("PROCESO DETENIDO: NO SE HABILITO NINGUN DOCUMENTO");
    case Pass::DeletingPurchases:
        return QStringLiteral("PROCESO DETENIDO: NO SE BORRO NINGUN MOVIMIENTO");
    case Pass::ValuedKardex:
        return QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA");
    case Pass::SalesRegisterExport:
    case Pass::SalesJournal:
        return QStringLiteral("PROCESO DETENIDO: NO SE CREO EL ARCHIVO");
    }
    return {};
}

// The rows and files each pass writes: what a stop must leave as they were, and a run let go to its
// end changes.
template <class Keep> Keep& StopsOnGeneratedFirmTest::whatItWrites(Pass pass, const Procedure& window, Keep& keep)
{
    switch (pass) {
    case Pass::StockRebuild:
        return keep.template rows<KrdexRes>().template rows<KrdexMes>().template rows<CabMov>().template rows<DetMov>();
    case Pass::CatalogueRebuild:
        return keep.template rows<Catalogo>().template rows<Equivale>().template rows<CabMov>();
    case Pass::AccountGeneration:
        return keep.template rows<CCtaCte>().template rows<DCtaCte>().template rows<CabMov>();
    case Pass::ClosingDocuments:
    case Pass::EnablingDocuments:
        return keep.template rows<CabMov>().template rows<NroLegal>();
    case Pass::DeletingPurchases:
        return keep.template rows<CabMov>().template rows<DetMov>();
    case Pass::ValuedKardex:
        return keep.template rows<Kardex>();
    case Pass::SalesRegisterExport:
        return keep.template rows<RepRegCV>().file(hostPath(REGVTA_file.literalName));
    case Pass::SalesJournal:
        return keep.template rows<Dolar>().file(static_cast<const sales::SalesJournalWindow&>(window).journalPath());
    }
    return keep;
}

// The range's movements made changeable again, so that closing them has something to write.
void StopsOnGeneratedFirmTest::openTheRangesMovements()
{
    File<CabMov> cab;
    QVERIFY(cab.open());
    Transaction tx({ &cab });
    QVERIFY(tx.status());
    cab.clear();
    cab.rec.FECHA = range_.from;
    cab.setAtBuffer("CabMov02");
    while (cab.next() && cab.rec.FECHA <= range_.to) {
        cab.rec.IMPRESO = "NO";
        QVERIFY(cab.put());
    }
    QVERIFY(tx.commit());
}

// The firm's sales each name a kind of sale of their own, which it does not hold: every tenth is
// made a kind sold on credit, so that the generation has accounts to write all over the firm.
void StopsOnGeneratedFirmTest::sellEveryTenthKindOnCredit()
{
    File<TipoVtas> kinds;
    QVERIFY(kinds.open());
    Transaction tx({ &kinds });
    QVERIFY(tx.status());
    for (Long code = 10; code <= shape_.headers; code += 10) {
        kinds.rec
            = TipoVtas { .CODVTA = code, .DESVTA = "CREDITO " + std::to_string(code), .MAXDIA = 30, .CTACTE = "SI" };
        const Status added = kinds.add();
        QVERIFY2(added, added.message.c_str());
    }
    QVERIFY(tx.commit());
}

// The accounting system's rates of every day of the range, which the journal window opens on.
void StopsOnGeneratedFirmTest::addRatesOfTheRange()
{
    pathSettings().drives['S'] = folder_->path() / "contabilidad";
    ::setenv("VELMOR_SISCONT_TABLES", "S:\\CONTA04", 1);
    const std::filesystem::path rates = hostPath(sisContTableName("MDH_TC.DBF"));
    std::filesystem::create_directories(rates.parent_path());
    auto table = DbfFile<MDH_TC>::create(rates, sisContDecl<MDH_TC>());
    QVERIFY(table.ok());
    for (StdDate day = range_.from; day <= range_.to; ++day)
        QVERIFY(table->append(MDH_TC { .FECHA = Date { day }, .TC = 3.70, .TV = 3.72 }).ok());
}

StopsOnGeneratedFirmTest::Started StopsOnGeneratedFirmTest::start(Pass pass)
{
    questions_->answers = { true, true, true };
    switch (pass) {
    case Pass::StockRebuild: {
        auto* window = startBrowse<RECONSTRUIR_SALDOS>();
        if (window)
            type(window, RECONSTRUIR_SALDOS::Date, QStringLiteral("31/12/2024"));
        return { window, RECONSTRUIR_SALDOS::Process };
    }
    case Pass::CatalogueRebuild:
        return { startBrowse<purchases::RECONSTRUIR_CATALOGO>(), purchases::RECONSTRUIR_CATALOGO::Process };
    case Pass::AccountGeneration:
        sellEveryTenthKindOnCredit();
        for (const GenerationVariant& variant : generationVariants())
            if (std::string_view(variant.procedure) == "WINGENERA_CTACTE_VTAS") {
                auto owned = std::make_unique<WINGENERA_CTACTE>(variant);
                WINGENERA_CTACTE* window = owned.get();
                if (!startProcedure(std::move(owned), frame_.get()))
                    return {};
                type(window, WINGENERA_CTACTE::From, QStringLiteral("01/01/2015"));
                type(window, WINGENERA_CTACTE::To, QStringLiteral("31/12/2024"));
                return { window, WINGENERA_CTACTE::Generate };
            }
        return {};
    case Pass::ClosingDocuments: {
        openTheRangesMovements();
        auto* window = startBrowse<CERRAR_DOCUMENTOS>();
        // Its controls by place: the two date entries, then CERRAR.
        if (window) {
            type(window, 2, range_.fromText);
            type(window, 5, range_.toText);
        }
        return { window, 7 };
    }
    case Pass::EnablingDocuments:
    case Pass::DeletingPurchases: {
        ProcessWindow* window = pass == Pass::DeletingPurchases
            ? static_cast<ProcessWindow*>(startBrowse<BORRAR_COMPRAS>())
            : startBrowse<HABILITAR_DOCUMENTOS>();
        static_assert(int(BORRAR_COMPRAS::FirstNumber) == int(HABILITAR_DOCUMENTOS::FirstNumber));
        static_assert(int(BORRAR_COMPRAS::Delete) == int(HABILITAR_DOCUMENTOS::Enable));
        if (window)
            for (int i = 0; i < 5; ++i)
                type(window, BORRAR_COMPRAS::FirstNumber + i, QString::number(typedNumbers()[i]));
        return { window, BORRAR_COMPRAS::Delete };
    }
    case Pass::ValuedKardex: {
        auto* window = startBrowse<warehouse::WINKARDEX_VALORIZADO>();
        if (window) {
            type(window, warehouse::WINKARDEX_VALORIZADO::WarehouseEntry, QStringLiteral("1"));
            type(window, warehouse::WINKARDEX_VALORIZADO::From, range_.fromText);
            type(window, warehouse::WINKARDEX_VALORIZADO::To, range_.toText);
        }
        return { window, warehouse::WINKARDEX_VALORIZADO::Print };
    }
    case Pass::SalesRegisterExport: {
        addRecord<RepRegCV>([](RepRegCV& r) { r.DOCCOD = "XX"; }); // the previous run's
        const std::filesystem::path table = hostPath(REGVTA_file.literalName);
        std::filesystem::create_directories(table.parent_path());
        std::ofstream(table) << PreviousFile;
        auto* window = startBrowse<sales::WINEXPORTAR_VENTAS>();
        if (window) {
            type(window, sales::WINEXPORTAR_VENTAS::FromEntry, range_.fromText);
            type(window, sales::WINEXPORTAR_VENTAS::ToEntry, range_.toText);
        }
        return { window, sales::WINEXPORTAR_VENTAS::Export };
    }
    case Pass::SalesJournal: {
        addRatesOfTheRange();
        auto* window = startBrowse<sales::WINSISCONT_VTASNC>();
        if (window) {
            std::filesystem::create_directories(window->journalPath().parent_path());
            std::ofstream(window->journalPath()) << PreviousFile;
            type(window, sales::SalesJournalWindow::FromEntry, range_.fromText);
            type(window, sales::SalesJournalWindow::ToEntry, range_.toText);
        }
        return { window, sales::SalesJournalWindow::Write };
    }
    }
    return {};
}

// Opens the pass's window on its parameters and takes what the pass writes as it is before the run.
StopsOnGeneratedFirmTest::Started StopsOnGeneratedFirmTest::startTaking(Pass pass, StoppedRun& before)
{
    const Started started = start(pass);
    if (started.window)
        whatItWrites(pass, *started.window, before);
    return started;
}

Pass StopsOnGeneratedFirmTest::fetchedPass()
{
    QFETCH(int, passNumber);
    return Pass(passNumber);
}

void StopsOnGeneratedFirmTest::addPasses()
{
    QTest::addColumn<int>("passNumber");
    QTest::newRow("stock rebuild") << int(Pass::StockRebuild);
    QTest::newRow("catalogue rebuild") << int(Pass::CatalogueRebuild);
    QTest::newRow("generation of the sales' accounts") << int(Pass::AccountGeneration);
    QTest::newRow("closing the range's documents") << int(Pass::ClosingDocuments);
    QTest::newRow("enabling typed documents") << int(Pass::EnablingDocuments);
    QTest::newRow("deleting typed purchases") << int(Pass::DeletingPurchases);
    QTest::newRow("valued kardex of the range") << int(Pass::ValuedKardex);
    QTest::newRow("sales register export of the range") << int(Pass::SalesRegisterExport);
    QTest::newRow("sales journal of the range") << int(Pass::SalesJournal);
}

void StopsOnGeneratedFirmTest::eachPassStoppedDeepLeavesTheFirmAsItWas_data()
{
    addPasses();
}

void StopsOnGeneratedFirmTest::eachPassStoppedDeepLeavesTheFirmAsItWas()
{
    const Pass pass = fetchedPass();
    StoppedRun before;
    const Started started = startTaking(pass, before);
    QVERIFY(started.window);
    if (endsAfterItsPass(pass))
        before.endsAfterItsPass();
    ProgressWatch watch(atMovement(stopAt(pass)));

    QVERIFY(started.window->press(started.run));

    const QString wrong = before.whatWentWrong(watch, *started.window, questions_->told, stopText(pass), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " (the window last said \"" + watch.label + "\")"));
}

void StopsOnGeneratedFirmTest::eachPassLetRunWritesWhatTheStopKept_data()
{
    addPasses();
}

// The same windows on the same firm let run: each writes what its stop kept, and tells no stop.
void StopsOnGeneratedFirmTest::eachPassLetRunWritesWhatTheStopKept()
{
    if (onTestServer())
        QSKIP("the server's cases share one copy of the firm, which a run to its end would change");
    const Pass pass = fetchedPass();
    StoppedRun before;
    const Started started = startTaking(pass, before);
    QVERIFY(started.window);
    ProgressWatch watch(false);

    QVERIFY(started.window->press(started.run));

    QVERIFY(watch.seen);
    for (const ProcessNotice& notice : questions_->told)
        QVERIFY2(notice.text.find("DETENIDO") == std::string::npos, notice.text.c_str());
    QVERIFY(!before.changed().isEmpty());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_stops_on_generated_firm, vlm::test::StopsOnGeneratedFirmTest)
#include "stops_on_generated_firm_test.moc"
