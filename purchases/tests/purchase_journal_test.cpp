#include "dictionary/engine/file.h"
#include "purchases/purchase_journal.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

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

    static void purchase(Long nromov, StdDate fchdoc, const char* doccod, Long tracod = codes::Compra,
        const char* tipmov = "", const char* flganu = "NO")
    {
        add<CabMov>([&](CabMov& h) {
            h.NROMOV = nromov;
            h.FECHA = fchdoc == 0 ? March5 : fchdoc;
            h.FCHDOC = fchdoc;
            h.TRACOD = tracod;
            h.TIPMOV = tipmov;
            h.DOCCOD = doccod;
            h.FLGANU = flganu;
            h.CONCOD = 45;
        });
    }

    static std::vector<Long> booked(StdDate from, StdDate to)
    {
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
    purchase(1, March5 + 1, "FA");
    purchase(2, March5, "BV", codes::Compra, "INGRESO");
    purchase(3, March5, "TK", codes::Compra, "", "SI");
    for (Long n = 10; const char* code : { "NC", "ND", "", "A", "B", "V", "K", "GR" })
        purchase(n++, March5, code);
    purchase(20, March5, "FA", codes::Otra, "INGRESO");
    purchase(21, March5, "FA", codes::Venta, "SALIDA");
    purchase(22, March5 - 1, "FA");
    purchase(23, March5 + 2, "FA");
    purchase(24, 0, "FA");

    EXPECT_EQ(booked(March5, March5 + 1), (std::vector<Long> { 2, 3, 1 }));
    EXPECT_EQ(booked(March5 + 1, March5), std::vector<Long> {}); // a range the wrong way round books nothing
    EXPECT_EQ(booked(0, March5 + 10), (std::vector<Long> { 22, 2, 3, 1, 23 }));
}

// What the journal looks up for a purchase: the day's selling rate, else 1 (in soles or dollars); the
// first document type's tax code; the due date by its condition, else the document date; the supplier.
TEST_F(PurchaseJournal, looksUpRateTypeDueDateAndSupplierOrFallsBack)
{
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
    for (Long n : { 1, 2 }) {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = n;
        ASSERT_TRUE(cab.get("CabMov01"));
        cab.rec.CODCOM = n == 1 ? 3 : 9;
        cab.rec.CONCOD = n == 1 ? 45.0 : 46.0;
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
    EXPECT_EQ(known.dueDate, March5 + 30);
    ASSERT_TRUE(known.supplier);
    EXPECT_EQ(known.supplier->CONRAZ.str(), "COMERCIAL ANDINA");
    const purchases::JournalPurchase& unknown = read.purchases[1];
    EXPECT_EQ(unknown.rate, 1.0);
    EXPECT_EQ(unknown.docType, "");
    EXPECT_EQ(unknown.dueDate, March5 + 1);
    EXPECT_FALSE(unknown.supplier);
}

} // namespace
} // namespace vlm::test
