// The frame's toolbar over the ten windows that give it a role, and the help that F1, the toolbar and
// the windows' "Ayuda" buttons open.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
// clang-format on

#include "accounts/windows/browse_cctacte.h"
#include "cash/windows/browse_movimien.h"
#include "concession/attendance/windows/browse_trabajad.h"
#include "concession/attendance/windows/update_trabajad.h"
#include "concession/menus/windows/browse_menu.h"
#include "concession/menus/windows/browse_preparac.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/settings.h"
#include "dictionary/tests/support/source_folder.h"
#include "masters/windows/browse_articulo_general.h"
#include "masters/windows/update_grupecon.h"
#include "purchases/windows/consulta_catalogo_proveedor.h"
#include "shell/app/desktop_platform.h"
#include "shell/app/help_file.h"
#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/support/browse/browse_list.h"
#include "shell/support/frame_toolbar.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/windows/stock_document_browse.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

// A namespace of its own: the window tests of this folder are compiled together.
namespace frame_toolbar_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// A desktop that keeps the files it was asked to show.
class ViewerDesktop final : public DesktopPlatform {
public:
    // Ignored: the tests judge help by the files that reach openFile alone.
    void setHelpFile(const std::filesystem::path&) override { }
    // Takes down the path without looking for the file on disk and reports success, so a call made
    // for a missing file would still show up in `opened`.
    bool openFile(const std::filesystem::path& file) override
    {
        opened.push_back(file);
        return true;
    }
    bool dragFullWindows() override { return false; }
    void setDragFullWindows(bool) override { }

    // In call order with repeats kept: the help test expects the same path three times, once for
    // each way of asking.
    std::vector<std::filesystem::path> opened;
};

// A window of the ten, with what it lists and the list the toolbar acts on.
struct ToolbarWindow {
    // Handed to the registry's make, and also the name of the window's row in the data-driven
    // test.
    const char* procedure;
    const char* rightName; // its right name; nullptr for a window that asks none
    // Where true the test opens the window a second time with the Access bit alone, writing that
    // mask under rightName, so rightName must then be set.
    bool buttonsGuarded; // the list's buttons need rights beyond Access
    // A control number of the window, looked up as a QTableView.
    int list; // the list the toolbar acts on
    int otherList; // another list of the window, where the toolbar still acts on `list`; 0 for none
    // Writes the records the window will list. Called through the free function seed(), which also
    // closes the files.
    std::function<void()> seed;
    // Runs once the window is open, for those that list nothing until a code is typed. The default
    // does nothing.
    std::function<void(Procedure&)> prepare = [](Procedure&) {};
    // A form is opened to change this record; a browse is started from the menu.
    std::any changed = {};
};

// The files a fixture writes, each opened once while it writes and closed before the window opens.
std::map<const FileDecl*, std::shared_ptr<void>>& seedFiles()
{
    // Keyed by the address of a record's file declaration, so each record type has one slot. A
    // shared_ptr<void> made from a shared_ptr<File<R>> still destroys a File<R>, which is what
    // lets clear() close files of different types.
    static std::map<const FileDecl*, std::shared_ptr<void>> files;
    return files;
}

// Opens the record type's file on first use and appends through it afterwards. QVERIFY returns
// from this helper only: a failed add marks the test as failed, but the seeding code that called
// it carries on.
template <class R> void add(const R& record)
{
    // operator[] creates an empty slot for a type not seen yet, and a reference into a std::map
    // stays valid while others are added.
    std::shared_ptr<void>& slot = seedFiles()[&FileOf<R>::decl];
    if (!slot) {
        auto opened = std::make_shared<File<R>>();
        QVERIFY(opened->open());
        // Filled only after open() succeeded, so a failed open leaves the slot empty and the next
        // add tries again instead of writing to an unopened file.
        slot = opened;
    }
    // The cast holds because the slot was found by FileOf<R>::decl, under which nothing but a
    // File<R> is ever stored.
    auto& file = *std::static_pointer_cast<File<R>>(slot);
    file.rec = record;
    QVERIFY(file.add());
}

// Enters text as a user leaving the field would. QLineEdit::setText does not emit editingFinished
// by itself, so the signal is sent by hand; without it a window that waits for the end of the
// entry would not see the new value.
void typeInto(Procedure& window, int entry, const QString& text)
{
    auto* edit = window.control<QLineEdit>(entry);
    QVERIFY(edit);
    edit->setText(text);
    emit edit->editingFinished();
}

// Rows of each list: more than two pages of any of them, so that a page move and a move to an end
// land on different rows.
constexpr Long Rows = 40;

// Rows codes from `first` on.
std::vector<Long> codes(Long first)
{
    std::vector<Long> out;
    // The end is excluded: codes(7) gives 7 to 46, forty values.
    for (Long code = first; code < first + Rows; ++code)
        out.push_back(code);
    return out;
}

// Articles 100 to 139, the same codes that the supplier catalogue and the ingredient lines refer
// to through codes(100).
void addArticles()
{
    for (const Long code : codes(100))
        add(Articulo { .ARTCOD = code, .ARTNOM = "ÑANDÚ AÑEJO " + std::to_string(code), .UNDCOD = 1 });
}

// A contact counts as a supplier through its CONTIPO, and the code at the end of the name keeps
// the rows apart.
void addSupplier(Long supplier)
{
    add(Contacto {
        .CONCOD = supplier, .CONTIPO = "PROVEEDOR", .CONRAZ = "PROVEEDORA ÁNDINA " + std::to_string(supplier) });
}

