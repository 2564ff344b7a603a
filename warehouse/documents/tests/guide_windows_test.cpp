// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/cabmov2.h"
#include "dictionary/records/cctacte.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/document_print.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/tests/support/stock_window_checks.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/documents/windows/consultar_guias.h"
#include "warehouse/documents/windows/guide_browse.h"
#include "warehouse/documents/windows/guide_header_form.h"
#include "warehouse/documents/windows/stock_line_form.h"
#include "warehouse/procedures.h"

#include <memory>
// clang-format on

namespace vlm::test {

using warehouse::BROWSEGUIAS;
using warehouse::CONSULTAR_GUIAS;
using Head = warehouse::UPDATECABECERA_GUIAS;

// The init() stock-in and addLines() both loop over these three codes, so a guide filled by
// addLines() has three lines, and its total is 3 x quantity x 2.00.
constexpr Long Articles[] = { 7, 8, 9 };
const QColor Red(255, 0, 0);

// Masters every case shares: warehouses 1 (costing) and 2, the test transactions, the guide counters
// ("GR" series 1 at 41, series 2 at 7), client 1 (usually receiving at "JR. LLEGADA 1") and client 2
// (at "JR. DOS 2"), articles 7, 8 and 9 in unit 1, and movement 1, the stock-in that put 10 of each
// into warehouse 1. The guide series is 1, its departure point and transport configured.
class GuideWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each case and around each row of a _data function,
    // so a case finds the masters as init() leaves them, whatever the case before it did.
    void init();
    void cleanup();

    void theListShowsGuidesWithTheirFacturaFromTheDateAsked();
    void theLinesCountAndTotalFollowTheHighlightedGuide();
    void withoutTheRightAnularIsOff();
    void annulGivesTheStockBackOnlyAfterYesAndOnce();
    void aPrintedBilledGuideIsAnnulledKeepingItsReference();
    void aGuideAnnulledMeanwhileIsNotAnnulledAgain();
    // Qt Test pairs a _data function with its case by name alone. Rename both together, or the
    // case runs without its rows and QFETCH fails.
    void aLockedGuideOpensNoFormBeforeAnyRight_data();
    void aLockedGuideOpensNoFormBeforeAnyRight();

    void aNewGuideStartsFromTheConfigurationWithThePeekedNumber();
    void guidesWrittenBeforeAPrintShowOneNumberAndEachPrintTakesItsOwn();
    void aGuideOfASeriesWithoutCounterIsNotPrinted();
    void anotherStationPrintingMeanwhileKeepsTheChangeOut();
    void aDebtorEndsTheFormLeavingNoHeader_data();
    void aDebtorEndsTheFormLeavingNoHeader();
    void theArrivalAddressIsFilledOnlyWhenBlank();
    void anotherContactIsCheckedAgain();
    void thePickListRunsTheCheckChosenOrNot();
    void aLaterDateIsCheckedAtOk();

    void aSearchShowsTheGuideItsLinesAndTotal();
    void aSearchThatFindsNothingLeavesTheListsAsTheyWere();

private:
    // The helpers stand outside "private slots" because Qt Test would run a slot without arguments
    // as a case of its own.
    Long newGuide(StdDate day = 0, Long client = 1, Long serie = 1, Long numero = 41);
    void addLines(Long nromov, double quantity = 2);
    void edit(Long nromov, const std::function<void(CabMov&)>& change);
    // dueDaysAgo counts back from today: 1 is due yesterday, 0 today, and a negative value lies
    // ahead, so -3 falls due in three days.
    void owe(Long client, int dueDaysAgo, double saldo, const char* tipo = "VENTAS");
    void createdToday(Long client);
    Head* newHeader();
    void fillAndAccept(Head* form, Long client);
    BROWSEGUIAS* browseFrom(int daysAgo = 0);
    Long counter(Long serie);

    // Holds the questions asked and the notices told, and gives the answers a case has queued.
    // With no answer queued a question counts as No.
    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    std::unique_ptr<ProcedureRegistry> registry_;
    // One entry for each report shown, holding its page count: three guides of one page each leave
    // { 1, 1, 1 }, and a refused print leaves it empty.
    std::vector<int> pages_;
};

