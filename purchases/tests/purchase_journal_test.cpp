/*
 * Checks which purchases a date range books, what is looked up for each of them, and the exact
 * bytes of the file written. Each test starts on a new store, fills it through add, purchase or
 * loadCase, and then runs the journal, which is given a path and a range and reads the store in
 * force. A booked purchase gives three lines of 241 bytes, and the size checks rest on that. The
 * refusal tests compare the file with the bytes of an earlier run, since a refused run must leave
 * it alone.
 */
#include "dictionary/dbase/text_record_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/rounding.h"
#include "dictionary/tests/support/source_folder.h"
#include "purchases/purchase_journal.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>

namespace vlm::test {
namespace {

// The file is opened and closed within the call, so the record is in the store before the journal
// opens its own files. A failed ASSERT ends only this helper; the calling test records the failure
// and goes on.
template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

constexpr StdDate March5 = toStdDate(2017, 3, 5);

class PurchaseJournal : public ::testing::Test {
protected:
    void SetUp() override { store_ = std::make_unique<StockTestStore>(); }
    void TearDown() override { store_.reset(); }

    // A purchase numbered `nromov` as its document number too, of `total` with 18 % IGV in it.
    static void purchase(Long nromov, StdDate fchdoc, const char* doccod, Long tracod = codes::Compra,
        const char* tipmov = "", const char* flganu = "NO", Real total = 0, Long concod = 45)
    {
        add<CabMov>([&](CabMov& h) {
            h.NROMOV = nromov;
            // Without a document date the movement date still falls on March5. Such a purchase is
            // in range by FECHA but not by FCHDOC, which shows that the journal goes by the
            // document date.
            h.FECHA = fchdoc == 0 ? March5 : fchdoc;
            h.FCHDOC = fchdoc;
            h.TRACOD = tracod;
            h.TIPMOV = tipmov;
            h.DOCCOD = doccod;
            h.SERIE = 1;
            h.NUMERO = nromov;
            h.MONCOD = "MN";
            h.FLGANU = flganu;
            h.CONCOD = concod;
            h.TOTAL = total;
            // A total of 118 splits into a base of 100 and an IGV of 18; a negative total makes
            // the base and the IGV negative too.
            h.BIOG = h.BI = h.SUBTOT = total / 1.18;
            h.IGV = total - h.SUBTOT;
        });
    }

    static std::vector<Long> booked(StdDate from, StdDate to)
    {
        // The files are opened after the test has added its purchases, and the numbers come back
        // in the journal's own order, so callers check selection and sorting together.
        purchases::PurchaseJournalFiles files;
        EXPECT_TRUE(files.open());
        const purchases::JournalPurchases read = purchases::purchasesToJournal(files, from, to);
        EXPECT_TRUE(read.status);
        std::vector<Long> numbers;
        for (const purchases::JournalPurchase& p : read.purchases)
            numbers.push_back(p.header.NROMOV);
        return numbers;
    }

