/*
 * Checks that a logged line is kept once and can be found by a fragment.
 */
#include <gtest/gtest.h>

#include "platform/core/Debug.h"

TEST(DebugLog, KeepsLinesForTests) {
  Debug::SetEcho(false);
  Debug::ClearLines();
  Debug::Log("Saving Path Name = /tmp/x.dat");
  EXPECT_TRUE(Debug::Contains("Saving Path Name = "));
  EXPECT_FALSE(Debug::Contains("State is Loading"));
  ASSERT_EQ(Debug::Lines().size(), 1u);
}