// One article as one supplier offers it. The price equals the article's code, so article 100 costs
// 100.0 and article 139 costs 139.0, and the rows of one supplier differ in price as well as in
// name.
void addSupplierCatalogue(Long supplier, Long article)
{
    add(Catalogo { .PROCOD = supplier,
        .ARTCOD = article,
        .ARTNOM = "ÑANDÚ AÑEJO " + std::to_string(article),
        .UNDCOD = 1,
        .PRESOL = double(article) });
}

// Seeds one contact, code 7, with two accounts and forty payments. `kind` goes into the accounts'
// TIPO and `client` into the contact's CONTIPO, so the payable and the receivable window share
// this code with different words.
void addAccounts(const char* kind, const char* client)
{
    add(Moneda { .MONCOD = "MN", .MONNOM = "SOLES" });
    add(Contacto { .CONCOD = 7, .CONTIPO = client, .CONRAZ = "MINERA ÁNDINA ÑUÑOA SA" });
    for (const Long nromov : { 1, 2 }) {
        CCtaCte account;
        account.TIPO = kind, account.NROMOV = nromov, account.CONCOD = 7, account.MONCOD = "MN";
        // The balance is the debt less the payments, 5000 - 600 = 4400. Account 1 falls due
        // tomorrow and account 2 the day after.
        account.DEUDA = 5000, account.PAGOS = 600, account.SALDO = 4400, account.FCHVEN = Long { today() } + nromov;
        add(account);
    }
    // The forty payments all belong to account 1, with amounts 1.0 to 40.0 that tell the rows
    // apart. Account 2 gets none.
    for (const Long line : codes(1)) {
        DCtaCte payment;
        payment.NROMOV = 1, payment.MONCOD = "MN", payment.PAGO = double(line), payment.AMORTIZA = double(line);
        add(payment);
    }
}

