#pragma once

// What the window tests of every library stand on: a temporary installation with every shared data
// file in it, fake rights, recorded warnings and program ends, and a frame to open windows in.
// A test class derives from QObject and from this, calls openBench() in init() and closeBench() in
// cleanup(), and sets the rights masks its windows need. With VELMOR_TEST_STORE=server (the `server.`
// copy of a test declared for both stores) the shared data files are on the server VELMOR_TEST_SERVER
// names, in a database of the test's own that goes with the bench; the work files stay on this machine.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/mdh_to.h"
#include "shell/support/browse/browse_procedure.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/siscont_table.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/support_test_kit.h"

#include <any>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::test {

class WindowTestBench {
protected:
    void openBench()
    {
        folder_ = std::make_unique<InstallFolder>();
        // A test that put a firm of its own on the server (the generated firm) keeps it.
        const char* own = std::getenv("VELMOR_SERVER");
        if (const char* store = std::getenv("VELMOR_TEST_STORE");
            store && std::string_view(store) == "server" && !(own && *own))
            useServer();
        for (const FileDecl* decl : allFiles())
            if (decl->place == FilePlace::SharedData)
                *decl->nameVariable = std::string(decl->label) + ".tps";
        rights_ = std::make_unique<FakeRights>();
        warnings_ = std::make_unique<WarningRecorder>();
        end_ = std::make_unique<EndRecorder>();
        FormHistory::forgetAll();
        frame_ = std::make_unique<QMainWindow>();
        frame_->setCentralWidget(new QMdiArea);
        frame_->resize(1000, 800);
        frame_->show();
        QApplication::setActiveWindow(frame_.get());
    }

    void closeBench()
    {
        interceptCalls({});
        driveModalCalls({});
        ReportProcedure::useKit({}); // a kit a failed test left would show the next test's pages
        ::unsetenv("VELMOR_SISCONT_TABLES");
        answer_ = {};
        windowless_.clear();
        frame_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        end_.reset();
        warnings_.reset();
        rights_.reset();
        for (const FileDecl* decl : allFiles())
            if (decl->nameVariable)
                *decl->nameVariable = "";
        if (!database_.empty()) {
            ::unsetenv("VELMOR_SERVER");
            const Status dropped = dropDatabase(std::getenv("VELMOR_TEST_SERVER"), database_);
            database_.clear();
            QVERIFY2(dropped, dropped.message.c_str());
        }
        folder_.reset();
    }

    // Opens a form as its list calls it; an open form belongs to its dialog, one that never opened to the test.
    template <class F> F* open(Request request, std::any record = {})
    {
        F* raw = openInBackground<F>(request, std::move(record));
        if (raw->hostWindow())
            QApplication::setActiveWindow(raw->hostWindow());
        return raw;
    }

    // As open(), but the window is not brought to the front: what it shows is what it opened with.
    template <class F> F* openInBackground(Request request, std::any record = {})
    {
        return static_cast<F*>(beginCalled(std::make_unique<F>(), request, std::move(record)));
    }

    // Calls the procedure registered under `name` as a window calls it, handing it `record`; nullptr
    // when nobody registered the name. An open one belongs to its dialog, one that never opened (it
    // was refused, or ran to its end) to the test.
    Procedure* callNamed(const std::string& name, Request request, std::any record = {},
        const ProcedureRegistry& registry = ProcedureRegistry::instance())
    {
        std::unique_ptr<Procedure> called = registry.make(name);
        return called ? beginCalled(std::move(called), request, std::move(record)) : nullptr;
    }

    // Calls the procedure registered under `name` on a document that may not change: it must open no
    // window, answer cancelled and tell only `text`, as an error, before it asks for any right.
    void checkRefusedBeforeAnyRight(const ProcedureRegistry& registry, const std::string& name, Request request,
        std::any record, const QuestionRecorder& questions, const std::string& text)
    {
        Procedure* called = callNamed(name, request, std::move(record), registry);
        QVERIFY2(called, name.c_str());
        QVERIFY(!called->hostWindow());
        QVERIFY(!called->answer().completed());
        QCOMPARE(questions.onlyNotice(), "¡ E R R O R !\n" + text);
        QCOMPARE(rights_->reads, 0);
    }

    // Starts the procedure registered under `name` as the menu does, with every right of its right name
    // granted (as a supervisor has them); its window, or nullptr when it did not open.
    Procedure* startGranted(const std::string& name)
    {
        if (const auto made = ProcedureRegistry::instance().make(name); made && made->rights().asks())
            rights_->masks[made->rights().rightName()] = 0xFFFFFFFF;
        return startFromMenu(name);
    }

    // Starts the procedure registered under `name` as the menu does, with the rights as they stand; its
    // window (a child of the frame, or a dialog of its own), or nullptr when it did not open.
    Procedure* startFromMenu(const std::string& name)
    {
        const QList<Procedure*> before = frame_->findChildren<Procedure*>();
        if (!ProcedureRegistry::instance().start(name, frame_.get()))
            return nullptr;
        for (Procedure* window : frame_->findChildren<Procedure*>())
            if (!before.contains(window) && window->hostWindow())
                return window;
        return nullptr;
    }

    // The child windows open in the frame, oldest first.
    QList<QMdiSubWindow*> frameWindows() const
    {
        return qobject_cast<QMdiArea*>(frame_->centralWidget())->subWindowList(QMdiArea::CreationOrder);
    }

