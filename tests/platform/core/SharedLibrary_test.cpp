/*
 * Checks opening a shared library, binding its functions to typed pointers, and the error text
 * left by each kind of failure.
 */
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SharedLibrary, BindsFunctionsByNameAndSaysWhatIsMissing) {
  std::string error;
  SharedLibrary missing;
  EXPECT_FALSE(missing.Open("libplaytown-no-such-library.so.1", error));
  EXPECT_NE(error.find("libplaytown-no-such-library.so.1 could not be loaded"), std::string::npos) << error;
  decltype(&std::strlen) length = nullptr;
  EXPECT_FALSE(missing.Bind("strlen", length, error)) << "nothing binds from a library that is not open";

  SharedLibrary c;
  ASSERT_TRUE(c.Open("libc.so.6", error)) << error;
  ASSERT_TRUE(c.Bind("strlen", length, error)) << error;
  EXPECT_EQ(length("town"), 4u);
  decltype(&std::strlen) absent = nullptr;
  EXPECT_FALSE(c.Bind("playtown_no_such_function", absent, error));
  // Compares the whole text, so a failed Bind must replace what error held before and not add to
  // it.
  EXPECT_EQ(error, "libc.so.6 has no playtown_no_such_function");
  EXPECT_EQ(absent, nullptr);
}
