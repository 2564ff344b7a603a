// The article query offscreen: an article once per stock record, the panes that follow the highlighted
// article, the stock split and the answer it gives a purchase line that asked it to select.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "masters/article_choice.h"
#include "masters/procedures.h"
#include "masters/windows/browse_articulo_general.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

using masters::BROWSEARTICULO_GENERAL;
using Query = BROWSEARTICULO_GENERAL;

namespace {

using Row = std::pair<QString, QString>; // warehouse and article code, as the list shows them

} // namespace

// The tests fill the files first and open the window afterwards, then drive it with keys, clicks
// and tabs and compare the cells drawn, the window's record buffers or the files themselves. They
// reuse article codes from 1 up and count whole files, so they depend on init giving each of them
// empty files.
class ArticleQueryWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void anArticleIsListedOncePerStockRecordOrOnceWithoutOne();
    void movingThroughManyArticlesShowsEveryRowOnce();
    void theThumbRunsFromTheFirstNameToTheLast();
    void theLineTabListsTheLineWhateverItsLetterCase();
    void thePanesFollowTheHighlightedArticle();
    void everyMoveLeavesTheHighlightedRowWholeInTheBuffers();
    void aButtonFindsEachPanesHighlightedRowWhole();
    void theSplitOfTheLaterRowStands();
    void aCallerGetsTheRowItChoseAndNothingFromAnEmptyList();
    void eliminarChangesNoFile();

private:
    static void addArticle(
        Long code, const QString& name, const char* line = "ABA", Long unit = 1, const char* exempt = "NO");
    // An article that gets no balance is listed too, on a single row with warehouse 00.
    static void addBalance(Long warehouse, Long article, double stock);
    // The factor says how much stock one of the unit takes: 50 for a sack beside 1 for a kilo.
    static void addUnit(Long article, Long unit, double factor);
    Query* start();
    // Reads the cells as drawn, not the record buffers, so a test can hold the one against the
    // other.
    Row highlighted(const Query& query) const;
    // Clicks the push button itself, focus included, where other tests call the window's own
    // press.
    static void press(Query* query, int button)
    {
        QTest::mouseClick(query->control<QPushButton>(button), Qt::LeftButton);
    }
};

void ArticleQueryWindowTest::initTestCase()
{
    // Runs once, before the first test: callProcedure asks for the window by its name, so the
    // registry must know it by then.
    masters::registerProcedures(ProcedureRegistry::instance());
}

void ArticleQueryWindowTest::init()
{
    openBench();
    // Set again for every test, after the bench is opened, as the rights belong to the bench.
    rights_->masks["BrowseArticulo_General"] = 1;
}

void ArticleQueryWindowTest::cleanup()
{
    closeBench();
}

// The name goes in as UTF-8, which is what toStdString gives, so names with Ñ and Í can be passed
// as they are.
void ArticleQueryWindowTest::addArticle(Long code, const QString& name, const char* line, Long unit, const char* exempt)
{
    addRecord<Articulo>([&](Articulo& a) {
        a.ARTCOD = code;
        a.ARTNOM = name.toStdString();
        a.LINCOD = line;
        a.UNDCOD = unit;
        a.EXONERADO = exempt;
    });
}

void ArticleQueryWindowTest::addBalance(Long warehouse, Long article, double stock)
{
    addRecord<KrdexRes>([&](KrdexRes& k) {
        k.ALMCOD = warehouse;
        k.ARTCOD = article;
        // This is the figure the list shows in column 5 and the one the Split button divides.
        k.SALACT = stock;
    });
}

// STOCK is left alone here, so a count found there later was written by the window.
void ArticleQueryWindowTest::addUnit(Long article, Long unit, double factor)
{
    addRecord<Equivale>([&](Equivale& e) {
        e.ARTCOD = article;
        e.UNDCOD = unit;
        e.EQUIVALENCIA = factor;
    });
}

// Opens the query as a plain browse, with no caller waiting for a choice, and so without a Select
// button. The tests end it with Close.
Query* ArticleQueryWindowTest::start()
{
    return startBrowse<Query>();
}

// Needs a highlighted row: on an empty list the current index is invalid and its row is -1.
Row ArticleQueryWindowTest::highlighted(const Query& query) const
{
    const QStringList shown = row(query, query.browseList(0).table()->currentIndex().row());
    return { shown.at(0), shown.at(1) };
}

