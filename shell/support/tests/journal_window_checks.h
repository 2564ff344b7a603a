#pragma once

// What every window that writes a journal for the accounting system must do, checked the same way for
// each: the windows of two journals open at once write each their own, and a write that fails leaves
// the journal as the last write left it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QTest>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/dolar.h"
#include "shell/support/siscont_journal_window.h"
#include "shell/support/tests/question_recorder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

} // namespace vlm::test
