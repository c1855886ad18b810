// Global values by name: only declared names exist, compared without case, and a declaration
// again puts its start value back.
#include "runtime/globals.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/testing/runtime_test.h"

namespace {

using Globals = rt::testing::RuntimeTest;

TEST_F(Globals, OnlyDeclaredNamesAreReadOrWritten) {
  rt::globals().declare("user_gzfl", base::Value(std::string()));
  rt::global("USER_GZFL") = base::Value("manager");
  EXPECT_EQ(rt::global("user_gzfl").as_str().str(), "manager");
  EXPECT_TRUE(rt::globals().declared("User_Gzfl"));
  EXPECT_FALSE(rt::globals().declared("user_gzf"));
  EXPECT_THROW(rt::global("user_gzf"), std::out_of_range);  // a misspelt name reads no null
  EXPECT_FALSE(rt::globals().declared("user_gzf"));         // and is not created either

  rt::globals().declare("user_gzfl", base::Value(std::string()));
  EXPECT_TRUE(rt::global("user_gzfl").as_str().empty());
  rt::globals().clear();
  EXPECT_THROW(rt::global("user_gzfl"), std::out_of_range);
}

}  // namespace