// The table behind the data-driven test, built once and handed out by reference, so references to
// its entries stay valid for the whole run. The order matters: other tests take BROWSEMOVIMIEN as
// entry 6 and BROWSETRABAJAD as entry 9, so a new window belongs at the end.
const std::vector<ToolbarWindow>& toolbarWindows()
{
    static const std::vector<ToolbarWindow> windows = {
        { .procedure = "BROWSEARTICULO_GENERAL",
            .rightName = "BrowseArticulo_General",
            .buttonsGuarded = false,
            .list = masters::BROWSEARTICULO_GENERAL::CataloguePane,
            .otherList = masters::BROWSEARTICULO_GENERAL::List,
            .seed =
                [] {
                    add(Articulo { .ARTCOD = 100, .ARTNOM = "ÑANDÚ AÑEJO", .UNDCOD = 1 });
                    // Forty suppliers, 7 to 46, all offering the one article, so it is the
                    // catalogue of article 100 that is long and not the list of articles.
                    for (const Long supplier : codes(7)) {
                        addSupplier(supplier);
                        addSupplierCatalogue(supplier, 100);
                    }
                } },
        { .procedure = "UPDATEGRUPECON",
            .rightName = nullptr,
            .buttonsGuarded = false,
            .list = masters::UPDATEGRUPECON::Members,
            .otherList = 0,
            .seed =
                [] {
                    // The same values as in `changed` below, the record the form is opened on.
                    add(GrupEcon { .GRUCOD = 1, .GRUNOM = "GRUPO ÑANDÚ" });
                    for (const Long client : codes(7)) {
                        add(Contacto {
                            .CONCOD = client, .CONTIPO = "CLIENTE", .CONRAZ = "CLIENTE Ñ " + std::to_string(client) });
                        // This record, and not the contact, is what makes client 7 to 46 a member
                        // of group 1.
                        add(GrupClie { .GRUCOD = 1, .CONCOD = client });
                    }
                },
            .changed = GrupEcon { .GRUCOD = 1, .GRUNOM = "GRUPO ÑANDÚ" } },
        { .procedure = "BROWSEINGRESOS",
            .rightName = "BrowseIngresos",
            .buttonsGuarded = true,
            .list = warehouse::StockDocumentBrowse::Headers,
            .otherList = warehouse::StockDocumentBrowse::Lines,
            .seed =
                [] {
                    // Forty receipts of today, numbered 1 to 40, with document numbers 41 to 80.
                    // Only headers are written here, no records for their lines.
                    for (const Long number : codes(1))
                        add(CabMov { .NROMOV = number,
                            .FECHA = Long { today() },
                            .TRACOD = 5,
                            .DOCCOD = "GR",
                            .SERIE = 1,
                            .NUMERO = 40 + number,
                            .MONCOD = "MN",
                            .ALMCOD = 1,
                            .TIPMOV = "INGRESO" });
                } },
        { .procedure = "CONSULTA_CATALOGO_PROVEEDOR",
            .rightName = "Consulta_Catalogo_Proveedor",
            .buttonsGuarded = false,
            .list = purchases::CONSULTA_CATALOGO_PROVEEDOR::List,
            .otherList = 0,
            .seed =
                [] {
                    addArticles();
                    addSupplier(7);
                    // Supplier 7 offers all forty articles; `prepare` then types that supplier's
                    // code into the window.
                    for (const Long article : codes(100))
                        addSupplierCatalogue(7, article);
                },
            .prepare = [](Procedure& w) { typeInto(w, purchases::CONSULTA_CATALOGO_PROVEEDOR::SupplierCode, "7"); } },
        { .procedure = "CUENTAS_PAGAR",
            .rightName = "BrowseCCtaCte",
            .buttonsGuarded = true,
            .list = accounts::BROWSECCTACTE::Payments,
            .otherList = accounts::BROWSECCTACTE::Accounts,
            .seed = [] { addAccounts("COMPRAS", "PROVEEDOR"); },
            .prepare = [](Procedure& w) { typeInto(w, accounts::BROWSECCTACTE::Contact, "7"); } },
        { .procedure = "CUENTAS_COBRAR",
            .rightName = "BrowseCCtaCte_Vtas",
            .buttonsGuarded = true,
            .list = accounts::BROWSECCTACTE::Payments,
            .otherList = accounts::BROWSECCTACTE::Accounts,
            .seed = [] { addAccounts("VENTAS", "CLIENTE"); },
            .prepare = [](Procedure& w) { typeInto(w, accounts::BROWSECCTACTE::Contact, "7"); } },
        { .procedure = "BROWSEMOVIMIEN",
            .rightName = "BrowseMovimien",
            .buttonsGuarded = true,
            .list = cash::BROWSEMOVIMIEN::List,
            .otherList = 0,
            .seed =
                [] {
                    add(Dolar { .FECHA = Long { today() }, .VENTA = 3.75, .COMPRA = 3.7 });
                    // Box 1, the one every movement below is booked to.
                    add(Caja { 1, "CAJA PRINCIPAL Ñ" });
                    add(Cuentas {
                        .CODIGO_CUENTA = "VTA", .NOMBRE_CUENTA = "VENTAS DEL DÍA", .TIPO_CUENTA = "INGRESO" });
                    // Zero, negative and the largest amounts among them.
                    const double extremes[] = { 0.0, -15.5, 999999999.99 };
                    for (const Long line : codes(1)) {
                        const double amount = line <= 3 ? extremes[line - 1] : 10.25 * double(line);
                        add(Movimien { .CODIGO_CAJA = 1,
                            .MONEDA = "SOLES",
                            .FECHA = Long { today() },
                            .CODIGO_CUENTA = "VTA",
                            .MONTO_INGRESO = amount,
                            .OBSERVACION = "AÑO NUEVO",
                            .TIPO_MOVIMIENTO = "INGRESO",
                            .MONTO_SOLES = amount,
                            .FECHA_PROCESO = Long { today() } });
                    }
                } },
        { .procedure = "BROWSEMENU",
            .rightName = "BrowseMenu",
            .buttonsGuarded = true,
            .list = concession::BROWSEMENU::Dishes,
            .otherList = concession::BROWSEMENU::Menus,
            .seed =
                [] {
                    add(Menu {
                        .MENCOD = 1, .NOMBRE = "ALMUERZO DE AÑO NUEVO", .SEMANA = 10, .FECHA = Long { today() } });
                    // Preparations 10 to 49, each with a dish of menu 1 pointing at it, so the
                    // single menu has forty dishes.
                    for (const Long preparation : codes(10)) {
                        add(Preparac { .PRECOD = preparation,
                            .NOMBRE = "PREPARACIÓN " + std::to_string(preparation),
                            .COMCOD = 1 });
                        // Twice the code as portions: 20 for preparation 10, 98 for preparation
                        // 49.
                        add(Plato { .MENCOD = 1, .COMCOD = 1, .PRECOD = preparation, .RACIONES = preparation * 2 });
                    }
                } },
        { .procedure = "BROWSEPREPARAC",
            .rightName = "BrowsePreparac",
            .buttonsGuarded = true,
            .list = concession::BROWSEPREPARAC::Lines,
            .otherList = concession::BROWSEPREPARAC::Preparations,
            .seed =
                [] {
                    addArticles();
                    add(Preparac { .PRECOD = 10, .NOMBRE = "ARROZ CON PATO Ñ", .COMCOD = 1 });
                    // Forty ingredients of the one preparation. The quantity grows by an eighth
                    // per article: 0.125 for article 100, 5.0 for article 139, all of them exact
                    // in binary.
                    for (const Long article : codes(100))
                        add(Ingredie {
                            .PRECOD = 10, .ARTCOD = article, .CANTIDAD = 0.125 * double(article - 99), .UNDCOD = 1 });
                } },
        { .procedure = "BROWSETRABAJAD",
            .rightName = "BrowseTrabajad",
            .buttonsGuarded = true,
            .list = concession::BROWSETRABAJAD::List,
            .otherList = 0,
            .seed =
                [] {
                    // The last at the full seven digits of a worker's code, two below the last such code
                    // so that the two workers the test adds still take numbers a code shows.
                    for (const Long code : codes(1))
                        add(Trabajad { .TRACOD = code == Rows ? 9999997 : code,
                            .NOMBRES = "ÑAHUI CÁRDENAS " + std::to_string(code),
                            .TIPO = "OBRERO",
                            .ACTIVO = "SI" });
                } },
    };
    return windows;
}

// Writes a window's records and closes the files again. It must run before open(), as the window
// is to find the records already there.
void seed(const ToolbarWindow& window)
{
    window.seed();
    // Drops the last pointer to each File and so destroys it. A later seed() starts with freshly
    // opened files.
    seedFiles().clear();
}

// What a list shows in its highlighted row.
QString highlighted(const QTableView* table)
{
    // The text of the cells tells which record is highlighted. The row number alone would not,
    // since the model holds one page and other records move through the same rows.
    QStringList cells;
    const int row = table->currentIndex().row();
    for (int column = 0; column < table->model()->columnCount(); ++column)
        cells << table->model()->index(row, column).data().toString().trimmed();
    // The row number goes in front so that the place on the page is compared too. With no current
    // row it reads -1.
    return QString::number(row) + ": " + cells.join('|');
}