    std::unique_ptr<StockTestStore> store_;
};

// Boletas, facturas and tickets of the purchase transaction are booked in document-date order, entered
// line by line or by their amounts, annulled or not. Codes that merely occur inside the list text, notes,
// other transactions, days outside the range and headers without a document date are not.
TEST_F(PurchaseJournal, booksThePurchaseDocumentsOfTheRangeOnly)
{
    // Number 1 has the later date on purpose: the expected order 2, 3, 1 would not come out of
    // sorting by number alone.
    purchase(1, March5 + 1, "FA");
    purchase(2, March5, "BV", codes::Compra, "INGRESO");
    purchase(3, March5, "TK", codes::Compra, "", "SI");
    // These take the numbers 10 to 17, all on a day inside the range, so only the document code
    // can keep them out.
    for (Long n = 10; const char* code : { "NC", "ND", "", "A", "B", "V", "K", "GR" })
        purchase(n++, March5, code);
    // Both are facturas dated inside the range, so the transaction code alone excludes them.
    purchase(20, March5, "FA", codes::Otra, "INGRESO");
    purchase(21, March5, "FA", codes::Venta, "SALIDA");
    purchase(22, March5 - 1, "FA");
    purchase(23, March5 + 2, "FA");
    purchase(24, 0, "FA");

    EXPECT_EQ(booked(March5, March5 + 1), (std::vector<Long> { 2, 3, 1 }));
    EXPECT_EQ(booked(March5 + 1, March5), std::vector<Long> {}); // a range the wrong way round books nothing
    // A range from 0 would take in purchase 24, whose document date is 0, so its absence shows
    // that an undated header is left out by a rule of its own and not by the range.
    EXPECT_EQ(booked(0, March5 + 10), (std::vector<Long> { 22, 2, 3, 1, 23 }));
}

// What the journal looks up for a purchase: the day's selling rate, else 1 (in soles or dollars); the
// first document type's tax code; the due date by its condition, else the document date; the supplier.
TEST_F(PurchaseJournal, looksUpRateTypeDueDateAndSupplierOrFallsBack)
{
    // The two rates differ, so a result of 3.256 can only come from VENTA.
    add<Dolar>([](Dolar& d) {
        d.FECHA = March5;
        d.VENTA = 3.256;
        d.COMPRA = 3.25;
    });
    add<Document>([](Document& d) {
        d.DOCCOD = "FA";
        d.SERIE = 1;
        d.CODSUN = "01";
    });
    add<TipoComp>([](TipoComp& t) {
        t.CODCOM = 3;
        t.MAXDIA = 30;
    });
    add<Contacto>([](Contacto& c) {
        c.CONCOD = 45;
        c.CONRAZ = "COMERCIAL ANDINA";
    });
    purchase(1, March5, "FA");
    purchase(2, March5 + 1, "BV");
    // Purchase 1 gets a payment condition and a supplier that have rows; purchase 2 gets 9 and 46,
    // which have none, and its day has no rate either. The file closes at the end of each pass,
    // before the journal reads the headers.
    for (Long n : { 1, 2 }) {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = n;
        ASSERT_TRUE(cab.get("CabMov01"));
        cab.rec.CODCOM = n == 1 ? 3 : 9;
        cab.rec.CONCOD = n == 1 ? 45.0 : 46.0;
        // Both are in dollars, so the rate of 1 expected for purchase 2 is the fallback for a
        // missing rate and not the effect of a purchase in soles.
        cab.rec.MONCOD = "ME";
        ASSERT_TRUE(cab.put());
    }
    purchases::PurchaseJournalFiles files;
    ASSERT_TRUE(files.open());
    const purchases::JournalPurchases read = purchases::purchasesToJournal(files, March5, March5 + 1);
    ASSERT_TRUE(read.status);
    ASSERT_EQ(read.purchases.size(), 2u);
    const purchases::JournalPurchase& known = read.purchases[0];
    EXPECT_EQ(known.rate, 3.256);
    EXPECT_EQ(known.docType, "01");
    // The condition's 30 days count from the document date: 5 March gives 4 April.
    EXPECT_EQ(known.dueDate, March5 + 30);
    ASSERT_TRUE(known.supplier);
    EXPECT_EQ(known.supplier->CONRAZ.str(), "COMERCIAL ANDINA");
    const purchases::JournalPurchase& unknown = read.purchases[1];
    EXPECT_EQ(unknown.rate, 1.0);
    EXPECT_EQ(unknown.docType, "");
    EXPECT_EQ(unknown.dueDate, March5 + 1);
    EXPECT_FALSE(unknown.supplier);
}

// ---------------------------------------------------------------------------------------------------
// The journal file, case by case: each folder of journal_cases holds the records of its case
// (input.txt) and the file the run over its range must write, byte for byte (Compras.txt).

StdDate dayOf(const std::string& text)
{
    unsigned d = 0, m = 0;
    int y = 0;
    // The text is day/month/year, while toStdDate takes the year first. Text with fewer than three
    // numbers fails the test, though the call still returns a value.
    EXPECT_EQ(std::sscanf(text.c_str(), "%u/%u/%d", &d, &m, &y), 3) << text;
    return toStdDate(y, m, d);
}

// NAME=VALUE words, a value in double quotes keeping its blanks.
std::vector<std::pair<std::string, std::string>> assignments(std::istream& in)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::string name;
    // Blanks before a name are skipped and the name runs up to the equals sign; the loop ends when
    // no further name can be read.
    while (std::getline(in >> std::ws, name, '=')) {
        std::string value;
        if (in.peek() == '"')
            in >> std::quoted(value);
        else if (in.peek() != ' ' && in.peek() != EOF)
            in >> value;
        out.emplace_back(name, value);
    }
    return out;
}

template <class R> void addFixture(std::istream& in)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    const FileDecl& decl = file.decl();
    for (const auto& [name, value] : assignments(in)) {
        const int index = decl.fieldIndex(name);
        // A name that the file does not declare ends the helper before add, so a misspelt field in
        // a case fails the test and stores no partly filled record.
        ASSERT_GE(index, 0) << decl.label << ":" << name;
        // The declared type decides how the text is read. In a whole-number field a slash marks a
        // date, so 05/03/2017 becomes a day number while 45 stays 45.
        switch (decl.fields[static_cast<std::size_t>(index)].type) {
        case FieldType::Real:
            file.setField(index, FieldValue { std::stod(value) });
            break;
        case FieldType::Long:
        case FieldType::Byte:
            file.setField(index,
                FieldValue { std::int64_t { value.find('/') != std::string::npos ? dayOf(value) : std::stoi(value) } });
            break;
        default:
            file.setField(index, FieldValue { value });
        }
    }
    ASSERT_TRUE(file.add());
}

