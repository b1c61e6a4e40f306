/*
 * Runs the tests inside a temporary home and returns their result.
 */
#include <gmock/gmock.h>

#include "support/TestHome.h"

int main(int argc, char** argv) {
  halvorn::test::enterTemporaryHome();
  testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  halvorn::test::leaveTemporaryHome();
  return result;
}
