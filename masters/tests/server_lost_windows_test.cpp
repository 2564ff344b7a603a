// A server that goes away under an open form and comes back: the clerk is told once, naming the server,
// keeps the program and what he typed, and the same OK saves once the server is back.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/records/moneda.h"
#include "masters/procedures.h"
#include "masters/windows/update_moneda.h"
#include "shell/support/check_open.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <cstdlib>

namespace vlm::test {

using namespace masters;

class ServerLostWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase() { registerProcedures(ProcedureRegistry::instance()); }
    void init()
    {
        openBench();
        rights_->masks["UpdateMoneda"] = 0x7F;
    }
    void cleanup()
    {
        if (!database_.empty())
            allowConnections(server(), database_, true);
        closeBench();
    }

    void aServerGoneUnderAnOpenFormIsToldOnceAndTheSameOkSavesWhenItIsBack()
    {
        if (database_.empty())
            QSKIP("a server store's case");
        UPDATEMONEDA* form = open<UPDATEMONEDA>(Request::Insert);
        type(form, UPDATEMONEDA::Code, "US");
        type(form, UPDATEMONEDA::Name, "DÓLARES AMERICANOS ÑANDÚ");

        // The server stops: the sessions end and no new one is let in until it is back.
        QVERIFY(allowConnections(server(), database_, false));
        QVERIFY(endSessions(server(), database_));
        warnings_->shown.clear();
        form->press(form->okButton());
        QVERIFY(!form->hasReturned());
        QCOMPARE(warnings_->shown.size(), std::size_t { 1 });
        const std::string& told = warnings_->shown[0].text;
        QVERIFY2(told.find(database_) != std::string::npos, told.c_str());
        QVERIFY2(told.find("No se puede conectar con el servidor") != std::string::npos
                || told.find("Se perdió la conexión con el servidor") != std::string::npos,
            told.c_str());
        QVERIFY2(told.find("Acceso") == std::string::npos, told.c_str());
        QVERIFY2(end_->ends.empty(), end_->ends.empty() ? "" : end_->ends.front().c_str());
        QCOMPARE(form->control<QLineEdit>(UPDATEMONEDA::Code)->text(), QString("US"));
        QCOMPARE(form->control<QLineEdit>(UPDATEMONEDA::Name)->text(), QString("DÓLARES AMERICANOS ÑANDÚ"));
        // Another window opened meanwhile is refused, and the program, whose warning says the action can be
        // tried again, goes on.
        File<Moneda> another;
        QVERIFY(!CHECKOPEN(another));
        QCOMPARE(warnings_->shown.size(), std::size_t { 2 });
        QVERIFY2(end_->ends.empty(), end_->ends.empty() ? "" : end_->ends.front().c_str());

        // Back again: the same OK saves what was typed, and nothing more is said.
        QVERIFY(allowConnections(server(), database_, true));
        warnings_->shown.clear();
        form->press(form->okButton());
        QVERIFY(form->hasReturned());
        QVERIFY(warnings_->shown.empty());
        const std::vector<Moneda> saved = all<Moneda>();
        QCOMPARE(saved.size(), std::size_t { 1 });
        QCOMPARE(QString::fromStdString(saved[0].MONNOM.str()), QString("DÓLARES AMERICANOS ÑANDÚ"));
    }

private:
    static std::string server() { return std::getenv("VELMOR_TEST_SERVER"); }
};

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_server_lost_windows, vlm::test::ServerLostWindowsTest)
#include "server_lost_windows_test.moc"
