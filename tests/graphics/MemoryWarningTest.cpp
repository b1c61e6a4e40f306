/*
 * Checks that a memory warning posted through the shared MemoryWarning instance reaches a living
 * UniverseDrawableElement but not one already destroyed, and that SIGUSR1 ends in the received
 * signal once events are processed.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "GLTestSupport.h"
#include "graphics/MemoryWarning.h"
#include "graphics/UniverseDrawableElement.h"
#include "support/EventsUntil.h"

namespace halvorn::graphics {
namespace {

class CountingLayer : public UniverseDrawableElement {
 public:
  CountingLayer(int* count, DeviceTraits traits) : UniverseDrawableElement(traits), count_(count) {}
  void didReceiveMemoryWarning() override { ++*count_; }

 private:
  // The test's counter, not owned, so it can still be read after the layer is gone.
  int* count_;
};

TEST(UniverseDrawableElement, HearsMemoryWarningsWhileItLives) {
  int count = 0;
  auto layer = std::make_unique<CountingLayer>(&count, DeviceTraits{true, false});
  EXPECT_TRUE(layer->isRetina());
  EXPECT_FALSE(layer->isIpad());
  EXPECT_EQ(layer->_userScale(), 0.0f);  // zero until the owner's first frame
  MemoryWarning::instance().post();
  EXPECT_EQ(count, 1);
  layer.reset();
  MemoryWarning::instance().post();  // a released layer is not called
  EXPECT_EQ(count, 1);
}

TEST(MemoryWarning, SigUsr1RaisesTheWarningOnTheMainThread) {
  ASSERT_TRUE(MemoryWarning::instance().installSignalTrigger());
  int received = 0;
  const auto connection =
      QObject::connect(&MemoryWarning::instance(), &MemoryWarning::received, [&] { ++received; });
  std::raise(SIGUSR1);
  EXPECT_TRUE(halvorn::test::eventsUntil([&] { return received == 1; }));
  // The lambda refers to a local of this test, so the connection must end before the test returns.
  QObject::disconnect(connection);
}

}  // namespace
}  // namespace halvorn::graphics
