/*
 * Checks the drawing primitives in two ways. Plain tests compare generated vertices, indices,
 * opacities and matrices with worked values, without the fixture's GL context. Fixture tests hand
 * their draw calls to drawn(), which runs them on a black 64 by 64 framebuffer, and litPixels()
 * counts the bright pixels of the image it returns. GL state left behind by the draws (blending,
 * culling, vertex array binding) is checked as well, and the log must be empty when a fixture test
 * ends.
 */
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <cmath>

#include "GLTestSupport.h"
#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/OffscreenFramebuffer.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/SGrid.h"
#include "graphics/SLabel.h"
#include "graphics/SQuad.h"
#include "graphics/SSphere.h"
#include "support/EventsUntil.h"

namespace halvorn::graphics {
namespace {

TEST(PrimitiveMeshes, SphereVerticesAndStrip) {
  const auto vertices = sphereVertices();
  const auto indices = sphereIndices();
  // 16 rings of 32 vertices make 512; the strip takes 2 * 32 indices for each of the 15 bands
  // between rings, 960 in all.
  ASSERT_EQ(vertices.size(), 512u);
  ASSERT_EQ(indices.size(), 960u);
  struct Case {
    int index;
    float x, y, z, u, v;
  };
  // The index is 32 * ring + j, with rings 12 degrees apart. Ring 1 has y = sin 12 = 0.2079 and z
  // = cos 12 = 0.9781; ring 8 lies at 96 degrees, just past the equator, hence its small negative
  // z.
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0},                             // the +z pole
      {480, 0, 0, -1, 0, 1},                          // the -z pole
      {32, 0, 0.2079117f, 0.9781476f, 0, 1.0f / 15},  // ring 1, first vertex
      {31, 0, 0, 1, 1, 0},                            // the seam repeats j = 0 with u = 1
      {32 * 8 + 31, 0, 0.9945219f, -0.1045285f, 1, 8.0f / 15},
  };
  for (const Case& c : cases) {
    const MeshVertex& m = vertices[static_cast<std::size_t>(c.index)];
    EXPECT_NEAR(m.x, c.x, 1e-5) << c.index;
    EXPECT_NEAR(m.y, c.y, 1e-5) << c.index;
    EXPECT_NEAR(m.z, c.z, 1e-5) << c.index;
    EXPECT_NEAR(m.u, c.u, 1e-5) << c.index;
    EXPECT_NEAR(m.v, c.v, 1e-5) << c.index;
  }
  // The strip alternates between a ring and the next one down. Its last pair joins the ends of
  // rings 14 and 15: 14 * 32 + 31 = 479 and 15 * 32 + 31 = 511.
  EXPECT_EQ((std::vector<int>{indices[0], indices[1], indices[2], indices[3]}),
            (std::vector<int>{0, 32, 1, 33}));
  EXPECT_EQ(indices[958], 479);
  EXPECT_EQ(indices[959], 511);
}

TEST(PrimitiveMeshes, GridLinesAndLabelSets) {
  const auto lines = gridLineVertices();
  ASSERT_EQ(lines.size(), 5520u);
  for (const gl::Vector3& p : lines) ASSERT_NEAR(gl::Vector3Length(p), 1, 1e-5);
  // The equator lies in the x-y plane; the first meridian passes through +z and -x.
  for (int i = kGridEquatorFirst; i < kGridEquatorFirst + kGridCircleVertices; ++i) {
    EXPECT_NEAR(lines[static_cast<std::size_t>(i)].z, 0, 1e-6) << i;
  }
  for (int i = kGridFirstMeridianFirst; i < kGridFirstMeridianFirst + kGridCircleVertices; ++i) {
    EXPECT_NEAR(lines[static_cast<std::size_t>(i)].y, 0, 1e-6) << i;
  }
  EXPECT_NEAR(lines[kGridFirstMeridianFirst].z, 1, 1e-6);
  EXPECT_NEAR(lines[kGridFirstMeridianFirst + 59].x, -1, 1e-6);  // 90 degrees down

  const auto labels = gridLabelVertices();
  ASSERT_EQ(labels.size(), 192u);
  // Each label's six vertices share the atlas cell of its set.
  const auto cellOf = [&](int label) {
    // The label's first vertex is enough to find the cell in an atlas of 8 columns and 16 rows: su
    // 0.25 and sv 0.3125 give 2 + 8 * 5 = 42. Rounding absorbs the float error.
    const GridLabelVertex& v = labels[static_cast<std::size_t>(6 * label)];
    return static_cast<int>(std::lround(v.su / 0.125f + 8 * v.sv / 0.0625f));
  };
  EXPECT_EQ(cellOf(0), 3);
  EXPECT_EQ(cellOf(3), 15);
  EXPECT_EQ(cellOf(4), 9);
  EXPECT_EQ(cellOf(15), 42);
  EXPECT_EQ(cellOf(16), 45);
  EXPECT_EQ(cellOf(27), 67);
  EXPECT_EQ(cellOf(28), 69);
  EXPECT_EQ(cellOf(31), 72);

  const auto labelsDrawn = [](int type) {
    int count = 0;
    for (const VertexRange& r : gridLabelRanges(type)) count += r.count;
    return count / 6;
  };
  EXPECT_EQ(labelsDrawn(0), 16);
  EXPECT_EQ(labelsDrawn(1), 16);
  EXPECT_EQ(labelsDrawn(2), 4);
  EXPECT_EQ(labelsDrawn(3), 0);
  // Vertex 168 is the start of label 28 (168 / 6), so type 2 begins at the last four of the 32
  // labels.
  EXPECT_EQ(gridLabelRanges(2).front().first, 168);
}