// The masters are written as plain records, but the opening stock goes through the warehouse
// functions, so that its lines and balances agree from the start. A QVERIFY that fails here makes
// Qt Test skip the case.
void GuideWindowsTest::init()
{
    openBench();
    // Every bit is set, so a case about rights takes away what it needs: one bit for Anular, or
    // the whole map to leave no right.
    for (const char* name : { "BrowseGuias", "UpdateCabecera_Salidas", "UpdateDetalle_Salidas", "Consultar_Guias" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    registry_ = std::make_unique<ProcedureRegistry>();
    warehouse::registerProcedures(*registry_);
    // The test object lives through all the cases, so pages counted by an earlier one must go.
    pages_.clear();
    countShownPages(pages_);
    // These are globals that outlast a case. The search case sets Gd_CFG_SerGR to 2, and without
    // setting it again here the cases after it would start from series 2.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    Gd_CFG_SerGR = 1;
    Gd_CFG_DirPar = "AV. PARTIDA 100";
    Gd_CFG_UniTra = "CAMION ABC-123";
    for (Long code : { 1, 2 })
        addRecord<Almacen>([code](Almacen& r) {
            r.ALMCOD = code;
            r.ALMNOM = "ALMACEN " + std::to_string(code);
            r.ALMCOSTEA = code == 1 ? "SI" : "NO";
        });
    for (Long code : { codes::Venta, codes::Compra, codes::Inventario, codes::Otra })
        addRecord<Transac>([code](Transac& r) {
            r.TRACOD = code;
            r.TRANOM = "TRANSACCION " + std::to_string(code);
        });
    // NUMERO is the next number to give, not the last one given: with 41 stored, the first print
    // takes 41 and leaves 42.
    for (auto [serie, numero] : { std::pair { 1, 41 }, { 2, 7 } })
        addRecord<Document>([serie, numero](Document& r) {
            r.DOCCOD = "GR";
            r.SERIE = serie;
            r.NUMERO = numero;
        });
    // The creation date lies 100 days back so that a debt ends the form. The case of a client
    // created today has to ask for it through createdToday().
    for (Long client : { 1, 2 })
        addRecord<Contacto>([client](Contacto& r) {
            r.CONCOD = client;
            r.CONRAZ = "CLIENTE " + std::to_string(client);
            r.CONTIPO = "CLIENTE";
            r.LUGLLE = client == 1 ? "JR. LLEGADA 1" : "JR. DOS 2";
            r.FECHA_CREACION = today() - 100;
        });
    addRecord<Unidades>([](Unidades& r) {
        r.UNDCOD = 1;
        r.UNDABR = "UND";
    });
    // With an equivalence of 1 the quantity of a line and the change in the balance are the same
    // number: a guide of 3 takes 10 down to 7.
    for (Long article : Articles) {
        addRecord<Articulo>([article](Articulo& r) {
            r.ARTCOD = article;
            r.ARTNOM = "ARTICULO " + std::to_string(article);
            r.UNDCOD = 1;
        });
        addRecord<Equivale>([article](Equivale& r) {
            r.ARTCOD = article;
            r.UNDCOD = 1;
            r.EQUIVALENCIA = 1;
        });
    }
    warehouse::StockFiles files;
    QVERIFY(files.open());
    const Long in = 1;
    // The header goes in first because line() is built from the header as stored. As movement 1
    // exists from here on, the first guide of a case is movement 2.
    addHeader(files, header(in, today() - 30, "INGRESO", codes::Inventario, 1));
    for (Long article : Articles)
        QVERIFY(warehouse::addLine(files, line(storedHeader(in), article, 10, 2)).done());
}

// Undoes init() in reverse: the registry was made last and goes first, and the bench, opened
// before everything else, closes last. Qt Test calls it after a failed case too.
void GuideWindowsTest::cleanup()
{
    ReportProcedure::useKit({});
    registry_.reset();
    codes_.reset();
    questions_.reset();
    closeBench();
}

// Stores a guide leaving warehouse 1, without lines, and returns its movement number. A day of 0
// means today. The number is written as given and the series counter is not touched, so several
// guides may carry the same one. The arrival address stays blank, which later checks rely on.
Long GuideWindowsTest::newGuide(StdDate day, Long client, Long serie, Long numero)
{
    warehouse::StockFiles files;
    // QVERIFY expands to a plain return and cannot stand in a function that returns a value, so a
    // failed open is reported as movement 0.
    if (!files.open())
        return 0;
    const std::vector<CabMov> headers = all<CabMov>("CabMov01");
    // Takes the last header in key order and adds one: after the stock-in of init() the guides
    // become 2, 3, 4 and so on.
    const Long nromov = headers.empty() ? 1 : headers.back().NROMOV + 1;
    CabMov h = header(nromov, day ? day : today(), "SALIDA", codes::Otra, 1, "GR", numero);
    h.SERIE = serie;
    h.CONCOD = client;
    addHeader(files, h);
    return nromov;
}

// One line of each article.
void GuideWindowsTest::addLines(Long nromov, double quantity)
{
    warehouse::StockFiles files;
    QVERIFY(files.open());
    // The header is read again for each line, so a line is always built on what the previous one
    // left stored. The price is 2, so a quantity of 2 makes three lines of 4.00, 12.00 in all.
    for (Long article : Articles)
        QVERIFY(warehouse::addLine(files, line(storedHeader(nromov), article, quantity, 2)).done());
}

// Writes a header as another window or station would have.
void GuideWindowsTest::edit(Long nromov, const std::function<void(CabMov&)>& change)
{
    // Writes to the file directly, past the stock functions: setting FLGANU this way marks the
    // guide but gives no stock back. The record is read by its key first, so the fields that
    // change() leaves alone keep their stored values.
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = nromov;
    QVERIFY(cab.get("CabMov01"));
    change(cab.rec);
    QVERIFY(cab.put());
}

void GuideWindowsTest::owe(Long client, int dueDaysAgo, double saldo, const char* tipo)
{
    addRecord<CCtaCte>([&](CCtaCte& r) {
        // The count of accounts already stored keeps the key unique: the first debt is 900, the
        // next 901.
        r.NROMOV = 900 + static_cast<Long>(all<CCtaCte>().size());
        r.CONCOD = client;
        r.TIPO = tipo;
        r.DOCCOD = "FA";
        r.SERIE = 1;
        r.NUMERO = 77;
        r.MONCOD = "MN";
        r.FECHA = today() - 40;
        r.FCHVEN = today() - dueDaysAgo;
        r.SALDO = saldo;
    });
}

// Moves the client's creation date to today, the one thing that lets a client with a debt go on
// with a guide.
void GuideWindowsTest::createdToday(Long client)
{
    File<Contacto> con;
    QVERIFY(con.open());
    con.rec.CONCOD = client;
    QVERIFY(con.get("Contac01"));
    con.rec.FECHA_CREACION = today();
    QVERIFY(con.put());
}

// The record handed over is blank, so whatever the form then shows comes from the configuration
// and the counters, not from the test.
Head* GuideWindowsTest::newHeader()
{
    return open<Head>(Request::Insert, CabMov {});
}

// The transaction has to be typed because a new guide starts with 0 there. The arrival address is
// left to the form, which fills it from the contact.
void GuideWindowsTest::fillAndAccept(Head* form, Long client)
{
    type(form->control<QLineEdit>(Head::Transaction), QString::number(codes::Otra));
    type(form->control<QLineEdit>(Head::Contact), QString::number(client));
    form->press(form->okButton());
}

// With 0 the list keeps its own starting date, which shows today's guides only. The list may come
// back null, so callers check it before use.
BROWSEGUIAS* GuideWindowsTest::browseFrom(int daysAgo)
{
    auto* list = startBrowse<BROWSEGUIAS>();
    if (list && daysAgo)
        type(list->control<QLineEdit>(BROWSEGUIAS::FromDate),
            QDate::currentDate().addDays(-daysAgo).toString("dd/MM/yyyy"));
    return list;
}

Long GuideWindowsTest::counter(Long serie)
{
    for (const Document& d : all<Document>())
        if (d.DOCCOD == "GR" && d.SERIE == serie)
            return d.NUMERO;
    // No case stores a counter of -1, so this value can only mean that the series has none.
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// The list

// Only guides leaving stock from the date asked on, newest first, with the factura that billed them.
void GuideWindowsTest::theListShowsGuidesWithTheirFacturaFromTheDateAsked()
{
    // Movements are handed out in order: this one is 2, last week's 3 and today's 4.
    const Long ancient = newGuide(today() - 4000);
    const Long lastWeek = newGuide(today() - 7);
    const Long todays = newGuide();
    edit(todays, [](CabMov& h) {
        h.REFCOD = "FA";
        h.REFSER = 1;
        h.REFNUM = 311;
    });
    // This guide and the next are dated today like the one expected, so only the document code
    // here and the movement type there can keep them out of the list.
    const Long stockOut = newGuide();
    edit(stockOut, [](CabMov& h) { h.DOCCOD = "NI"; });
    const Long inflow = newGuide();
    edit(inflow, [](CabMov& h) { h.TIPMOV = "INGRESO"; });

    // The list is made by its registered name rather than by its class, so the case also fails if
    // the registration is missing or gives another class.
    auto owned = registry_->make("BROWSEGUIAS");
    auto* list = dynamic_cast<BROWSEGUIAS*>(owned.get());
    // The plain pointer was taken before the move, since owned is empty afterwards.
    QVERIFY(list && startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(list->windowTitle(), QString("GUIAS DE REMISION"));
    // Pads the movement to seven digits, as the list shows it: 4 becomes 0000004.
    const auto number = [](Long nromov) { return QString("%1").arg(nromov, 7, 10, QChar('0')); };
    QCOMPARE(column(*list, 0), QStringList({ number(todays) }));
    // Columns 2 to 10: the guide's code, series and number, the same three of its factura, then
    // client, transaction and the printed mark.
    QCOMPARE(row(*list, 0).mid(2, 9),
        QStringList({ "GR", "001", "0000041", "FA", "001", "0000311", "CLIENTE 1", "TRANSACCION 4", "NO" }));
    QCOMPARE(list->control(BROWSEGUIAS::Print)->toolTip(), QString("Para nuestros Clientes"));
    // Thirty days back takes in last week's guide but not the one of 4000 days ago. The opening
    // stock-in is dated exactly that day and stays out because it is an INGRESO.
    type(list->control<QLineEdit>(BROWSEGUIAS::FromDate), QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(column(*list, 0), QStringList({ number(todays), number(lastWeek) }));
    QVERIFY(!column(*list, 0).contains(number(ancient)));
}

void GuideWindowsTest::theLinesCountAndTotalFollowTheHighlightedGuide()
{
    const Long full = newGuide();
    addLines(full, 2); // three lines of 2 at 2.00
    // Dated yesterday, it sorts below the full guide: row 0 has three lines and row 1 none.
    newGuide(today() - 1);
    auto* list = browseFrom(3);
    QVERIFY(list);
    const auto shown = [list](int control) { return list->control<QLineEdit>(control)->text().trimmed(); };
    QCOMPARE(shown(BROWSEGUIAS::LinesCount), QString("3"));
    QCOMPARE(shown(BROWSEGUIAS::LinesTotal), QString("12.00"));
    list->browseList(0).chooseRow(1);
    QCOMPARE(shown(BROWSEGUIAS::LinesCount), QString("0"));
    QCOMPARE(shown(BROWSEGUIAS::LinesTotal), QString("0.00"));
    // Going back shows that the figures are worked out for each highlighted row and do not stay at
    // the zeros of the empty guide.
    list->browseList(0).chooseRow(0);
    QCOMPARE(shown(BROWSEGUIAS::LinesCount), QString("3"));
}

void GuideWindowsTest::withoutTheRightAnularIsOff()
{
    addLines(newGuide());
    // Clearing bit 32 leaves 0xFFFFFFDF, so Print, checked below, must stay on.
    rights_->masks["BrowseGuias"] = 0xFFFFFFFF & ~32u; // every right but "Anular"
    auto* list = browseFrom();
    QVERIFY(list);
    QVERIFY(!list->control(BROWSEGUIAS::Annul)->isEnabled());
    QVERIFY(list->control(BROWSEGUIAS::Print)->isEnabled());
    // The press is tried as well as the look of the button: it must be refused before a question
    // is asked. Movement 2, read below, is the guide just made.
    QVERIFY(!list->press(BROWSEGUIAS::Annul));
    QVERIFY(questions_->asked.empty());
    QCOMPARE(storedHeader(2).FLGANU.str(), std::string("NO"));
}

// Three lines, one of an article whose balance went missing in the guide's warehouse: after Yes every
// balance is its movements' replay and the number shows in red; a second press asks nothing.
void GuideWindowsTest::annulGivesTheStockBackOnlyAfterYesAndOnce()
{
    // The guide takes 3 of each article, so the balances stand at 7 before the annulment.
    const Long guide = newGuide();
    addLines(guide, 3);
    {
        // With the balance of article 8 gone there is nothing to add the 3 back to. The 10
        // expected later can only come from going through its movements again: 10 in, and the
        // annulled 3 not counted.
        File<KrdexRes> kre;
        QVERIFY(kre.open());
        kre.rec.ALMCOD = 1;
        kre.rec.ARTCOD = 8;
        QVERIFY(kre.get("KrdexR01"));
        QVERIFY(kre.remove());
    }
    auto* list = browseFrom();
    QVERIFY(list);
    QVERIFY(list->press(BROWSEGUIAS::Annul)); // answered No
    QCOMPARE(questions_->asked.size(), std::size_t { 1 });
    QCOMPARE(questions_->asked[0].caption, std::string("¡ A D V E R T E N C I A !"));
    QCOMPARE(questions_->asked[0].text, std::string("SEGURO DE ANULAR EL COMPROBANTE ?"));
    QCOMPARE(storedHeader(guide).FLGANU.str(), std::string("NO"));
    QCOMPARE(storedStock(1, 7), 7.0);

    // Queued before the press, because the question is asked and answered while the press runs.
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEGUIAS::Annul));
    const CabMov h = storedHeader(guide);
    QCOMPARE(h.FLGANU.str(), std::string("SI"));
    QCOMPARE(h.FCHANU, today());
    // Articles 7 and 9 go from 7 back to 10, and the lost balance of article 8 is there again with
    // the same figure.
    for (Long article : Articles)
        QCOMPARE(storedStock(1, article), 10.0);
    QCOMPARE(storedLine(guide, 8).CANTID, 3.0); // the lines stay
    checkStockInvariants();
    const QAbstractItemModel* model = list->browseList(0).table()->model();
    for (int c : { 2, 3, 4 }) // "Dc", "Ser", "Numero"
        QCOMPARE(model->index(0, c).data(Qt::ForegroundRole).value<QColor>(), Red);
    QVERIFY(!model->index(0, 8).data(Qt::ForegroundRole).isValid()); // the client is not marked

    QVERIFY(list->press(BROWSEGUIAS::Annul)); // already annulled: nothing asked, nothing said
    // The two questions are the one answered No and the one answered Yes. A third would mean that
    // an annulled guide still asks.
    QCOMPARE(questions_->asked.size(), std::size_t { 2 });
    QVERIFY(questions_->told.empty());
}

// Neither the printed mark nor the factura stops Anular in the list, though the forms refuse a
// printed guide. The reference has to survive, so that the annulled guide still names the factura
// that billed it.
void GuideWindowsTest::aPrintedBilledGuideIsAnnulledKeepingItsReference()
{
    const Long guide = newGuide();
    addLines(guide, 1);
    edit(guide, [](CabMov& h) {
        h.IMPRESO = "SI";
        h.REFCOD = "FA";
        h.REFSER = 1;
        h.REFNUM = 311;
    });
    auto* list = browseFrom();
    QVERIFY(list);
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEGUIAS::Annul));
    QVERIFY(questions_->told.empty());
    const CabMov h = storedHeader(guide);
    QCOMPARE(h.FLGANU.str(), std::string("SI"));
    QCOMPARE(h.REFCOD.str(), std::string("FA"));
    QCOMPARE(h.REFNUM, Long { 311 });
    // Each line took 1, so the balance goes from 9 back to 10.
    QCOMPARE(storedStock(1, 7), 10.0);
    checkStockInvariants();
}

// The list shows the guide open; another station annuls it before Anular is pressed: its stock comes
// back once, and the other station's annulment stands.
void GuideWindowsTest::aGuideAnnulledMeanwhileIsNotAnnulledAgain()
{
    const Long guide = newGuide();
    addLines(guide, 3);
    // The list must be started before the other station annuls, so that it still shows the guide
    // as open when Anular is pressed.
    auto* list = browseFrom();
    QVERIFY(list);
    {
        warehouse::StockFiles other;
        QVERIFY(other.open());
        // Yesterday's date tells the two annulments apart: if the list annulled again, FCHANU
        // would become today.
        QVERIFY(warehouse::annul(other, guide, today() - 1, warehouse::HeaderLock::AnnulledOnly).done());
    }
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEGUIAS::Annul));
    QCOMPARE(storedHeader(guide).FCHANU, today() - 1);
    // The 3 given back once make 10; given back twice they would make 13.
    for (Long article : Articles)
        QCOMPARE(storedStock(1, article), 10.0);
    checkStockInvariants();
}

