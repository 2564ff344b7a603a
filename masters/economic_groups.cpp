/*
 * Reads the links between clients and economic groups from either side, taking names from the
 * contacts. Both walks start at a key value and stop at the first row that no longer matches.
 * membersOfGroup reports a failed read in its error, while groupsOfClient and contactName give
 * back what they have, or nothing.
 */
#include "masters/economic_groups.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"

#include <algorithm>

namespace vlm::masters {

GroupMembers membersOfGroup(Long group)
{
    GroupMembers out;
    File<GrupClie> rows;
    if (const Status opened = rows.open(); !opened) {
        out.error = opened.message;
        return out;
    }
    rows.rec.GRUCOD = group;
    // Zero makes the walk start ahead of the group's positive client codes.
    rows.rec.CONCOD = 0;
    rows.setAtBuffer("KeyGrupo_Cliente");
    for (;;) {
        const Status read = rows.next();
        if (!read) {
            // Running out of rows is the normal end when the group is last in the key.
            if (read.code != ErrorCode::NoMoreRecords)
                out.error = read.message;
            break;
        }
        if (rows.rec.GRUCOD != group)
            break;
        out.members.push_back({ rows.rec.CONCOD, contactName(rows.rec.CONCOD) });
    }
    return out;
}

std::vector<Long> groupsOfClient(Long client)
{
    std::vector<Long> groups;
    File<GrupClie> rows;
    if (!rows.open())
        return groups;
    rows.rec.CONCOD = client;
    rows.setAtBuffer("KeyConCod");
    while (rows.next() && rows.rec.CONCOD == client)
        groups.push_back(rows.rec.GRUCOD);
    std::sort(groups.begin(), groups.end());
    return groups;
}

std::string contactName(Long contact)
{
    File<Contacto> contacts;
    if (!contacts.open())
        return {};
    contacts.rec.CONCOD = contact;
    if (!contacts.get("Contac01"))
        return {};
    return std::string(contacts.rec.CONRAZ.view());
}

} // namespace vlm::masters
