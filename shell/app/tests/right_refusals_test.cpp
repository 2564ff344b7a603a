// A right a clerk lacks is told as the supervisor grants it: each refusal names the entry of "Derechos"
// (the right name with the menu items of its windows) and the name to tick there, and the guide's recipe
// for a first clerk, followed as it is written, lets him do what it says. Through the access layer the
// program signs on with, on both stores.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
// clang-format on

#include <QRegularExpression>

#include "dictionary/records/moneda.h"
#include "dictionary/tests/support/source_folder.h"
#include "masters/windows/update_moneda.h"
#include "shell/access/access_library.h"
#include "shell/access/password_hasher.h"
#include "shell/access/tests/window_test_support.h"
#include "shell/access/user_administration.h"
#include "shell/access/windows/access_rights_service.h"
#include "shell/access/windows/grants_dialog.h"
#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/app/start_up.h"
#include "shell/app/tests/menu_path.h"
#include "shell/support/form/update_form.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>
#include <map>
#include <memory>
#include <utility>

// A namespace of its own: the window tests of this folder are compiled together.
namespace right_refusal_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

constexpr const char* BossPassword = "clave del jefe";
constexpr const char* ClerkPassword = "clave del cajero";
constexpr const char* Clerk = "cajero";

// One row of the guide's table of a first clerk's grants: the entry of "Derechos" and the names ticked.
struct GuideGrant {
    QString entry;
    QStringList names;
};

// The table of «Adding a user and the first rights» in docs/guide.md, as a supervisor reads it.
std::vector<GuideGrant> guideRecipe()
{
    std::ifstream in(vlm::testing::sourceFolder("docs") / "guide.md");
    std::vector<GuideGrant> rows;
    bool inSection = false;
    const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\| (.*) \\|$"));
    const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (std::string line; std::getline(in, line);) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith(QLatin1Char('#')))
            inSection = text == QStringLiteral("### Adding a user and the first rights");
        const QRegularExpressionMatch match = row.match(text);
        if (!inSection || !match.hasMatch())
            continue;
        GuideGrant grant { match.captured(1), {} };
        for (auto name = quoted.globalMatch(match.captured(2)); name.hasNext();)
            grant.names << name.next().captured(1);
        rows.push_back(std::move(grant));
    }
    return rows;
}

QPushButton* buttonNamed(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QPushButton*>())
        if (QString(button->text()).remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

} // namespace

class RightRefusalsTest : public QObject, public WindowTestBench {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllLibraries(ProcedureRegistry::instance()); }
    void init()
    {
        openBench();
        savedCost_ = PasswordHasher::cost();
        PasswordHasher::setCost(PasswordCost::Minimal);
        messenger_ = std::make_unique<RecordingMessenger>();
        QVERIFY(accessControl().openStore(StoreBirth::NewInstallation).isOk());
        boss_ = accessControl().createFirstSupervisor("jefe", "Jefe de Almacén", BossPassword, BossPassword).handle;
        QVERIFY(boss_ != 0);
        QVERIFY(UserAdministration(accessControl(), boss_)
                    .addUser(Clerk, "Íñigo Ñahui", 9, ClerkPassword, ClerkPassword)
                    .ok);
        registerKnownRightLists();
        clerk_ = accessControl().signOn(Clerk, ClerkPassword).handle;
        QVERIFY(clerk_ != 0);
        service_ = std::make_unique<AccessRightsService>(clerk_);
        installRightsService(service_.get());
    }
    void cleanup()
    {
        driveModalCalls({});
        installRightsService(nullptr);
        service_.reset();
        messenger_.reset();
        closeBench();
        PasswordHasher::setCost(savedCost_);
    }

    void eachRefusalNamesTheRightAndItsWindow_data();
    void eachRefusalNamesTheRightAndItsWindow();
    void aGreyedButtonSaysWhichRightOfWhichWindowInItsTip();
    void theRightsDialogListsEveryRightNameWithWhereItsWindowsAre();
    void theGuidesRecipeForAFirstClerkLetsHimAddACurrency();

