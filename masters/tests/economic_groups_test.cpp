/*
 * Checks which clients belong to which groups, and how those memberships hold up when groups and
 * clients are renumbered or deleted. The fixture writes groups, contacts and membership rows
 * straight into the files before each test. The tests then ask from both sides, a group's clients
 * and a client's groups, or go through the integrity routines and ask again. A record must be
 * fetched by key before it is deleted or renumbered, since those routines work on the record the
 * file object holds.
 */
#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/tests/engine_fixture.h"
#include "masters/economic_groups.h"

#include <gtest/gtest.h>
#include <vector>

namespace vlm::test {
namespace {

using masters::groupsOfClient;
using masters::membersOfGroup;

// Two groups and three clients; client 11 belongs to both groups.
class GroupMembership : public EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture and the file names come first, because the helpers below open files.
        EngineTest::SetUp();
        nameSharedFiles();
        addGroup(1, "CORPORACION ANDINA");
        addGroup(2, "GRUPO ROMERO SUR");
        addClient(10, "ABARROTES DEL NORTE SAC");
        addClient(11, "BODEGA LA ESQUINA");
        addClient(12, "COMERCIAL LIMA");
        // Client 11 is entered ahead of 10, so a list in code order cannot be mistaken for one in
        // entry order.
        ASSERT_TRUE(addMember(1, 11));
        ASSERT_TRUE(addMember(1, 10));
        ASSERT_TRUE(addMember(2, 11));
    }

    // ASSERT_TRUE returns from this helper alone. A failure here marks the test as failed, but
    // SetUp carries on with its next line.
    static void addGroup(Long code, const char* name)
    {
        File<GrupEcon> groups;
        ASSERT_TRUE(groups.open());
        groups.rec.GRUCOD = code;
        groups.rec.GRUNOM = name;
        ASSERT_TRUE(groups.add());
    }
    static void addClient(Long code, const char* name)
    {
        File<Contacto> contacts;
        ASSERT_TRUE(contacts.open());
        contacts.rec.CONCOD = code;
        contacts.rec.CONTIPO = "CLIENTE";
        contacts.rec.CONRAZ = name;
        ASSERT_TRUE(contacts.add());
    }
    // Hands back the Status instead of asserting, so a test can also look at the code of a refused
    // add. A failed open comes back the same way.
    static Status addMember(Long group, Long client)
    {
        File<GrupClie> rows;
        if (const Status opened = rows.open(); !opened)
            return opened;
        rows.rec.GRUCOD = group;
        rows.rec.CONCOD = client;
        return rows.add();
    }
    static std::vector<Long> clientsOf(Long group)
    {
        std::vector<Long> out;
        for (const masters::GroupMember& member : membersOfGroup(group).members)
            out.push_back(member.client);
        return out;
    }
};

TEST_F(GroupMembership, listsAGroupsClientsInCodeOrderWithTheirNames)
{
    const masters::GroupMembers members = membersOfGroup(1);
    EXPECT_TRUE(members.error.empty());
    ASSERT_EQ(members.members.size(), 2u);
    EXPECT_EQ(members.members[0].client, 10);
    EXPECT_EQ(members.members[0].name, "ABARROTES DEL NORTE SAC");
    EXPECT_EQ(members.members[1].client, 11);
    // Group 3 does not exist, and asking for it gives an empty list.
    EXPECT_TRUE(membersOfGroup(3).members.empty());
}

TEST_F(GroupMembership, aClientIsInAGroupOnceButMayBeInSeveralGroups)
{
    const Status again = addMember(1, 11);
    EXPECT_EQ(again.code, ErrorCode::DuplicateKey);
    EXPECT_EQ(clientsOf(1), (std::vector<Long> { 10, 11 }));
    EXPECT_EQ(groupsOfClient(11), (std::vector<Long> { 1, 2 }));
    EXPECT_EQ(groupsOfClient(12), std::vector<Long> {});
}

TEST_F(GroupMembership, membershipsEnteredInAnyOrderListEachGroupAndClientWhole)
{
    addGroup(3, "TERCER GRUPO");
    addGroup(4, "CUARTO GRUPO");
    // Rows of neighbouring groups and clients entered between each other, in no key order.
    const std::pair<Long, Long> rows[]
        = { { 4, 12 }, { 3, 30 }, { 2, 12 }, { 3, 12 }, { 4, 30 }, { 3, 20 }, { 2, 30 } };
    // Clients 20 and 30 have no contact row. Their memberships are still written, because adding a
    // row does not check its links.
    for (const auto& [group, client] : rows)
        ASSERT_TRUE(addMember(group, client));

    struct Case {
        Long group;
        std::vector<Long> clients;
    } const groups[]
        = { { 1, { 10, 11 } }, { 2, { 11, 12, 30 } }, { 3, { 12, 20, 30 } }, { 4, { 12, 30 } }, { 5, {} } };
    // Group 2 joins the fixture's client 11 with the new 12 and 30, while group 5 has no rows at
    // all and must come back empty without an error.
    for (const Case& c : groups) {
        EXPECT_EQ(clientsOf(c.group), c.clients) << "group " << c.group;
        EXPECT_TRUE(membersOfGroup(c.group).error.empty());
    }
    EXPECT_EQ(groupsOfClient(12), (std::vector<Long> { 2, 3, 4 }));
    EXPECT_EQ(groupsOfClient(30), (std::vector<Long> { 2, 3, 4 }));
    EXPECT_EQ(groupsOfClient(20), (std::vector<Long> { 3 }));
    // Code 13 falls between 12 and 20, so a search that ran on into the next client's rows would
    // show up here.
    EXPECT_EQ(groupsOfClient(13), (std::vector<Long> {}));
}