// Brings the sheet page that holds a control to the front.
void reveal(QWidget* control)
{
    // Climbs from the control to the top of its window. A page of a QTabWidget sits in an inner
    // stacked widget, so the tab widget is the page's grandparent, hence the double
    // parentWidget(). indexOf gives -1 for a widget that is no page, and the climb goes on after a
    // hit, so nested sheets are turned as well.
    for (QWidget* widget = control; widget && widget->parentWidget(); widget = widget->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget()))
            if (const int page = tabs->indexOf(widget); page >= 0)
                tabs->setCurrentIndex(page);
}

} // namespace

// Each test works on a new bench: init() builds the frame's toolbar and grants the rights, a test
// seeds files, opens windows through open() and moves the focus with focus(), and cleanup() undoes
// the global state. Qt Test runs the private slots in the order declared and feeds a test from the
// slot of the same name ending in _data.
class FrameToolbarTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachWindowsToolbarActsOnTheListItNames_data();
    void eachWindowsToolbarActsOnTheListItNames();
    void theButtonsFollowTheFocusBetweenWindowsAndIntoAForm();
    void helpOpensTheFileTheSettingNames_data();
    void helpOpensTheFileTheSettingNames();
    void theFrameCarriesTheButtonsWithTheirTipsAndAnswersF1();
    void everyButtonShowsAFaceOfItsOwnWithNoIconTheme();

private:
    // Gives a pointer the caller does not own, or nullptr when the window cannot be made or
    // started.
    Procedure* open(const ToolbarWindow& window);
    // Gives the focus to a control of a window, as a click would.
    void focus(Procedure& window, QWidget* control);
    QTableView* listOf(Procedure& window, int list);

    // Owned by the bench's frame as its Qt parent, so it is never deleted here.
    FrameToolbar* toolbar_ = nullptr;
    // Keeps the messages the windows show. It is released after the bench closes, so it still
    // stands while the windows shut.
    std::unique_ptr<QuestionRecorder> questions_;
};

void FrameToolbarTest::initTestCase()
{
    // The registry is one shared instance, so filling it once before the first test is enough for
    // every make() and start() below.
    registerAllLibraries(ProcedureRegistry::instance());
}

void FrameToolbarTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    // Added by the test itself, as the bench's frame is not the MainFrame that the last two tests
    // build.
    toolbar_ = new FrameToolbar(frame_.get());
    frame_->addToolBar(toolbar_);
    // All bits for each window that asks a right. Tests that need fewer overwrite the mask before
    // they open the window.
    for (const ToolbarWindow& window : toolbarWindows())
        if (window.rightName)
            rights_->masks[window.rightName] = 0xFFFFFFFF;
    // Must follow the loop, which has just given this window every bit. The lowest four are left,
    // and with them Insert must still be enabled in the focus test.
    rights_->masks["BrowseTrabajad"] = 0xF;
}

// Qt Test calls this after a failed test as well, so whatever a test changes for the whole process
// is put back here and not at the end of the test.
void FrameToolbarTest::cleanup()
{
    seedFiles().clear();
    // A static switch: left on, it would carry over into the next test.
    FrameToolbar::offerInDialogs(false);
    closeBench();
    questions_.reset();
    toolbar_ = nullptr;
    // The Gd_ values are globals shared by the windows; one test sets the contact type for its
    // pick list.
    Gd_Contacto = 0;
    Gd_CtaCte = "";
    Gd_Tipo_Contacto = "";
    Gd_Linea = "";
    // The variable goes first, then the settings are read again. The other way round the next test
    // would still see this test's help file.
    qunsetenv("VELMOR_HELP_FILE");
    reloadSettings();
}

// Opens a window in one of two ways: an entry with a `changed` record is begun as a called form on
// that record, the others are started as from the menu. Then `prepare` types what the window needs
// before it lists anything.
Procedure* FrameToolbarTest::open(const ToolbarWindow& window)
{
    std::unique_ptr<Procedure> made = ProcedureRegistry::instance().make(window.procedure);
    // Taken now because `made` is empty once it has been moved or released.
    Procedure* procedure = made.get();
    if (!procedure)
        return nullptr;
    if (window.changed.has_value()) {
        // If this fails, `made` still owns the procedure and destroys it on return; ownership is
        // let go only after a successful begin.
        if (!procedure->begin({ Request::Change, window.changed }, Procedure::Mode::Called, frame_.get()))
            return nullptr;
        made.release(); // its dialog owns it
    } else if (!startProcedure(std::move(made), frame_.get())) {
        return nullptr;
    }
    // After the start, since it types into the window's own controls.
    window.prepare(*procedure);
    return procedure;
}

// Activates the window before the control. A window inside the frame needs both the frame and its
// subwindow active, while a form in a dialog of its own is activated directly.
void FrameToolbarTest::focus(Procedure& window, QWidget* control)
{
    QWidget* host = window.hostWindow();
    if (auto* child = qobject_cast<QMdiSubWindow*>(host)) {
        QApplication::setActiveWindow(frame_.get());
        child->mdiArea()->setActiveSubWindow(child);
    } else {
        QApplication::setActiveWindow(host);
    }
    // Before setFocus: a control on a hidden page would not take the focus at once.
    reveal(control);
    control->setFocus(Qt::MouseFocusReason);
    // Checks that the focus really arrived, since the toolbar follows it. A failure leaves this
    // helper only, and the caller runs on in a test already marked as failed.
    QCOMPARE(QApplication::focusWidget(), control);
}

QTableView* FrameToolbarTest::listOf(Procedure& window, int list)
{
    return window.control<QTableView>(list);
}

// ---------------------------------------------------------------------------------------------------
// The ten windows

void FrameToolbarTest::eachWindowsToolbarActsOnTheListItNames_data()
{
    // The row carries an index into toolbarWindows(), which spares making ToolbarWindow a type
    // that QVariant can hold.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < toolbarWindows().size(); ++i)
        QTest::newRow(toolbarWindows()[i].procedure) << int(i);
}

