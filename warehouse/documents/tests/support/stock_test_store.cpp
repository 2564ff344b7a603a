/*
 * Gives stock tests a store of their own and the records to fill it with. A StockTestStore points
 * the process-wide path settings and file names at a temporary folder or an adopted one, and its
 * destructor undoes that, so files must be opened while it lives. With VELMOR_TEST_STORE set to
 * "server" it also makes a database and drops it at the end. TestCodesInForce swaps the global
 * codes for a scope in the same way. The remaining functions build headers and lines, post them,
 * and read back what was stored.
 */
#include "warehouse/documents/tests/support/stock_test_store.h"

#include "dictionary/all_files.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/globals.h"
#include "warehouse/documents/stock_actions.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace vlm::test {

warehouse::StockCodes testCodes()
{
    return { codes::Venta, codes::Compra, codes::Inventario };
}

// The destructor puts the codes back by position, so the order saved here must match its indexes.
TestCodesInForce::TestCodesInForce()
    : saved_ { Gd_CFG_Venta, Gd_CFG_Compra, Gd_CFG_Inventario }
{
    Gd_CFG_Venta = codes::Venta;
    Gd_CFG_Compra = codes::Compra;
    Gd_CFG_Inventario = codes::Inventario;
}

TestCodesInForce::~TestCodesInForce()
{
    Gd_CFG_Venta = saved_[0];
    Gd_CFG_Compra = saved_[1];
    Gd_CFG_Inventario = saved_[2];
}

StockTestStore::StockTestStore()
{
    std::random_device rd;
    // Two random draws name both the folder and the database, so that test runs at the same time
    // do not meet in one store.
    const std::string id = std::to_string(rd()) + std::to_string(rd());
    folder_ = std::filesystem::temp_directory_path() / ("velmor-stock-" + id);
    std::filesystem::create_directories(folder_);
    // Only a folder made here is removed at the end; an adopted one is left in place.
    owned_ = true;
    if (const char* store = std::getenv("VELMOR_TEST_STORE"); store && std::string_view(store) == "server")
        useServer(id);
    enter();
}

// A void function of its own because a failing ASSERT returns from where it stands, which a
// constructor does not allow.
void StockTestStore::useServer(const std::string& id)
{
    const char* server = std::getenv("VELMOR_TEST_SERVER");
    ASSERT_TRUE(server && *server) << "VELMOR_TEST_SERVER does not name a server for the server store's tests";
    const Status made = makeDatabase(server, "velmor_stock_" + id);
    ASSERT_TRUE(made) << made.message;
    // Set only once the database exists, since the destructor drops whatever is named here.
    database_ = "velmor_stock_" + id;
    ::setenv("VELMOR_SERVER", onDatabase(server, database_).c_str(), 1);
}

StockTestStore::StockTestStore(std::filesystem::path adopt)
    : folder_(std::move(adopt))
{
    enter();
}

void StockTestStore::enter()
{
    // Saved before the folder is changed, for the destructor to put back.
    saved_ = pathSettings();
    pathSettings().currentFolder = folder_;
    // Only shared data files with a name variable are named, each after its label: a label X gives
    // X.tps.
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData && decl->nameVariable)
            *decl->nameVariable = std::string(decl->label) + ".tps";
}