// Article 1 has stock in three warehouses, entered as 3, 1, 2, and its rows keep that order
// instead of being sorted by warehouse. Article 2 has no stock record and still takes one row,
// with warehouse 00 and stock 0.000, so four rows are expected.
void ArticleQueryWindowTest::anArticleIsListedOncePerStockRecordOrOnceWithoutOne()
{
    addArticle(1, "ACEITE", "ABA", 1, "SI");
    addArticle(2, "BOLSA");
    addBalance(3, 1, 10);
    addBalance(1, 1, -2);
    addBalance(2, 1, 5.5);
    Query* query = start();
    QVERIFY(query);
    QCOMPARE(query->windowTitle(), QString("CONSULTAR ARTICULOS"));
    QCOMPARE(column(*query, 0), (QStringList { "03", "01", "02", "00" }));
    QCOMPARE(column(*query, 1), (QStringList { "0001", "0001", "0001", "0002" }));
    QCOMPARE(column(*query, 5), (QStringList { "10.000", "-2.000", "5.500", "0.000" }));
    const QAbstractItemModel* model = query->browseList(0).table()->model();
    // A cell without a colour of its own answers an invalid QVariant, so validity alone tells a
    // marked cell from a plain one.
    const auto red = [model](int r, int c) { return model->index(r, c).data(Qt::ForegroundRole).isValid(); };
    QVERIFY(red(0, 2) && !red(3, 2)); // the exempt article's name
    QVERIFY(red(1, 5) && !red(0, 5)); // the stock below zero
    // Nobody asked for a choice here, so there is nothing for the button to hand back.
    QVERIFY(query->control<QPushButton>(Query::Select)->isHidden());
    query->press(Query::Close);
}

// The scroll bar's stops run from the first article's name to the last's, however many stock records
// those two have: the thumb stands at the top and the bottom there, and halfway it finds an article
// halfway through the names.
void ArticleQueryWindowTest::theThumbRunsFromTheFirstNameToTheLast()
{
    // Each name starts with one letter three times, from AAA for code 1 to ZZZ for code 26. Name
    // order and code order are therefore the same, and a code tells how far down the names a row
    // lies.
    for (Long code = 1; code <= 26; ++code)
        addArticle(code, QString(3, QChar(u'A' + code - 1)) + " ARTÍCULO ÑANDÚ");
    // Warehouse 2 is entered last, so the last row of the list is 02 and not the highest
    // warehouse, 03.
    for (const Long warehouse : { 3, 1, 2 }) {
        addBalance(warehouse, 1, -1);
        addBalance(warehouse, 26, 0);
    }
    Query* query = start();
    BrowseList& list = query->browseList(0);
    QVERIFY(!list.scrollBar()->isHidden());
    QVERIFY(list.scrollBar()->value() <= 2); // stops hold four letters: "AAA " comes before "AAA ARTÍCULO"
    list.move(BrowseList::Move::Bottom);
    QCOMPARE(highlighted(*query), (Row { "02", "0026" })); // its stock records as entered
    QCOMPARE(list.scrollBar()->value(), 100);
    list.dragThumb(50);
    // The middle of 26 names is code 13 or 14; one article more on either side is accepted, as the
    // thumb's stops are coarser than the names.
    const int middle = highlighted(*query).second.toInt();
    QVERIFY2(middle >= 12 && middle <= 15, qPrintable(highlighted(*query).second));
    // Dragging must bring the record buffer along, not only the cells.
    QCOMPARE(query->articles.rec.ARTCOD, middle);
    query->press(Query::Close);
}

