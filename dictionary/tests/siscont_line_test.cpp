/*
 * Checks how journal entries become the fixed-width text lines that the accounting system imports,
 * 239 characters and CR LF each. One hand-checked voucher of three entries is the common starting
 * point: the tests book it as it is, or change values in a copy of one of its entries and look at
 * the slots these land in. Entries go straight through formatLine, or into a JournalRun, which
 * numbers the vouchers and gathers their lines. writeJournal then replaces the file with the run's
 * lines. Once a voucher has been refused, the run stays refused and writeJournal returns its
 * refusal, leaving the file alone.
 */
#include "dbase_test_support.h"
#include "dictionary/dbase/text_record_file.h"
#include "dictionary/rounding.h"
#include "dictionary/siscont/journal_run.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace vlm;
using namespace vlm::siscont;

// A factura of 5 March 2017 as the purchases journal books it, checked by hand against an import the
// accounting system accepted: supplier on the credit side, IGV and purchases on the debit side.
std::vector<JournalEntry> checkedPurchase()
{
    JournalEntry common;
    common.origin = "22";
    common.voucherDate = toStdDate(2017, 3, 5);
    common.currency = "S";
    common.rate = 3.256;
    common.docType = "01";
    common.docNumber = seriesNumber(1, 345);
    common.dueDate = toStdDate(2017, 4, 4);
    // Both hold the same number here but fill different slots: the code follows the due date, and
    // the RUC opens the last part of the line at column 168.
    common.partyCode = common.partyRuc = "20123456789";
    common.indicator = "1";
    // Longer than its 30-character slots, so the expected file also shows the cut: the text ends
    // at "S.A.C", and ". (LIMA)" is lost.
    common.partyName = common.gloss = "COMERCIAL ANDINA DEL SUR S.A.C. (LIMA)";

    JournalEntry supplier = common;
    supplier.account = "4211";
    supplier.amount = 118;
    supplier.side = Side::Credit;
    // The date goes in without a register mark or amounts, which is why the first expected line
    // has a blank column 99 followed by 05/03/17 and then only spaces.
    supplier.registerDate = common.voucherDate;
    JournalEntry igv = common;
    igv.account = "40111";
    igv.amount = 18;
    igv.registerMark = "C";
    igv.registerDate = common.voucherDate;
    // An empty optional and a zero are written differently: nullopt leaves 12 spaces, 0.0 gives
    // 000000000.00. The five values fill slots 17 to 21 in this order.
    igv.registerAmounts = { 100.0, std::nullopt, 0.0, std::nullopt, 18.0 };
    JournalEntry purchases = common;
    purchases.account = "601";
    purchases.amount = 100;
    // The tests rely on this order: front() is the supplier's credit line, and the first two
    // entries are the supplier and the IGV. The voucher balances, 118 = 18 + 100.
    return { supplier, igv, purchases };
}

// Columns 1-98, 99-167 (the purchase register) and 168-239 of each line.
const char* const CheckedPurchaseFile
    = "22000105/03/174211      000000118.00HS03.256000001001-000034504/04/1720123456789                  "
      " 05/03/17                                                            "
      "201234567891COMERCIAL ANDINA DEL SUR S.A.CCOMERCIAL ANDINA DEL SUR S.A.C\r\n"
      "22000105/03/1740111     000000018.00DS03.256000001001-000034504/04/1720123456789                  "
      "C05/03/17000000100.00            000000000.00            000000018.00"
      "201234567891COMERCIAL ANDINA DEL SUR S.A.CCOMERCIAL ANDINA DEL SUR S.A.C\r\n"
      "22000105/03/17601       000000100.00DS03.256000001001-000034504/04/1720123456789                  "
      "                                                                     "
      "201234567891COMERCIAL ANDINA DEL SUR S.A.CCOMERCIAL ANDINA DEL SUR S.A.C\r\n";

using SisContJournal = vlm::testing::ScratchFolder;

TEST_F(SisContJournal, TheCheckedVoucherIsWrittenByteForByte)
{
    JournalRun run;
    ASSERT_TRUE(run.addVoucher(checkedPurchase(), "FA 001-0000345"));
    const auto path = file("SisCont") / "Compras.txt"; // the folder is not there yet
    ASSERT_TRUE(writeJournal(path, run));
    EXPECT_EQ(bytesOf(path), CheckedPurchaseFile);
}