struct JournalCase {
    StdDate from = 0;
    StdDate to = 0;
};

// Adds the records of a case to the store in force, one for each labelled line, and returns the
// range to run. Without a range line both ends stay 0.
JournalCase loadCase(const std::filesystem::path& input)
{
    JournalCase range;
    std::ifstream in(input);
    EXPECT_TRUE(in) << input;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string label;
        // Blank lines and lines whose first word starts with # are skipped.
        if (!(words >> label) || label.starts_with("#"))
            continue;
        if (label == "range") {
            std::string from, to;
            words >> from >> to;
            range = { dayOf(from), dayOf(to) };
        } else if (label == "CabMov")
            addFixture<CabMov>(words);
        else if (label == "Contacto")
            addFixture<Contacto>(words);
        else if (label == "Dolar")
            addFixture<Dolar>(words);
        else if (label == "Document")
            addFixture<Document>(words);
        else if (label == "TipoComp")
            addFixture<TipoComp>(words);
        else
            ADD_FAILURE() << "unknown record " << label;
    }
    return range;
}

std::string bytesOf(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF as two bytes on Windows as well, which the comparisons and the
    // 241-byte line length need.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

const std::filesystem::path Cases = vlm::testing::sourceFolder(VELMOR_JOURNAL_CASES);

// The parameter is the name of a folder under the cases; the store is set up by the inherited
// SetUp, so each case runs on a new one.
class PurchaseJournalFile : public PurchaseJournal, public ::testing::WithParamInterface<const char*> { };

TEST_P(PurchaseJournalFile, writesTheCasesFileByteForByte)
{
    const std::filesystem::path folder = Cases / GetParam();
    const JournalCase range = loadCase(folder / "input.txt");
    const std::filesystem::path written = hostPath(purchases::PurchaseJournalName);
    std::filesystem::remove_all(written.parent_path()); // the journal's folder is made when missing
    // An empty text means the run succeeded; otherwise it holds the reason for the refusal.
    ASSERT_EQ(purchases::writePurchaseJournal(written, range.from, range.to), "");
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(bytesOf(written), bytesOf(folder / "Compras.txt"));
}

// Each name becomes a test of its own, so a new case needs both its folder and its name in this
// list.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseJournalFile,
    ::testing::Values("verified_factura", "boleta", "no_rate_row", "no_purchase_type", "contact_without_ruc",
        "missing_contact", "name_with_enye", "empty_range"));

// A second run replaces the whole file: a shorter run leaves nothing of a longer one.
TEST_F(PurchaseJournal, aSecondRunReplacesTheFirst)
{
    const JournalCase range = loadCase(Cases / "boleta" / "input.txt");
    const std::filesystem::path written = hostPath(purchases::PurchaseJournalName);
    ASSERT_EQ(purchases::writePurchaseJournal(written, range.from, range.to), "");
    const std::string both = bytesOf(written);
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    // Movement 6 is the purchase booked last in this case. Once it is gone, the file must equal
    // the first 3 lines of 241 bytes, 723 in all, of the longer run.
    cab.rec.NROMOV = 6;
    ASSERT_TRUE(cab.get("CabMov01"));
    ASSERT_TRUE(cab.remove());
    ASSERT_EQ(purchases::writePurchaseJournal(written, range.from, range.to), "");
    EXPECT_EQ(bytesOf(written), both.substr(0, 3 * 241));
}

// ---------------------------------------------------------------------------------------------------
// Values a slot cannot hold

