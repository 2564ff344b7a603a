// A clerk's day by keyboard only, from the first start: a boleta to its preview, a stock entry, a purchase, a
// payable paid, a collection, a cash movement with today's rate, the valued kardex of an article, and a
// daily menu with its kitchen order.
// Every step below is a key press into the window that has the focus, as the real start-up, frame,
// menu and windows receive it. The keys of each errand are counted and printed; the stored documents
// are checked.
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include "cash/daily_balances.h"
#include "dictionary/configuration.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/config.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/document.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/saldocja.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/rounding.h"
#include "dictionary/weekday.h"
#include "sales/tests/support/boleta_test_data.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/access/tests/window_test_support.h"
#include "shell/access/windows/credential_dialog.h"
#include "shell/app/desktop_platform.h"
#include "shell/app/installation.h"
#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/app/start_up.h"
#include "shell/app/tests/configured_installation.h"
#include "shell/support/procedure.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/print_options_dialog.h"
#include "shell/support/report/report_preview.h"
#include "shell/support/tests/qt_test_program.h"

#include <algorithm>
#include <cstdio>
#include <map>

// A namespace of its own: the window tests of this folder are compiled together.
namespace keyboard_day_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

class QuietDesktop final : public DesktopPlatform {
public:
    void setHelpFile(const std::filesystem::path&) override { }
    bool openFile(const std::filesystem::path&) override { return true; }
    bool dragFullWindows() override { return false; }
    void setDragFullWindows(bool) override { }
};

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nada)");
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

// The procedure of the modal window up now, or of the active child of the frame.
Procedure* modalProcedure()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->findChild<Procedure*>() : nullptr;
}

// The concession's kitchen: two recipes of one component, quantities per ration as the cook wrote them,
// and the dishes of the menu the clerk types, with their rations.
namespace kitchen {
constexpr Long Concessionaire = 7;
constexpr Long Component = 3;
constexpr Long Chicken = 20; // an article of the kitchen only, without stock
struct RecipeLine {
    Long preparation;
    Long article;
    Real quantity;
};
constexpr RecipeLine Recipes[] = { { 12, Chicken, 0.125 }, { 12, 7, 0.333 }, { 13, Chicken, 0.075 }, { 13, 9, 1.5 } };
struct Dish {
    Long preparation;
    Long rations;
};
constexpr Dish TypedDishes[] = { { 12, 40 }, { 13, 25 } };
// A menu of the same concessionaire and day that the firm had before: its rations are not asked for.
constexpr Long EarlierMenu = 1;
constexpr Dish EarlierDish { 13, 10 };
// The code the form draws for the clerk's menu, and shows.
constexpr Long TypedMenu = EarlierMenu + 1;
} // namespace kitchen

void step(QStringList& path, const QString& what)
{
    path << what;
    std::fprintf(stderr, "step: %s\n", qPrintable(what));
}

} // namespace

class KeyboardDayTest : public QObject {
    Q_OBJECT
private:
    int keys = 0;
    std::unique_ptr<WindowDriver> driver;