// 300 articles with 0 to 3 stock records each, entered out of order: row by row down and up, page by
// page and by the locator, the list shows the rows the files hold, each once.
void ArticleQueryWindowTest::movingThroughManyArticlesShowsEveryRowOnce()
{
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    std::mt19937 random(20);
    std::vector<std::pair<Long, Long>> balances; // article, warehouse
    // The inner loop draws a new limit at each turn. A draw is 0 to 3, so warehouse 4 never passes
    // and an article ends with 0 to 3 records. Three are rare: 3/4 x 1/2 x 1/4, about one article
    // in eleven.
    for (Long code = 1; code <= 300; ++code)
        for (Long warehouse = 1; warehouse <= static_cast<Long>(random() % 4); ++warehouse)
            balances.emplace_back(code, warehouse);
    // Mixes the records of all articles, so one article's warehouses can come in any order. The
    // vector then serves as the record of the order of entry, from which the expected rows are
    // built.
    std::shuffle(balances.begin(), balances.end(), random);
    {
        // These handles live in a block of their own, so they are gone before the window opens the
        // same files.
        File<Articulo> articles;
        File<KrdexRes> stock;
        QVERIFY(articles.open());
        QVERIFY(stock.open());
        articles.stream();
        // Entered from the last code to the first, so a list that merely followed the order of
        // entry would come out upside down.
        for (Long code = 300; code >= 1; --code) {
            articles.clear();
            articles.rec.ARTCOD = code;
            // Padding to three digits makes the names sort as the numbers do: "ARTICULO 002" comes
            // before "ARTICULO 010".
            articles.rec.ARTNOM = QString("ARTICULO %1").arg(code, 3, 10, QChar('0')).toStdString();
            QVERIFY(articles.add());
        }
        articles.flush();
        stock.stream();
        for (const auto& [article, warehouse] : balances) {
            stock.clear();
            stock.rec.ARTCOD = article;
            stock.rec.ALMCOD = warehouse;
            QVERIFY(stock.add());
        }
        stock.flush();
    }
    // In name order (the codes' order here), each article's records as they were entered, or one row.
    std::vector<Row> expected;
    for (Long code = 1; code <= 300; ++code) {
        const QString article = QString("%1").arg(code, 4, 10, QChar('0'));
        bool any = false;
        for (const auto& [a, warehouse] : balances)
            if (a == code) {
                expected.emplace_back(QString("%1").arg(warehouse, 2, 10, QChar('0')), article);
                any = true;
            }
        if (!any)
            expected.emplace_back("00", article);
    }

    Query* query = start();
    QVERIFY(query);
    QTableView* table = query->browseList(0).table();
    // The first row is noted before a key is pressed, so one key press less than there are rows
    // covers the list.
    std::vector<Row> walked { highlighted(*query) };
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(table, Qt::Key_Down);
        walked.push_back(highlighted(*query));
    }
    QCOMPARE(walked, expected);
    // One Down too many must stay on the last row, neither wrapping round nor leaving the list
    // without a highlight.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(highlighted(*query), expected.back());

    std::vector<Row> back { highlighted(*query) };
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(table, Qt::Key_Up);
        // Put in at the front, so the walk upwards ends up in list order and can be compared with
        // the same expected rows.
        back.insert(back.begin(), highlighted(*query));
    }
    QCOMPARE(back, expected);

    // Page by page the highlight keeps its place on the page and moves by a whole page.
    const int pageRows = table->model()->rowCount();
    QVERIFY(pageRows > 1);
    // The walk up left the highlight on the first row. After n pages it must stand on row n times
    // the page size, such as row 60 after three pages of 20; the loop stops before that passes the
    // last row.
    for (int page = 1; page * pageRows < static_cast<int>(expected.size()); ++page) {
        QTest::keyClick(table, Qt::Key_PageDown);
        QCOMPARE(highlighted(*query), expected.at(static_cast<std::size_t>(page * pageRows)));
        // The top row is compared only while a full page remains from the highlight on; nearer the
        // end the page cannot begin there and still be full.
        if ((page + 1) * pageRows <= static_cast<int>(expected.size()))
            QCOMPARE(row(*query, 0).at(1), expected.at(static_cast<std::size_t>(page * pageRows)).second);
    }

    // Home puts the highlight back on the first row, so each typed name has to move the list by
    // itself.
    for (const char* typed : { "ARTICULO 150", "ARTICULO 2", "ARTICULO 299" }) {
        QTest::keyClick(table, Qt::Key_Home);
        QTest::keyClicks(table, typed);
        // Skips the nine characters of "ARTICULO " and fills the number up on the right: "2"
        // becomes "200", because the first name that begins with "ARTICULO 2" is "ARTICULO 200",
        // shown as code 0200.
        const QString code = QString("%1").arg(QString(typed).mid(9).leftJustified(3, '0').toInt(), 4, 10, QChar('0'));
        // An article can fill up to three rows, and the locator must stop on the first of them.
        const auto first
            = std::find_if(expected.begin(), expected.end(), [&](const Row& r) { return r.second == code; });
        QCOMPARE(highlighted(*query), *first);
    }
    query->press(Query::Close);
}

