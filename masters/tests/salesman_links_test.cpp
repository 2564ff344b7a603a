// The rules a salesman-client link is stored under, against a real links file.

#include "dictionary/records/venclien.h"
#include "dictionary/tests/engine_fixture.h"
#include "masters/salesman_links.h"

#include <gtest/gtest.h>

namespace vlm::test {

using masters::checkLink;
using masters::LinkRefusal;
using masters::refusalLabel;
using masters::salesmanOfClient;

class SalesmanLinksTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(links.open());
        store(1, 100);
        store(1, 101);
        store(2, 200);
    }
    void store(Long salesman, Long client)
    {
        links.rec = link(salesman, client);
        ASSERT_TRUE(links.add());
    }
    static VenClien link(Long salesman, Long client)
    {
        VenClien out;
        out.VENCOD = salesman;
        out.CONCOD = client;
        return out;
    }

    File<VenClien> links;
};

TEST_F(SalesmanLinksTest, aNewLinkIsJudgedByThePairFirstAndThenByTheClient)
{
    struct Case {
        Long salesman, client;
        LinkRefusal refusal;
        Long owner;
    } const cases[] = {
        { 1, 102, LinkRefusal::None, 0 }, // a client without a salesman
        { 3, 300, LinkRefusal::None, 0 }, // a salesman without clients
        { 1, 100, LinkRefusal::PairExists, 1 }, // the same pair again
        { 2, 100, LinkRefusal::ClientTaken, 1 }, // the client is salesman 1's
        { 9, 200, LinkRefusal::ClientTaken, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.salesman) + "/" + std::to_string(c.client));
        const auto check = checkLink(links, link(c.salesman, c.client));
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.owner, c.owner);
        EXPECT_TRUE(check.status.isOk());
    }
    EXPECT_EQ(refusalLabel(LinkRefusal::PairExists), "Vendedor Cliente");
    EXPECT_EQ(refusalLabel(LinkRefusal::ClientTaken), "Cliente");
}

TEST_F(SalesmanLinksTest, aChangedLinkMayKeepItsOwnClientButNotTakeAnotherOnes)
{
    const VenClien stored = link(1, 100);
    // Moving client 100 to salesman 2 replaces its own link: allowed.
    EXPECT_EQ(checkLink(links, link(2, 100), &stored).refusal, LinkRefusal::None);
    EXPECT_EQ(checkLink(links, link(1, 100), &stored).refusal, LinkRefusal::None);
    // Pointing the link at client 200, who is salesman 2's: refused.
    const auto taken = checkLink(links, link(1, 200), &stored);
    EXPECT_EQ(taken.refusal, LinkRefusal::ClientTaken);
    EXPECT_EQ(taken.owner, 2);
    // Pointing it at the pair 1/101, which exists: refused as the pair.
    EXPECT_EQ(checkLink(links, link(1, 101), &stored).refusal, LinkRefusal::PairExists);
}

TEST_F(SalesmanLinksTest, theStorageRefusesWhatTheRulesRefuse)
{
    links.rec = link(2, 101);
    EXPECT_FALSE(links.add()); // a second salesman for client 101
    links.rec = link(1, 100);
    EXPECT_FALSE(links.add()); // the pair again
    EXPECT_EQ(links.records(), 3);
}

TEST_F(SalesmanLinksTest, theSalesmanProposedForAClientIsItsLinksAndTheBufferIsKept)
{
    links.rec = link(7, 7);
    EXPECT_EQ(salesmanOfClient(links, 101), std::optional<Long>(1));
    EXPECT_EQ(salesmanOfClient(links, 200), std::optional<Long>(2));
    EXPECT_EQ(salesmanOfClient(links, 555), std::nullopt);
    EXPECT_EQ(links.rec.VENCOD, 7);
    EXPECT_EQ(links.rec.CONCOD, 7);
}

} // namespace vlm::test