    QWidget* focused() { return QApplication::focusWidget(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
        QVERIFY2(target, "nothing has the focus");
        ++keys;
        if (qEnvironmentVariableIsSet("VELMOR_TRACE_KEYS"))
            std::fprintf(stderr, "key %s into %s\n", qPrintable(QKeySequence(key | modifiers).toString()),
                qPrintable(describe(target)));
        QTest::keyClick(target, key, modifiers);
    }
    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = focused();
            QVERIFY2(target, "nothing has the focus");
            ++keys;
            if (c.unicode() < 128) {
                QTest::keyClicks(target, QString(c));
            } else { // a letter of its own key on a Spanish keyboard
                QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    struct TypedLine {
        Long article;
        const char* quantity;
        const char* price;
    };
    // Each entry reached by Tab and typed into, in the form's order.
    void fillEntries(const std::vector<std::pair<const char*, QString>>& typed)
    {
        for (const auto& [entry, text] : typed) {
            tabTo(entry);
            typeText(text);
        }
    }
    // A line typed into a line form, which stays open for the next one; the unit is typed, as it has no
    // default.
    void typeLine(const TypedLine& line)
    {
        fillEntries({ { "DET:ARTCOD", QString::number(line.article) }, { "DET:CANTID", line.quantity },
            { "DET:UNDCOD", QString::number(sale::Units[0].code) }, { "DET:PRECIO", line.price } });
        press(Qt::Key_Return);
    }
    // From a document list just opened: Insert on the headers calls the header form, which
    // `typeHeader` fills and accepts; Tab to the lines and Insert calls the line form, which `typeLines`
    // fills and Escape ends.
    void enterDocument(QWidget* frame, const char* headerForm, const std::function<void()>& typeHeader,
        const char* lineForm, const std::function<void()>& typeLines)
    {
        when(modalNamed(headerForm), typeHeader);
        tabUntil([](QWidget* w) { return qobject_cast<QTableView*>(w) != nullptr; }, headerForm);
        auto* headers = qobject_cast<QTableView*>(focused());
        press(Qt::Key_Insert);
        backTo(frame);
        when(modalNamed(lineForm), [this, typeLines] {
            typeLines();
            press(Qt::Key_Escape);
        });
        tabUntil([headers](QWidget* w) { return qobject_cast<QTableView*>(w) && w != headers; }, lineForm);
        press(Qt::Key_Insert);
        backTo(frame);
    }

    // From the accounts list of a menu item: the contact's code, a new account of `debt` and a payment of
    // `paid` on it. The payment form opens with the whole balance as its amount, so Enter on its first
    // entry must leave it open; it completes once the amount was passed.
    void payAccount(QWidget* frame, Qt::Key menuKey, const QString& item, Long contact, const char* paymentForm,
        const char* debt, const char* paid)
    {
        startFromMenu(frame, menuKey, item);
        tabTo("Gd_Contacto");
        typeText(QString::number(contact));
        when(modalNamed("UPDATECCTACTE"), [this, debt] {
            fillEntries({ { "CCC:NUMERO", QStringLiteral("8124") }, { "CCC:DEUDA", QString::fromLatin1(debt) } });
            press(Qt::Key_Return);
        });
        tabUntil([](QWidget* w) { return qobject_cast<QTableView*>(w) != nullptr; }, "UPDATECCTACTE");
        auto* accounts = qobject_cast<QTableView*>(focused());
        press(Qt::Key_Insert);
        backTo(frame);
        when(modalNamed(paymentForm), [this, paymentForm, paid] {
            press(Qt::Key_Return);
            QVERIFY2(modalNamed(paymentForm)(), "Enter on the first entry paid the whole balance");
            // Tab from the document's number passes over the currency, the amount and the rate to the
            // remark; Shift+Tab goes back to the amount.
            tabTo("DCC:OBSERVACION");
            for (int i = 0; i < 6 && focused()->objectName() != QLatin1String("DCC:PAGO"); ++i)
                press(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(focused()->objectName() == QLatin1String("DCC:PAGO"), qPrintable(describe(focused())));
            typeText(QString::fromLatin1(paid));
            press(Qt::Key_Tab);
            press(Qt::Key_Return);
        });
        tabUntil([accounts](QWidget* w) { return qobject_cast<QTableView*>(w) && w != accounts; }, paymentForm);
        press(Qt::Key_Insert);
        backTo(frame);
    }
    // The debt, payments and balance of the contact's account of `kind`.
    static std::tuple<Real, Real, Real> account(Long contact, const char* kind)
    {
        File<CCtaCte> ccc;
        if (!ccc.open().isOk())
            return {};
        ccc.set();
        while (ccc.next())
            if (Long(ccc.rec.CONCOD) == contact && ccc.rec.TIPO.str() == kind)
                return { roundCents(ccc.rec.DEUDA), roundCents(ccc.rec.PAGOS), roundCents(ccc.rec.SALDO) };
        return {};
    }

    // From Concesionario > Menus: Insert on the menus list calls the menu form; its head typed, Ctrl+Tab
    // turns to its dishes tab, where Insert calls the dish form, which stays open for the next dish until
    // Escape; Enter on the dishes list then accepts the menu.
    void typeMenu(QWidget* frame, const QString& typedDate)
    {
        startFromMenu(frame, Qt::Key_N, QStringLiteral("Menus"));
        when(modalNamed("UPDATEMENU"), [this, typedDate] {
            fillEntries({ { "MEN:NOMBRE", QStringLiteral("MENÚ DEL DÍA") }, { "MEN:SEMANA", QStringLiteral("51") },
                { "MEN:FECHA", typedDate }, { "MEN:CCSCOD", QString::number(kitchen::Concessionaire) } });
            press(Qt::Key_Tab, Qt::ControlModifier);
            tabUntil([](QWidget* w) { return qobject_cast<QTableView*>(w) != nullptr; }, "Platos");
            when(modalNamed("UPDATEPLATO"), [this] {
                for (const kitchen::Dish& dish : kitchen::TypedDishes) {
                    fillEntries({ { "PLA:COMCOD", QString::number(kitchen::Component) },
                        { "PLA:PRECOD", QString::number(dish.preparation) },
                        { "PLA:RACIONES", QString::number(dish.rations) } });
                    press(Qt::Key_Return);
                }
                press(Qt::Key_Escape);
            });
            press(Qt::Key_Insert);
            QTRY_VERIFY_WITH_TIMEOUT(modalNamed("UPDATEMENU")(), EventLoopPatience);
            press(Qt::Key_Return);
        });
        QVERIFY2(qobject_cast<QTableView*>(focused()), qPrintable(describe(focused())));
        press(Qt::Key_Insert);
        backTo(frame);
    }
    // Closes the menus window, then from Concesionario > "Pedido x Menus": the concessionaire and the
    // menu typed, the dates left at today, Enter prints to the preview, whose rows are kept; Escape
    // closes the preview, then the window.
    void printKitchenOrder(QWidget* frame)
    {
        press(Qt::Key_Escape);
        startFromMenu(frame, Qt::Key_N, QStringLiteral("Pedido x Menus"));
        fillEntries({ { "LD_CODIGO", QString::number(kitchen::Concessionaire) },
            { "LD_UNO", QString::number(kitchen::TypedMenu) } });
        when(modalOf<PrintOptionsDialog>(), [this] { press(Qt::Key_Return); });
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shownPreview(), EventLoopPatience);
        QCOMPARE(shownPreview()->windowTitle(), QStringLiteral("PEDIDO DE COCINA VOVU ZAZEZ"));
        for (const Page& page : shownPreview()->pages().pages)
            for (const std::vector<std::string>& row : page.rows()) {
                std::vector<std::string> trimmed;
                for (const std::string& text : row)
                    trimmed.push_back(QString::fromStdString(text).trimmed().toStdString());
                kitchenRows_.push_back(trimmed);
            }
        QApplication::setActiveWindow(shownPreview());
        QTRY_VERIFY_WITH_TIMEOUT(
            focused() && (focused() == shownPreview() || shownPreview()->isAncestorOf(focused())), EventLoopPatience);
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shownPreview(), EventLoopPatience);
        backTo(frame);
        const auto orderWindowOpen = [frame] {
            for (const Procedure* p : frame->findChildren<Procedure*>())
                if (p->procedureName() == "WINPEDIDO_MENUS" && p->isVisible())
                    return true;
            return false;
        };
        QVERIFY(orderWindowOpen());
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!orderWindowOpen(), EventLoopPatience);
    }
    std::vector<std::vector<std::string>> kitchenRows_;