TEST_F(GroupMembership, aMemberWhoseContactIsGoneIsListedWithoutAName)
{
    ASSERT_TRUE(addMember(2, 77));
    const masters::GroupMembers members = membersOfGroup(2);
    ASSERT_EQ(members.members.size(), 2u);
    // 77 sorts after 11, hence the second place.
    EXPECT_EQ(members.members[1].client, 77);
    EXPECT_EQ(members.members[1].name, "");
}

TEST_F(GroupMembership, twoGroupsCannotShareANameButMayBothBeBlank)
{
    File<GrupEcon> groups;
    ASSERT_TRUE(groups.open());
    groups.rec.GRUCOD = 3;
    groups.rec.GRUNOM = "corporacion andina"; // letter case does not count
    // The code is new, so the clash comes from the name.
    EXPECT_EQ(groups.add().code, ErrorCode::DuplicateKey);
    for (const Long code : { 4, 5 }) {
        groups.rec.GRUCOD = code;
        // A blank name is left out of the uniqueness rule, so codes 4 and 5 can both have one.
        groups.rec.GRUNOM = "";
        EXPECT_TRUE(groups.add()) << code;
    }
}

TEST_F(GroupMembership, aGroupWithMembersStaysUntilItsMembersAreRemoved)
{
    File<GrupEcon> groups;
    ASSERT_TRUE(groups.open());
    groups.rec.GRUCOD = 2;
    ASSERT_TRUE(groups.get("KeyGruCod"));
    // A refused delete reports warning 13 and names the file whose rows still point at the group.
    const IntegrityResult refused = RIDELETE(groups);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.warning, 13);
    EXPECT_EQ(refused.subject, "GrupClie");
    // Fetching the group again shows that the refusal left it in place.
    groups.rec.GRUCOD = 2;
    EXPECT_TRUE(groups.get("KeyGruCod"));

    File<GrupClie> rows;
    ASSERT_TRUE(rows.open());
    rows.rec.GRUCOD = 2;
    rows.rec.CONCOD = 11;
    ASSERT_TRUE(rows.get("KeyGrupo_Cliente"));
    // Client 11 is the only member of group 2, so removing this row frees the group for the delete
    // below.
    ASSERT_TRUE(RIDELETE(rows).done());
    groups.rec.GRUCOD = 2;
    ASSERT_TRUE(groups.get("KeyGruCod"));
    EXPECT_TRUE(RIDELETE(groups).done());
    EXPECT_EQ(groupsOfClient(11), std::vector<Long> { 1 }); // the other group keeps the client
}

TEST_F(GroupMembership, aClientInAnyGroupCannotBeDeleted)
{
    File<Contacto> contacts;
    ASSERT_TRUE(contacts.open());
    contacts.rec.CONCOD = 10;
    ASSERT_TRUE(contacts.get("Contac01"));
    const IntegrityResult refused = RIDELETE(contacts);
    EXPECT_EQ(refused.warning, 13);
    EXPECT_EQ(refused.subject, "GrupClie");
    contacts.rec.CONCOD = 12; // in no group
    ASSERT_TRUE(contacts.get("Contac01"));
    EXPECT_TRUE(RIDELETE(contacts).done());
}

TEST_F(GroupMembership, changedCodesAreCarriedIntoTheMemberships)
{
    File<GrupEcon> groups;
    ASSERT_TRUE(groups.open());
    groups.rec.GRUCOD = 1;
    ASSERT_TRUE(groups.get("KeyGruCod"));
    // The snapshot must be taken after the get and before the code changes: it keeps the old code,
    // by which RIUPDATE finds the memberships to carry over.
    const LinkSnapshot group = RISNAP(groups);
    groups.rec.GRUCOD = 9;
    ASSERT_TRUE(RIUPDATE(groups, group, false).done());
    EXPECT_TRUE(clientsOf(1).empty());
    EXPECT_EQ(clientsOf(9), (std::vector<Long> { 10, 11 }));

    File<Contacto> contacts;
    ASSERT_TRUE(contacts.open());
    contacts.rec.CONCOD = 11;
    ASSERT_TRUE(contacts.get("Contac01"));
    const LinkSnapshot client = RISNAP(contacts);
    contacts.rec.CONCOD = 111;
    ASSERT_TRUE(RIUPDATE(contacts, client, false).done());
    EXPECT_EQ(groupsOfClient(11), std::vector<Long> {});
    // Both memberships of the client followed it from 11 to 111. The second group reads 9 because
    // group 1 was renumbered just above.
    EXPECT_EQ(groupsOfClient(111), (std::vector<Long> { 2, 9 }));
    // Group 9 now lists 10 and then 111, and the name is found under the client's new code.
    EXPECT_EQ(membersOfGroup(9).members[1].name, "BODEGA LA ESQUINA");
}

} // namespace
} // namespace vlm::test
