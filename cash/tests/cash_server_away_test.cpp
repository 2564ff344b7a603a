// The cash movement list opened while the server is away: the clerk is told once that the server is
// lost, never that today's rate is missing.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QTest>
// clang-format on

#include <QLineEdit>
#include <QPointer>

#include "cash/procedures.h"
#include "cash/windows/browse_movimien.h"
#include "cash/windows/update_movimien.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dolar.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/server_away_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace cash;

class CashServerAwayTest : public QObject, public ServerAwayBench {
    Q_OBJECT

private slots:
    void initTestCase() { registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup() { closeServerAwayBench(); }

    void theListOpenedWithTheServerAwayTellsTheServerNotTheRate();
    void anOkWithTheServerAwayIsToldOnceAndOnlyTheFormCloses_data();
    void anOkWithTheServerAwayIsToldOnceAndOnlyTheFormCloses();

private:
    void expectToldOnceNamingTheServer() const
    {
        const std::vector<std::string> texts = told();
        std::string all;
        for (const std::string& text : texts)
            all += text + " | ";
        QVERIFY2(texts.size() == 1, all.c_str());
        QVERIFY2(texts[0].find(database_) != std::string::npos, texts[0].c_str());
        QVERIFY2(texts[0].find("TIPO DE CAMBIO") == std::string::npos, texts[0].c_str());
        QVERIFY2(end_->ends.empty(), end_->ends.empty() ? "" : end_->ends.front().c_str());
    }
};

// Today has its rate: nothing should send the clerk to enter it.
void CashServerAwayTest::init()
{
    openServerAwayBench();
    for (const char* name : { "BrowseMovimien", "UpdateMovimien", "SelectCuentas", "BrowseDolar", "UpdateDolar" })
        rights_->masks[name] = 0x1F;
    addRecord<Caja>([](Caja& r) { r = Caja { 1, "CAJA PRINCIPAL Ñ" }; });
    addRecord<Dolar>([](Dolar& r) { r = Dolar { .FECHA = today(), .VENTA = 3.72, .COMPRA = 3.70 }; });
    addRecord<Cuentas>([](Cuentas& r) {
        r = Cuentas {
            .CODIGO_CUENTA = "DUA", .NOMBRE_CUENTA = "PRÉSTAMOS", .TIPO_CUENTA = "DUAL", .ESTADO_CUENTA = "ACTIVA"
        };
    });
}

void CashServerAwayTest::theListOpenedWithTheServerAwayTellsTheServerNotTheRate()
{
    if (database_.empty())
        QSKIP("a server store's case");
    recordCalls();
    serverAway();
    QVERIFY(!startBrowse<BROWSEMOVIMIEN>());
    expectToldOnceNamingTheServer();
    QVERIFY(calls_.empty()); // the rate list is not opened either

    serverBack();
    forgetWhatWasTold();
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    QVERIFY(told().empty());
    QVERIFY(calls_.empty());
}

void CashServerAwayTest::anOkWithTheServerAwayIsToldOnceAndOnlyTheFormCloses_data()
{
    QTest::addColumn<bool>("escaped"); // the form closed by Esc; else OK again once the server is back
    QTest::newRow("Esc closes the form") << true;
    QTest::newRow("OK again with the server back") << false;
}

// A failed read is no missing account: no pick list opens, and the clerk is told once, by the form.
void CashServerAwayTest::anOkWithTheServerAwayIsToldOnceAndOnlyTheFormCloses()
{
    QFETCH(bool, escaped);
    if (database_.empty())
        QSKIP("a server store's case");
    BROWSEMOVIMIEN* started = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(started);
    QPointer<BROWSEMOVIMIEN> browse(started);
    std::vector<std::string> called; // every window called, whether it opened or not
    interceptCalls([&](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        called.emplace_back(name);
        return std::nullopt;
    });
    int forms = 0;
    driveModalCalls([&](Procedure& procedure) {
        auto* form = qobject_cast<UPDATEMOVIMIEN*>(&procedure);
        if (!form)
            return;
        if (++forms > 1)
            return;
        serverAway();
        type(form, UPDATEMOVIMIEN::Remark, "ANTICIPO");
        type(form, UPDATEMOVIMIEN::Income, "40");
        // The account typed and OK pressed at once: the account is first checked by OK.
        form->control<QLineEdit>(UPDATEMOVIMIEN::AccountEntry)->setText("DUA");
        form->press(form->okButton());
        QCoreApplication::processEvents();
        expectToldOnceNamingTheServer();
        QVERIFY(!form->hasReturned());
        QCOMPARE(form->control<QLineEdit>(UPDATEMOVIMIEN::AccountEntry)->text().trimmed(), QString("DUA"));
        QCOMPARE(form->control<QLineEdit>(UPDATEMOVIMIEN::Remark)->text().trimmed(), QString("ANTICIPO"));
        forgetWhatWasTold();
        if (escaped) {
            QTest::keyClick(form->hostWindow(), Qt::Key_Escape);
        } else {
            serverBack();
            form->press(form->okButton());
        }
        QVERIFY(form->hasReturned());
    });
    browse->press(BROWSEMOVIMIEN::Insert);
    QCoreApplication::processEvents();
    serverBack();
    QCOMPARE(forms, 1);
    QCOMPARE(called, std::vector<std::string> { "UPDATEMOVIMIEN" }); // no pick list of accounts
    QVERIFY(browse);
    QVERIFY(!browse->hasReturned());
    QVERIFY(told().empty());
    QCOMPARE(all<Movimien>().size(), std::size_t { escaped ? 0U : 1U });
    QCOMPARE(browse->browseList(0).table()->model()->rowCount(), escaped ? 0 : 1);
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_cash_server_away, vlm::test::CashServerAwayTest)
#include "cash_server_away_test.moc"