    // Alt and the menu's letter, Down to the item and Enter: the window it starts takes the focus.
    void startFromMenu(QWidget* frame, Qt::Key menuKey, const QString& item)
    {
        ++keys;
        QTest::keyClick(frame, menuKey, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "the Alt key opened no menu");
        for (int i = 0; i < 25 && !(menu->activeAction() && menu->activeAction()->text() == item); ++i)
            press(Qt::Key_Down);
        QVERIFY2(menu->activeAction() && menu->activeAction()->text() == item, qPrintable(item));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            QApplication::focusWidget() && frame->isAncestorOf(QApplication::focusWidget()), EventLoopPatience);
    }
    // The keys of one errand of the day: those pressed since the last one was tallied.
    void tally(const QString& errand)
    {
        tallies_.emplace_back(errand, keys - tallied_);
        tallied_ = keys;
    }
    std::vector<std::pair<QString, int>> tallies_;
    int tallied_ = 0;

    // Presses Tab until the focus is where `reached` says, at most 25 times.
    void tabUntil(const std::function<bool(QWidget*)>& reached, const char* what)
    {
        QStringList passed;
        for (int i = 0; i < 25 && !(focused() && reached(focused())); ++i) {
            passed << describe(focused());
            press(Qt::Key_Tab);
        }
        QVERIFY2(focused() && reached(focused()),
            qPrintable(QString::fromLatin1(what) + ": " + describe(focused()) + " after " + passed.join(", ")));
    }
    void tabTo(const char* objectName)
    {
        tabUntil(
            [&](QWidget* w) { return qobject_cast<QLineEdit*>(w) && w->objectName() == QLatin1String(objectName); },
            objectName);
    }
    // Runs `act` once `ready` holds, from whatever event loop turns then, looking each millisecond: a
    // button pressed by its Alt key shows itself down a moment before it acts.
    void when(std::function<bool()> ready, std::function<void()> act, int turns = 20000)
    {
        QTimer::singleShot(1, this, [=, this] {
            if (ready()) {
                act();
                if (QTest::currentTestFailed())
                    WindowDriver::giveUp();
            } else if (turns > 0) {
                if (turns % 5000 == 0) {
                    Procedure* p = modalProcedure();
                    std::fprintf(stderr, "waiting: modal %s, procedure %s, focus %s\n",
                        qPrintable(describe(QApplication::activeModalWidget())), p ? p->procedureName().c_str() : "-",
                        qPrintable(describe(QApplication::focusWidget())));
                }
                when(ready, act, turns - 1);
            } else {
                WindowDriver::giveUp();
                QFAIL("the window never showed");
            }
        });
    }
    // The desktop gives the activation back to the window a dialog was called from, and Qt the focus to
    // where it was in it; the offscreen one is told.
    static void backTo(QWidget* window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, EventLoopPatience);
        QApplication::setActiveWindow(window);
        QTRY_VERIFY_WITH_TIMEOUT(
            QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()), EventLoopPatience);
    }
    static ReportPreview* shownPreview()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<ReportPreview*>(top); preview && preview->isVisible())
                return preview;
        return nullptr;
    }
    // A dialog of the report kit up and active, the focus in it.
    template <class Dialog> static std::function<bool()> modalOf()
    {
        return [] {
            auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!modal)
                return false;
            if (QApplication::activeWindow() != modal)
                QApplication::setActiveWindow(modal);
            return QApplication::focusWidget() && modal->isAncestorOf(QApplication::focusWidget());
        };
    }
    static std::function<bool()> modalNamed(const char* procedure)
    {
        return [procedure] {
            Procedure* p = modalProcedure();
            if (!p || p->procedureName() != procedure)
                return false;
            // The desktop makes a window that opens the active one; the offscreen one is told.
            QWidget* modal = QApplication::activeModalWidget();
            if (QApplication::activeWindow() != modal)
                QApplication::setActiveWindow(modal);
            return QApplication::focusWidget() && modal->isAncestorOf(QApplication::focusWidget());
        };
    }

    // The firm's masters as the supervisor would have entered them: the boleta series, a client, three
    // articles with stock and the configuration that names them.
    void prepareFirm()
    {
        QVERIFY(prepareConfiguredInstallation([](Config& cfg) {
            cfg.CFGCIA = "COMERCIAL ANDINA SAC";
            cfg.CFGSERBV = 1;
            cfg.CFGIGV = 18;
            cfg.ALMCOD = sale::Warehouse;
            cfg.TRAVEN = codes::Venta;
            cfg.TRACOM = codes::Compra;
            cfg.TRAINV = codes::Inventario;
        }).isOk());
        QVERIFY(CARGA_CONFIGURACION().isOk());
        addRecord<Almacen>([](Almacen& r) {
            r.ALMCOD = sale::Warehouse;
            r.ALMNOM = "ALMACÉN PRINCIPAL";
            r.ALMCOSTEA = "SI";
        });
        addRecord<Document>([](Document& r) {
            r.DOCCOD = "BV";
            r.SERIE = 1;
            r.NUMERO = 41;
        });
        addContact(Provider, "DISTRIBUIDORA ÑAÑA E.I.R.L.", "PROVEEDOR", 0);
        addRecord<Transac>([](Transac& r) {
            r.TRACOD = StockInTransaction;
            r.TRANOM = "INGRESO POR REPOSICIÓN";
            r.TRATIPO = "INGRESO";
        });
        addRecord<Document>([](Document& r) { r.DOCCOD = "GR"; });
        addRecord<Document>([](Document& r) { r.DOCCOD = "FA"; });
        addRecord<Document>([](Document& r) { r.DOCCOD = "CH"; });
        addRecord<Cuentas>([](Cuentas& r) {
            r.CODIGO_CUENTA = "101";
            r.NOMBRE_CUENTA = "VENTAS AL CONTADO DEL DÍA";
            r.TIPO_CUENTA = "INGRESO";
        });
        addRecord<Moneda>([](Moneda& r) {
            r.MONCOD = "MN";
            r.MONNOM = "SOLES";
            r.MONSIM = "S/";
        });
        addRecord<TipoComp>([](TipoComp& r) {
            r.CODCOM = PurchaseCondition;
            r.DESCOM = "CONTADO";
            r.CTACTE = "NO";
        });
        addRecord<TipoVtas>([](TipoVtas& r) {
            r.CODVTA = 5;
            r.DESVTA = "CONTADO";
            r.CTACTE = "NO";
        });
        addContact(Client, "ÑUÑEZ PEÑA, JOSÉ", "CLIENTE", 5);
        for (const sale::Unit& unit : sale::Units)
            addRecord<Unidades>([&unit](Unidades& r) {
                r.UNDCOD = unit.code;
                r.UNDABR = "U" + std::to_string(unit.code);
            });
        sales::SaleFiles files;
        files.stock.codes = testCodes();
        QVERIFY(files.open());
        for (const Long article : sale::Articles)
            addRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTÍCULO " + std::to_string(article);
                r.LINCOD = "L1";
                r.UNDCOD = 1;
                r.EXONERADO = "NO";
            });
        addSaleUnits(files.equ);
        Long nromov = 0;
        for (const Long article : sale::Articles)
            stockIn(files.stock, ++nromov, today() - 1, article, 100, 2);
        files.close();
        prepareKitchen();
    }
    // The concession's masters and recipes, and a menu of the day that was there before, with names at
    // full width.
    static void prepareKitchen()
    {
        addRecord<Concesio>([](Concesio& r) {
            r = Concesio { .CCSCOD = kitchen::Concessionaire, .NOMBRE = "COMPAÑÍA MINERA SAN JOSÉ DE ÑUÑOA S.A.C." };
        });
        addRecord<Componen>([](Componen& r) {
            r = Componen { .COMCOD = kitchen::Component, .NOMBRE = "SEGUNDO CRIOLLO CON GUARNICIÓN DE AÑO NU" };
        });
        for (const auto& [code, name] :
            { std::pair { 12, "AJÍ DE GALLINA CON PAPAS AMARILLAS, ARROZ GRANEADO Y HUEVO Ñ" },
                std::pair { 13, "CHUPE DE CAMARONES DEL RÍO MAJES CON QUESO FRESCO Y HABAS ÑÁ" } })
            addRecord<Preparac>(
                [&](Preparac& r) { r = Preparac { .PRECOD = code, .NOMBRE = name, .COMCOD = kitchen::Component }; });
        addRecord<Articulo>([](Articulo& r) {
            r.ARTCOD = kitchen::Chicken;
            r.ARTNOM = "PECHUGA DE GALLINA SIN HUESO AÑEJADA ÑÚÑ";
            r.LINCOD = "L1";
            r.UNDCOD = 1;
        });
        for (const kitchen::RecipeLine& line : kitchen::Recipes)
            addRecord<Ingredie>([&line](Ingredie& r) {
                r.PRECOD = line.preparation;
                r.ARTCOD = line.article;
                r.CANTIDAD = line.quantity;
                r.UNDCOD = 1;
            });
        addRecord<Menu>([](Menu& r) {
            r.MENCOD = kitchen::EarlierMenu;
            r.NOMBRE = "MENÚ DE LA CASA";
            r.FECHA = today();
            r.DIA = NOMBREDIA(today());
            r.CCSCOD = kitchen::Concessionaire;
        });
        addRecord<Plato>([](Plato& r) {
            r.MENCOD = kitchen::EarlierMenu;
            r.COMCOD = kitchen::Component;
            r.PRECOD = kitchen::EarlierDish.preparation;
            r.RACIONES = kitchen::EarlierDish.rations;
        });
    }
    static void addContact(Long code, const char* name, const char* kind, Long saleCondition)
    {
        addRecord<Contacto>([=](Contacto& r) {
            r.CONCOD = code;
            r.CONRAZ = name;
            r.CONTIPO = kind;
            r.CODVTA = saleCondition;
        });
    }
    template <class R> static void addRecord(const std::function<void(R&)>& fill)
    {
        File<R> file;
        QVERIFY(file.open().isOk());
        file.clear();
        fill(file.rec);
        const Status added = file.add();
        QVERIFY2(added.isOk(), added.message.c_str());
    }
    static constexpr Long Client = 1;
    static constexpr Long Provider = 2;
    static constexpr Long StockInTransaction = 50;
    static constexpr Long PurchaseCondition = 1;

