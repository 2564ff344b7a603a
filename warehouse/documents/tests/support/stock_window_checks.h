#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QTest>
// clang-format on

#include "warehouse/documents/tests/support/stock_invariants.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <string>
#include <vector>

namespace vlm::test {

// After what a window did to the stock files: fails the window test at hand, naming the first
// disagreement, when they break an invariant.
inline void checkStockInvariants()
{
    const std::vector<std::string> problems = stockInvariantProblems(testCodes());
    QVERIFY2(problems.empty(), problems.empty() ? "" : problems.front().c_str());
}

} // namespace vlm::test