private:
    void grant(const char* rightName, std::uint32_t mask)
    {
        QVERIFY(UserAdministration(accessControl(), boss_).setGrant(Clerk, rightName, mask).ok);
    }

    // The first thing the clerk was told, for a failure's message.
    QString toldFirst() const
    {
        return messenger_->said.empty() ? QStringLiteral("nothing told") : messenger_->said[0].text;
    }

    Usuario clerkRecord()
    {
        std::vector<Usuario> users;
        if (!UserAdministration(accessControl(), boss_).users(users).ok)
            return {};
        for (const Usuario& user : users)
            if (user.LOGIN.view() == Clerk)
                return user;
        return {};
    }

    std::unique_ptr<RecordingMessenger> messenger_;
    std::unique_ptr<AccessRightsService> service_;
    PasswordCost savedCost_ {};
    Long boss_ = 0;
    Long clerk_ = 0;
};

// The kinds of refusal a clerk meets: a window the menu starts, and a form a list's button calls (one of
// its own, one that several lists share). The one box says which name to tick under which entry.
void RightRefusalsTest::eachRefusalNamesTheRightAndItsWindow_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("a list the menu starts")
        << "BROWSEMONEDA"
        << "BrowseMoneda" << 0 << ""
        << QStringList { "No tiene el derecho «Access» de «BrowseMoneda — Tablas › Monedas»", "ventana «MONEDAS»",
               "Seguridad › Consultar Usuarios › Derechos" };
    QTest::newRow("the list's form, called by Agregar")
        << "BROWSEMONEDA"
        << "BrowseMoneda" << (1 | 2) << "Agregar"
        << QStringList { "No tiene el derecho «Access» de «UpdateMoneda — formulario de Tablas › Monedas»",
               "ventana «Actualizar Monedas»", "Seguridad › Consultar Usuarios › Derechos" };
    QTest::newRow("a form several lists share, called by the boletas' Agregar")
        << "BROWSEBOLETAS"
        << "BrowseBoletas" << (1 | 2) << "Agregar"
        << QStringList { "No tiene el derecho «Access» de «UpdateCabecera_Salidas — ",
               "formulario de Ventas › Boletas de Venta", "formulario de Almacen › Salidas",
               "Seguridad › Consultar Usuarios › Derechos" };
}

void RightRefusalsTest::eachRefusalNamesTheRightAndItsWindow()
{
    QFETCH(QString, procedure);
    QFETCH(QString, rightName);
    QFETCH(int, mask);
    QFETCH(QString, pressed);
    QFETCH(QStringList, told);
    if (mask)
        grant(rightName.toUtf8().constData(), static_cast<std::uint32_t>(mask));

    Procedure* window = startFromMenu(procedure.toStdString());
    if (!pressed.isEmpty()) {
        QVERIFY(window);
        QPushButton* button = buttonNamed(window, pressed);
        QVERIFY(button && button->isEnabled());
        button->click();
    } else {
        QVERIFY(!window);
    }

    QCOMPARE(messenger_->said.size(), std::size_t { 1 });
    QCOMPARE(messenger_->said[0].title, QStringLiteral("Acceso restringido"));
    for (const QString& part : told)
        QVERIFY2(messenger_->said[0].text.contains(part), qPrintable(messenger_->said[0].text));
}

// A button is greyed while its right is missing, and its tip says which right of which window.
void RightRefusalsTest::aGreyedButtonSaysWhichRightOfWhichWindowInItsTip()
{
    grant("BrowseMoneda", 1);
    Procedure* window = startFromMenu("BROWSEMONEDA");
    QVERIFY(window);
    QPushButton* insert = buttonNamed(window, "Agregar");
    QVERIFY(insert && !insert->isEnabled());
    QCOMPARE(insert->toolTip(),
        QStringLiteral("No tiene el derecho «Agregar» de «BrowseMoneda — Tablas › Monedas». Pida al supervisor que se "
                       "lo marque en Seguridad › Consultar Usuarios › Derechos."));
    QVERIFY(messenger_->said.empty());
}

