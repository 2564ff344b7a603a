/*
 * Checks that the registry runs a registered starter once for every start, here twice, and that an
 * unknown name returns false without running anything; no window is needed.
 */
#include "shell/support/procedure_registry.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcedureRegistry, StartsARegisteredProcedureAndRefusesAnUnknownName)
{
    vlm::ProcedureRegistry registry;
    int started = 0;
    registry.add("BROWSEZONA", [&](QWidget*) { ++started; });

    EXPECT_TRUE(registry.start("BROWSEZONA", nullptr));
    EXPECT_TRUE(registry.start("BROWSEZONA", nullptr));
    EXPECT_FALSE(registry.start("BROWSEMONEDA", nullptr));
    EXPECT_EQ(started, 2);
    EXPECT_EQ(registry.names(), std::vector<std::string>{"BROWSEZONA"});
}

} // namespace