TEST_F(SisContJournal, VouchersAreNumberedFromOneAndShareTheirNumber)
{
    JournalRun run;
    const auto entries = checkedPurchase();
    ASSERT_TRUE(run.addVoucher(entries, "FA 001-0000345"));
    // A voucher is whatever one addVoucher call receives, so these two entries share number 0002
    // although the same entries were booked before under 0001. That makes 3 + 2 = 5 lines.
    ASSERT_TRUE(run.addVoucher(std::span(entries).first(2), "FA 001-0000346"));
    ASSERT_EQ(run.lines().size(), 5u);
    const char* const expected[] = { "0001", "0001", "0001", "0002", "0002" };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lineSlots(run.lines()[i])[1], expected[i]) << "line " << i + 1;
    EXPECT_EQ(run.vouchers(), 2);
}

// Each slot's form, one changed value at a time over the checked voucher's first line.
TEST(SisContLine, EachSlotTakesItsForm)
{
    // partyCode falls back on CONCOD, filled with zeros to 11 digits (45 gives 00000000045), when
    // the contact has no RUC.
    Contacto withoutRuc;
    withoutRuc.CONCOD = 45;
    Contacto withRuc = withoutRuc;
    withRuc.CONRUC = "10456789012";
    struct Case {
        const char* what;
        void (*change)(JournalEntry&);
        std::size_t slot; // 0-based
        std::string written;
    };
    // Values are rounded before their form and side are chosen. 2.675 is stored in binary slightly
    // below that value, so rounding the raw double would give 2.67 and not 2.68. -0.001 rounds to
    // zero and therefore keeps the supplier's H, while -50 is written as 50.00 on side D. Text is
    // cut by characters and not bytes: the name ending in ASOCIADO has 30 characters, but its Ñ
    // and Ú take more than one byte each in UTF-8.
    const Case cases[] = {
        { "amount with one decimal", [](JournalEntry& e) { e.amount = 1234.5; }, 4, "000001234.50" },
        { "zero amount", [](JournalEntry& e) { e.amount = 0; }, 4, "000000000.00" },
        { "half a cent rounds up", [](JournalEntry& e) { e.amount = 2.675; }, 4, "000000002.68" },
        { "largest amount", [](JournalEntry& e) { e.amount = 999999999.99; }, 4, "999999999.99" },
        { "negative amount as its absolute value", [](JournalEntry& e) { e.amount = -50; }, 4, "000000050.00" },
        { "negative amount on the other side", [](JournalEntry& e) { e.amount = -50; }, 5, "D" },
        { "a cent's dust is no negative", [](JournalEntry& e) { e.amount = -0.001; }, 5, "H" },
        { "rate one", [](JournalEntry& e) { e.rate = 1; }, 7, "01.0000000" },
        { "rate with three decimals", [](JournalEntry& e) { e.rate = 3.456; }, 7, "03.4560000" },
        { "rate near the limit", [](JournalEntry& e) { e.rate = 99.9999999; }, 7, "99.9999999" },
        { "date of another century", [](JournalEntry& e) { e.voucherDate = toStdDate(2000, 1, 9); }, 2, "09/01/00" },
        { "no due date", [](JournalEntry& e) { e.dueDate = 0; }, 10, "        " },
        { "account padded", [](JournalEntry& e) { e.account = "1011"; }, 3, "1011      " },
        { "series and number", [](JournalEntry& e) { e.docNumber = seriesNumber(12, 1234567); }, 9, "012-1234567" },
        { "cheque number as typed", [](JournalEntry& e) { e.docNumber = "CH-88"; }, 9, "CH-88      " },
        { "name cut at 30 with its Ñ", [](JournalEntry& e) { e.partyName = "ÑANDÚ Y PEÑA HERMANOS ASOCIADOS S.A."; },
            24, "ÑANDÚ Y PEÑA HERMANOS ASOCIADO" },
        { "empty gloss", [](JournalEntry& e) { e.gloss = ""; }, 25, std::string(30, ' ') },
        { "register amount zero", [](JournalEntry& e) { e.registerAmounts[0] = 0.0; }, 17, "000000000.00" },
        { "a register amount's dust is no negative", [](JournalEntry& e) { e.registerAmounts[1] = -0.001; }, 18,
            "000000000.00" },
        { "register date left empty", [](JournalEntry& e) { e.registerDate.reset(); }, 16, "        " },
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one change cannot show up in the next case's slot.
        JournalEntry entry = checkedPurchase().front();
        c.change(entry);
        // The last argument names the document in a refusal; the line takes its document slots
        // from docType and docNumber.
        const FormattedLine formatted = formatLine(entry, 1, "FA 001-0000345");
        ASSERT_TRUE(formatted.ok()) << c.what << ": " << formatted.refusal;
        EXPECT_EQ(lineSlots(formatted.line)[c.slot], c.written) << c.what;
    }
    EXPECT_EQ(partyCode(withoutRuc), "00000000045");
    EXPECT_EQ(partyCode(withRuc), "10456789012");
}