// Ten rows: two marks, each with two requests on the header form and three on the line form.
// Inserting a header is left out because a new guide has no stored mark to be locked by. The two
// forms word the printed message differently, and the annulled one alike.
void GuideWindowsTest::aLockedGuideOpensNoFormBeforeAnyRight_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("message");
    for (const char* mark : { "IMPRESO", "FLGANU" }) {
        const bool printed = std::string(mark) == "IMPRESO";
        for (Request request : { Request::Change, Request::Delete })
            QTest::addRow("header %d %s", int(request), mark)
                << "UPDATECABECERA_GUIAS" << int(request) << mark
                << (printed ? "LA GUIA DE REMISION YA ESTA IMPRESA ||" : "EL DOCUMENTO ESTA ANULADO ||");
        for (Request request : { Request::Insert, Request::Change, Request::Delete })
            QTest::addRow("line %d %s", int(request), mark)
                << "UPDATEDETALLE_SALIDAS" << int(request) << mark
                << (printed ? "EL DOCUMENTO YA ESTA IMPRESO ||" : "EL DOCUMENTO ESTA ANULADO ||");
    }
}

// The lock is told before the rights are asked: without any right the message is still the lock's.
void GuideWindowsTest::aLockedGuideOpensNoFormBeforeAnyRight()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    QFETCH(QString, mark);
    QFETCH(QString, message);
    const Long guide = newGuide();
    addLines(guide, 1);
    // Annulling goes through the warehouse function, so the stock is given back as well, while the
    // printed mark is only written into the header.
    if (mark == "FLGANU") {
        warehouse::StockFiles files;
        QVERIFY(files.open());
        QVERIFY(warehouse::annul(files, guide, today(), warehouse::HeaderLock::AnnulledOnly).done());
    } else {
        edit(guide, [](CabMov& h) { h.IMPRESO = "SI"; });
    }
    // With no mask left every right would be refused, so the lock's message can only appear if the
    // lock is looked at first. The count of reads, checked below, must stay at 0.
    rights_->masks.clear();
    const std::vector<CabMov> headers = all<CabMov>();
    const std::vector<DetMov> lines = all<DetMov>();
    const std::vector<KrdexRes> balances = all<KrdexRes>();
    // Each form takes its own kind of record. Both branches are wrapped in std::any because the
    // two record types give the conditional no common type.
    std::any handed
        = form.startsWith("UPDATECABECERA") ? std::any(storedHeader(guide)) : std::any(storedLine(guide, 7));
    // Only the line form has an Insert row. The new line carries nothing but the guide's movement,
    // which is enough for the form to find the lock.
    if (request == int(Request::Insert)) {
        DetMov fresh;
        fresh.NROMOV = guide;
        handed = fresh;
    }
    auto owned = registry_->make(form.toStdString());
    // begin() returning false means that no form opened; the notice is then the only thing the
    // user sees, and the files checked below are as they were.
    QVERIFY(!owned->begin({ Request(request), handed }, Procedure::Mode::Called, frame_.get()));
    QVERIFY(!owned->answer().completed());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].caption, std::string("¡ E R R O R !"));
    QCOMPARE(questions_->told[0].text, message.toStdString());
    QCOMPARE(rights_->reads, 0);
    QCOMPARE(all<CabMov>().size(), headers.size());
    QCOMPARE(all<DetMov>().size(), lines.size());
    QCOMPARE(all<KrdexRes>().front().SALACT, balances.front().SALACT);
}

