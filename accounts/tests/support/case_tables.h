#pragma once

#include "dictionary/records/cctacte.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/std_date.h"
#include "dictionary/tests/support/case_tables.h"
#include "dictionary/tests/support/source_folder.h"

#include <filesystem>

namespace vlm::test {

// The case folders of the account reports (a test target names their place as VELMOR_CASES); their
// data is of 2026.
#ifdef VELMOR_CASES
inline const std::filesystem::path cases = vlm::testing::sourceFolder(VELMOR_CASES);
#endif
constexpr StdDate caseDay(unsigned month, unsigned day)
{
    return toStdDate(2026, month, day);
}

// Every data file a case folder of the account reports may hold.
inline void loadAccountCase(const std::filesystem::path& folder)
{
    loadCaseTable<Contacto>(folder);
    loadCaseTable<CCtaCte>(folder);
    loadCaseTable<DCtaCte>(folder);
    loadCaseTable<Cheque>(folder);
}

} // namespace vlm::test