// A negative amount of a debit or credit line goes as its absolute value on the other side, so the
// voucher still balances; the register's own slots stay as they are (a negative one refuses the run,
// below).
TEST_F(PurchaseJournal, aNegativeAmountIsWrittenOnTheOtherSide)
{
    loadCase(Cases / "verified_factura" / "input.txt");
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    cab.rec.NROMOV = 1;
    ASSERT_TRUE(cab.get("CabMov01"));
    // Only these two amounts change sign. IGV stays at 18.00 and keeps its debit side, while the
    // total moves from H to D and the subtotal from D to H.
    for (Real* amount : { &cab.rec.SUBTOT, &cab.rec.TOTAL })
        *amount = -*amount;
    ASSERT_TRUE(cab.put());
    const std::filesystem::path written = hostPath(purchases::PurchaseJournalName);
    ASSERT_EQ(purchases::writePurchaseJournal(written, March5, March5), "");
    const auto lines = TextRecordFile<MSISCONT>::readAll(written, MSISCONT_file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    // Slot 4 is the amount, filled with zeros to twelve characters, and slot 5 is its side.
    const std::vector<std::pair<std::string, std::string>> amountAndSide { { "000000118.00", "D" },
        { "000000018.00", "D" }, { "000000100.00", "H" } };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto slots = siscont::lineSlots((*lines)[i]);
        EXPECT_EQ(std::pair(slots[4], slots[5]), amountAndSide[i]) << "line " << i + 1;
    }
}

// A run that meets a value no slot can hold writes nothing, names the purchase, and leaves the file
// of the run before.
TEST_F(PurchaseJournal, aValueThatDoesNotFitStopsTheRunAndKeepsThePreviousFile)
{
    loadCase(Cases / "verified_factura" / "input.txt");
    const std::filesystem::path written = hostPath(purchases::PurchaseJournalName);
    ASSERT_EQ(purchases::writePurchaseJournal(written, March5, March5 + 1), "");
    const std::string previous = bytesOf(written);
    // An empty earlier file would weaken the test, because a run that had emptied the file would
    // then look like one that left it alone.
    ASSERT_FALSE(previous.empty());

    // Each case adds what the run cannot write through make, and named is the text that the
    // refusal must contain.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* named;
    };
    // The amount case overflows by one character: 1e9 is written 1000000000.00, thirteen
    // characters for a slot of twelve.
    const Case cases[] = {
        { "amount", [] { purchase(2, March5 + 1, "FA", codes::Compra, "", "NO", 1e9); }, "FA 001-0000002" },
        { "rate",
            [] {
                purchase(2, March5 + 1, "FA");
                add<Dolar>([](Dolar& d) {
                    d.FECHA = March5 + 1;
                    d.VENTA = 100;
                });
            },
            "FA 001-0000002" },
        { "voucher",
            [] {
                File<CabMov> cab;
                ASSERT_TRUE(cab.open());
                ASSERT_TRUE(cab.stream());
                // With the purchase of the loaded case these make 10000 in the range. The refusal
                // names the last of them, so the 9999 before it must still be accepted.
                for (Long n = 2; n <= 10000; ++n) {
                    // Each record starts blank with amounts of zero, so no amount can be the
                    // reason for the refusal.
                    cab.rec = CabMov {};
                    cab.rec.NROMOV = n;
                    cab.rec.FECHA = cab.rec.FCHDOC = March5 + 1;
                    cab.rec.TRACOD = codes::Compra;
                    cab.rec.DOCCOD = "TK";
                    cab.rec.SERIE = 1;
                    cab.rec.NUMERO = n;
                    ASSERT_TRUE(cab.add());
                }
                ASSERT_TRUE(cab.flush());
            },
            "TK 001-0010000" },
        { "negative other purchase: the register's slots have no side and no sign",
            [] { purchase(2, March5 + 1, "FA", codes::Compra, "", "NO", -118); },
            "COMPRA FA 001-0000002 (MOVIMIENTO 2) TIENE EL IMPORTE DE REGISTRO 1 -100.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old store goes first; assigning straight away would build the new one while the old
        // one still exists.
        store_.reset();
        store_ = std::make_unique<StockTestStore>();
        loadCase(Cases / "verified_factura" / "input.txt");
        const std::filesystem::path file = hostPath(purchases::PurchaseJournalName);
        std::filesystem::create_directories(file.parent_path());
        // The new store does not bring the earlier file with it, so its bytes are put in place by
        // hand. The stream is a temporary that closes at the end of the statement, before the run
        // starts.
        std::ofstream(file, std::ios::binary) << previous;
        c.make();
        const std::string refusal = purchases::writePurchaseJournal(file, March5, March5 + 1);
        EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
        EXPECT_EQ(bytesOf(file), previous);
    }
}