// ---------------------------------------------------------------------------------------------------
// The header form and the print

void GuideWindowsTest::aNewGuideStartsFromTheConfigurationWithThePeekedNumber()
{
    auto* form = newHeader();
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    // This is a reference to the form's live record, so the checks for blank fields have to come
    // before anything is typed.
    const CabMov& h = form->cab.rec;
    QCOMPARE(h.NROMOV, Long { 2 });
    QCOMPARE(h.FECHA, today());
    QCOMPARE(h.DOCCOD.str(), std::string("GR"));
    QCOMPARE(h.SERIE, Long { 1 });
    QCOMPARE(h.NUMERO, Long { 41 });
    QCOMPARE(h.ALMCOD, Long { 1 });
    QCOMPARE(h.PIGV, 18.0);
    QCOMPARE(h.MONCOD.str(), std::string("MN"));
    QCOMPARE(h.INCLUYE.str(), std::string("SI"));
    QCOMPARE(h.TIPMOV.str(), std::string("SALIDA"));
    QCOMPARE(h.FLGANU.str(), std::string("NO"));
    QCOMPARE(h.IMPRESO.str(), std::string("NO"));
    QCOMPARE(h.DIRPAR.str(), std::string("AV. PARTIDA 100"));
    QCOMPARE(h.UNITRA.str(), std::string("CAMION ABC-123"));
    QCOMPARE(h.TRACOD, Long { 0 });
    QCOMPARE(h.CONCOD, 0.0);
    // The arrival address starts blank because it depends on the contact, which is not chosen yet.
    QVERIFY(h.LLEGADA.view().empty());
    QVERIFY(form->control(Head::DocumentCode)->isEnabled());
    // The departure point is the guide's own: what the user types is what is stored.
    type(form->control<QLineEdit>(Head::Departure), "CALLE OTRA 5");
    type(form->control<QLineEdit>(Head::Order), "OC-778");
    fillAndAccept(form, 1);
    QVERIFY(form->hasReturned() && form->answer().completed());
    // Read from the file again, not from the form, so that what was really stored is compared.
    const CabMov stored = storedHeader(2);
    QCOMPARE(stored.NUMERO, Long { 41 });
    QCOMPARE(stored.DIRPAR.str(), std::string("CALLE OTRA 5"));
    QCOMPARE(stored.ORDCOM.str(), std::string("OC-778"));
    QCOMPARE(stored.LLEGADA.str(), std::string("JR. LLEGADA 1"));
    QCOMPARE(stored.FCHDOC, stored.FECHA);
    QCOMPARE(counter(1), Long { 41 }); // only peeked
}