// Takes one window through the toolbar: which list it holds, the moves, Locate, the update
// buttons, and last the same window for a user with fewer rights. Keys and the list's own buttons
// serve as the yardstick, so no expected row or call is written down here.
void FrameToolbarTest::eachWindowsToolbarActsOnTheListItNames()
{
    QFETCH(int, index);
    const ToolbarWindow& window = toolbarWindows()[static_cast<std::size_t>(index)];
    seed(window);
    Procedure* procedure = open(window);
    QVERIFY(procedure);
    QTableView* table = listOf(*procedure, window.list);
    QVERIFY(table);
    // The object behind the table; the toolbar's list() is compared with it by address.
    const BrowseList* list = BrowseList::ofTable(table);
    QVERIFY(list);
    const int page = table->model()->rowCount();
    // The model's row count is the page size. With forty records the second condition allows at
    // most 19 rows: 2 * 19 + 2 = 40 passes, 20 rows would need 42. At least three rows keep the
    // second row from being the last of its page.
    QVERIFY2(page >= 3 && 2 * page + 2 <= Rows, qPrintable(QString::number(page)));

    // The list the window names holds the toolbar, also while another of its lists has the focus.
    if (window.otherList) {
        // The other list goes first, so that the toolbar has to find the named list without that
        // list ever having had the focus from this test.
        focus(*procedure, listOf(*procedure, window.otherList));
        QCOMPARE(toolbar_->list(), list);
    }
    focus(*procedure, table);
    QCOMPARE(toolbar_->list(), list);
    // History belongs to typed entries, and the focus is on a table.
    QVERIFY(!toolbar_->button(FrameToolbar::History)->isEnabled());
    QVERIFY(toolbar_->button(FrameToolbar::Help)->isEnabled());

    // Each move lands on the row its key lands on, from the middle row.
    const std::pair<FrameToolbar::Button, Qt::Key> moves[]
        = { { FrameToolbar::LastPage, Qt::Key_End }, { FrameToolbar::FirstPage, Qt::Key_Home },
              { FrameToolbar::NextPage, Qt::Key_PageDown }, { FrameToolbar::PriorPage, Qt::Key_PageUp },
              { FrameToolbar::NextRecord, Qt::Key_Down }, { FrameToolbar::PriorRecord, Qt::Key_Up } };
    // The "middle" is the second record: Home, then one Down. From there each of the six moves has
    // somewhere to go, up as well as down.
    const auto toMiddle = [&] {
        QTest::keyClick(table, Qt::Key_Home);
        QTest::keyClick(table, Qt::Key_Down);
        return highlighted(table);
    };
    for (const auto& [button, key] : moves) {
        const QString middle = toMiddle();
        QTest::keyClick(table, key);
        const QString byKey = highlighted(table);
        // The key itself must have moved the highlight; otherwise a toolbar button that does
        // nothing would pass the comparison below.
        QVERIFY2(byKey != middle, qPrintable(toolbar_->button(button)->toolTip()));
        // Back to the same start, so the key and the button begin from the same row.
        toMiddle();
        // trigger() on a disabled action does nothing, so this failure is told apart from a wrong
        // move.
        QVERIFY(toolbar_->button(button)->isEnabled());
        toolbar_->button(button)->trigger();
        QCOMPARE(highlighted(table), byKey);
    }
    // Locate must leave the highlight where it is.
    const QString middle = toMiddle();
    toolbar_->button(FrameToolbar::Locate)->trigger();
    QCOMPARE(highlighted(table), middle);

    // Insert, change and delete call what the list's own buttons call, and are there only where they are.
    const std::pair<FrameToolbar::Button, int> updates[] = { { FrameToolbar::Insert, list->decl().insert },
        { FrameToolbar::Change, list->decl().change }, { FrameToolbar::Delete, list->decl().remove } };
    // `own` is the control number of the list's own button, or 0 where the list has none; the
    // toolbar's button must then be disabled and there is nothing to press.
    for (const auto& [button, own] : updates) {
        QAction* action = toolbar_->button(button);
        QCOMPARE(action->isEnabled(), own != 0);
        if (own == 0)
            continue;
        // Recording starts anew before each of the two presses, so that calls_ holds one press at
        // a time.
        recordCalls();
        QVERIFY(procedure->press(own));
        // A copy, as calls_ is filled again by the toolbar's press.
        const std::vector<std::string> byOwnButton = calls_;
        // Two empty records would compare equal and prove nothing.
        QVERIFY2(!byOwnButton.empty(), qPrintable(action->toolTip()));
        recordCalls();
        // The press before may have moved the focus, and the toolbar acts on the list of the
        // window that has it.
        focus(*procedure, table);
        action->trigger();
        QCOMPARE(calls_, byOwnButton);
    }
    if (!window.buttonsGuarded)
        return;

    // A user with no right but Access finds them disabled.
    procedure = nullptr;
    // `table` and `list` point into the window closed here and must not be used below. `updates`
    // holds plain control numbers, so it still serves for the window opened next.
    frame_->findChild<QMdiArea*>()->closeAllSubWindows();
    // Only the Access bit, set before the window is opened again.
    rights_->masks[window.rightName] = 1;
    Procedure* restricted = open(window);
    QVERIFY(restricted);
    focus(*restricted, listOf(*restricted, window.list));
    for (const auto& [button, own] : updates)
        QVERIFY2(!toolbar_->button(button)->isEnabled(), qPrintable(toolbar_->button(button)->toolTip()));
    // Moving through the list asks for no more than Access.
    QVERIFY(toolbar_->button(FrameToolbar::NextRecord)->isEnabled());
}