// ---------------------------------------------------------------------------------------------------
// Any purchases

// Random purchases, with amounts of every size below the limit and long accented names:
// every line is 239 characters of the DOS code page ended by CR LF, reads back into the slots it was
// written with, and carries the purchase's own figures.
TEST_F(PurchaseJournal, anyPurchasesGiveLinesThatReadBackSlotForSlot)
{
    // A fixed seed gives the same purchases on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(20240611);
    // Names are put together from whole characters held as strings, because an accented letter
    // takes more than one byte in UTF-8.
    const std::vector<std::string> letters { "A", "B", "Ñ", "É", "Á", "í", "ó", "ü", "Ç", " ", ".", "&", "º", "-" };
    std::uniform_int_distribution<int> letter(0, static_cast<int>(letters.size()) - 1);
    std::uniform_int_distribution<int> nameLength(0, 80);
    std::uniform_real_distribution<double> amount(0, 5e6);
    const int count = 60;
    std::vector<std::string> names;
    std::vector<double> totals;
    for (Long n = 1; n <= count; ++n) {
        std::string name;
        for (int i = nameLength(random); i > 0; --i)
            name += letters[static_cast<std::size_t>(letter(random))];
        names.push_back(clipToWidth(name, 80));
        add<Contacto>([&](Contacto& c) {
            c.CONCOD = n;
            // One supplier in three has no RUC; the others get eleven digits, such as 20100000001
            // for supplier 1.
            c.CONRUC = n % 3 == 0 ? "" : "20" + std::to_string(100000000 + n);
            c.CONRAZ = name;
        });
        // Three decimals are kept, one more than the file shows, so the amounts written have to be
        // rounded.
        totals.push_back(std::round(amount(random) * 1000) / 1000);
        // The dates run from March5 to March5 + 4, so the range below covers all 60 purchases.
        // Number, document number and supplier are all n, which lets a line be traced back to its
        // input.
        purchase(n, March5 + n % 5, n % 4 == 0 ? "BV" : "FA", codes::Compra, "", "NO", totals.back(), n);
    }
    const std::filesystem::path written = hostPath(purchases::PurchaseJournalName);
    ASSERT_EQ(purchases::writePurchaseJournal(written, March5, March5 + 5), "");

    const std::string bytes = bytesOf(written);
    ASSERT_EQ(bytes.size(), std::size_t { count } * 3 * 241);
    // The first line end stands at offset 239, after the 239 characters of the line, and the next
    // ones follow every 241 bytes.
    for (std::size_t at = 239; at < bytes.size(); at += 241)
        ASSERT_EQ(bytes.substr(at, 2), "\r\n") << "line " << at / 241 + 1;
    const auto lines = TextRecordFile<MSISCONT>::readAll(written, MSISCONT_file);
    ASSERT_TRUE(lines);
    purchases::PurchaseJournalFiles files;
    ASSERT_TRUE(files.open());
    // The same range is worked out again in memory, and its lines are compared in order with those
    // read back from the file.
    const purchases::PurchaseJournalRun run = purchases::purchaseJournal(files, March5, March5 + 5);
    ASSERT_TRUE(run.status);
    ASSERT_EQ(lines->size(), run.run.lines().size());
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const auto slots = siscont::lineSlots((*lines)[i]);
        ASSERT_EQ(slots, siscont::lineSlots(run.run.lines()[i])) << "line " << i + 1;
        // The first four characters, the series and its dash, are skipped: 001-0000007 gives 7.
        // The line's position would not do, because the purchases are sorted by date and number 5
        // comes before number 1.
        const Long supplier = std::stoi(slots[9].substr(4)); // the document number is the supplier's
        const std::string& name = names[static_cast<std::size_t>(supplier - 1)];
        const std::string kept = clipToWidth(name, 30);
        // The padding is counted in characters and not in bytes, otherwise a name with accented
        // letters would be expected too short.
        EXPECT_EQ(slots[24], kept + std::string(30 - characterCount(kept), ' ')) << "line " << i + 1;
        const std::string total = decimalText(std::abs(totals[static_cast<std::size_t>(supplier - 1)]), 2);
        // The first of a purchase's three lines carries its total.
        if (i % 3 == 0) {
            EXPECT_EQ(slots[4], std::string(12 - total.size(), '0') + total) << "line " << i + 1;
        }
    }
}

} // namespace
} // namespace vlm::test