// One line is spelled four ways: abA in its own record and ABA, aba and Aba in the articles. The
// lookup and the tab's range must both treat these as one line and leave out only article 3, whose
// line is BEB.
void ArticleQueryWindowTest::theLineTabListsTheLineWhateverItsLetterCase()
{
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "abA";
        l.LINABR = "ABARROTES";
    });
    addArticle(1, "ARROZ", "ABA");
    addArticle(2, "AZUCAR", "aba");
    addArticle(3, "BEBIDA", "BEB");
    addArticle(4, "ACEITE", "Aba");
    Query* query = start();
    QVERIFY(query);
    // By name the first row is ACEITE, whose line is written Aba, so finding the short name
    // already proves the lookup ignores letter case.
    QCOMPARE(column(*query, 3).first(), QString("ABARROTES"));
    // Sort orders count from 1 and tab indexes from 0.
    query->control<QTabWidget>(Query::Sheet)->setCurrentIndex(Query::ByLine - 1);
    // Within the line the articles do not come by name, or ACEITE, article 4, would be first.
    QCOMPARE(column(*query, 1), (QStringList { "0001", "0002", "0004" }));
    QCOMPARE(column(*query, 3), (QStringList { "ABARROTES", "ABARROTES", "ABARROTES" }));
    query->press(Query::Close);
}

// Article 1 has a supplier's offer but no price, article 2 a price but no offer. One move
// therefore has to fill one pane and empty another, and a pane that kept its old rows would be
// noticed.
void ArticleQueryWindowTest::thePanesFollowTheHighlightedArticle()
{
    addArticle(1, "ARROZ");
    addArticle(2, "AZUCAR");
    for (const auto& [code, name] : std::vector<std::pair<Long, const char*>> { { 1, "KILO" }, { 2, "SACO" } })
        addRecord<Unidades>([&](Unidades& u) {
            u.UNDCOD = code;
            u.UNDABR = name;
        });
    addUnit(1, 1, 1);
    addUnit(1, 2, 50);
    addUnit(2, 1, 1);
    addRecord<Precios>([](Precios& p) {
        p.ARTCOD = 2;
        p.UNDCOD = 1;
        p.PRECIO = 3.5;
    });
    addRecord<Catalogo>([](Catalogo& c) {
        c.PROCOD = 9;
        c.ARTCOD = 1;
        c.UNDCOD = 2;
        c.PRESOL = 120;
    });
    Query* query = start();
    QVERIFY(query);
    // Reads a pane as it stands after a key, with nothing pressed in between: the panes have to
    // refresh by themselves.
    const auto pane = [query](int control, int c) { return column(query->control<QTableView>(control), c); };
    QCOMPARE(pane(Query::UnitsPane, 0), (QStringList { "SACO", "KILO" })); // largest factor first
    QCOMPARE(pane(Query::CataloguePane, 3), QStringList { "120.00" });
    QCOMPARE(pane(Query::PricesPane, 2), QStringList {});
    QTest::keyClick(query->browseList(0).table(), Qt::Key_Down);
    QCOMPARE(pane(Query::UnitsPane, 0), QStringList { "KILO" });
    QCOMPARE(pane(Query::CataloguePane, 3), QStringList {});
    QCOMPARE(pane(Query::PricesPane, 2), QStringList { "3.50" });
    query->press(Query::Close);
}

