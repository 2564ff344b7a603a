/*
 * Runs the account selection over each case folder and compares the rows it leaves in RepCxC01 and
 * Kardex with the folder's expected text. The tables are stored as records first, then
 * selection.txt becomes an AccountSelection, AccountReportRun::fill works on it, and both work
 * files are read back as lines. The storing helpers hand nothing to the run directly; it meets
 * their data through the files, so they must finish before fill is called. Both sides are compared
 * as whole lines in order, so number formats, inner blanks and row order all count.
 */
#include "accounts/account_selection.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/tests/support/source_folder.h"
#include "masters/contact_rules.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;
using accounts::AccountSelection;

// Each folder of accounts/tests/cases is one selection: its accounts, clients' collection days,
// economic groups and sales headers as text rows, the window's choices, and the rows the run must
// leave in the two work files. A file's lines starting with '#' say why.
//
//   accounts.txt   TIPO NROMOV CONCOD FECHA DOCCOD SERIE NUMERO MONCOD DEUDA PAGOS SALDO FCHVEN
//   schedules.txt  CONCOD DAY FROM TO PLACE...   (or "CONCOD -": a client visited on no day)
//   groups.txt     GRUCOD CONCOD
//   sales.txt      NROMOV VENCOD
//   selection.txt  name value, for what differs from the window's defaults
//   repcxc01.txt   ACCOUNT NROMOV CONCOD FECHA DOCCOD SERIE NUMERO MONCOD DEUDA PAGOS SALDO FCHVEN DIAS
//                  or DAY CONCOD OBSERVACION (with its own blanks)
//   kardex.txt     CONCOD ORDER
// Dates are written 2024-03-01 (0: none), times 09:30 (0: none), a blank code "-".

std::vector<std::vector<std::string>> rowsOf(const fs::path& file)
{
    // A file that cannot be opened gives no rows, since getline fails at once, so a folder may
    // leave out a table it does not need.
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;)
            row.push_back(w);
        // A line of blanks alone passes the test above but holds no words; dropping it here lets
        // callers read r[0] without a check.
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

std::string textOf(const std::string& word)
{
    // Rows are split on blanks, so an empty column could not be written as such; "-" keeps the
    // later columns in their places.
    return word == "-" ? "" : word;
}

Long dateOf(const std::string& text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    // "2024-03-01" fills all three numbers; "0" fills only the year, so it falls through to stol
    // and stays 0.
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) == 3)
        return toStdDate(y, m, d);
    return std::stol(text);
}

std::string dateText(Long date)
{
    if (date == 0)
        return "0";
    const auto ymd = fromStdDate(date);
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
        static_cast<unsigned>(ymd.day()));
    return out;
}

Long timeOf(const std::string& text)
{
    int h = 0, m = 0;
    // %d reads decimal, so "09:30" gives 9 and 30; text without both numbers, such as "0", gives
    // 0.
    if (std::sscanf(text.c_str(), "%d:%d", &h, &m) == 2)
        return toStdTime(h, m, 0);
    return 0;
}

std::string codeText(std::string_view code)
{
    // The reverse of textOf: without the "-", a blank code would leave two blanks in the joined
    // line and never match the case file.
    return clip(code).empty() ? "-" : std::string(clip(code));
}

std::string amount(Real value)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", value);
    return out;
}

