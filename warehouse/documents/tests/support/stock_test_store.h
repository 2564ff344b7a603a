#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/integrity.h"
#include "warehouse/documents/stock_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vlm::test {

// The transaction codes and warehouses every stock test works with.
namespace codes {
inline constexpr Long Venta = 1;
inline constexpr Long Compra = 2;
inline constexpr Long Inventario = 3;
inline constexpr Long Otra = 4; // a transaction that neither sells, buys nor adjusts
} // namespace codes
namespace warehouses {
inline constexpr Long Costing = 1; // ALMCOSTEA "SI"
inline constexpr Long NotCosting = 2; // "NO"
inline constexpr Long Blank = 3; // no mark
} // namespace warehouses

warehouse::StockCodes testCodes();

// The test transaction codes stand in the configuration while this lives; the previous ones after.
class TestCodesInForce {
public:
    TestCodesInForce();
    ~TestCodesInForce();
    TestCodesInForce(const TestCodesInForce&) = delete;
    TestCodesInForce& operator=(const TestCodesInForce&) = delete;

private:
    Long saved_[3] {};
};

// A store in a temporary folder of its own, standing as the installation folder with the shared files
// beside it, and the configuration's transaction codes set. `adopt` works on a folder another process
// made (the child of a crash test); the folder is removed only by the one that made it. With
// VELMOR_TEST_STORE=server the shared files are in a database of the store's own on the server
// VELMOR_TEST_SERVER names; a child reaches it through the environment it inherits.
class StockTestStore {
public:
    StockTestStore();
    explicit StockTestStore(std::filesystem::path adopt);
    ~StockTestStore();
    StockTestStore(const StockTestStore&) = delete;
    StockTestStore& operator=(const StockTestStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The store's database on the server; empty on this machine's store.
    const std::string& database() const { return database_; }
    // Adds the three test warehouses (once).
    void addWarehouses();

private:
    void enter();

    void useServer(const std::string& id);

    std::filesystem::path folder_;
    std::string database_;
    bool owned_ = false;
    PathSettings saved_;
    TestCodesInForce codes_;
};

// A header open for lines: stock direction, transaction, document type and warehouse given; the rest
// as the stock header forms prime it.
CabMov header(Long nromov, StdDate date, const char* tipmov, Long tracod, Long warehouse, const char* doccod = "NI",
    Long numero = 0);
// A line valued as the line forms value it, in `header`'s currency.
DetMov line(
    const CabMov& header, Long article, Real quantity, Real price, Real factor = 1, const char* exonerado = "NO");

// Purchases of 10 @ 5.00 and 10 @ 7.00 of `article` into warehouse `almacen`, then a stock-out of 4, on
// three days from `day` under the movements `first` on, posted through the document actions by the
// transaction codes in force: a costing warehouse's balance then stands at 16 @ 6.00 = 96.00.
void postPurchasesAndAnIssue(Long almacen, Long article, Long first, StdDate day);

// Adds a header directly, as a header form completes it; fails the test when it cannot.
void addHeader(warehouse::StockFiles& files, const CabMov& header);
// The stored balance of a pair; a cleared record (ALMCOD 0) when there is none.
KrdexRes balanceOf(warehouse::StockFiles& files, Long warehouse, Long article);

// What the store holds now, read through handles of their own: a movement's header, the first line of
// an article in it, the stock of a pair (cleared records and 0 when there are none).
CabMov storedHeader(Long nromov);
DetMov storedLine(Long nromov, Long article);
double storedStock(Long warehouse, Long article);

// Works on the stored line at `record` through a handle of its own, as a line form does: `edit` changes
// the buffer as read, then `action` takes the handle.
template <class Edit, class Action> auto onLineAt(std::int64_t record, Edit edit, Action action)
{
    File<DetMov> target;
    EXPECT_TRUE(target.open());
    EXPECT_TRUE(warehouse::reread(target, record));
    edit(target.rec);
    return action(target);
}

// Writes the stored line at `record` as a station of an older version wrote it, `edit`ed: past the month
// ends' guard of this version (as a copy between stores writes), so it may part a line from its header's
// date.
template <class Edit> Status putLineAsAnOlderVersion(std::int64_t record, Edit edit)
{
    File<DetMov> target;
    target.useStore(storeFor(target.decl()));
    EXPECT_TRUE(target.open());
    EXPECT_TRUE(warehouse::reread(target, record));
    edit(target.rec);
    return target.put();
}

// Changes a header through a handle of its own, as a header form does: read, snapshot, `edit`, then
// `action` takes the handle and the snapshot.
template <class Edit, class Action> auto onHeaderOf(Long nromov, Edit edit, Action action)
{
    File<CabMov> target;
    EXPECT_TRUE(target.open());
    target.rec.NROMOV = nromov;
    EXPECT_TRUE(target.get("CabMov01"));
    const LinkSnapshot snapshot = RISNAP(target);
    edit(target.rec);
    return action(target, snapshot);
}

} // namespace vlm::test