// Whichever way the list moves, the buffers then hold the highlighted row's article, balance, line and
// unit whole as the files hold them, fields no column shows included: what a button, a pane and a caller
// read.
void ArticleQueryWindowTest::everyMoveLeavesTheHighlightedRowWholeInTheBuffers()
{
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "ABA";
        // The list shows LINABR, so this longer name can be checked only in the buffer.
        l.LINNOM = "ABARROTES Y CONSERVAS DE LA SEÑORA ÑUÑEZ";
        l.LINABR = "ABAR";
    });
    addRecord<Unidades>([](Unidades& u) {
        u.UNDCOD = 1;
        u.UNDNOM = "UNIDAD";
        u.UNDABR = "UND";
    });
    for (Long code = 1; code <= 40; ++code) {
        addRecord<Articulo>([code](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = QString("ARTÍCULO AÑEJO %1").arg(code, 2, 10, QChar('0')).toStdString();
            a.LINCOD = "ABA";
            a.UNDCOD = 1;
            // The minimum stock differs for every article, so a buffer still holding another
            // article fails the whole-record comparison.
            a.ARTSTKMIN = static_cast<double>(code);
            a.UBICACION = "PASILLO " + std::to_string(code % 7);
        });
        // The remainder decides the stock records: article 3 gets none, 4 gets one, 5 gets two.
        // The moves can thus land on rows with a balance and on rows without.
        for (Long warehouse = 1; warehouse <= code % 3; ++warehouse)
            addRecord<KrdexRes>([&](KrdexRes& k) {
                k.ALMCOD = warehouse;
                k.ARTCOD = code;
                // Odd codes go below zero and even ones stay at 0: article 5 has -7.5.
                k.SALACT = code % 2 ? -1.5 * static_cast<double>(code) : 0.0;
                // Different for each record, such as 52 for article 5 in warehouse 2, so a balance
                // from the wrong warehouse is told apart even when the stock is equal.
                k.TOTING = static_cast<double>(code * 10 + warehouse);
            });
    }
    Query* query = start();
    QVERIFY(query);
    QTableView* table = query->browseList(0).table();
    const std::vector<std::pair<const char*, std::function<void()>>> moves {
        { "down", [table] { QTest::keyClick(table, Qt::Key_Down); } },
        { "a page down", [table] { QTest::keyClick(table, Qt::Key_PageDown); } },
        { "up", [table] { QTest::keyClick(table, Qt::Key_Up); } },
        { "to the end", [table] { QTest::keyClick(table, Qt::Key_End); } },
        { "typed", [table] { QTest::keyClicks(table, "ARTÍCULO AÑEJO 2"); } },
        { "a page up", [table] { QTest::keyClick(table, Qt::Key_PageUp); } },
        { "to the top", [table] { QTest::keyClick(table, Qt::Key_Home); } },
        { "a row chosen", [query, table] { query->browseList(0).chooseRow(3); } },
    };
    // The test's own handles: the comparison has to come from the files, not from the buffers
    // being checked.
    File<Articulo> articles;
    File<KrdexRes> balances;
    QVERIFY(articles.open());
    QVERIFY(balances.open());
    // The moves run in this order, each starting from the row where the one before it ended.
    for (const auto& [move, act] : moves) {
        act();
        const Row shown = highlighted(*query);
        // Checked first, because the buffer's code is the key for reading the article again below.
        QCOMPARE(QString("%1").arg(query->articles.rec.ARTCOD, 4, 10, QChar('0')), shown.second);
        articles.clear();
        articles.rec.ARTCOD = query->articles.rec.ARTCOD;
        QVERIFY2(articles.get("Articu06"), move);
        QVERIFY2(query->articles.rec == articles.rec, move);
        balances.clear();
        balances.rec.ALMCOD = shown.first.toInt();
        balances.rec.ARTCOD = articles.rec.ARTCOD;
        // Warehouse 00 stands for an article without a stock record, so there is nothing to read
        // back for it.
        if (balances.rec.ALMCOD != 0) {
            QVERIFY2(balances.get("KrdexR01"), move);
            QVERIFY2(query->balances.rec == balances.rec, move);
        }
        QVERIFY2(query->lines.rec.LINNOM == "ABARROTES Y CONSERVAS DE LA SEÑORA ÑUÑEZ", move);
        QVERIFY2(query->units.rec.UNDNOM == "UNIDAD", move);
    }
    query->press(Query::Close);
}