// Two guides written before either is printed both show 41; each print takes its own number of the
// guide's series and stores it, the page showing it; a series-2 guide takes series 2's.
void GuideWindowsTest::guidesWrittenBeforeAPrintShowOneNumberAndEachPrintTakesItsOwn()
{
    // Both guides are written through the form and neither moves the counter, which is why the
    // second still shows 41.
    std::vector<Long> written;
    for (int i = 0; i < 2; ++i) {
        auto* form = newHeader();
        QVERIFY(form && form->hostWindow());
        QCOMPARE(form->cab.rec.NUMERO, Long { 41 });
        written.push_back(form->cab.rec.NROMOV);
        fillAndAccept(form, 1);
        QVERIFY(form->hasReturned() && form->answer().completed());
        addLines(written.back(), 1);
    }
    // Series 2, number 7 and dated yesterday: it is the last of the three rows and must leave the
    // counter of series 1 alone.
    const Long other = newGuide(today() - 1, 1, 2, 7);
    addLines(other, 1);
    // The Print button calls another procedure by name. Here the calls are carried out from the
    // registry, so the report really runs and its pages are counted.
    runCalls(*registry_);
    auto* list = browseFrom(3);
    QVERIFY(list);
    for (int r = 0; r < 3; ++r) {
        list->browseList(0).chooseRow(r);
        QVERIFY(list->press(BROWSEGUIAS::Print));
    }
    QCOMPARE(calls_, (std::vector<std::string>(3, "PRINT_GUIA")));
    QCOMPARE(pages_, (std::vector<int> { 1, 1, 1 }));
    // A set, because two guides of the same day may be printed in either order: what matters is
    // that one has 41 and the other 42.
    const std::set<Long> numbers { storedHeader(written[0]).NUMERO, storedHeader(written[1]).NUMERO };
    QCOMPARE(numbers, (std::set<Long> { 41, 42 }));
    QCOMPARE(storedHeader(other).NUMERO, Long { 7 });
    // Two prints take the counter from 41 to 43, and one print takes series 2 from 7 to 8.
    QCOMPARE(counter(1), Long { 43 });
    QCOMPARE(counter(2), Long { 8 });
    QCOMPARE(column(*list, 10), QStringList({ "SI", "SI", "SI" }));
    QVERIFY(column(*list, 4).contains("0000042"));
    checkStockInvariants();
}