TEST(PrimitiveMeshes, LabelOpacityAndPlacement) {
  struct Case {
    float distance;
    float opacity;
  };
  // Opacity is full at distance 0.5 and falls off on both sides, so a label fades when too near as
  // well as when too far.
  for (const Case& c : {Case{0.5f, 1}, Case{1, 0.5195469f}, Case{0.2f, 0.1604045f}}) {
    EXPECT_NEAR(labelOpacity(c.distance, 1), c.opacity, 1e-5) << c.distance;
  }
  EXPECT_LT(labelOpacity(2, 1), 0.01f);
  EXPECT_LT(labelOpacity(0, 1), 0.01f);

  // The left edge a tenth of the scale right of the eye point, whatever the camera's turn.
  const gl::Matrix4 view =
      gl::Matrix4Multiply(gl::Matrix4MakeYRotation(0.7f), gl::Matrix4MakeXRotation(-0.3f));
  const gl::Vector3 p{1, 2, 3};
  const gl::Vector3 eye = gl::Matrix4MultiplyVector3WithTranslation(view, p);
  const gl::Matrix4 m = labelModelMatrix(view, p, 2);
  const gl::Vector3 leftMiddle = gl::Matrix4MultiplyVector3WithTranslation(m, {-0.5f, 0, 0});
  EXPECT_NEAR(leftMiddle.x - eye.x, 0.2f, 1e-5);
  EXPECT_NEAR(leftMiddle.y - eye.y, -0.025f, 1e-5);
  // The leader line's start lands exactly on the labelled point. From there to the left middle, a
  // local step of (0.1, 0.1) becomes (0.2, -0.025) in eye space: upwards in the label's own y is
  // downwards on screen.
  const gl::Vector3 leaderStart = gl::Matrix4MultiplyVector3WithTranslation(m, {-0.6f, -0.1f, 0});
  EXPECT_NEAR(gl::Vector3Length(gl::Vector3Subtract(leaderStart, eye)), 0, 1e-5);
}

// Draws with a plain white texture on unit 0, so that what is drawn shows in full.
class PrimitivesGLTest : public test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    gl().glGenTextures(1, &white_);
    bindWhite();
  }
  void TearDown() override {
    // Programs that fail to build, and GL errors the foundation reports, are logged.
    EXPECT_EQ(logged().join("\n").toStdString(), "");
    // Deleting needs the context current, so it comes before the base class releases it.
    gl().glDeleteTextures(1, &white_);
    GLTest::TearDown();
  }
  void bindWhite() {
    gl().glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char texel[4] = {255, 255, 255, 255};
    // A single texel is a complete mipmap chain, so the default minifying filter can sample it
    // with no texture parameters set.
    gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  }

 private:
  unsigned white_ = 0;
};

// The image is read back before the framebuffer goes out of scope; GL state set by `draw` stays in
// the context for the caller to check.
QImage drawn(const std::function<void()>& draw) {
  OffscreenFramebuffer target(QSize(64, 64));
  target.bindDrawable();
  gl().glClearColor(0, 0, 0, 1);
  gl().glClear(GL_COLOR_BUFFER_BIT);
  draw();
  return target.toImage();
}

int litPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) lit += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
  return lit;
}