// The panes show their highlighted rows as a clerk moves through the articles; what every button reads
// first (each list's highlighted records again) is each pane's row whole, with its lookups whole, fields
// no column shows included.
void ArticleQueryWindowTest::aButtonFindsEachPanesHighlightedRowWhole()
{
    // Article 1 has no rows in any pane, so what the panes show after the move can come from
    // article 2 alone.
    addArticle(1, "ARROZ");
    addArticle(2, "AZÚCAR RUBIA DE LA SEÑORA ÑUÑEZ");
    addRecord<Unidades>([](Unidades& u) {
        u.UNDCOD = 1;
        u.UNDNOM = "KILOGRAMO";
        u.UNDABR = "KILO";
    });
    addRecord<Contacto>([](Contacto& c) {
        c.CONCOD = 9;
        c.CONRAZ = "DISTRIBUIDORA ÑUÑEZ E HIJOS";
        c.CONDIR = "JR. ÁNCASH 1234, CERCADO";
        c.CONTEL = "01-4270000";
    });
    addRecord<Moneda>([](Moneda& m) {
        m.MONCOD = "ME";
        m.MONNOM = "DÓLARES AMERICANOS";
        m.MONSIM = "US$";
    });
    addRecord<Catalogo>([](Catalogo& c) {
        c.PROCOD = 9;
        c.ARTCOD = 2;
        c.ARTNOM = "AZÚCAR RUBIA";
        c.UNDCOD = 1;
        c.PRESOL = 3.9;
        c.DOLAR = 3.75;
        c.PREDOL = 1.04;
    });
    addRecord<Precios>([](Precios& p) {
        p.ARTCOD = 2;
        p.ARTNOM = "AZÚCAR RUBIA";
        p.UNDCOD = 1;
        p.MONCOD = "ME";
        p.PRECIO = -1.25;
        p.IMPRIME = "SI";
        p.MARCA = "X";
    });
    addRecord<Equivale>([](Equivale& e) {
        e.ARTCOD = 2;
        e.UNDCOD = 1;
        e.EQUIVALENCIA = 1;
        e.STOCK = -7.5;
        e.FECHA = 46000;
        e.PRECIO = 4.2;
    });
    Query* query = start();
    QVERIFY(query);
    QTest::keyClick(query->browseList(0).table(), Qt::Key_Down);
    QCOMPARE(query->articles.rec.ARTCOD, Long { 2 });
    const auto shown = [query](int control) { return column(query->control<QTableView>(control), 0); };
    QCOMPARE(shown(Query::CataloguePane), QStringList { "DISTRIBUIDORA ÑUÑEZ E HIJOS" });
    QCOMPARE(shown(Query::PricesPane), QStringList { "KILO" });
    QCOMPARE(shown(Query::UnitsPane), QStringList { "KILO" });

    // Each of the files compared here holds a single record, so the front one is what the pane
    // must find.
    const Unidades unit = all<Unidades>().front();
    const Equivale units = all<Equivale>().front();
    // Lists 1, 2 and 3 are the catalogue, price and unit panes; list 0 is the article list. The
    // unit lookup buffer is shared by the three, so it is compared after each pane's read.
    query->browseList(1).getRecord();
    QVERIFY(query->catalogue.rec == all<Catalogo>().front());
    QVERIFY(query->suppliers.rec == all<Contacto>().front());
    QVERIFY(query->equivalences.rec == units); // the last sale of the row's unit
    QVERIFY(query->paneUnits.rec == unit);
    query->browseList(2).getRecord();
    QVERIFY(query->prices.rec == all<Precios>().front());
    QVERIFY(query->currencies.rec == all<Moneda>().front());
    QVERIFY(query->paneUnits.rec == unit);
    // The catalogue pane has already filled this buffer with the same record; clearing it proves
    // that the unit pane reads its row itself.
    query->equivalences.clear();
    query->browseList(3).getRecord();
    QVERIFY(query->equivalences.rec == units);
    QVERIFY(query->paneUnits.rec == unit);
    query->press(Query::Close);
}

// The split writes into the article's own unit rows, shared by every warehouse's row of it.
void ArticleQueryWindowTest::theSplitOfTheLaterRowStands()
{
    addArticle(1, "ARROZ");
    addUnit(1, 1, 1);
    addUnit(1, 2, 50);
    addBalance(1, 1, 120);
    addBalance(2, 1, 30);
    Query* query = start();
    QVERIFY(query);
    const auto stock = [query] { return column(query->control<QTableView>(Query::UnitsPane), 2); };
    // 120 over factors 50 and 1: two of the larger unit take 100, and the 20 left go to the
    // smaller.
    press(query, Query::Split);
    QCOMPARE(stock(), (QStringList { "2.000", "20.000" }));
    QTest::keyClick(query->browseList(0).table(), Qt::Key_Down);
    press(query, Query::Split);
    // 30 does not fill one unit of 50, so that count falls from 2 to 0 and all 30 go to the
    // smaller unit.
    QCOMPARE(stock(), (QStringList { "0.000", "30.000" }));
    std::vector<double> stored;
    // This key gives the larger factor first, as in the pane: 0 for the unit of 50, then 30.
    for (const Equivale& e : all<Equivale>("KeyArtCod_Equivalencia"))
        stored.push_back(e.STOCK);
    QCOMPARE(stored, (std::vector<double> { 0, 30 }));
    query->press(Query::Close);
}