void GuideWindowsTest::aGuideOfASeriesWithoutCounterIsNotPrinted()
{
    // Series 3 has no counter, as init() makes only series 1 and 2.
    const Long guide = newGuide(0, 1, 3, 5);
    addLines(guide, 1);
    // The lines come to 3 x 1 x 2.00 = 6.00, so 999 cannot be a computed total. Finding it
    // unchanged afterwards shows that the refused print did not rewrite the header.
    edit(guide, [](CabMov& h) { h.TOTAL = 999; });
    runCalls(*registry_);
    auto* list = browseFrom();
    QVERIFY(list);
    QVERIFY(list->press(BROWSEGUIAS::Print));
    QVERIFY(pages_.empty());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].text, std::string("EL DOCUMENTO NO TIENE NUMERACION ||"));
    const CabMov h = storedHeader(guide);
    QCOMPARE(h.IMPRESO.str(), std::string("NO"));
    QCOMPARE(h.NUMERO, Long { 5 });
    QCOMPARE(h.TOTAL, 999.0);
    QCOMPARE(counter(1), Long { 41 });
}

// The form holds the guide while another station prints it: OK is refused and the printed guide keeps
// what it printed.
void GuideWindowsTest::anotherStationPrintingMeanwhileKeepsTheChangeOut()
{
    const Long guide = newGuide();
    addLines(guide, 1);
    // The form opens before the other station prints, so the record it holds still says that the
    // guide is not printed.
    auto* form = open<Head>(Request::Change, storedHeader(guide));
    QVERIFY(form && form->hostWindow());
    {
        warehouse::StockFiles other;
        QVERIFY(other.open());
        QVERIFY(warehouse::startPrint(other, guide, true).printable());
    }
    type(form->control<QLineEdit>(Head::Arrival), "OTRA LLEGADA");
    form->press(form->okButton());
    QVERIFY(!form->answer().completed());
    const CabMov h = storedHeader(guide);
    QCOMPARE(h.IMPRESO.str(), std::string("SI"));
    QCOMPARE(h.NUMERO, Long { 41 });
    // newGuide() leaves the arrival blank, so a blank here means that the address typed into the
    // form did not reach the file.
    QVERIFY(h.LLEGADA.view().empty());
    // The refusal may leave the form open. It is then cancelled, and the check after it makes sure
    // that Cancel does not take the stored guide away.
    if (!form->hasReturned())
        form->press(form->cancelButton());
    QCOMPARE(storedHeader(guide).NROMOV, guide);
}

