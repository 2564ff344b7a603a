/*
 * Checks a link between salesman and client, allowing a client one salesman only, and finds the
 * salesman a client has. Both lookups use the caller's open file and put its record buffer back
 * before returning. checkLink tests the pair first, so a repeated pair is reported as PairExists,
 * not ClientTaken.
 */
#include "masters/salesman_links.h"

namespace vlm::masters {

namespace {

bool sameLink(const VenClien& a, const VenClien& b)
{
    return a.VENCOD == b.VENCOD && a.CONCOD == b.CONCOD;
}

} // namespace

LinkCheck checkLink(File<VenClien>& links, const VenClien& link, const VenClien* replacing)
{
    const VenClien kept = links.rec;
    LinkCheck check;
    links.rec = link;
    const Status pair = links.get("KeyVendedor_Cliente");
    if (pair && !(replacing && sameLink(links.rec, *replacing))) {
        check.refusal = LinkRefusal::PairExists;
        check.owner = links.rec.VENCOD;
    } else if (!pair && pair.code != ErrorCode::KeyNotFound) {
        check.status = pair;
    } else {
        // The first lookup may have changed the buffer, so the key values are loaded again.
        links.rec = link;
        const Status client = links.get("KeyConCod");
        // Moving client 80 from salesman 5 to 7 finds link (5, 80), the very one being replaced,
        // and passes; with `replacing` null it is refused with owner 5.
        if (client && !(replacing && sameLink(links.rec, *replacing))) {
            check.refusal = LinkRefusal::ClientTaken;
            check.owner = links.rec.VENCOD;
        } else if (!client && client.code != ErrorCode::KeyNotFound) {
            check.status = client;
        }
    }
    links.rec = kept;
    return check;
}

std::string_view refusalLabel(LinkRefusal refusal)
{
    switch (refusal) {
    case LinkRefusal::PairExists:
        return "Vendedor Cliente";
    case LinkRefusal::ClientTaken:
        return "Cliente";
    case LinkRefusal::None:
        break;
    }
    return {};
}

std::optional<Long> salesmanOfClient(File<VenClien>& links, Long client)
{
    const VenClien kept = links.rec;
    links.clear();
    links.rec.CONCOD = client;
    std::optional<Long> salesman;
    if (links.get("KeyConCod"))
        salesman = links.rec.VENCOD;
    links.rec = kept;
    return salesman;
}

} // namespace vlm::masters