// ---------------------------------------------------------------------------------------------------
// Following the focus

void FrameToolbarTest::theButtonsFollowTheFocusBetweenWindowsAndIntoAForm()
{
    // Seeds just the two windows this test opens. The names are compared as string_view because ==
    // on two const char* would compare addresses.
    for (const char* name : { "BROWSEMOVIMIEN", "BROWSETRABAJAD" })
        for (const ToolbarWindow& window : toolbarWindows())
            if (std::string_view(window.procedure) == name)
                seed(window);
    // Nothing in focus yet: nothing to act on.
    for (const FrameToolbar::Button button :
        { FrameToolbar::Insert, FrameToolbar::NextRecord, FrameToolbar::History, FrameToolbar::Help })
        QVERIFY(!toolbar_->button(button)->isEnabled());

    // Replaces the full mask from init(), and must do so before the window opens.
    rights_->masks["BrowseMovimien"] = 1; // may look, not add
    // Entries 6 and 9 of the table are the two windows seeded above.
    Procedure* movements = open(toolbarWindows()[6]);
    Procedure* workers = open(toolbarWindows()[9]);
    QVERIFY(movements && workers);
    QTableView* movementList = listOf(*movements, cash::BROWSEMOVIMIEN::List);
    QTableView* workerList = listOf(*workers, concession::BROWSETRABAJAD::List);

    focus(*workers, workerList);
    QCOMPARE(toolbar_->list(), BrowseList::ofTable(workerList));
    QVERIFY(toolbar_->button(FrameToolbar::Insert)->isEnabled());
    // One toolbar serves both windows: Insert was enabled for the workers a moment ago and is now
    // disabled by the movements' rights, while moving stays possible.
    focus(*movements, movementList);
    QCOMPARE(toolbar_->list(), BrowseList::ofTable(movementList));
    QVERIFY(!toolbar_->button(FrameToolbar::Insert)->isEnabled());
    QVERIFY(toolbar_->button(FrameToolbar::NextRecord)->isEnabled());
    // The box entry of the movements window still drives its list.
    focus(*movements, movements->control(cash::BROWSEMOVIMIEN::BoxEntry));
    QCOMPARE(toolbar_->list(), BrowseList::ofTable(movementList));

    // Into the worker form the toolbar goes: in a typed entry only the history button and help act, and
    // history recalls what Ctrl+' recalls there; the code the form draws takes no history.
    FrameToolbar::offerInDialogs(true);
    // The movements window had the focus last. Without this, Insert below would act on its list,
    // where it is disabled.
    focus(*workers, workerList);
    int forms = 0;
    QString recalled;
    std::vector<bool> states;
    // The handler runs inside trigger(), once for each form the list opens. The first pass types a
    // name and saves it, so that there is something to recall; the second finds a new form and
    // asks for the name back. It captures locals by reference, which all outlive both triggers.
    driveModalCalls([&](Procedure& form) {
        ++forms;
        QLineEdit* names = form.control<QLineEdit>(concession::UPDATETRABAJAD::Names);
        focus(form, names);
        // Assigned afresh in each pass, so the second pass starts again from five values and does
        // not add to the first.
        states = { toolbar_->list() == nullptr, toolbar_->button(FrameToolbar::NextRecord)->isEnabled(),
            toolbar_->button(FrameToolbar::Insert)->isEnabled(), toolbar_->button(FrameToolbar::History)->isEnabled(),
            toolbar_->button(FrameToolbar::Help)->isEnabled() };
        if (forms == 1) {
            // The value the second form is expected to recall; the press on OK completes the first
            // form with it.
            typeInto(form, concession::UPDATETRABAJAD::Names, "ÑUÑEZ ÁLVAREZ, JOSÉ");
            form.press(static_cast<UpdateForm&>(form).okButton());
            return;
        }
        // The frame is shut out while the form is open: the form's own toolbar is the one clicked.
        auto* own = form.hostWindow()->findChild<FrameToolbar*>();
        // A failure here leaves the handler only. `states` then stays at five values and the
        // comparison after the second trigger fails too.
        QVERIFY(own);
        states.push_back(own->button(FrameToolbar::History)->isEnabled());
        // A real mouse click and not trigger(), because it has to be shown that the form's toolbar
        // takes clicks while the form is open.
        QTest::mouseClick(own->widgetForAction(own->button(FrameToolbar::History)), Qt::LeftButton);
        recalled = names->text().trimmed();
        // Moves on to the entry that keeps no history, to see the button go from enabled to
        // disabled within one form.
        focus(form, form.control(concession::UPDATETRABAJAD::Code));
        states.push_back(toolbar_->button(FrameToolbar::History)->isEnabled());
    });
    toolbar_->button(FrameToolbar::Insert)->trigger();
    // No list, no move, no insert, but history and help: the five states with the focus in the
    // name entry.
    QCOMPARE(states, (std::vector<bool> { true, false, false, true, true }));
    focus(*workers, workerList);
    toolbar_->button(FrameToolbar::Insert)->trigger();
    QCOMPARE(forms, 2);
    QCOMPARE(recalled, QStringLiteral("ÑUÑEZ ÁLVAREZ, JOSÉ"));
    // The same five, then the history button of the form's own toolbar enabled in the name entry,
    // and the frame's disabled in the code entry.
    QCOMPARE(states, (std::vector<bool> { true, false, false, true, true, true, false }));

    // Back on the list, and then with the windows gone, the buttons follow.
    focus(*workers, workerList);
    QCOMPARE(toolbar_->list(), BrowseList::ofTable(workerList));
    QVERIFY(toolbar_->button(FrameToolbar::NextRecord)->isEnabled());
    QVERIFY(!toolbar_->button(FrameToolbar::History)->isEnabled());
    frame_->findChild<QMdiArea*>()->closeAllSubWindows();
    // Closed windows may wait to be deleted until the event loop runs; this carries out those
    // deletions now, so the toolbar is checked with the windows really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(toolbar_->list(), nullptr);
    for (const FrameToolbar::Button button : { FrameToolbar::Insert, FrameToolbar::NextRecord, FrameToolbar::Help })
        QVERIFY(!toolbar_->button(button)->isEnabled());
}

