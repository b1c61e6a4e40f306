/*
 * Checks the texture caches of HalvornSharegroup in a live GL context, for picture files, labels,
 * texts and cube maps. The direct calls return a texture name at once. The background calls return
 * 0 and queue a load whose result reaches the cache only while the main thread handles events,
 * which is why those tests wait in eventsUntil before looking again. A memory warning empties the
 * caches and forgets what was queued, so the next request starts over. Pixel contents are proved
 * by reading textures back, and cube maps by drawing one point per direction into a small
 * framebuffer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLShaderProgram>
#include <QTemporaryDir>
#include <cmath>

#include "GLReadback.h"
#include "GLTestSupport.h"
#include "graphics/GLFunctions.h"
#include "graphics/GLMath.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/MemoryWarning.h"
#include "support/EventsUntil.h"

namespace halvorn::graphics {
namespace {

class SharegroupTest : public test::GLTest {
 protected:
  void SetUp() override {
    // The base class goes first, since it prepares the GL context and surface that the tests use.
    test::GLTest::SetUp();
    // Width and height differ and so do the three colour channels, so swapped dimensions or
    // swapped red and blue would show in the checks.
    QImage atlas(16, 8, QImage::Format_ARGB32);
    atlas.fill(QColor(10, 200, 30, 255));
    ASSERT_TRUE(atlas.save(QDir(folder.path()).filePath("gridatlas.png")));
  }
  // GL reports the binding of the active texture unit, so the answer holds for that unit alone.
  GLint boundTexture() {
    GLint bound = 0;
    gl().glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
  }
  QTemporaryDir folder;
};

// The threads of this process that carry the texture queue's name. A thread started from the
// queue carries it too until it names itself, so counts are awaited rather than read once.
int textureQueueThreads() {
  // On Linux each entry of /proc/self/task is one thread, and its comm file holds the thread's
  // name with a newline, hence the trim. The kernel keeps 15 characters of a name; "texture queue"
  // has 13 and fits. A thread that ends between the listing and the open is simply not counted.
  int count = 0;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "texture queue") ++count;
  }
  return count;
}

TEST_F(SharegroupTest, OnlyAGroupThatMadeAContextRunsATextureQueue) {
  const int before = textureQueueThreads();
  { HalvornSharegroup unused{BundleFolder(folder.path())}; }
  // Compared with <= rather than ==, because a thread left from earlier work may end meanwhile and
  // bring the count below the starting value.
  EXPECT_TRUE(halvorn::test::eventsUntil([&] { return textureQueueThreads() <= before; }));
  {
    HalvornSharegroup used{BundleFolder(folder.path())};
    // Asking for the first context is what sets the queue going; constructing the group alone does
    // not.
    ASSERT_NE(used.getFirstContext(), nullptr);
    // The queue names its thread once it runs.
    EXPECT_TRUE(halvorn::test::eventsUntil([&] { return textureQueueThreads() > before; }));
  }
  EXPECT_TRUE(halvorn::test::eventsUntil([&] { return textureQueueThreads() <= before; }));
}

TEST_F(SharegroupTest, FileTexturesLoadOnceAndMissingFilesAreReportedOnce) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  const unsigned name = group.bindTexture("gridatlas.png");
  ASSERT_NE(name, 0u);
  EXPECT_EQ(static_cast<unsigned>(boundTexture()), name);
  EXPECT_EQ(group.bindTexture("gridatlas.png"), name);
  EXPECT_EQ(group.cachedTexture("gridatlas.png")->pixelsWide(), 16u);

  EXPECT_EQ(group.bindTexture("nothere.png"), 0u);
  // A missing picture binds 0, so the texture bound before it is not drawn in its place.
  EXPECT_EQ(boundTexture(), 0);
  EXPECT_EQ(group.bindTexture("nothere.png"), 0u);
  // Asked for at every frame, a missing picture must not flood the log.
  EXPECT_EQ(countLogged("Error while loading texture from file nothere.png."), 1);
  EXPECT_EQ(group.bindTexture("../gridatlas.png"), 0u);  // names stay inside the bundle
}

TEST_F(SharegroupTest, AGreyFileWithAlphaBecomesAnAlphaTextureOnBothPaths) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(HALVORN_TEST_DATA_DIR "/graphics/grey-with-alpha.png"),
                          QDir(folder.path()).filePath("glow.png")));
  HalvornSharegroup group{BundleFolder(folder.path())};
  ASSERT_NE(group.bindTexture("glow.png"), 0u);
  EXPECT_EQ(group.cachedTexture("glow.png")->pixelFormat(), TexturePixelFormat::A8);
  // Empties the cache, so the request below has to load the file again in the background instead
  // of returning the texture already made.
  group.didReceiveMemoryWarning();
  EXPECT_EQ(group.asynchronouslyGetTexture("glow.png"), 0u);
  ASSERT_TRUE(
      halvorn::test::eventsUntil([&] { return group.cachedTexture("glow.png") != nullptr; }));
  EXPECT_EQ(group.cachedTexture("glow.png")->pixelFormat(), TexturePixelFormat::A8);
}

TEST_F(SharegroupTest, APreloadWithoutAContextLoadsIntoTheGroupForTheViewsToUse) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  // With no context current, the group has to make one of its own current for the upload and
  // release it again before returning.
  context->doneCurrent();
  const unsigned name = group.bindTexture("gridatlas.png");
  EXPECT_NE(name, 0u);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);  // nothing left current behind the caller
  ASSERT_TRUE(context->makeCurrent(surface.get()));
  // The same name works in the test's context because the texture lives in objects shared between
  // the contexts.
  EXPECT_EQ(group.bindTexture("gridatlas.png"), name);
  EXPECT_EQ(test::readTexture(name, 16, 8).pixelColor(0, 0), QColor(10, 200, 30, 255));
}

TEST_F(SharegroupTest, AMemoryWarningEmptiesTheCachesAndTheNextRequestLoadsAgain) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  group.bindTexture("gridatlas.png");
  const Texture2D* before = group.cachedTexture("gridatlas.png");
  ASSERT_NE(before, nullptr);
  // The name is copied before the warning, since the cache that handed out the pointer is about to
  // be emptied.
  const unsigned oldName = before->name();
  // The warning takes effect before post() returns: the checks below run without handling any
  // events.
  MemoryWarning::instance().post();
  EXPECT_EQ(group.cachedTexture("gridatlas.png"), nullptr);
  EXPECT_FALSE(gl().glIsTexture(oldName));
  const unsigned name = group.bindTexture("gridatlas.png");
  EXPECT_NE(name, 0u);
  // The new name is not compared with the old one, because GL may hand out a deleted name again.
  EXPECT_TRUE(gl().glIsTexture(name));
}

TEST_F(SharegroupTest, BackgroundFileLoadsQueueOnceLeaveTheBindingAloneAndArriveFinished) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  GLuint other = 0;
  gl().glGenTextures(1, &other);
  // A texture of the test's own is bound so that any change of the binding during the load can be
  // noticed.
  gl().glBindTexture(GL_TEXTURE_2D, other);
  int delivered = 0;
  QObject::connect(&group, &HalvornSharegroup::textureDelivered, [&] { ++delivered; });
  // No events are handled between these rounds, so a finished load cannot reach the cache yet and
  // every round gets 0. The single delivery counted below shows that five requests queued one
  // load.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(group.asynchronouslyBindTexture("gridatlas.png"), 0u);
    EXPECT_EQ(static_cast<GLuint>(boundTexture()), other);
  }
  EXPECT_TRUE(group.isLoading("gridatlas.png"));
  ASSERT_TRUE(
      halvorn::test::eventsUntil([&] { return group.cachedTexture("gridatlas.png") != nullptr; }));
  EXPECT_EQ(delivered, 1);
  EXPECT_FALSE(group.isLoading("gridatlas.png"));
  // Now that the texture is cached, the same call returns its name and binds it.
  const unsigned name = group.asynchronouslyBindTexture("gridatlas.png");
  ASSERT_NE(name, 0u);
  EXPECT_EQ(static_cast<unsigned>(boundTexture()), name);
  // Made on the queue's context, complete when the main thread first sees it.
  EXPECT_EQ(test::readTexture(name, 16, 8).pixelColor(3, 3), QColor(10, 200, 30, 255));
  gl().glDeleteTextures(1, &other);
}

TEST_F(SharegroupTest, ABackgroundLoadOfAMissingFileStaysLoading) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  EXPECT_EQ(group.asynchronouslyGetTexture("nothere.png"), 0u);
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return group.queuedOperations() == 0; }));
  // The log line is awaited separately from the empty queue, so the test does not depend on which
  // of the two shows first.
  EXPECT_TRUE(halvorn::test::eventsUntil([&] { return countLogged("Image is Null") == 1; }));
  // The loading mark outlives the operation. It is what keeps a missing file from being queued
  // again at each request.
  EXPECT_TRUE(group.isLoading("nothere.png"));
  EXPECT_EQ(group.asynchronouslyGetTexture("nothere.png"), 0u);
  EXPECT_EQ(group.queuedOperations(), 0);  // not asked for again
}

TEST_F(SharegroupTest, LabelsQueueOnceAndTakeTheBoxOfTheDevice) {
  for (const bool tablet : {true, false}) {
    HalvornSharegroup group{BundleFolder(folder.path()), tablet};
    int delivered = 0;
    QObject::connect(&group, &HalvornSharegroup::textureDelivered, [&] { ++delivered; });
    EXPECT_EQ(group.bindTextureForLabel("HD 209458 b"), 0u);
    EXPECT_EQ(group.bindTextureForLabel("HD 209458 b"), 0u);
    // Each poll is itself a request, yet the label is marked as queued, so the polling adds no
    // further loads and one delivery is counted.
    ASSERT_TRUE(
        halvorn::test::eventsUntil([&] { return group.getTextureForLabel("HD 209458 b") != 0; }));
    EXPECT_EQ(delivered, 1);
    const Texture2D* label = group.cachedLabelTexture("HD 209458 b");
    ASSERT_NE(label, nullptr);
    // The box depends on the device flag alone: 512 by 64 pixels for a tablet, and half of that in
    // each direction otherwise.
    EXPECT_EQ(label->pixelsWide(), tablet ? 512u : 256u);
    EXPECT_EQ(label->pixelsHigh(), tablet ? 64u : 32u);
    EXPECT_EQ(label->pixelFormat(), TexturePixelFormat::A8);
  }
}

TEST_F(SharegroupTest, TextTexturesAreKeyedByTheTextAlone) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  EXPECT_EQ(group.bindTextureWithString("1 AU", QSizeF(256, 32)), 0u);
  EXPECT_EQ(boundTexture(), 0);  // 0 is bound while it is made
  ASSERT_TRUE(
      halvorn::test::eventsUntil([&] { return group.cachedTextureWithString("1 AU") != nullptr; }));
  const unsigned first = group.bindTextureWithString("1 AU", QSizeF(256, 32));
  EXPECT_NE(first, 0u);
  // Size and font size are not part of the key. The first request for a text fixes its texture:
  // asking for 128 by 16 afterwards still gives the one 256 pixels wide.
  EXPECT_EQ(group.bindTextureWithString("1 AU", QSizeF(128, 16), 8), first);
  EXPECT_EQ(group.cachedTextureWithString("1 AU")->pixelsWide(), 256u);
}

TEST_F(SharegroupTest, AMemoryWarningForgetsQueuedTextsSoTheyAreAskedForAgain) {
  HalvornSharegroup group{BundleFolder(folder.path())};
  // Twenty requests are made in a row so that some are likely still waiting when the warning
  // arrives.
  for (int i = 0; i < 20; ++i) group.getTextureForLabel(QString::number(i));
  MemoryWarning::instance().post();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(group.isLoading(QString::number(i)));
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return group.queuedOperations() == 0; }));
  // Lets a delivery that is already posted land before the label is asked for again.
  QCoreApplication::processEvents();
  // Cancelled before it ran, or delivered by the load already running: either way, asked for anew.
  const unsigned now = group.getTextureForLabel("19");
  // Both outcomes are valid, but they must agree: 0 means the label was queued anew and is
  // loading, any other value means it was delivered and is not.
  EXPECT_EQ(now == 0, group.isLoading("19"));
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return group.getTextureForLabel("19") != 0; }));
}

// Samples a cube map in the given directions, one pixel each.
std::vector<QColor> sampleCubeMap(unsigned cubeMap, const std::vector<gl::Vector3>& directions) {
  // Each direction becomes one point on a target n pixels wide and one high, so pixel i of the
  // readback holds the colour seen along directions[i].
  QOpenGLShaderProgram program;
  EXPECT_TRUE(program.addShaderFromSourceCode(
      QOpenGLShader::Vertex,
      "attribute vec2 pixel; attribute vec3 direction; varying vec3 d;\n"
      "void main() { d = direction; gl_Position = vec4(pixel, 0.0, 1.0); gl_PointSize = 1.0; }\n"));
  EXPECT_TRUE(program.addShaderFromSourceCode(
      QOpenGLShader::Fragment,
      "precision mediump float; uniform samplerCube cube; varying vec3 d;\n"
      "void main() { gl_FragColor = textureCube(cube, d); }\n"));
  // Locations bound by name take effect at the next link, so these two calls must come before
  // link().
  program.bindAttributeLocation("pixel", 0);
  program.bindAttributeLocation("direction", 1);
  EXPECT_TRUE(program.link());
  auto& f = gl();
  const int n = static_cast<int>(directions.size());
  GLuint target = 0, framebuffer = 0;
  f.glGenTextures(1, &target);
  f.glBindTexture(GL_TEXTURE_2D, target);
  f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, n, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  f.glGenFramebuffers(1, &framebuffer);
  f.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  f.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  f.glViewport(0, 0, n, 1);
  std::vector<float> vertices;
  for (int i = 0; i < n; ++i) {
    // Places point i at the centre of its pixel in clip space. With n = 6, i = 0 gives 2 * 0.5 / 6
    // - 1, about -0.83, and i = 5 gives about 0.83.
    vertices.insert(vertices.end(), {2.0f * (i + 0.5f) / n - 1.0f, 0.0f, directions[i].x,
                                     directions[i].y, directions[i].z});
  }
  program.bind();
  program.setUniformValue("cube", 0);
  f.glActiveTexture(GL_TEXTURE0);
  f.glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
  // With a buffer bound, the pointers below would be read as offsets into it; with 0 they are
  // addresses in the vertices array, which must stay unchanged until the draw.
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  f.glEnableVertexAttribArray(0);
  f.glEnableVertexAttribArray(1);
  // A vertex is five floats, two for the pixel and three for the direction, which makes the stride
  // 20 bytes and starts the direction two floats in.
  f.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, vertices.data());
  f.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 20, vertices.data() + 2);
  f.glDrawArrays(GL_POINTS, 0, n);
  f.glDisableVertexAttribArray(0);
  f.glDisableVertexAttribArray(1);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(n) * 4);
  // Has to run while the framebuffer is still bound. Four bytes per pixel also suit GL's default
  // row alignment of 4.
  f.glReadPixels(0, 0, n, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  f.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  f.glDeleteFramebuffers(1, &framebuffer);
  f.glDeleteTextures(1, &target);
  std::vector<QColor> colours;
  // Alpha is left out, so the colours are opaque and compare equal to plain Qt colours.
  for (int i = 0; i < n; ++i)
    colours.emplace_back(pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]);
  return colours;
}

TEST_F(SharegroupTest, CubeMapFacesAreTakenInTheOrderPlusXMinusXPlusYMinusYPlusZMinusZ) {
  const QColor colours[6] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
  for (int face = 0; face < 6; ++face) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colours[face]);
    // The face index leads the file name, from 0_test_cube.png to 5_test_cube.png, while the group
    // is asked for test_cube.png without it.
    ASSERT_TRUE(
        image.save(QDir(folder.path()).filePath(QStringLiteral("%1_test_cube.png").arg(face))));
  }
  HalvornSharegroup group{BundleFolder(folder.path())};
  const unsigned cube = group.bindTextureForCubeMap("test_cube.png");
  ASSERT_NE(cube, 0u);
  EXPECT_EQ(group.bindTextureForCubeMap("test_cube.png"), cube);
  const auto sampled =
      sampleCubeMap(cube, {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}});
  // An exact comparison works because each face has one flat colour with channels of 0 or 255, so
  // filtering cannot shift it.
  for (int face = 0; face < 6; ++face) EXPECT_EQ(sampled[face], colours[face]) << face;
}

TEST_F(SharegroupTest, TheBundleEarthCubeMapsShowTheEarthWithNorthUp) {
  HalvornSharegroup group;
  const unsigned world = group.bindTextureForCubeMap("cube_world.png");
  const unsigned night = group.bindTextureForCubeMap("cube_night.png");
  const unsigned cloud = group.bindTextureForCubeMap("cube_cloud.png");
  ASSERT_NE(world, 0u);
  ASSERT_NE(night, 0u);
  ASSERT_NE(cloud, 0u);
  // The Earth frame: +z the north pole, +x longitude 0, +y longitude 90 degrees east.
  auto at = [](float latitude, float longitude) {
    // For example, latitude 0 and longitude -150 give about (-0.87, -0.5, 0), which falls on the
    // minus x face.
    const float lat = latitude * gl::kPi / 180, lon = longitude * gl::kPi / 180;
    return gl::Vector3{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  };
  // The four places lie on four different faces, plus x, plus y, minus x and minus z in this
  // order, so a swapped or turned face is likely to break a comparison. London, sampled below,
  // lies on plus z.
  const auto day = sampleCubeMap(world, {at(23, 10), at(-25, 134), at(0, -150), at(-89, 0)});
  EXPECT_GT(day[0].red(), day[0].blue()) << "the Sahara is sand";
  EXPECT_GT(day[1].red(), day[1].blue()) << "inland Australia is dry";
  EXPECT_GT(day[2].blue(), day[2].red()) << "the Pacific is sea";
  EXPECT_GT(day[3].lightness(), 180) << "Antarctica is ice";
  const auto lights = sampleCubeMap(night, {at(51.5f, 0), at(0, -150)});
  EXPECT_GT(lights[0].lightness(), lights[1].lightness()) << "London shines, the Pacific does not";
  // A cube map is found in the same cache as the flat pictures, under the name without a face
  // index.
  EXPECT_EQ(group.cachedTexture("cube_world.png")->pixelsWide(), 256u);
}

}  // namespace
}  // namespace halvorn::graphics