void ArticleQueryWindowTest::aCallerGetsTheRowItChoseAndNothingFromAnEmptyList()
{
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "ABA";
        l.LINABR = "ABARROTES";
    });
    addArticle(1, "ARROZ", "ABA");
    addBalance(4, 1, 12);
    addBalance(6, 1, 8);
    // Set before the call, because the call returns only once the window has closed; the steps of
    // the clerk have to wait inside it.
    driveModalCalls([&](Procedure& procedure) {
        auto& query = static_cast<Query&>(procedure);
        QVERIFY(!query.control<QPushButton>(Query::Select)->isHidden());
        // From the row of warehouse 4 to that of warehouse 6, so the balance handed back tells
        // which row was chosen.
        QTest::keyClick(query.browseList(0).table(), Qt::Key_Down);
        query.press(Query::Select);
    });
    Articulo handed;
    handed.ARTCOD = 77; // the caller's code does not position the list
    CallAnswer answer = callProcedure("BROWSEARTICULO_GENERAL", { Request::Select, handed }, frame_.get());
    QVERIFY(answer.completed());
    // The caller sends an Articulo but gets back an ArticleChoice: the article with the balance
    // and the line of the chosen row.
    const ArticleChoice* chosen = answer.recordAs<ArticleChoice>();
    QVERIFY(chosen);
    QCOMPARE(chosen->article.ARTCOD, 1);
    QCOMPARE(chosen->balance.ALMCOD, 6);
    QCOMPARE(chosen->line.LINABR.str(), std::string("ABARROTES"));

    // With nothing listed there is nothing to choose: Seleccionar is greyed and the list answers only
    // when closed, with no choice.
    File<Articulo> articles;
    // Only the article is removed here. Its balances need no removal, as the rows are built from
    // the articles.
    QVERIFY(articles.open());
    articles.set("Articu06");
    QVERIFY(articles.next());
    QVERIFY(articles.remove());
    driveModalCalls([&](Procedure& procedure) {
        auto& query = static_cast<Query&>(procedure);
        QVERIFY(!query.control(Query::Delete)->isEnabled());
        QVERIFY(!query.control(Query::Select)->isEnabled());
        // A greyed button refuses the press, so the window is still open and needs Close.
        QVERIFY(!query.press(Query::Select));
        query.press(Query::Close);
    });
    answer = callProcedure("BROWSEARTICULO_GENERAL", { Request::Select, handed }, frame_.get());
    QVERIFY(!answer.completed());
}

// The button is enabled and the key is accepted, yet both must leave the files as they were.
// Article 2 has no stock record, so a row wrongly removed would show in the article count.
void ArticleQueryWindowTest::eliminarChangesNoFile()
{
    addArticle(1, "ARROZ");
    addArticle(2, "AZUCAR");
    addBalance(1, 1, 5);
    Query* query = start();
    QVERIFY(query);
    QTest::keyClick(query->browseList(0).table(), Qt::Key_Down);
    QVERIFY(query->control(Query::Delete)->isEnabled());
    press(query, Query::Delete);
    QTest::keyClick(query->browseList(0).table(), Qt::Key_Delete);
    QCOMPARE(all<Articulo>().size(), std::size_t { 2 });
    QCOMPARE(all<KrdexRes>().size(), std::size_t { 1 });
    // The same row stays highlighted and the focus is back on the list, although the click was on
    // the button.
    QCOMPARE(highlighted(*query), (Row { "00", "0002" }));
    QCOMPARE(QApplication::focusWidget(), query->browseList(0).table());
    query->press(Query::Close);
}

} // namespace vlm::test

// A Q_OBJECT class defined in a .cpp file needs its moc output included in that file, below the
// class.
VELMOR_QT_TEST_MAIN(tst_article_query_window, vlm::test::ArticleQueryWindowTest)
#include "article_query_window_test.moc"
