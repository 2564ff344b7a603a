// The spreadsheet export of the sales register, started as the menu starts it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/regvta.h"
#include "sales/admin/windows/winexportar_ventas.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>

namespace vlm::test {

using sales::WINEXPORTAR_VENTAS;

// QObject stands first among the bases because moc requires it there. Every test starts from the
// same small register, one customer and one sale of 118 dated today, and reads the window's
// messages from told_.
class SalesExportWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by these names and runs them around each test slot, also when
    // that slot has failed.
    void init();
    void cleanup();

    void opensOnTheMonthSoFarWithoutLines();
    void exportsTellsAndCloses();
    void anAmountTooWideIsToldAndThePreviousTableStays();

private:
    static std::filesystem::path table() { return hostPath(".\\EXCEL\\RegVta.dbf"); }
    // Binary mode keeps the bytes as stored, so two states of the table can be compared exactly. A
    // file that cannot be opened gives an empty string.
    static std::string bytesOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The date is today so that the sale falls within the window's own range, the first of the
    // month to today. One number serves as movement and document number: sale(2, ...) is FA
    // 001-0000002, MOVIMIENTO 2.
    static void sale(Long nromov, double total)
    {
        addRecord<CabMov>([&](CabMov& h) {
            h.NROMOV = nromov, h.FECHA = today(), h.TRACOD = 1, h.DOCCOD = "FA", h.SERIE = 1, h.NUMERO = nromov;
            h.CONCOD = 1, h.MONCOD = "MN", h.FLGANU = "NO", h.BIOG = h.SUBTOT = total, h.TOTAL = total;
        });
    }

    std::unique_ptr<QuestionRecorder> told_;
};

void SalesExportWindowTest::init()
{
    openBench();
    Gd_CFG_Venta = 1;
    rights_->masks["WinExportar_Ventas"] = 1;
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 1, c.CONRAZ = "CLIENTE"; });
    sale(1, 118);
    told_ = std::make_unique<QuestionRecorder>();
}

void SalesExportWindowTest::cleanup()
{
    // Undone in the reverse order of init: the recorder goes before the bench is closed. The
    // configuration number is a global and would otherwise carry over into the next test.
    told_.reset();
    closeBench();
    Gd_CFG_Venta = 0;
}

void SalesExportWindowTest::opensOnTheMonthSoFarWithoutLines()
{
    auto* window = startBrowse<WINEXPORTAR_VENTAS>();
    QVERIFY(window);
    const auto day = fromStdDate(today());
    // On 17 May this expects 1 May; on the first of a month both ends of the range are the same
    // day.
    QCOMPARE(window->from, toStdDate(day.year() / day.month() / std::chrono::day { 1 }));
    QCOMPARE(window->to, today());
    QCOMPARE(window->control<QComboBox>(WINEXPORTAR_VENTAS::Detailed)->currentText(), QString("NO"));
}

void SalesExportWindowTest::exportsTellsAndCloses()
{
    auto* window = startBrowse<WINEXPORTAR_VENTAS>();
    QVERIFY(window);
    QVERIFY(window->press(WINEXPORTAR_VENTAS::Export));
    // QCOMPARE leaves the test on a mismatch, so front() is not reached when nothing was told.
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QCOMPARE(told_->told.front().text, std::string("     SE HA CREADO EL ARCHIVO EN .\\EXCEL\\REGVTA.DBF ||"));
    QVERIFY(window->hasReturned());
    const auto rows = DbfFile<REGVTA>::readAll(table(), REGVTA_file);
    QVERIFY(rows);
    // The table has two rows although only one sale was stored, so its row count is not the number
    // of sales.
    QCOMPARE(rows->size(), std::size_t { 2 });
}

// D40: the amount is named with its document and column, the table of the run before stays, and the
// window stays for another try.
void SalesExportWindowTest::anAmountTooWideIsToldAndThePreviousTableStays()
{
    auto* first = startBrowse<WINEXPORTAR_VENTAS>();
    QVERIFY(first && first->press(WINEXPORTAR_VENTAS::Export));
    const std::string previous = bytesOf(table());
    // Added only after the first export and the reading of its bytes, so the earlier table holds
    // sale 1 alone and the second run meets the wide amount.
    sale(2, 1e13);
    auto* window = startBrowse<WINEXPORTAR_VENTAS>();
    QVERIFY(window && window->press(WINEXPORTAR_VENTAS::Export));
    // The first message is the success of the first run, the second the refusal, which is why
    // back() is examined below.
    QCOMPARE(told_->told.size(), std::size_t { 2 });
    QVERIFY2(
        told_->told.back().text.find("FA 001-0000002 (MOVIMIENTO 2) TIENE UN IMPORTE QUE NO CABE EN LA COLUMNA BIOG")
            != std::string::npos,
        told_->told.back().text.c_str());
    QCOMPARE(bytesOf(table()), previous);
    QVERIFY(!window->hasReturned());
}

} // namespace vlm::test

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included below it.
VELMOR_QT_TEST_MAIN(tst_sales_export_window, vlm::test::SalesExportWindowTest)
#include "sales_export_window_test.moc"
