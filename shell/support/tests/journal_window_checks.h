#pragma once

// What every window that writes a journal for the accounting system must do, checked the same way for
// each: the windows of two journals open at once write each their own, and a write that fails leaves
// the journal as the last write left it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/mdh_tc.h"
#include "shell/support/siscont_journal_window.h"
#include "shell/support/tests/question_recorder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace vlm::test {

// Journal lines are this long, end of line included.
inline constexpr std::size_t JournalLineBytes = 241;

inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two windows open, each GRABAR in turn while the shared journal name points elsewhere: each writes its
// own journal (`firstFile`, `secondFile`), the second's not there before its own GRABAR and the first's
// untouched by it, and none the shared one; success is silent, both stay for another range, and the
// exchange rates took the accounting system's rate of the day (3.72 selling).
inline void writeEachItsOwnJournal(SisContJournalWindow& first, SisContJournalWindow& second,
    const QuestionRecorder& told, const std::string& firstFile, const std::string& secondFile)
{
    Gd_File_PC_MSISCONT = ".\\SisCont\\Compras.txt";
    QVERIFY(first.press(SisContJournalWindow::Write));
    const std::string firstJournal = bytesOf(first.journalPath());
    QVERIFY(!firstJournal.empty());
    QVERIFY(!std::filesystem::exists(second.journalPath()));
    QVERIFY(second.press(SisContJournalWindow::Write));
    QVERIFY(!bytesOf(second.journalPath()).empty());
    QCOMPARE(bytesOf(first.journalPath()), firstJournal);
    QVERIFY(!std::filesystem::exists(hostPath(".\\SisCont\\Compras.txt")));
    QCOMPARE(first.journalPath().filename().string(), firstFile);
    QCOMPARE(second.journalPath().filename().string(), secondFile);

    QVERIFY(told.told.empty());
    QVERIFY(!first.hasReturned() && !second.hasReturned());
    File<Dolar> rates;
    QVERIFY(rates.open());
    QCOMPARE(rates.records(), std::int64_t { 1 });
    rates.set("KeyFecha");
    QVERIFY(rates.next());
    QCOMPARE(rates.rec.VENTA, 3.72);
}

// GRABAR writes `lines` lines; after `spoil` puts in something the journal cannot hold, the next GRABAR
// is told once, naming `named`, and leaves the journal as the first wrote it; the window stays.
inline void aFailedWriteKeepsTheJournal(SisContJournalWindow& window, const QuestionRecorder& told, std::size_t lines,
    const std::function<void()>& spoil, const std::string& named)
{
    QVERIFY(window.press(SisContJournalWindow::Write));
    const std::string before = bytesOf(window.journalPath());
    QCOMPARE(before.size(), lines * JournalLineBytes);

    spoil();
    QVERIFY(window.press(SisContJournalWindow::Write));
    QCOMPARE(told.told.size(), std::size_t { 1 });
    QVERIFY2(told.told.front().text.find(named) != std::string::npos, told.told.front().text.c_str());
    QCOMPARE(bytesOf(window.journalPath()), before);
    QVERIFY(!window.hasReturned());
}

// The ways a rate table at the accounting program's place can fail to be whole, each spoiling one byte of
// its header (at 4 its record count, at 29 its character set), and the words the window must show.
inline void rateTablesNotWhole()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("told");
    QTest::newRow("a count of 0 of 3") << 4 << 0
                                       << "ESTA DAÑADO: SU CABECERA CUENTA 0 REGISTROS PERO EL ARCHIVO TIENE 3";
    QTest::newRow("a count of 1 of 3") << 4 << 1
                                       << "ESTA DAÑADO: SU CABECERA CUENTA 1 REGISTROS PERO EL ARCHIVO TIENE 3";
    QTest::newRow("a count of 2 of 3") << 4 << 2
                                       << "ESTA DAÑADO: SU CABECERA CUENTA 2 REGISTROS PERO EL ARCHIVO TIENE 3";
    QTest::newRow("a count of 4 of 3") << 4 << 4
                                       << "ESTA DAÑADO: SU CABECERA CUENTA 4 REGISTROS PERO EL ARCHIVO TIENE 3";
    QTest::newRow("an unknown character set")
        << 29 << 0x4D << "ESTA ESCRITO EN UN JUEGO DE CARACTERES QUE EL SISTEMA NO CONOCE (MARCA 0x4D DE SU CABECERA)";
}

// Three days of rates at `rates` (the bench's today and two days before it), then one byte of the
// header spoilt.
inline void spoilThreeRates(const std::filesystem::path& rates, int at, int byte)
{
    auto table = DbfFile<MDH_TC>::open(rates, MDH_TC_file);
    QVERIFY(table.ok());
    for (const int before : { 1, 2 })
        QVERIFY(table->append(MDH_TC { .FECHA = Date { today() - before }, .TC = 3.6, .TV = 3.61 }).ok());
    std::fstream file(rates, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(at);
    file.put(static_cast<char>(byte));
}

// A journal window open while its rate table is spoilt (rateTablesNotWhole): GRABAR is refused by the
// warning `warned` finds naming the table and telling `told`, and writes neither the journal nor a rate;
// the window stays. Another journal window does not open, told the same.
inline void aRateTableNotWholeIsRefused(SisContJournalWindow& open,
    const std::function<SisContJournalWindow*()>& startAnother, const std::function<bool(const std::string&)>& warned,
    const std::filesystem::path& rates)
{
    QFETCH(int, at);
    QFETCH(int, byte);
    QFETCH(QString, told);
    spoilThreeRates(rates, at, byte);
    QVERIFY(open.press(SisContJournalWindow::Write));
    QVERIFY2(warned(told.toStdString()) && warned("MDH_TC.DBF"), qPrintable(told));
    QVERIFY(!std::filesystem::exists(open.journalPath()));
    File<Dolar> dayRates;
    QVERIFY(dayRates.open());
    QCOMPARE(dayRates.records(), std::int64_t { 0 });
    QVERIFY(!open.hasReturned());

    QVERIFY(startAnother() == nullptr);
    QVERIFY(warned(told.toStdString()));
}

// What a folder holds: each file's name with its bytes and the time it was last written.
inline std::map<std::string, std::string> folderHolding(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> held;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        held[entry.path().filename().string()]
            = bytesOf(entry.path()) + "@" + std::to_string(entry.last_write_time().time_since_epoch().count());
    return held;
}

// A journal read from the accounting program's rate table, whose key file is missing there, writes
// nothing in that program's folder, neither as the window opens nor by GRABAR: a read makes no key file.
inline void aJournalWritesNothingInTheAccountingFolder(
    const std::function<SisContJournalWindow*()>& start, const std::filesystem::path& rates)
{
    const std::filesystem::path keys = DbfRecordFile::keyFilePath(rates, "TC1");
    QVERIFY(std::filesystem::remove(keys));
    const auto before = folderHolding(rates.parent_path());
    SisContJournalWindow* window = start();
    QVERIFY(window);
    QVERIFY(window->press(SisContJournalWindow::Write));
    QVERIFY(!bytesOf(window->journalPath()).empty());
    QVERIFY(!std::filesystem::exists(keys));
    QCOMPARE(folderHolding(rates.parent_path()), before);
}

} // namespace vlm::test
