#pragma once

namespace vlm::test {

// What a purchase header form looks its codes up in: supplier 1 (usual condition 3) and contact 2
// (none), conditions 2 and 3, documents FA and BV, currencies MN ("S/.") and ME ("US$"). False when a
// record could not be added.
bool addPurchaseHeaderMasters();

} // namespace vlm::test
