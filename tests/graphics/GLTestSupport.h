#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

#include "graphics/GraphicsLog.h"

namespace halvorn::graphics::test {

// A GL ES 2 context of the application's share group, current for the test's length.
class GLTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lines logged by the graphics foundation (on any thread) since the test began.
  QStringList logged() const;
  int countLogged(const QString& line) const { return static_cast<int>(logged().count(line)); }

  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLContext> context;

 private:
  GraphicsLogSink previousSink_;
  mutable std::mutex logMutex_;
  QStringList logged_;
};

}  // namespace halvorn::graphics::test