    // The accounting program's tables on a drive of the installation: the exchange rate of today
    // (3.70 buying, 3.72 selling) and one blank origin.
    void makeAccountingTables()
    {
        pathSettings().drives['S'] = folder_->path() / "contabilidad";
        ::setenv("VELMOR_SISCONT_TABLES", "S:\\CONTA04", 1);
        std::filesystem::create_directories(hostPath(sisContTableName("MDH_TC.DBF")).parent_path());
        auto rates = DbfFile<MDH_TC>::create(hostPath(sisContDecl<MDH_TC>().name()), sisContDecl<MDH_TC>());
        QVERIFY(rates.ok());
        QVERIFY(rates->append(MDH_TC { .FECHA = Date { today() }, .TC = 3.70, .TV = 3.72 }).ok());
        auto origins = DbfFile<MDH_TO>::create(hostPath(sisContDecl<MDH_TO>().name()), sisContDecl<MDH_TO>());
        QVERIFY(origins.ok());
        QVERIFY(origins->append(MDH_TO {}).ok());
    }

    // Starts a window the test made as the menu starts it; nullptr when it did not open.
    template <class W> W* start(std::unique_ptr<W> owned = std::make_unique<W>())
    {
        W* window = owned.get();
        return startProcedure(std::move(owned), frame_.get()) ? window : nullptr;
    }

    // Starts a list as the menu does; nullptr when it did not open.
    template <class B> B* startBrowse() { return start<B>(); }

    // Calls to other windows are recorded by name in calls_ and answered by answer_, or cancelled
    // when it is not set: the windows under test never open another one.
    void recordCalls()
    {
        calls_.clear();
        answer_ = {};
        interceptCalls([this](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
            calls_.emplace_back(name);
            if (answer_)
                return answer_(name, request);
            return CallAnswer {};
        });
    }

    // Calls to other windows are recorded by name in calls_ and run as `registry` runs them when called:
    // a report prints (to the kit the test set, if any) and ends without a window.
    void runCalls(const ProcedureRegistry& registry)
    {
        recordCalls();
        answer_ = [&registry](std::string_view name, const CallRequest& request) {
            return runCalledReport(registry, name, request);
        };
    }

    // Types into an entry and leaves it, as the user does.
    static void type(QLineEdit* edit, const QString& text)
    {
        QVERIFY(edit);
        edit->setText(text);
        emit edit->editingFinished();
    }

    static void type(Procedure* form, int number, const QString& text)
    {
        auto* edit = form->control<QLineEdit>(number);
        QVERIFY2(edit, qPrintable(QString("entry %1").arg(number)));
        type(edit, text);
    }

    // Acts on a row of a list as the user does: "insert", "ctrl+enter" and "delete" are keys pressed on
    // the list, "double click" a double click on the row.
    static void actOn(QTableView* list, const QString& action, int row)
    {
        if (action == "insert")
            QTest::keyClick(list, Qt::Key_Insert);
        else if (action == "ctrl+enter")
            QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
        else if (action == "delete")
            QTest::keyClick(list, Qt::Key_Delete);
        else
            QTest::mouseDClick(
                list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }

    // The texts of a row of a window's first list.
    static QStringList row(const BrowseProcedure& browse, int r)
    {
        QStringList out;
        const QAbstractItemModel* model = browse.browseList(0).table()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            out << model->index(r, column).data().toString().trimmed();
        return out;
    }

    // The texts of a column of a table, top to bottom.
    static QStringList column(const QTableView* table, int c)
    {
        QStringList out;
        const QAbstractItemModel* model = table->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, c).data().toString().trimmed();
        return out;
    }

    // The texts of a column of a window's first list.
    static QStringList column(const BrowseProcedure& browse, int c) { return column(browse.browseList(0).table(), c); }

    // Every record of a file, in the order of a key or else in the file's own order (a blank name is in
    // no name key).
    template <class R> static std::vector<R> all(const char* key = nullptr)
    {
        std::vector<R> out;
        File<R> file;
        if (!file.open())
            return out;
        if (key)
            file.set(key);
        else
            file.set();
        while (file.next())
            out.push_back(file.rec);
        return out;
    }

    // Adds one record to a file, as `fill` makes it from a blank one.
    template <class R, class Fill> static void addRecord(Fill fill)
    {
        File<R> file;
        QVERIFY(file.open());
        fill(file.rec);
        QVERIFY(file.add());
    }

    // Whether a warning of this number naming this subject was shown.
    bool warned(int id, const std::string& subject) const
    {
        for (const auto& w : warnings_->shown)
            if (w.id == id && w.text.find(subject) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<InstallFolder> folder_;
    std::string database_; // the test's database on the server; empty on this machine's store
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<EndRecorder> end_;
    std::unique_ptr<QMainWindow> frame_;
    std::vector<std::unique_ptr<Procedure>> windowless_;
    std::vector<std::string> calls_;
    std::function<std::optional<CallAnswer>(std::string_view, const CallRequest&)> answer_;

private:
    Procedure* beginCalled(std::unique_ptr<Procedure> called, Request request, std::any record)
    {
        Procedure* raw = called.get();
        raw->begin({ request, std::move(record) }, Procedure::Mode::Called, frame_.get());
        if (raw->hostWindow())
            called.release();
        else
            windowless_.push_back(std::move(called));
        return raw;
    }

    void useServer()
    {
        const char* server = std::getenv("VELMOR_TEST_SERVER");
        QVERIFY2(server && *server, "VELMOR_TEST_SERVER does not name a server for the server store's tests");
        std::random_device rd;
        database_ = "velmor_window_" + std::to_string(rd()) + std::to_string(rd());
        const Status made = makeDatabase(server, database_);
        QVERIFY2(made, made.message.c_str());
        ::setenv("VELMOR_SERVER", onDatabase(server, database_).c_str(), 1);
    }
};

} // namespace vlm::test