std::string joined(const std::vector<std::string>& words, std::size_t from)
{
    std::string out;
    // Words 4 onwards of "501 LUNES 09:00 12:00 AV LIMA" give "AV LIMA"; a run of blanks in the
    // file comes back as one, because rowsOf has already split it.
    for (std::size_t i = from; i < words.size(); ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

template <class R> void add(File<R>& file)
{
    // ASSERT_TRUE returns from this function only: the test is marked as failed, but the caller
    // goes on to its next row.
    const Status s = file.add();
    ASSERT_TRUE(s) << s.message;
}

void storeAccounts(const fs::path& folder)
{
    File<CCtaCte> ccc;
    ASSERT_TRUE(ccc.open());
    for (const auto& r : rowsOf(folder / "accounts.txt")) {
        // Checked before r[0] to r[11] are read, and the message shows the offending row.
        ASSERT_EQ(r.size(), 12u) << joined(r, 0);
        // Fields that have no column in the table would otherwise keep what the previous row left
        // in the record.
        ccc.clear();
        CCtaCte& a = ccc.rec;
        a.TIPO = r[0];
        a.NROMOV = std::stol(r[1]);
        a.CONCOD = std::stol(r[2]);
        a.FECHA = dateOf(r[3]);
        a.DOCCOD = textOf(r[4]);
        a.SERIE = std::stol(r[5]);
        a.NUMERO = std::stol(r[6]);
        a.MONCOD = textOf(r[7]);
        a.DEUDA = std::stod(r[8]);
        a.PAGOS = std::stod(r[9]);
        a.SALDO = std::stod(r[10]);
        a.FCHVEN = dateOf(r[11]);
        add(ccc);
    }
}

void storeSchedules(const fs::path& folder)
{
    std::map<Long, Contacto> clients;
    for (const auto& r : rowsOf(folder / "schedules.txt")) {
        // A client with several days has several rows, which the map gathers into one record. A
        // "CONCOD -" row creates its entry here too, so a client visited on no day is still
        // stored.
        Contacto& c = clients[std::stol(r[0])];
        c.CONCOD = std::stol(r[0]);
        // A day counts only with at least one word of place after its two times.
        if (r.size() < 5)
            continue;
        // The table's names are raised to capitals but the file's word is not, so schedules.txt
        // must write its days in capitals.
        const auto day = std::ranges::find_if(masters::CollectionWeek, [&](const masters::CollectionDay& d) {
            std::string name = d.name;
            std::ranges::transform(name, name.begin(), ::toupper);
            return name == r[1];
        });
        ASSERT_NE(day, masters::CollectionWeek.end()) << r[1];
        // The table entry holds pointers to Contacto members, so the day found decides which of
        // the client's fields are set.
        c.*day->flag = 1;
        c.*day->from = timeOf(r[2]);
        c.*day->to = timeOf(r[3]);
        c.*day->place = joined(r, 4);
    }
    File<Contacto> con;
    ASSERT_TRUE(con.open());
    for (const auto& [code, client] : clients) {
        con.rec = client;
        con.rec.CONRAZ = "CLIENTE " + std::to_string(code);
        add(con);
    }
}

void storeGroupsAndSales(const fs::path& folder)
{
    File<GrupClie> gvc;
    File<CabMov> cab;
    ASSERT_TRUE(gvc.open() && cab.open());
    for (const auto& r : rowsOf(folder / "groups.txt")) {
        gvc.clear();
        gvc.rec.GRUCOD = std::stol(r[0]);
        gvc.rec.CONCOD = std::stol(r[1]);
        add(gvc);
    }
    for (const auto& r : rowsOf(folder / "sales.txt")) {
        cab.clear();
        cab.rec.NROMOV = std::stol(r[0]);
        cab.rec.VENCOD = std::stol(r[1]);
        add(cab);
    }
}

AccountSelection selectionOf(const fs::path& folder)
{
    // Choices not named in the file keep the struct's own defaults. An unknown name fails the
    // test, so a misspelt choice cannot quietly leave a default in force.
    AccountSelection s;
    for (const auto& r : rowsOf(folder / "selection.txt")) {
        const std::string& name = r[0];
        // A name alone gives an empty value, which blanks a text choice; the numeric ones need a
        // value, as stol and stod throw on empty text.
        const std::string value = r.size() > 1 ? joined(r, 1) : "";
        if (name == "kind")
            s.kind = value;
        else if (name == "contact")
            s.contact = std::stol(value);
        else if (name == "document")
            s.document = value;
        else if (name == "currency")
            s.currency = value;
        else if (name == "balance")
            s.minimumBalance = std::stod(value);
        else if (name == "from")
            s.from = dateOf(value);
        else if (name == "to")
            s.to = dateOf(value);
        else if (name == "walk")
            s.walk = value == "issue" ? accounts::DateWalk::IssueDate : accounts::DateWalk::DueDate;
        else if (name == "salesman")
            s.salesman = std::stol(value);
        else if (name == "collection")
            s.collection = value == "1";
        else if (name == "group")
            s.group = std::stol(value);
        else if (name == "weekday")
            s.weekday = value;
        else if (name == "today")
            s.today = dateOf(value);
        else
            ADD_FAILURE() << "unknown choice " << name;
    }
    return s;
}

// The lines as they stand, trailing blanks aside: a collection day's text keeps its own blanks.
std::vector<std::string> expectedLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // whole line is erased and then skipped.
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> writtenRows()
{
    File<RepCxC01> rep;
    // EXPECT and not ASSERT, because the ASSERT macros only compile in functions that return void.
    EXPECT_TRUE(rep.open());
    std::vector<std::string> lines;
    rep.set();
    while (rep.next()) {
        const RepCxC01& r = rep.rec;
        if (accounts::isCollectionDay(r)) {
            lines.push_back("DAY " + std::to_string(r.CONCOD) + " " + std::string(clip(r.OBSERVACION.view())));
            continue;
        }
        // The texts follow the column order of repcxc01.txt; a new column must be added in both
        // places.
        lines.push_back(joined(
            std::vector<std::string> { "ACCOUNT", std::to_string(r.NROMOV), std::to_string(r.CONCOD), dateText(r.FECHA),
                codeText(r.DOCCOD.view()), std::to_string(r.SERIE), std::to_string(r.NUMERO), codeText(r.MONCOD.view()),
                amount(r.DEUDA), amount(r.PAGOS), amount(r.SALDO), dateText(r.FCHVEN), std::to_string(r.DIAS) },
            0));
    }
    return lines;
}

std::vector<std::string> writtenClients()
{
    File<Kardex> kar;
    EXPECT_TRUE(kar.open());
    std::vector<std::string> lines;
    kar.set();
    // The cast makes to_string write a whole number, as kardex.txt has it.
    while (kar.next())
        lines.push_back(std::to_string(kar.rec.CONCOD) + " " + std::to_string(static_cast<Long>(kar.rec.PIEZAS)));
    return lines;
}

std::vector<fs::path> caseFolders()
{
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(vlm::testing::sourceFolder(VELMOR_ACCOUNT_CASES)))
        if (entry.is_directory())
            folders.push_back(entry.path());
    // directory_iterator promises no order; sorting keeps the cases in the same order on every
    // machine.
    std::ranges::sort(folders);
    return folders;
}

TEST(AccountSelectionCases, EveryCaseWritesItsExpectedRows)
{
    const auto folders = caseFolders();
    // With no folders the loop would check nothing and the test would pass.
    ASSERT_FALSE(folders.empty());
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        // Declared inside the loop, before any file is opened, so that each case gets a store of
        // its own.
        StockTestStore store;
        storeAccounts(folder);
        storeSchedules(folder);
        storeGroupsAndSales(folder);
        accounts::AccountReportRun run;
        const Status filled = run.fill(selectionOf(folder));
        // A run that fails ends the whole test, later folders included, whereas differing rows
        // below only mark the failure and let the next case run.
        ASSERT_TRUE(filled) << filled.message;
        EXPECT_EQ(writtenRows(), expectedLines(folder / "repcxc01.txt"));
        EXPECT_EQ(writtenClients(), expectedLines(folder / "kardex.txt"));
    }
}

} // namespace
} // namespace vlm::test
