#include "LayerFixture.h"
#include "graphics/GLFunctions.h"
#include "universe/UDEHalvorns.h"
#include "universe/UDEScales.h"

namespace halvorn::test {
namespace {

using namespace universe;

constexpr graphics::DeviceTraits kTablet{false, true};

// What a draw did to the GL: whether any fragment of it reached the picture (whatever its
// alpha) and whether it made a program current. A layer that binds and draws does both.
struct DrawActivity {
  bool rasterised = false;
  bool usedProgram = false;
};

DrawActivity activityOf(const std::function<void()>& draw) {
  auto& f = graphics::gl();
  f.glUseProgram(0);
  GLuint query = 0;
  f.glGenQueries(1, &query);
  f.glBeginQuery(GL_ANY_SAMPLES_PASSED, query);
  draw();
  f.glEndQuery(GL_ANY_SAMPLES_PASSED);
  GLuint passed = 0;
  f.glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
  f.glDeleteQueries(1, &query);
  GLint program = 0;
  f.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  return {passed != 0, program != 0};
}

class FadedLayersTest : public LayerTest {
 protected:
  void SetUp() override {
    store_->planetListsSelected() = {"Solar System", "Confirmed planets"};
    store_->updateSelected();
    LayerTest::SetUp();
  }
  void releaseLayers() override {
    halvorns_.reset();
    scales_.reset();
  }
  // Into the offscreen picture, as a frame draws.
  DrawActivity drawn(const std::function<void()>& draw) {
    DrawActivity activity;
    render([&] { activity = activityOf(draw); });
    return activity;
  }

  std::unique_ptr<UDEHalvorns> halvorns_;
  std::unique_ptr<UDEScales> scales_;
};

// The rings at the middle of a glide and at the first frame, the catalogue's systems before
// they fade in and beyond 400 kpc: a fade of 0 binds and draws nothing. The same layers with a
// fade draw (so the check can fail).
TEST_F(FadedLayersTest, AFadeOfZeroDrawsNothing) {
  halvorns_ = std::make_unique<UDEHalvorns>(store_.get(), kTablet);
  halvorns_->setOptionUniverseShowLines(true);
  halvorns_->setOptionUniverseLabels(true);
  scales_ = std::make_unique<UDEScales>(kTablet);
  scales_->setOptionUniverseScales(true);
  struct Case {
    const char* name;
    graphics::UniverseDrawableElement* layer;
    int mode;
    float scale;
    float fade;
    bool draws;
  };
  const Case cases[] = {
      {"rings, Milky Way", scales_.get(), 1, 19, 0, false},
      {"rings, planetary system", scales_.get(), 0, 3, 0, false},
      {"rings, galaxy clusters", scales_.get(), 2, 5, 0, false},
      {"rings faded in", scales_.get(), 1, 19, 0.5f, true},
      {"systems, Milky Way", halvorns_.get(), 1, 19, 0, false},
      {"systems beyond 400 kpc", halvorns_.get(), 1, 450, 1, false},
      {"systems faded in", halvorns_.get(), 1, 19, 0.5f, true},
  };
  for (const Case& c : cases) {
    setFrame(*c.layer, c.mode, c.scale, c.mode == 1 ? gl::Vector3{0, -8.3f, 0} : gl::Vector3{});
    if (c.layer == scales_.get()) {
      scales_->set_opacity(c.fade);
    } else {
      halvorns_->set_opacity(c.fade);
    }
    const DrawActivity activity = drawn([&] { c.layer->draw(); });
    EXPECT_EQ(activity.rasterised, c.draws) << c.name;
    EXPECT_EQ(activity.usedProgram, c.draws) << c.name;
  }
}

}  // namespace
}  // namespace halvorn::test
