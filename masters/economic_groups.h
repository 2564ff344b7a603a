#pragma once

#include "dictionary/record.h"

#include <string>
#include <vector>

namespace vlm::masters {

// One client of an economic group, as the group's member list shows it.
struct GroupMember {
    Long client = 0;
    std::string name; // the contact's company name; blank when the contact is gone
};

// What reading a group's membership came to; `error` is empty when every read succeeded.
struct GroupMembers {
    std::vector<GroupMember> members;
    std::string error;
};

// The clients of one group in the order of their codes. A client belongs to a group at most once, but
// may belong to any number of groups.
GroupMembers membersOfGroup(Long group);

// The groups one client belongs to, in the order of their codes.
std::vector<Long> groupsOfClient(Long client);

// The company name of a contact, blank when there is no such contact.
std::string contactName(Long contact);

} // namespace vlm::masters