StockTestStore::~StockTestStore()
{
    // The names are blanked, not put back to what they were before this store.
    for (const FileDecl* decl : allFiles())
        if (decl->nameVariable)
            *decl->nameVariable = "";
    pathSettings() = saved_;
    if (!database_.empty()) {
        ::unsetenv("VELMOR_SERVER");
        const Status dropped = dropDatabase(std::getenv("VELMOR_TEST_SERVER"), database_);
        // EXPECT does not return, so the folder is still removed when the drop fails.
        EXPECT_TRUE(dropped) << dropped.message;
    }
    if (owned_) {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

void StockTestStore::addWarehouses()
{
    File<Almacen> alm;
    ASSERT_TRUE(alm.open());
    // A store that already has warehouses is left alone, so this can be called again on an adopted
    // one.
    if (alm.records() > 0)
        return;
    const std::pair<Long, const char*> marks[]
        = { { warehouses::Costing, "SI" }, { warehouses::NotCosting, "NO" }, { warehouses::Blank, "" } };
    for (const auto& [code, mark] : marks) {
        alm.clear();
        alm.rec.ALMCOD = code;
        alm.rec.ALMNOM = "ALMACEN " + std::to_string(code);
        alm.rec.ALMCOSTEA = mark;
        ASSERT_TRUE(alm.add());
    }
}

// Builds the record in memory only. It starts in soles with 18 percent tax included, neither
// annulled nor printed, and a `numero` of 0 takes the document's own number.
CabMov header(
    Long nromov, StdDate date, const char* tipmov, Long tracod, Long warehouse, const char* doccod, Long numero)
{
    CabMov h;
    h.NROMOV = nromov;
    h.FECHA = h.FCHDOC = date;
    h.TIPMOV = tipmov;
    h.TRACOD = tracod;
    h.ALMCOD = warehouse;
    h.DOCCOD = doccod;
    h.NUMERO = numero ? numero : nromov;
    h.MONCOD = "MN";
    h.INCLUYE = "SI";
    h.PIGV = 18;
    h.FLGANU = "NO";
    h.IMPRESO = "NO";
    return h;
}

DetMov line(const CabMov& header, Long article, Real quantity, Real price, Real factor, const char* exonerado)
{
    DetMov d;
    d.NROMOV = header.NROMOV;
    // Articles three apart share a code, such as 1 and 4 with L1, so lines of one document can tie
    // on LINCOD.
    d.LINCOD = "L" + std::to_string(article % 3);
    d.ARTCOD = article;
    d.CANTID = quantity;
    d.UNDCOD = 1;
    d.PRECIO = price;
    d.EQUIVALENCIA = factor;
    d.EXONERADO = exonerado;
    // Called last, when the quantity, price, factor and exemption it may need are in place.
    warehouse::valueLine(header, d);
    return d;
}

void addHeader(warehouse::StockFiles& files, const CabMov& header)
{
    files.cab.rec = header;
    const Status s = files.cab.add();
    ASSERT_TRUE(s.isOk()) << s.message;
}

// Uses the numbers `first` to `first` + 2 on three days in a row. At factor 1 the article's stock
// goes 10, 20, 16. The headers are added directly, while the lines go through addLine so that they
// post to the balances.
void postPurchasesAndAnIssue(Long almacen, Long article, Long first, StdDate day)
{
    warehouse::StockFiles files;
    ASSERT_TRUE(files.open());
    struct Step {
        const char* tipmov;
        Long tracod;
        Real quantity, price;
    };
    const Step steps[]
        = { { "INGRESO", codes::Compra, 10, 5 }, { "INGRESO", codes::Compra, 10, 7 }, { "SALIDA", codes::Otra, 4, 0 } };
    for (const Step& step : steps) {
        const CabMov h = header(first, day, step.tipmov, step.tracod, almacen);
        addHeader(files, h);
        const warehouse::ActionResult added = warehouse::addLine(files, line(h, article, step.quantity, step.price));
        ASSERT_TRUE(added.done()) << added.refusal << added.status.message;
        ++first;
        ++day;
    }
}

// A pair without a row comes back as a default record, so the result alone does not tell a missing
// balance from an empty one.
KrdexRes balanceOf(warehouse::StockFiles& files, Long warehouse, Long article)
{
    files.kre.clear();
    files.kre.rec.ALMCOD = warehouse;
    files.kre.rec.ARTCOD = article;
    if (!files.kre.get("KrdexR01"))
        return {};
    return files.kre.rec;
}

CabMov storedHeader(Long nromov)
{
    File<CabMov> cab;
    cab.rec.NROMOV = nromov;
    if (!cab.open() || !cab.get("CabMov01"))
        return {};
    return cab.rec;
}

// Returns the first line with that article, or a default record when there is none or the file
// does not open.
DetMov storedLine(Long nromov, Long article)
{
    File<DetMov> det;
    if (!det.open())
        return {};
    for (const warehouse::StoredLine& l : warehouse::linesOf(det, nromov))
        if (l.line.ARTCOD == article)
            return l.line;
    return {};
}

// Opens the files anew at each call, so the caller needs none open. A store that does not open
// gives -1, so a test that expects 0 does not pass by mistake.
double storedStock(Long warehouse, Long article)
{
    warehouse::StockFiles files;
    if (!files.open())
        return -1;
    return balanceOf(files, warehouse, article).SALACT;
}

} // namespace vlm::test