TEST_F(PrimitivesGLTest, QuadCoversTheCentreQuarterAndSpheresRestoreCulling) {
  const gl::Matrix4 identity = gl::Matrix4Identity();
  const QImage quad = drawn([&] { SQuad::drawWithModelViewMatrix(identity, identity); });
  // The quad spans -0.5 to 0.5 in clip space, which is pixels 16 to 47 each way. Its edges fall on
  // pixel borders, so the count can be exact.
  EXPECT_EQ(litPixels(quad), 32 * 32);
  EXPECT_GT(qGray(quad.pixel(32, 32)), 200);
  EXPECT_LT(qGray(quad.pixel(8, 8)), 10);

  gl().glEnable(GL_CULL_FACE);
  const QImage sphere = drawn([&] {
    SSphere::drawWithModelViewMatrix(gl::Matrix4MakeScale(0.5f, 0.5f, 0.5f), identity, 1,
                                     {0, 0, 10});
  });
  // Culling was on before the draw and must be off after it: callers cannot count on their own
  // setting coming back.
  EXPECT_FALSE(gl().glIsEnabled(GL_CULL_FACE));
  // A unit sphere at half scale has a radius of 16 pixels, about 804 in area; the lower bound
  // leaves room for dimly lit ones.
  EXPECT_GT(litPixels(sphere), 300) << "a lit disc in the middle";
  // Starts at -1 so that a query that writes nothing cannot pass for an unbound array.
  GLint array = -1;
  gl().glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
  EXPECT_EQ(array, 0);
}

TEST_F(PrimitivesGLTest, VertexArraysAreKeptPerContextAndGoWithIt) {
  const gl::Matrix4 identity = gl::Matrix4Identity();
  drawn([&] { SSphere::drawWithModelViewMatrix(identity, identity, {1, 1, 1, 1}); });
  // Taken after a first draw, so this context's own arrays are already counted. Vertex arrays are
  // not shared between contexts, even within a share group, so the second context has to add an
  // entry.
  const std::size_t before = SSphere::shared().vertexArrays().contextCount();
  {
    QOpenGLContext other;
    other.setFormat(QSurfaceFormat::defaultFormat());
    other.setShareContext(QOpenGLContext::globalShareContext());
    ASSERT_TRUE(other.create());
    ASSERT_TRUE(other.makeCurrent(surface.get()));
    const QImage image = drawn([&] {
      gl().glBindTexture(GL_TEXTURE_2D, 0);
      SSphere::drawCubeMapTransparentWithModelViewMatrix(gl::Matrix4MakeScale(0.5f, 0.5f, 0.5f),
                                                         identity, {1, 1, 1, 1});
    });
    EXPECT_EQ(SSphere::shared().vertexArrays().contextCount(), before + 1);
    other.doneCurrent();
  }
  // The other context was destroyed at the end of the block, and its entry must have gone with it.
  EXPECT_EQ(SSphere::shared().vertexArrays().contextCount(), before);
  ASSERT_TRUE(context->makeCurrent(surface.get()));
  bindWhite();
  // The first context's arrays still draw.
  const QImage again = drawn([&] {
    SSphere::drawWithModelViewMatrix(gl::Matrix4MakeScale(0.5f, 0.5f, 0.5f), identity, 1,
                                     {0, 0, 10});
  });
  EXPECT_GT(litPixels(again), 0);
}

TEST_F(PrimitivesGLTest, ALabelStillLoadingDrawsNothingAndLeavesBlendingOff) {
  // The process-wide group outlives the test (a repeated run finds the label made already).
  HalvornSharegroup::defaultSharegroup().didReceiveMemoryWarning();
  const gl::Matrix4 identity = gl::Matrix4Identity();
  const QImage image = drawn([&] {
    // Nothing runs the event loop between dropping the cached labels and this draw.
    SLabel::drawWithModelViewMatrix(identity, identity, 1, "not yet loaded", {0.5f, 0, 0});
  });
  EXPECT_EQ(litPixels(image), 0);
  EXPECT_FALSE(gl().glIsEnabled(GL_BLEND));
  // Once its texture is there, the same call draws the text and the leader line.
  ASSERT_TRUE(halvorn::test::eventsUntil([] {
    return HalvornSharegroup::defaultSharegroup().getTextureForLabel("not yet loaded") != 0;
  }));
  const QImage later = drawn([&] {
    SLabel::drawWithModelViewMatrix(gl::Matrix4MakeScale(0.5f, 0.5f, 0.5f), identity, 1,
                                    "not yet loaded", {-0.6f, 0, 0});
  });
  EXPECT_GT(litPixels(later), 0);
  EXPECT_FALSE(gl().glIsEnabled(GL_BLEND));
}

TEST_F(PrimitivesGLTest, GridDrawsLinesAndLabels) {
  // The 0.9 scale keeps the unit sphere's lines inside the clip volume, and the tilt shows its
  // circles at an angle.
  const gl::Matrix4 view =
      gl::Matrix4Multiply(gl::Matrix4MakeScale(0.9f, 0.9f, 0.9f), gl::Matrix4MakeXRotation(1.2f));
  const QImage grid = drawn([&] { SGrid::drawWithModelViewMatrix(view, {1, 1, 1, 1}, 0); });
  EXPECT_GT(litPixels(grid), 200);
  EXPECT_FALSE(gl().glIsEnabled(GL_BLEND));
}

}  // namespace
}  // namespace halvorn::graphics