// The rows stand on both sides of each limit: a balance must be over 1.00, due before the guide's
// day and not before 2003, and of type VENTAS. "shown" and "saved" are separate columns because a
// client created today gets the notice and may still go on.
void GuideWindowsTest::aDebtorEndsTheFormLeavingNoHeader_data()
{
    QTest::addColumn<double>("owed");
    QTest::addColumn<int>("dueDaysAgo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("saved");
    QTest::newRow("1.01 due yesterday") << 1.01 << 1 << "VENTAS" << false << true << false;
    QTest::newRow("1.00 due yesterday") << 1.00 << 1 << "VENTAS" << false << false << true;
    QTest::newRow("due today") << 50.0 << 0 << "VENTAS" << false << false << true;
    QTest::newRow("due before 2003") << 50.0 << int(today() - toStdDate(2002, 12, 31)) << "VENTAS" << false << false
                                     << true;
    QTest::newRow("what the firm owes") << 50.0 << 1 << "COMPRAS" << false << false << true;
    QTest::newRow("created today") << 50.0 << 1 << "VENTAS" << true << true << true;
}

// A client who owes ends a new guide at once, leaving no header; one created today is shown the debt
// and goes on with the arrival address filled, and is shown it again at OK.
void GuideWindowsTest::aDebtorEndsTheFormLeavingNoHeader()
{
    QFETCH(double, owed);
    QFETCH(int, dueDaysAgo);
    QFETCH(QString, tipo);
    QFETCH(bool, created);
    QFETCH(bool, shown);
    QFETCH(bool, saved);
    // The text made from tipo lives until the end of this statement, long enough for owe() to
    // store it.
    owe(2, dueDaysAgo, owed, tipo.toStdString().c_str());
    if (created)
        createdToday(2);
    // Counted before the form opens, so a header written at opening and not removed when the form
    // ends would show as one more.
    const std::size_t before = all<CabMov>().size();
    auto* form = newHeader();
    QVERIFY(form && form->hostWindow());
    // Kept now, because typing the contact may end the form.
    const Long nromov = form->cab.rec.NROMOV;
    type(form->control<QLineEdit>(Head::Transaction), QString::number(codes::Otra));
    type(form->control<QLineEdit>(Head::Contact), "2");
    QCOMPARE(!questions_->told.empty(), shown);
    if (shown) {
        const ProcessNotice& told = questions_->told[0];
        QCOMPARE(told.caption, std::string(" ¡ A D V E R T E N C I A ! "));
        QVERIFY(told.icon == NoticeIcon::Stop);
        QVERIFY(told.text.starts_with(" EL CLIENTE ES DEUDOR CON LA EMPRESA ... ||"));
        // The series and number that owe() stores, 1 and 77, as the notice writes them.
        QVERIFY(told.text.find("FA 001-000077") != std::string::npos);
    }
    // OK has not been pressed yet: a refused client must end the form on entering the contact.
    QCOMPARE(form->hasReturned(), !saved);
    if (!saved) {
        QVERIFY(!form->answer().completed());
        QCOMPARE(all<CabMov>().size(), before);
        return;
    }
    QCOMPARE(form->control<QLineEdit>(Head::Arrival)->text().trimmed(), QString("JR. DOS 2"));
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    QCOMPARE(questions_->told.size(), std::size_t { shown ? 2u : 0u }); // once more at OK
    QCOMPARE(storedHeader(nromov).CONCOD, 2.0);
    QCOMPARE(storedHeader(nromov).LLEGADA.str(), std::string("JR. DOS 2"));
}

void GuideWindowsTest::theArrivalAddressIsFilledOnlyWhenBlank()
{
    // The address is typed before the contact, so that choosing client 1 finds the field already
    // filled.
    auto* typed = newHeader();
    type(typed->control<QLineEdit>(Head::Arrival), "AV. ESCRITA 9");
    type(typed->control<QLineEdit>(Head::Contact), "1");
    QCOMPARE(typed->cab.rec.LLEGADA.str(), std::string("AV. ESCRITA 9"));
    typed->press(typed->cancelButton());

    // Filled from the first contact, it stays when another is chosen.
    auto* form = newHeader();
    type(form->control<QLineEdit>(Head::Contact), "1");
    QCOMPARE(form->cab.rec.LLEGADA.str(), std::string("JR. LLEGADA 1"));
    type(form->control<QLineEdit>(Head::Contact), "2");
    QCOMPARE(form->cab.rec.LLEGADA.str(), std::string("JR. LLEGADA 1"));
    form->press(form->cancelButton());
}

void GuideWindowsTest::anotherContactIsCheckedAgain()
{
    // 80 due five days ago, on client 2 only: client 1 must pass without a notice, and changing to
    // client 2 must run the check again.
    owe(2, 5, 80);
    auto* form = newHeader();
    QVERIFY(form && form->hostWindow());
    const Long nromov = form->cab.rec.NROMOV;
    type(form->control<QLineEdit>(Head::Contact), "1");
    QVERIFY(!form->hasReturned());
    QVERIFY(questions_->told.empty());
    type(form->control<QLineEdit>(Head::Contact), "2");
    QVERIFY(form->hasReturned() && !form->answer().completed());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    // storedHeader() gives a record with movement 0 when there is none, so this says that the
    // abandoned guide left no header.
    QCOMPARE(storedHeader(nromov).NROMOV, Long { 0 });
}

// After the pick list the contact then standing is checked: the one chosen for a new guide, or a
// stored guide's own when the list chose nothing. Either way the debt ends the form, and a stored guide
// stays as it was.
void GuideWindowsTest::thePickListRunsTheCheckChosenOrNot()
{
    owe(2, 5, 80);
    const Long stored = newGuide(0, 2);
    // Two turns end on client 2: in the first the list hands him over for a new guide, in the
    // second it hands over nothing and the stored guide already has him.
    for (bool chosen : { true, false }) {
        // The recorder is shared by both turns, so the notice of the first must go before the
        // second is counted.
        questions_->told.clear();
        auto* form = chosen ? newHeader() : open<Head>(Request::Change, storedHeader(stored));
        QVERIFY(form && form->hostWindow());
        const Long nromov = form->cab.rec.NROMOV;
        recordCalls();
        // Stands in for the contact list that the button calls. An empty CallAnswer is the user
        // leaving the list without choosing.
        answer_ = [chosen](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
            if (!chosen)
                return CallAnswer {};
            Contacto picked;
            picked.CONCOD = 2;
            picked.CONRAZ = "CLIENTE 2";
            return CallAnswer { Response::Completed, picked };
        };
        QVERIFY(form->press(Head::ContactPick));
        QCOMPARE(calls_, std::vector<std::string> { "SELECTCONTACTO" });
        QVERIFY(form->hasReturned() && !form->answer().completed());
        QCOMPARE(questions_->told.size(), std::size_t { 1 });
        // The new guide leaves no header, so movement 0 is read, while the stored guide must still
        // be in the file.
        QCOMPARE(storedHeader(nromov).NROMOV, chosen ? Long { 0 } : stored);
    }
}

// A stored guide of client 1, whose account falls due in three days: moving the guide's date past it
// is refused at OK, the form closing and the stored guide as it was.
void GuideWindowsTest::aLaterDateIsCheckedAtOk()
{
    // Due in three days, the debt does not count for a guide dated today. Moved to five days
    // ahead, the guide falls two days after the due date, so the check must use the guide's date
    // and not the current day.
    owe(1, -3, 80);
    const Long guide = newGuide();
    edit(guide, [](CabMov& h) { h.TRACOD = codes::Otra; });
    auto* form = open<Head>(Request::Change, storedHeader(guide));
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Cambiando Comprobante"));
    type(form->control<QLineEdit>(Head::Date), QDate::currentDate().addDays(5).toString("dd/MM/yyyy"));
    // Typing the date alone tells nothing; the notice comes only with OK.
    QVERIFY(questions_->told.empty());
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && !form->answer().completed());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(storedHeader(guide).FECHA, today());
}