// ---------------------------------------------------------------------------------------------------
// Help

void FrameToolbarTest::helpOpensTheFileTheSettingNames_data()
{
    QTest::addColumn<bool>("fileThere");
    // The row name appears in the test's output, the value decides whether the file is created.
    QTest::newRow("the file is there") << true;
    QTest::newRow("no such file") << false;
}

// Asks for help in three ways and expects three results: the file opened each time, or a message
// each time when it does not exist.
void FrameToolbarTest::helpOpensTheFileTheSettingNames()
{
    QFETCH(bool, fileThere);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A name with a space and letters outside ASCII, so the path has to survive the way from the
    // environment through the settings to the desktop.
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "AYUDA ÑANDÚ.HLP";
    if (fileThere) {
        // Local to this block, so the file is written out and closed before anyone asks for help.
        QFile help(QString::fromStdString(file.string()));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("ayuda");
    }
    // The variable has to be set before the settings are read again, or the old value would stay
    // in force.
    qputenv("VELMOR_HELP_FILE", QByteArray::fromStdString(file.string()));
    reloadSettings();
    // Declared before `help`, which is given a reference to it: locals are destroyed in reverse
    // order, so the desktop outlives its user.
    ViewerDesktop desktop;
    HelpInForce help(desktop);
    seed(toolbarWindows()[6]);
    Procedure* movements = open(toolbarWindows()[6]);
    QVERIFY(movements);
    QTableView* list = listOf(*movements, cash::BROWSEMOVIMIEN::List);
    focus(*movements, list);

    // First the key in the list, then the toolbar's button, then the window's own help button.
    QTest::keyClick(list, Qt::Key_F1);
    toolbar_->button(FrameToolbar::Help)->trigger();
    QVERIFY(movements->press(cash::BROWSEMOVIMIEN::Help));
    if (fileThere) {
        // The vector holds the same path three times, so a missing or doubled opening fails as
        // well as a wrong file.
        QCOMPARE(desktop.opened, (std::vector<std::filesystem::path>(3, file)));
        QVERIFY(questions_->told.empty());
        return;
    }
    QVERIFY(desktop.opened.empty());
    // One message per request; the first is then checked for both the path and the name of the
    // setting, so that the user can tell what to correct.
    QCOMPARE(questions_->told.size(), std::size_t { 3 });
    const QString told = QString::fromStdString(questions_->told.front().text);
    QVERIFY2(told.contains(QString::fromStdString(file.string())) && told.contains("help_file"), qPrintable(told));
}

// The frame itself: its toolbar's numbered buttons with their tips, and F1 with no window open.
void FrameToolbarTest::theFrameCarriesTheButtonsWithTheirTipsAndAnswersF1()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "AYUDA.HLP";
    QFile help(QString::fromStdString(file.string()));
    QVERIFY(help.open(QIODevice::WriteOnly));
    // An empty file will do: help looks for it but nothing reads it here.
    help.close();
    qputenv("VELMOR_HELP_FILE", QByteArray::fromStdString(file.string()));
    reloadSettings();
    ViewerDesktop desktop;
    HelpInForce inForce(desktop);
    // A real MainFrame with the toolbar it builds itself; toolbar_ on the bench's frame plays no
    // part in this test.
    MainFrame frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    FrameToolbar* toolbar = frame.toolbar();
    QVERIFY(toolbar);
    const std::pair<FrameToolbar::Button, QString> tips[] = { { FrameToolbar::LastPage, "Go to the Last Page" },
        { FrameToolbar::FirstPage, "Go to the First Page" }, { FrameToolbar::NextPage, "Go to the Next Page" },
        { FrameToolbar::PriorPage, "Go to the Prior Page" }, { FrameToolbar::NextRecord, "Go to the Next Record" },
        { FrameToolbar::PriorRecord, "Go to the Prior Record" }, { FrameToolbar::Insert, "Insert a new Record" },
        { FrameToolbar::Change, "Cambiar el registro" }, { FrameToolbar::Delete, "Eliminar el registro" },
        { FrameToolbar::Locate, "Buscar el registro" },
        { FrameToolbar::History, "Recuperar el último valor del campo (Ctrl+')" },
        { FrameToolbar::Help, "Ayuda (F1)" } };
    for (const auto& [button, tip] : tips) {
        QCOMPARE(toolbar->button(button)->toolTip(), tip);
        // The object name is the button's enum value written as a decimal number.
        QCOMPARE(toolbar->button(button)->objectName(), QString::number(button));
    }
    const QList<QAction*> actions = toolbar->actions();
    // Separators are actions too and are left out. The count matches the twelve tips above, so a
    // button added without a tip in that list fails here.
    QCOMPARE(std::count_if(actions.begin(), actions.end(), [](const QAction* a) { return !a->isSeparator(); }), 12);
    QTest::keyClick(&frame, Qt::Key_F1);
    QCOMPARE(desktop.opened, (std::vector<std::filesystem::path> { file }));
}

