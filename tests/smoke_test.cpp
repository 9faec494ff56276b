/*
 * Needs only GoogleTest, so a failure points to the build or the runner.
 */
#include <gtest/gtest.h>

TEST(Smoke, BuildsAndRuns) {
  EXPECT_EQ(1 + 1, 2);
}