// ---------------------------------------------------------------------------------------------------
// The consultation

// The first guide of the configured series with the number typed, whatever its state, with its lines;
// a second search shows it once; a guide without lines shows a total of 0. The station's work files
// (which the billing of guides fills) are left as they are.
void GuideWindowsTest::aSearchShowsTheGuideItsLinesAndTotal()
{
    // The user types only a number, and the series comes from the configuration. Series 2 here
    // shows that the window reads the setting rather than a fixed 1.
    Gd_CFG_SerGR = 2;
    const Long found = newGuide(today() - 9, 1, 2, 300);
    addLines(found, 2);
    // Same series and number as the guide before it, but a later movement, another client and no
    // lines: showing it instead would change the movement, the lines and the total.
    const Long twin = newGuide(today(), 2, 2, 300);
    edit(found, [](CabMov& h) { h.FLGANU = "SI"; });
    const Long empty = newGuide(today(), 1, 2, 301);
    newGuide(today(), 1, 1, 302);
    // One record put in the work file beforehand. The count at the end must still be 1, so a
    // search that emptied or filled that file would be noticed.
    addRecord<CabMov2>([](CabMov2& r) { r.NROMOV = 4242; });

    auto* window = startBrowse<CONSULTAR_GUIAS>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("CONSULTAR GUIA DE REMISION"));
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 0);
    // A QVERIFY that fails inside the lambda marks the case as failed but returns only from the
    // lambda.
    const auto search = [window](const char* number) {
        type(window->control<QLineEdit>(CONSULTAR_GUIAS::Number), number);
        QVERIFY(window->press(CONSULTAR_GUIAS::Search));
    };
    const auto total = [window] { return window->control<QLineEdit>(CONSULTAR_GUIAS::LinesTotal)->text().trimmed(); };
    // The second turn repeats the same search, and the lists must hold the same rows, not a second
    // copy of them.
    for (int i = 0; i < 2; ++i) {
        search("300");
        QCOMPARE(column(*window, 1), QStringList { QString("%1").arg(found, 7, 10, QChar('0')) });
        // The order expected is 9, 7, 8 and not the 7, 8, 9 in which addLines() wrote them, so a
        // change in how the lines are sorted shows here.
        QCOMPARE(column(window->browseList(1).table(), 0), QStringList({ "0009", "0007", "0008" }));
        QCOMPARE(total(), QString("12.00"));
    }
    const QAbstractItemModel* model = window->browseList(0).table()->model();
    for (int c : { 2, 3, 4 })
        QCOMPARE(model->index(0, c).data(Qt::ForegroundRole).value<QColor>(), Red);
    QVERIFY(twin != found);

    // This guide has no lines, so the three lines and the 12.00 of the search before it must go.
    search("301");
    QCOMPARE(column(*window, 1), QStringList { QString("%1").arg(empty, 7, 10, QChar('0')) });
    QCOMPARE(window->browseList(1).table()->model()->rowCount(), 0);
    QCOMPARE(total(), QString("0.00"));
    QCOMPARE(all<CabMov2>().size(), std::size_t { 1 });
    QVERIFY(warnings_->shown.empty());
}

// A number of another series, or of none, is no guide of the configured series: nothing happens.
void GuideWindowsTest::aSearchThatFindsNothingLeavesTheListsAsTheyWere()
{
    // Number 50 belongs to the configured series 1, while 60 exists only in series 2.
    const Long shown = newGuide(today(), 1, 1, 50);
    addLines(shown, 1);
    newGuide(today(), 1, 2, 60);
    auto* window = startBrowse<CONSULTAR_GUIAS>();
    QVERIFY(window);
    type(window->control<QLineEdit>(CONSULTAR_GUIAS::Number), "50");
    QVERIFY(window->press(CONSULTAR_GUIAS::Search));
    QCOMPARE(window->browseList(0).table()->model()->rowCount(), 1);
    // 60 is found only under another series and 999 nowhere. After both, the first guide must
    // still stand with its three lines of 1 at 2.00, which make 6.00.
    for (const char* number : { "60", "999" }) {
        type(window->control<QLineEdit>(CONSULTAR_GUIAS::Number), number);
        QVERIFY(window->press(CONSULTAR_GUIAS::Search));
        QCOMPARE(column(*window, 1), QStringList { QString("%1").arg(shown, 7, 10, QChar('0')) });
        QCOMPARE(window->browseList(1).table()->model()->rowCount(), 3);
        QCOMPARE(window->control<QLineEdit>(CONSULTAR_GUIAS::LinesTotal)->text().trimmed(), QString("6.00"));
    }
    // A search without result is silent: it gives neither a notice nor a warning.
    QVERIFY(questions_->told.empty());
    QVERIFY(warnings_->shown.empty());
}

} // namespace vlm::test

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below it;
// without that the program would not link.
VELMOR_QT_TEST_MAIN(tst_guide_windows, vlm::test::GuideWindowsTest)
#include "guide_windows_test.moc"