// Every right name the program registers is listed where its windows are, not bare: the supervisor finds
// a window by the menu item he knows.
void RightRefusalsTest::theRightsDialogListsEveryRightNameWithWhereItsWindowsAre()
{
    UserAdministration administration(accessControl(), boss_);
    GrantsDialog dialog(administration, clerkRecord());
    auto* entries = dialog.findChild<QListWidget*>(QStringLiteral("rights"));
    QVERIFY(entries);
    QStringList bare;
    QStringList shown;
    for (int row = 0; row < entries->count(); ++row) {
        shown << entries->item(row)->text();
        if (!entries->item(row)->text().contains(QStringLiteral(" — ")))
            bare << entries->item(row)->text();
    }
    QVERIFY2(entries->count() > 100, qPrintable(QString::number(entries->count())));
    QVERIFY2(bare.isEmpty(), qPrintable(bare.join(QLatin1Char(' '))));
    for (const char* entry : { "Main — Velmor y sus menús", "BrowseMoneda — Tablas › Monedas",
             "UpdateMoneda — formulario de Tablas › Monedas", "BrowseBoletas — Ventas › Boletas de Venta" })
        QVERIFY2(shown.contains(QString::fromUtf8(entry)), entry);
}

// The guide's table, ticked in "Derechos" as it stands; then the clerk opens "Monedas" from the menu and
// adds a currency, told nothing.
void RightRefusalsTest::theGuidesRecipeForAFirstClerkLetsHimAddACurrency()
{
    const std::vector<GuideGrant> recipe = guideRecipe();
    QVERIFY2(!recipe.empty(), "the guide gives no table of a first clerk's grants");
    {
        UserAdministration administration(accessControl(), boss_);
        GrantsDialog dialog(administration, clerkRecord());
        auto* entries = dialog.findChild<QListWidget*>(QStringLiteral("rights"));
        auto* names = dialog.findChild<QListWidget*>(QStringLiteral("names"));
        for (const GuideGrant& step : recipe) {
            const QList<QListWidgetItem*> found = entries->findItems(step.entry, Qt::MatchExactly);
            QVERIFY2(found.size() == 1, qPrintable("«Derechos» no muestra " + step.entry));
            entries->setCurrentItem(found.front());
            for (const QString& name : step.names) {
                const QList<QListWidgetItem*> tick = names->findItems(name, Qt::MatchExactly);
                QVERIFY2(tick.size() == 1, qPrintable(step.entry + " no tiene " + name));
                tick.front()->setCheckState(Qt::Checked);
            }
        }
    }
    QVERIFY(messenger_->said.empty());

    MainFrame frame(ProcedureRegistry::instance());
    frame.signOn(clerk_);
    frame.show();
    QAction* currencies = actionAt(frame, { "&Tablas", "Monedas" });
    QVERIFY(currencies && currencies->isEnabled());
    currencies->trigger();
    QMdiSubWindow* opened = frame.workspace()->activeSubWindow();
    QVERIFY2(opened, qPrintable(toldFirst()));
    QPushButton* insert = buttonNamed(opened->widget(), "Agregar");
    QVERIFY(insert && insert->isEnabled());
    bool formOpened = false;
    driveModalCalls([&](Procedure& form) {
        formOpened = true;
        type(&form, masters::UPDATEMONEDA::Code, QStringLiteral("SO"));
        type(&form, masters::UPDATEMONEDA::Name, QStringLiteral("SOLES DE AÑAÑUCA"));
        auto& update = static_cast<UpdateForm&>(form);
        QVERIFY(update.press(update.okButton()));
    });
    insert->click();
    QVERIFY2(messenger_->said.empty(), qPrintable(toldFirst()));
    QVERIFY(formOpened);
    const std::vector<Moneda> added = all<Moneda>();
    QCOMPARE(added.size(), std::size_t { 1 });
    QCOMPARE(QString::fromStdString(added[0].MONNOM.str()), QStringLiteral("SOLES DE AÑAÑUCA"));
    opened->close();
}

} // namespace right_refusal_cases

VELMOR_QT_TEST_MAIN(tst_right_refusals, right_refusal_cases::RightRefusalsTest)
#include "right_refusals_test.moc"
