/*
 * Includes both shell headers, so its always-passing test proves they compile.
 */
#include <gtest/gtest.h>

#include "shell/NavigationStack.h"
#include "shell/NavigationStackBar.h"

namespace halvorn {
namespace {
TEST(NavigationStack, Placeholder) { SUCCEED(); }
}  // namespace
}  // namespace halvorn
