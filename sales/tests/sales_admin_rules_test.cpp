/*
 * Checks the starting values of new salesmen and conditions, the due date and the receivable rule
 * on records in memory, without files or windows.
 */
#include "sales/admin/sales_admin_rules.h"

#include <gtest/gtest.h>

namespace vlm::test {

TEST(SalesAdminRules, aNewSalesmanStartsTodayAsMAndANewConditionOpensNoReceivable)
{
    Vendedor salesman;
    // Set beforehand so the test sees the old value replaced, not merely a blank filled.
    salesman.VENSEX = "F";
    sales::primeNewSalesman(salesman, 80000);
    EXPECT_EQ(salesman.FCHING, 80000);
    EXPECT_EQ(salesman.VENSEX.str(), "M");
    TipoVtas condition;
    condition.CTACTE = "SI";
    sales::primeNewCondition(condition);
    EXPECT_FALSE(sales::opensReceivable(condition));
}

TEST(SalesAdminRules, theDueDateIsTheDocumentDatePlusTheTermNeverBeforeIt)
{
    struct Case {
        Long days;
        // A term of -5 counts as 0, so the due date stays 80000, while 30 gives 80030.
        StdDate due;
    } const cases[] = { { 0, 80000 }, { 30, 80030 }, { 999, 80999 }, { -5, 80000 } };
    for (const Case& c : cases) {
        TipoVtas condition;
        condition.MAXDIA = c.days;
        EXPECT_EQ(sales::dueDate(condition, 80000), c.due) << c.days;
    }
}

TEST(SalesAdminRules, onlySiOpensAReceivable)
{
    // The comparison minds case: "si" does not open one.
    for (const auto& [value, opens] : { std::pair { "SI", true }, { "NO", false }, { "", false }, { "si", false } }) {
        TipoVtas condition;
        condition.CTACTE = value;
        EXPECT_EQ(sales::opensReceivable(condition), opens) << value;
    }
}

} // namespace vlm::test