// A value no slot can hold stops the run before anything is written, with a message that names the
// document; the previous journal stays as it was.
TEST_F(SisContJournal, AValueThatDoesNotFitLeavesThePreviousFile)
{
    struct Case {
        const char* what;
        void (*change)(JournalEntry&);
        int vouchersBefore;
        std::string named;
    };
    // The limits come from the slot widths, applied after rounding. An amount has nine digits
    // before the point, so 999999999.995 becomes 1000000000.00 and no longer fits; a rate has two,
    // so 99.99999996 becomes 100.0000000. An entry's negative amount moves to the other side and
    // is named by its absolute value, but a register amount has no side to move to, so -100.00 is
    // refused although it would fit in 12 characters. Register amounts are named from 1: index 4
    // is REGISTRO 5.
    const Case cases[] = {
        { "voucher past 9999", [](JournalEntry&) {}, 9999, "EL COMPROBANTE 10000" },
        { "amount of 10^9", [](JournalEntry& e) { e.amount = 1e9; }, 0, "EL IMPORTE 1000000000.00" },
        { "amount rounding to 10^9", [](JournalEntry& e) { e.amount = 999999999.995; }, 0, "EL IMPORTE" },
        { "negative amount of 10^9", [](JournalEntry& e) { e.amount = -1e9; }, 0, "EL IMPORTE 1000000000.00" },
        { "rate of 100", [](JournalEntry& e) { e.rate = 100; }, 0, "EL TIPO DE CAMBIO 100.0000000" },
        { "rate rounding to 100", [](JournalEntry& e) { e.rate = 99.99999996; }, 0, "EL TIPO DE CAMBIO" },
        { "negative rate", [](JournalEntry& e) { e.rate = -3.2; }, 0, "EL TIPO DE CAMBIO -3.2000000" },
        { "document number too long", [](JournalEntry& e) { e.docNumber = seriesNumber(1000, 1); }, 0,
            "EL NUMERO DE DOCUMENTO 1000-0000001" },
        { "negative register amount too wide", [](JournalEntry& e) { e.registerAmounts[0] = -100000000.0; }, 0,
            "EL IMPORTE DE REGISTRO 1 -100000000.00" },
        { "negative register amount: the slot has no side and no sign",
            [](JournalEntry& e) { e.registerAmounts[1] = -100.0; }, 0, "EL IMPORTE DE REGISTRO 2 -100.00" },
        { "register amount of 10^9", [](JournalEntry& e) { e.registerAmounts[4] = 1e9; }, 0,
            "EL IMPORTE DE REGISTRO 5 1000000000.00" },
    };
    const auto path = file("Pagos.txt");
    for (const auto& c : cases) {
        writeBytes(path, "previous run\r\n");
        JournalRun run;
        const JournalEntry fits = checkedPurchase().front();
        // The voucher number has four digits, so 9999 accepted vouchers use them all up and the
        // next one would be 10000.
        for (int i = 0; i < c.vouchersBefore; ++i)
            ASSERT_TRUE(run.addVoucher(std::span(&fits, 1), "FA 001-0000001"));
        JournalEntry entry = fits;
        c.change(entry);
        EXPECT_FALSE(run.addVoucher(std::span(&entry, 1), "PAGO 77 DEL 05/03/17")) << c.what;
        EXPECT_NE(run.refusal().find("PAGO 77 DEL 05/03/17"), std::string::npos) << c.what << ": " << run.refusal();
        EXPECT_NE(run.refusal().find(c.named), std::string::npos) << c.what << ": " << run.refusal();
        // This entry fits, yet the run must not take it: a journal that went on after a refusal
        // would lack a voucher without saying so.
        EXPECT_FALSE(run.addVoucher(std::span(&fits, 1), "FA 001-0000002")) << c.what << ": a refused run goes on";
        const DbfStatus written = writeJournal(path, run);
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(written.message(), run.refusal());
        EXPECT_EQ(bytesOf(path), "previous run\r\n") << c.what;
    }
}

