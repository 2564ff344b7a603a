#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/records/venclien.h"

#include <optional>
#include <string_view>

namespace vlm::masters {

// Why a salesman-client link cannot be stored as it stands.
enum class LinkRefusal {
    None,
    PairExists, // the same salesman and client are linked already
    ClientTaken, // the client belongs to another salesman: a client has one salesman at most
};

struct LinkCheck {
    LinkRefusal refusal = LinkRefusal::None;
    Long owner = 0; // the salesman the client already belongs to, when it is taken
    Status status {}; // a read that failed for another reason than a missing link
};

// Whether `link` may be stored. `replacing` is the link as stored before a change, which the new link
// may overwrite; without it the link is a new one. The pair is tested before the client, as the
// storage engine finds the primary key first.
LinkCheck checkLink(File<VenClien>& links, const VenClien& link, const VenClien* replacing = nullptr);

// The name warning 24 gives the refusal: the key that would be repeated.
std::string_view refusalLabel(LinkRefusal refusal);

// The salesman a client is linked to, proposed by the sales documents when none is given; nothing when
// the client has no salesman or the links cannot be read.
std::optional<Long> salesmanOfClient(File<VenClien>& links, Long client);

} // namespace vlm::masters