private slots:
    void init() { driver = std::make_unique<WindowDriver>(); }
    void cleanup() { driver.reset(); }

    void aClerksDayByKeyboardOnly();
};

void KeyboardDayTest::aClerksDayByKeyboardOnly()
{
    TemporaryInstallation installation;
    registerAllLibraries(ProcedureRegistry::instance());
    prepareFirm();
    RecordingMessenger messenger;
    QuietDesktop desktop;
    const QString typedDate = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const TypedLine lines[] = { { 7, "2", "10.50" }, { 8, "1", "4" }, { 9, "3", "0.90" } };
    QStringList path; // what the keys went through, printed when a step fails

    // The first start asks for the first supervisor, on the login entry.
    when(
        [] {
            return qobject_cast<CredentialDialog*>(QApplication::activeModalWidget()) && QApplication::focusWidget();
        },
        [&] {
            step(path, "supervisor");
            typeText("jefe");
            press(Qt::Key_Tab);
            typeText(QStringLiteral("Juan Pérez"));
            press(Qt::Key_Tab);
            typeText("clave1");
            press(Qt::Key_Tab);
            typeText("clave1");
            press(Qt::Key_Return);
        });
    // The frame: Ventas > Boletas de Venta from the menu bar.
    when(
        [] {
            return WindowDriver::shown<MainFrame>() && QApplication::activeWindow() == WindowDriver::shown<MainFrame>();
        },
        [&] {
            tally(QStringLiteral("sign-on of the first supervisor"));
            step(path, "menu");
            MainFrame* frame = WindowDriver::shown<MainFrame>();
            startFromMenu(frame, Qt::Key_V, QStringLiteral("Boletas de Venta"));
            step(path, "list");
            // The header form: the date, then the client's code; Enter is OK. The line form stays open
            // for the next line; Escape ends it.
            enterDocument(
                frame, "UPDATECABECERA_BOLETAS",
                [&] {
                    step(path, "header");
                    tabTo("CAB:FECHA");
                    typeText(typedDate);
                    tabTo("CAB:CONCOD");
                    typeText(QString::number(Client));
                    press(Qt::Key_Tab);
                    press(Qt::Key_Return);
                },
                "UPDATEDETALLE_VENTAS",
                [&] {
                    step(path, "lines");
                    for (const TypedLine& line : lines)
                        typeLine(line);
                });
            // Printed to the preview, which the print options offer first (Enter takes it); the preview
            // opens beside the list, and Escape closes it.
            when(modalOf<PrintOptionsDialog>(), [&] {
                step(path, "print options");
                press(Qt::Key_Return);
            });
            press(Qt::Key_P, Qt::AltModifier); // Im&primir, from the lines list
            QTRY_VERIFY_WITH_TIMEOUT(shownPreview(), EventLoopPatience);
            step(path, "preview");
            QApplication::setActiveWindow(shownPreview());
            QTRY_VERIFY_WITH_TIMEOUT(
                focused() && (focused() == shownPreview() || shownPreview()->isAncestorOf(focused())),
                EventLoopPatience);
            press(Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!shownPreview(), EventLoopPatience);
            backTo(frame);
            tally(QStringLiteral("a boleta from the menu to its preview"));

            // Almacen > Ingresos: a stock entry of one line from a provider.
            step(path, "stock entry");
            startFromMenu(frame, Qt::Key_M, QStringLiteral("Ingresos"));
            enterDocument(
                frame, "UPDATECABECERA_INGRESOS",
                [&] {
                    step(path, "stock entry header");
                    fillEntries({
                        { "CAB:FECHA", typedDate },
                        { "CAB:TRACOD", QString::number(StockInTransaction) },
                        { "CAB:CONCOD", QString::number(Provider) },
                        { "CAB:DOCCOD", QStringLiteral("GR") },
                        { "CAB:SERIE", QStringLiteral("1") },
                        { "CAB:NUMERO", QStringLiteral("345") },
                        { "CAB:ALMCOD", QString::number(sale::Warehouse) },
                    });
                    press(Qt::Key_Return); // from the entry: Enter in the note below would start a new line
                },
                "UPDATEDETALLE_INGRESOS",
                [&] {
                    step(path, "stock entry line");
                    typeLine({ sale::Articles[0], "5", "2" });
                });
            tally(QStringLiteral("a stock entry"));

            // Compras > Ingreso de Compras: the provider's invoice of one line, in soles.
            step(path, "purchase");
            startFromMenu(frame, Qt::Key_O, QStringLiteral("Ingreso de Compras"));
            enterDocument(
                frame, "UPDATECABECERA_COMPRAS",
                [&] {
                    step(path, "purchase header");
                    fillEntries({
                        { "CAB:FECHA", typedDate },
                        { "CAB:CONCOD", QString::number(Provider) },
                        { "CAB:DOCCOD", QStringLiteral("FA") },
                        { "CAB:SERIE", QStringLiteral("1") },
                        { "CAB:NUMERO", QStringLiteral("8123") },
                        { "CAB:FCHDOC", typedDate },
                        { "CAB:MONCOD", QStringLiteral("MN") },
                        { "CAB:CODCOM", QString::number(PurchaseCondition) },
                        { "CAB:ALMCOD", QString::number(sale::Warehouse) },
                    });
                    press(Qt::Key_Return);
                },
                "UPDATEDETALLE_COMPRAS",
                [&] {
                    step(path, "purchase line");
                    typeLine({ sale::Articles[1], "10", "1.5" });
                });
            tally(QStringLiteral("a purchase"));

            // Compras > Cuentas por Pagar: the provider's account of 100.00, 60.00 of it paid.
            step(path, "payable");
            payAccount(frame, Qt::Key_O, QStringLiteral("Cuentas por Pagar"), Provider, "UPDATEDCTACTE", "100", "60");
            tally(QStringLiteral("a payable paid"));

            // Ventas > Cuentas por Cobrar: the client's account of 80.00, 50.00 of it collected by cheque.
            step(path, "collection");
            payAccount(
                frame, Qt::Key_V, QStringLiteral("Cuentas por Cobrar"), Client, "UPDATEDCTACTE_VTAS", "80", "50");
            tally(QStringLiteral("a collection"));

            // Caja: today has no rate yet, so "Tipo de Cambio" first; then an income of 150.00 in the box
            // the movements open on.
            // The window worked in answers its own Alt keys first: Alt+C would press the accounts list's
            // "&Cambiar" rather than open "&Caja", so Esc closes the list.
            press(Qt::Key_Escape);
            step(path, "rate");
            startFromMenu(frame, Qt::Key_C, QStringLiteral("Tipo de Cambio"));
            when(modalNamed("UPDATEDOLAR"), [this] {
                fillEntries({ { "DOL:VENTA", QStringLiteral("3.750") }, { "DOL:COMPRA", QStringLiteral("3.740") } });
                press(Qt::Key_Return);
            });
            tabUntil([](QWidget* w) { return qobject_cast<QTableView*>(w) != nullptr; }, "UPDATEDOLAR");
            press(Qt::Key_Insert);
            backTo(frame);
            press(Qt::Key_Escape); // the rate list's "&Cambiar" holds Alt+C too; today has its rate now
            step(path, "cash movement");
            startFromMenu(frame, Qt::Key_C, QStringLiteral("Movimientos"));
            when(modalNamed("UPDATEMOVIMIEN"), [this] {
                fillEntries({ { "MOV:CODIGO_CUENTA", QStringLiteral("101") } });
                press(Qt::Key_Tab);
                tabTo("MOV:MONTO_INGRESO");
                typeText(QStringLiteral("150"));
                press(Qt::Key_Tab);
                press(Qt::Key_Return);
            });
            tabUntil([](QWidget* w) { return qobject_cast<QTableView*>(w) != nullptr; }, "UPDATEMOVIMIEN");
            press(Qt::Key_Insert);
            backTo(frame);
            tally(QStringLiteral("a cash movement with today's rate"));

            // Almacen > Kardex Valorizado: the card of the article bought today, to its preview. No button
            // of the movements list underlines the M, so Alt+M opens the menu over it.
            step(path, "valued kardex");
            startFromMenu(frame, Qt::Key_M, QStringLiteral("Kardex Valorizado"));
            fillEntries({
                { "Gd_Almacen", QString::number(sale::Warehouse) },
                { "Gd_Articulo", QString::number(sale::Articles[1]) },
                { "Gd_Fecha_Desde", typedDate },
                { "Gd_Fecha_Hasta", typedDate },
            });
            when(modalOf<PrintOptionsDialog>(), [&] {
                step(path, "kardex print options");
                press(Qt::Key_Return);
            });
            press(Qt::Key_Return); // IMPRIMIR is the window's default button
            QTRY_VERIFY_WITH_TIMEOUT(shownPreview(), EventLoopPatience);
            step(path, "kardex preview");
            QApplication::setActiveWindow(shownPreview());
            QTRY_VERIFY_WITH_TIMEOUT(
                focused() && (focused() == shownPreview() || shownPreview()->isAncestorOf(focused())),
                EventLoopPatience);
            press(Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!shownPreview(), EventLoopPatience);
            backTo(frame);
            tally(QStringLiteral("the valued kardex of an article"));

            // Concesionario > Menus: today's menu for the concessionaire with its two dishes, added on the
            // form's dishes tab; then "Pedido x Menus" for that menu, to its preview. Escape first closes
            // the kardex window.
            press(Qt::Key_Escape);
            step(path, "menu");
            typeMenu(frame, typedDate);
            step(path, "kitchen order");
            printKitchenOrder(frame);
            tally(QStringLiteral("a daily menu and its kitchen order"));
            step(path, "done");
            frame->close();
        });
    QTimer tracer;
    if (qEnvironmentVariableIsSet("VELMOR_TRACE_KEYS")) {
        QObject::connect(&tracer, &QTimer::timeout, [] {
            QWidget* m = QApplication::activeModalWidget();
            std::fprintf(stderr, "now: modal %s [%s], focus %s\n", qPrintable(describe(m)),
                m ? qPrintable(m->windowTitle()) : "", qPrintable(describe(QApplication::focusWidget())));
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    for (QLineEdit* e : top->findChildren<QLineEdit*>())
                        if (e->objectName().startsWith("DET:"))
                            std::fprintf(stderr, "  %s = [%s]\n", qPrintable(e->objectName()), qPrintable(e->text()));
            if (m)
                for (QLabel* l : m->findChildren<QLabel*>())
                    if (l->isVisible() && !l->text().isEmpty())
                        std::fprintf(stderr, "  label [%s]\n", qPrintable(l->text()));
        });
        tracer.start(3000);
    }
    StartUp startUp(desktop);
    QCOMPARE(startUp.run(), 0);
    std::printf("Keys of the day: %d (%s)\n", keys, qPrintable(path.join(" > ")));
    for (const auto& [errand, count] : tallies_)
        std::printf("  %3d keys: %s\n", count, qPrintable(errand));
    QCOMPARE(path.last(), QStringLiteral("done"));

    File<CabMov> cab;
    QVERIFY(cab.open().isOk());
    cab.set("CabMov01");
    CabMov boletaStored;
    while (cab.next())
        if (cab.rec.DOCCOD == "BV")
            boletaStored = cab.rec;
    QCOMPARE(boletaStored.SERIE, Long { 1 });
    QCOMPARE(boletaStored.NUMERO, Long { 41 });
    QCOMPARE(Long(boletaStored.CONCOD), Client);
    QCOMPARE(boletaStored.FECHA, today());
    QCOMPARE(boletaStored.IMPRESO.str(), std::string("SI"));
    // The boleta's prices include the IGV: each line's base is taken out to the cent (17.80, 3.39 and
    // 2.29 of 21.00, 4.00 and 2.70), the IGV is 18% of their sum, and the total is the two together.
    QCOMPARE(roundCents(boletaStored.BIOG), 23.48);
    QCOMPARE(roundCents(boletaStored.IGV), 4.23);
    QCOMPARE(roundCents(boletaStored.TOTAL), 27.71);
    File<DetMov> det;
    QVERIFY(det.open().isOk());
    det.set("DetMov01");
    std::vector<std::pair<Long, Real>> stored;
    while (det.next())
        if (det.rec.NROMOV == boletaStored.NROMOV)
            stored.emplace_back(det.rec.ARTCOD, det.rec.CANTID);
    QCOMPARE(stored, (std::vector<std::pair<Long, Real>> { { 7, 2 }, { 8, 1 }, { 9, 3 } }));
    // The lines left the warehouse: each article's 100 less what was sold, with the 5 entered and the 10
    // bought.
    File<KrdexRes> kre;
    QVERIFY(kre.open().isOk());
    kre.set();
    std::vector<std::pair<Long, Real>> balances;
    while (kre.next())
        balances.emplace_back(kre.rec.ARTCOD, kre.rec.SALACT);
    QCOMPARE(balances, (std::vector<std::pair<Long, Real>> { { 7, 103 }, { 8, 109 }, { 9, 97 } }));
    QCOMPARE(account(Provider, "COMPRAS"), std::make_tuple(100.0, 60.0, 40.0));
    QCOMPARE(account(Client, "VENTAS"), std::make_tuple(80.0, 50.0, 30.0));
    File<Dolar> rates;
    QVERIFY(rates.open().isOk());
    rates.set();
    QVERIFY(rates.next());
    QCOMPARE(
        std::make_tuple(StdDate(rates.rec.FECHA), roundCents(rates.rec.VENTA * 10)), std::make_tuple(today(), 37.5));
    File<Movimien> movements;
    QVERIFY(movements.open().isOk());
    movements.set();
    QVERIFY(movements.next());
    QCOMPARE(std::make_tuple(movements.rec.CODIGO_CUENTA.str(), roundCents(movements.rec.MONTO_INGRESO)),
        std::make_tuple(std::string("101"), 150.0));
    File<SaldoCja> cashBalances;
    QVERIFY(cashBalances.open().isOk());
    QCOMPARE(
        cash::dayBalance(cashBalances, movements.rec.CODIGO_CAJA, movements.rec.MONEDA.view(), today()).value_or(-1),
        150.0);

    // The menu the clerk typed, with the weekday of its date, and its two dishes.
    File<Menu> menus;
    QVERIFY(menus.open().isOk());
    menus.clear();
    menus.rec.MENCOD = kitchen::TypedMenu;
    QVERIFY(menus.get("KeyMenCod").isOk());
    QCOMPARE(std::make_tuple(menus.rec.NOMBRE.str(), StdDate(menus.rec.FECHA), menus.rec.DIA.str(), menus.rec.CCSCOD),
        std::make_tuple(std::string("MENÚ DEL DÍA"), today(), NOMBREDIA(today()).str(), kitchen::Concessionaire));
    File<Plato> dishes;
    QVERIFY(dishes.open().isOk());
    dishes.set();
    std::vector<std::tuple<Long, Long, Long>> dishesStored;
    while (dishes.next())
        if (dishes.rec.MENCOD == kitchen::TypedMenu)
            dishesStored.emplace_back(dishes.rec.COMCOD, dishes.rec.PRECOD, dishes.rec.RACIONES);
    std::vector<std::tuple<Long, Long, Long>> dishesTyped;
    for (const kitchen::Dish& dish : kitchen::TypedDishes)
        dishesTyped.emplace_back(kitchen::Component, dish.preparation, dish.rations);
    QCOMPARE(dishesStored, dishesTyped);
    // The kitchen order asks for what the recipes give for the typed dishes' rations, each article once
    // in its unit, and nothing of the earlier menu.
    std::map<Long, Real> needed;
    for (const kitchen::Dish& dish : kitchen::TypedDishes)
        for (const kitchen::RecipeLine& line : kitchen::Recipes)
            if (line.preparation == dish.preparation)
                needed[line.article] += line.quantity * dish.rations;
    File<Articulo> articles;
    QVERIFY(articles.open().isOk());
    std::vector<std::vector<std::string>> expectedRows;
    for (const auto& [article, quantity] : needed) {
        articles.clear();
        articles.rec.ARTCOD = article;
        QVERIFY(articles.get("Articu06").isOk());
        expectedRows.push_back(
            { articles.rec.ARTNOM.str(), QString::number(quantity, 'f', 5).toStdString(), std::string("U1") });
    }
    std::vector<std::vector<std::string>> articleRows;
    for (const std::vector<std::string>& row : kitchenRows_)
        if (std::find_if(expectedRows.begin(), expectedRows.end(),
                [&row](const std::vector<std::string>& e) { return !row.empty() && row[0] == e[0]; })
            != expectedRows.end())
            articleRows.push_back(row);
    std::sort(articleRows.begin(), articleRows.end());
    std::sort(expectedRows.begin(), expectedRows.end());
    QCOMPARE(articleRows, expectedRows);
}

} // namespace keyboard_day_cases

VELMOR_QT_TEST_MAIN(tst_keyboard_day, keyboard_day_cases::KeyboardDayTest)
#include "keyboard_day_test.moc"