TEST_F(SisContJournal, AnEmptyRunReplacesThePreviousFileWithAnEmptyOne)
{
    const auto path = file("Cobran.txt");
    JournalRun first;
    ASSERT_TRUE(first.addVoucher(checkedPurchase(), "FA 001-0000345"));
    ASSERT_TRUE(writeJournal(path, first));
    // A run without vouchers is not a refused one: it is written, and the line left by the first
    // run must be gone while the file itself remains.
    ASSERT_TRUE(writeJournal(path, JournalRun {}));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(bytesOf(path), "");
}

// Random vouchers with long accented names and amounts of every size: each line is exactly 239
// characters of the DOS code page with CR LF, and reads back into the slots it was built from.
TEST_F(SisContJournal, EveryLineReadsBackIntoItsSlots)
{
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other values under another one.
    std::mt19937 random(20170305);
    const char* const words[]
        = { "ÑANDÚ", "PEÑA", "CAFÉ", "ARAÑA", "AÇÃO", "LÓPEZ", "S.A.C.", "Ü", "ÁNGEL", "E.I.R.L." };
    // From no words at all to twelve, so both empty slots and names cut at 30 characters come up.
    auto name = [&] {
        std::string text;
        const int count = std::uniform_int_distribution(0, 12)(random);
        for (int i = 0; i < count; ++i)
            text += std::string(i ? " " : "") + words[random() % std::size(words)];
        return text;
    };
    auto amount = [&] {
        // Magnitudes run from 0.001, which rounds to 0.00, to 10^8.99, about 977 million and still
        // below the limit of 10^9. One amount in five, on average, is negative.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution(-3.0, 8.99)(random));
        return (random() % 5 == 0 ? -1 : 1) * magnitude;
    };

    JournalRun run;
    std::vector<JournalEntry> written;
    for (int voucher = 0; voucher < 300; ++voucher) {
        JournalEntry entry = checkedPurchase()[random() % 3];
        entry.amount = amount();
        // Kept to 99.9 so that rounding to seven decimals cannot reach 100, which would be
        // refused.
        entry.rate = std::uniform_real_distribution(0.0, 99.9)(random);
        entry.voucherDate = toStdDate(1990, 1, 1) + static_cast<StdDate>(random() % 20000);
        entry.partyName = name();
        entry.gloss = name();
        // Made positive because a negative register amount is refused; the empty ones stay empty,
        // so blank slots are read back too.
        for (auto& slot : entry.registerAmounts)
            if (slot)
                slot = std::abs(amount());
        ASSERT_TRUE(run.addVoucher(std::span(&entry, 1), "FA 001-0000345")) << run.refusal();
        written.push_back(entry);
    }
    const auto path = file("Compras.txt");
    ASSERT_TRUE(writeJournal(path, run));

    const std::string bytes = bytesOf(path);
    // 239 characters and CR LF make 241 bytes a line. This holds only if each accented letter is a
    // single byte in the file; UTF-8 text would make the lines longer.
    ASSERT_EQ(bytes.size(), written.size() * 241);
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(bytes.substr(i * 241 + 239, 2), "\r\n") << "line " << i + 1;

    auto back = TextRecordFile<MSISCONT>::readAll(path, MSISCONT_file);
    ASSERT_TRUE(back) << back.message();
    ASSERT_EQ(back->size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const JournalEntry& entry = written[i];
        const auto slots = lineSlots((*back)[i]);
        EXPECT_EQ(slots, lineSlots(run.lines()[i]));
        EXPECT_DOUBLE_EQ(std::stod(slots[4]), std::abs(roundCents(entry.amount)));
        // The side is kept exactly when the rounded amount is not negative: -0.004 rounds to zero
        // and stays, -0.006 rounds to -0.01 and changes sides.
        EXPECT_EQ(slots[5][0] == static_cast<char>(entry.side), roundCents(entry.amount) >= 0);
        EXPECT_DOUBLE_EQ(std::stod(slots[7]), roundDecimal(entry.rate, 7));
        EXPECT_EQ(clip(slots[24]), clipToWidth(entry.partyName, 30));
        EXPECT_EQ(clip(slots[25]), clipToWidth(entry.gloss, 30));
        for (std::size_t r = 0; r < 5; ++r) {
            // An empty amount is a blank slot, on which std::stod would throw.
            if (entry.registerAmounts[r]) {
                EXPECT_DOUBLE_EQ(std::stod(slots[17 + r]), roundCents(*entry.registerAmounts[r]));
            }
        }
    }
}

} // namespace