// A toolbar whose every button is in view and shows a face of its own, none the same as another: a
// button with no face shows its tip instead, and a toolbar too wide for its window hides its last
// buttons behind a "»".
void checkFaces(const FrameToolbar& toolbar)
{
    // Qt's own name for the extension button of a QToolBar. No such button, or a hidden one, means
    // that nothing was pushed out of view.
    const auto* more = toolbar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY2(!more || !more->isVisible(), "buttons hidden behind the toolbar's »");
    std::vector<std::pair<QString, QImage>> faces;
    for (QAction* action : toolbar.actions()) {
        if (action->isSeparator())
            continue;
        const auto* shown = qobject_cast<QToolButton*>(toolbar.widgetForAction(action));
        QVERIFY2(shown && shown->isVisible(), qPrintable(action->toolTip()));
        QCOMPARE(shown->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Rendered at the size the toolbar uses, so the faces are compared as they are drawn.
        const QImage face = action->icon().pixmap(toolbar.iconSize()).toImage();
        QVERIFY2(!face.isNull(), qPrintable(action->toolTip() + " has no face"));
        // Each face is compared with all those before it, which for twelve buttons makes 66 pairs.
        for (const auto& [tip, other] : faces)
            QVERIFY2(face != other, qPrintable(action->toolTip() + " looks like " + tip));
        faces.emplace_back(action->toolTip(), face);
        // Wide enough for a face, too narrow for a word.
        QVERIFY2(shown->width() <= toolbar.iconSize().width() + 16, qPrintable(action->toolTip()));
    }
    // Catches a toolbar that lost a button, which the loop alone would not notice.
    QCOMPARE(faces.size(), std::size_t { 12 });
}

// The pictures a person looks at: the frame at the size of a small station's screen with a list in
// focus, and the client pick list a form calls over it, on a station with no icon theme.
void FrameToolbarTest::everyButtonShowsAFaceOfItsOwnWithNoIconTheme()
{
    // Process-wide settings, cleared before the frame is built so that its icons cannot come from
    // a theme.
    QIcon::setThemeName(QString());
    QIcon::setFallbackThemeName(QString());
    // Forty clients, 7 to 46, with CONRUC values from 20100000007 to 20100000046.
    for (const Long code : codes(7))
        add(Contacto { .CONCOD = code,
            .CONTIPO = "CLIENTE",
            .CONRAZ = "COMERCIAL ÑUÑOA Y ANDAHUAYLAS E.I.R.L. " + std::to_string(code),
            .RAZCOM = "BODEGA LA AÑORADA",
            .CONRUC = std::to_string(20100000000 + code) });
    // Closes the client file before the windows open it.
    seedFiles().clear();
    // These two windows are not in toolbarWindows(), so init() has granted them nothing.
    rights_->masks["BrowseCliente"] = 0xFFFFFFFF;
    rights_->masks["SelectContacto"] = 0xFFFFFFFF;
    MainFrame frame;
    frame.resize(1024, 700);
    frame.show();
    // checkFaces asks which buttons are visible and how wide they are, and that needs a window
    // that is really shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    QVERIFY(ProcedureRegistry::instance().start("BROWSECLIENTE", &frame));
    auto* clients = frame.findChild<QMdiArea*>()->activeSubWindow()->widget()->findChild<QTableView*>();
    QVERIFY(clients);
    clients->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QVERIFY(frame.toolbar()->list());
    QVERIFY(frame.toolbar()->button(FrameToolbar::NextRecord)->isEnabled());
    checkFaces(*frame.toolbar());
    // A QVERIFY that fails in checkFaces returns from there only, so the test has to stop itself.
    if (QTest::currentTestFailed())
        return;
    const std::filesystem::path pictures = vlm::testing::programFolder();
    // Saved in the test program's folder, under the same name on each run.
    QVERIFY(frame.grab().save(QString::fromStdString((pictures / "frame_with_a_list_focused.png").string()), "PNG"));

    // Turned on before the pick list begins, as its dialog is expected to carry a toolbar of its
    // own; cleanup() turns it off again.
    FrameToolbar::offerInDialogs(true);
    // Set before begin, so that the pick list finds the kind of contact it is to offer.
    Gd_Tipo_Contacto = "CLIENTE";
    std::unique_ptr<Procedure> pick = ProcedureRegistry::instance().make("SELECTCONTACTO");
    QVERIFY(pick);
    QVERIFY(pick->begin({ Request::Select, {} }, Procedure::Mode::Called, &frame));
    Procedure* shown = pick.release(); // its dialog owns it
    QWidget* dialog = shown->hostWindow();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    QApplication::processEvents();
    const auto* own = dialog->findChild<FrameToolbar*>();
    QVERIFY(own);
    checkFaces(*own);
    // Over the frame, as the clerk sees it.
    QImage both = frame.grab().toImage();
    QPainter painter(&both);
    // Both are top-level windows with geometry in screen coordinates, so the difference of the
    // corners is the dialog's place in the frame's picture: a frame at (100, 50) and a dialog at
    // (300, 200) give (200, 150).
    painter.drawPixmap(dialog->geometry().topLeft() - frame.geometry().topLeft(), dialog->grab());
    // Ended by hand because the image is saved while the painter is still in scope.
    painter.end();
    QVERIFY(both.save(QString::fromStdString((pictures / "client_pick_list.png").string()), "PNG"));
    // Ends the pick list while `frame`, on which it was opened, still exists.
    shown->procedureReturn();
}

} // namespace frame_toolbar_cases

// The .moc file included after this is needed because a class with Q_OBJECT is declared in a
// source file and not in a header.
VELMOR_QT_TEST_MAIN(tst_frame_toolbar, frame_toolbar_cases::FrameToolbarTest)
#include "frame_toolbar_test.moc"
