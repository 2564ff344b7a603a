#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/tests/other_station_writing.h"
#include "sales/tests/support/sale_print_data.h"

#include <functional>
#include <memory>

namespace vlm::test {
namespace {

// The salesmen and sales conditions in a store of their own, with whatever a case adds pointing at
// them: salesman 4 and condition 6.
class SalesIntegrity : public ::testing::Test {
protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        storeRecord<Vendedor>([](Vendedor& r) {
            r.VENCOD = 4;
            r.VENNOM = "VENDEDOR CUATRO";
        });
        storeRecord<TipoVtas>([](TipoVtas& r) {
            r.CODVTA = 6;
            r.DESVTA = "CREDITO";
        });
    }
    void TearDown() override { store_.reset(); }

public:
    static void sale(Long nromov, Long salesman, Long condition)
    {
        storeRecord<CabMov>([&](CabMov& r) {
            r.NROMOV = nromov;
            r.DOCCOD = "FA";
            r.TRACOD = codes::Venta;
            r.VENCOD = salesman;
            r.CODVTA = condition;
        });
    }
    static void clientOf(Long salesman, Long client)
    {
        storeRecord<VenClien>([&](VenClien& r) {
            r.VENCOD = salesman;
            r.CONCOD = client;
        });
    }
    static void client(Long code, Long condition)
    {
        storeRecord<Contacto>([&](Contacto& r) {
            r.CONCOD = code;
            r.CONRAZ = "CLIENTE " + std::to_string(code);
            r.CODVTA = condition;
        });
    }
    template <class R> static std::vector<R> all()
    {
        File<R> file;
        EXPECT_TRUE(file.open());
        std::vector<R> out;
        file.set();
        while (file.next())
            out.push_back(file.rec);
        return out;
    }
    // The parent read by its key, as a form holds it.
    template <class R> static void read(File<R>& file, std::string_view key, const std::function<void(R&)>& code)
    {
        ASSERT_TRUE(file.open());
        file.clear();
        code(file.rec);
        ASSERT_TRUE(file.get(key));
    }

private:
    std::unique_ptr<StockTestStore> store_;
};

// A salesman or a condition still in use stays, and the refusal names the first child file that uses
// it: the movement headers before the client links or the clients.
TEST_F(SalesIntegrity, ACodeInUseIsNotDeletedAndTheFirstChildIsNamed)
{
    struct Case {
        const char* name;
        std::function<void()> children;
        bool salesman; // else the condition
        const char* child; // nullptr: deleted
    };
    const Case cases[] = {
        { "a salesman on a header, with clients too",
            [] {
                sale(1, 4, 0);
                clientOf(4, 30);
            },
            true, "CabMov" },
        { "a salesman with clients only", [] { clientOf(4, 30); }, true, "VenClien" },
        { "a salesman used nowhere", [] { sale(1, 5, 6); }, true, nullptr },
        { "a condition on a header, and a client's",
            [] {
                sale(1, 0, 6);
                client(30, 6);
            },
            false, "CabMov" },
        { "a condition only a client has", [] { client(30, 6); }, false, "Contacto" },
        { "a condition used nowhere", [] { client(30, 7); }, false, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown(); // each case in a store of its own
        SetUp();
        c.children();
        File<Vendedor> ven;
        File<TipoVtas> tvt;
        IntegrityResult deleted;
        if (c.salesman) {
            read<Vendedor>(ven, "KeyVenCod", [](Vendedor& r) { r.VENCOD = 4; });
            deleted = RIDELETE(ven);
        } else {
            read<TipoVtas>(tvt, "KeyCodVta", [](TipoVtas& r) { r.CODVTA = 6; });
            deleted = RIDELETE(tvt);
        }
        EXPECT_EQ(deleted.done(), c.child == nullptr);
        if (c.child) {
            EXPECT_EQ(deleted.warning, 13);
            EXPECT_EQ(deleted.subject, c.child);
        }
        EXPECT_EQ(all<Vendedor>().size(), c.salesman && !c.child ? 0u : 1u);
        EXPECT_EQ(all<TipoVtas>().size(), !c.salesman && !c.child ? 0u : 1u);
    }
}

// A new salesman code follows into his headers and, so that no link names a salesman who no longer
// exists, into his client links too; a new name alone rewrites only the salesman.
TEST_F(SalesIntegrity, ANewSalesmanCodeFollowsIntoHeadersAndClientLinks)
{
    sale(1, 4, 6);
    sale(2, 4, 0);
    sale(3, 5, 0);
    clientOf(4, 30);
    File<Vendedor> ven;
    read<Vendedor>(ven, "KeyVenCod", [](Vendedor& r) { r.VENCOD = 4; });
    const std::vector<CabMov> before = all<CabMov>();

    LinkSnapshot snapshot = RISNAP(ven);
    ven.rec.VENNOM = "VENDEDOR RENOMBRADO";
    ASSERT_TRUE(RIUPDATE(ven, snapshot).done());
    const std::vector<CabMov> renamed = all<CabMov>();
    ASSERT_EQ(renamed.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(renamed[i].VENCOD, before[i].VENCOD);

    snapshot = RISNAP(ven);
    ven.rec.VENCOD = 40;
    ASSERT_TRUE(RIUPDATE(ven, snapshot).done());
    std::vector<Long> salesmen;
    for (const CabMov& h : all<CabMov>())
        salesmen.push_back(h.VENCOD);
    EXPECT_EQ(salesmen, (std::vector<Long> { 40, 40, 5 }));
    ASSERT_EQ(all<VenClien>().size(), 1u);
    EXPECT_EQ(all<VenClien>()[0].VENCOD, 40);
    EXPECT_EQ(all<CabMov>()[0].CODVTA, 6);
}

// Price rows and the report's chosen lines have nothing under them: they go or change unchecked.
TEST_F(SalesIntegrity, PriceRowsAndReportLinesHaveNoChildren)
{
    storeRecord<Precios>([](Precios& r) {
        r.LINCOD = "L1";
        r.ARTCOD = 7;
        r.UNDCOD = 1;
        r.PRECIO = 10;
    });
    storeRecord<RepAlm01>([](RepAlm01& r) { r.LINCOD = "L1"; });
    File<Precios> pre;
    read<Precios>(pre, "KeyControl", [](Precios& r) {
        r.LINCOD = "L1";
        r.ARTCOD = 7;
        r.UNDCOD = 1;
    });
    const LinkSnapshot snapshot = RISNAP(pre);
    pre.rec.PRECIO = 12;
    ASSERT_TRUE(RIUPDATE(pre, snapshot).done());
    EXPECT_DOUBLE_EQ(all<Precios>()[0].PRECIO, 12);
    EXPECT_TRUE(RIDELETE(pre).done());
    EXPECT_TRUE(all<Precios>().empty());

    File<RepAlm01> lines;
    read<RepAlm01>(lines, "KeyLinCod", [](RepAlm01& r) { r.LINCOD = "L1"; });
    EXPECT_TRUE(RIDELETE(lines).done());
    EXPECT_TRUE(all<RepAlm01>().empty());
}

// Another station writing the movement headers longer than the wait: the salesman is neither deleted
// nor renumbered, and the refusal says which file and what for.
TEST_F(SalesIntegrity, HeadersHeldByAnotherStationRefuseTheChangeWithWarning34)
{
    File<Vendedor> ven;
    read<Vendedor>(ven, "KeyVenCod", [](Vendedor& r) { r.VENCOD = 4; });
    const LinkSnapshot snapshot = RISNAP(ven);
    {
        OtherStationWriting other;
        ASSERT_TRUE(other.holdsTheStore());
        const IntegrityResult deleted = RIDELETE(ven);
        EXPECT_EQ(deleted.warning, 34);
        EXPECT_EQ(deleted.subject, "Delete Vendedor");
        ven.rec.VENCOD = 40;
        const IntegrityResult renumbered = RIUPDATE(ven, snapshot);
        EXPECT_EQ(renumbered.warning, 34);
        EXPECT_EQ(renumbered.subject, "Update Vendedor");
    }
    ASSERT_EQ(all<Vendedor>().size(), 1u);
    EXPECT_EQ(all<Vendedor>()[0].VENCOD, 4);
}

// A salesman another station changed since the form read him is not written over: the form is told,
// and shown that station's version.
TEST_F(SalesIntegrity, AStaleSalesmanIsAnsweredWithTheOtherStationsVersion)
{
    File<Vendedor> form;
    read<Vendedor>(form, "KeyVenCod", [](Vendedor& r) { r.VENCOD = 4; });
    const LinkSnapshot snapshot = RISNAP(form);
    File<Vendedor> other;
    read<Vendedor>(other, "KeyVenCod", [](Vendedor& r) { r.VENCOD = 4; });
    other.rec.VENNOM = "OTRA ESTACION";
    ASSERT_TRUE(other.put());

    form.rec.VENNOM = "ESTA ESTACION";
    const IntegrityResult written = RIUPDATE(form, snapshot);
    EXPECT_EQ(written.outcome, IntegrityOutcome::ChangedByOther);
    EXPECT_EQ(written.warning, 38);
    EXPECT_EQ(form.rec.VENNOM, "OTRA ESTACION");
    EXPECT_EQ(all<Vendedor>()[0].VENNOM, "OTRA ESTACION");
}

} // namespace
} // namespace vlm::test
