/*
 * Draws the main menu's galaxy backdrop and checks the pixels, first through a renderer on an
 * offscreen framebuffer, then through the widget that owns its renderer. Expected places come from
 * the renderer's own camera: a host star's position is projected to a pixel and the colour around
 * it is compared with the star's kind. The layer builds itself during a draw, once its host star
 * source returns a list, so tests set the source first and then update and draw. The last two
 * tests cover the tilt arithmetic and cloud files that are missing or cut short.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "GLTestSupport.h"
#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/MainMenuBackdrop.h"
#include "graphics/OffscreenFramebuffer.h"
#include "graphics/SimpleShaderManager.h"
#include "support/EventsUntil.h"

namespace halvorn::graphics {
namespace {

// Host stars beyond the rim of the disk, where no star of the cloud is drawn over them (the
// cloud is drawn after the host stars). The square view shows 19 kpc on every side of the Sun.
const std::vector<HostStar> kHosts = {
    {{0, -21, 0}, HostStarKind::SolarSystem},
    {{10, -19, 0}, HostStarKind::Habitable},
    {{-12, -17, 0}, HostStarKind::Other},
};
// Square, so that the 19 kpc hold on both axes: with the Sun at y = -8.3 the view reaches y =
// -27.3, and the host at y = -21 lies inside it.
const QSize kView(480, 480);

// Gives the pixel on which a galactic position lands. Dividing by clip.w brings both axes to
// -1..1, and y is flipped because image rows count downwards. In a 480 x 480 image, 0.5 on both
// axes becomes x = 1.5 / 2 * 480 = 360 and y = 0.5 / 2 * 480 = 120.
QPoint projected(const BackdropCamera& camera, gl::Vector3 position, QSize size) {
  const gl::Vector4 clip =
      gl::Matrix4MultiplyVector4(gl::Matrix4Multiply(camera.projection, camera.modelView),
                                 {position.x, position.y, position.z, 1});
  const float x = (clip.x / clip.w + 1) / 2 * static_cast<float>(size.width());
  const float y = (1 - clip.y / clip.w) / 2 * static_cast<float>(size.height());
  return {static_cast<int>(x), static_cast<int>(y)};
}

// The brightest pixel of the 5 x 5 block around `centre`.
QColor brightestAround(const QImage& image, QPoint centre) {
  // Projection cuts the position to whole pixels, so the drawn point may lie slightly beside it;
  // the block allows two pixels either way. A block with nothing lit gives black, which fails the
  // colour checks.
  QColor best(0, 0, 0);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const QColor c = image.pixelColor(centre + QPoint(dx, dy));
      if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue()) best = c;
    }
  }
  return best;
}

void expectHostStarsWhereTheyProject(const QImage& image, const BackdropCamera& camera) {
  for (const HostStar& host : kHosts) {
    const QPoint at = projected(camera, host.positionKpc, image.size());
    // The margin of 3 exceeds the 2 pixels brightestAround() reaches, so it never reads outside
    // the image. A failure here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(image.rect().adjusted(3, 3, -3, -3).contains(at)) << at.x() << "," << at.y();
    const QColor c = brightestAround(image, at);
    // Yellow marks the Sun, green a habitable system and red the others, so the checks look at the
    // channels that tell these three apart.
    switch (host.kind) {
      case HostStarKind::SolarSystem:
        EXPECT_GT(c.red(), 160) << "Sun at " << at.x() << "," << at.y();
        EXPECT_GT(c.green(), 160);
        EXPECT_LT(c.blue(), 90);
        break;
      case HostStarKind::Habitable:
        EXPECT_GT(c.green(), 160) << "habitable at " << at.x() << "," << at.y();
        EXPECT_LT(c.red(), 90);
        break;
      case HostStarKind::Other:
        EXPECT_GT(c.red(), 160) << "other at " << at.x() << "," << at.y();
        EXPECT_LT(c.green(), 90);
        break;
    }
  }
}

class BackdropRenderTest : public test::GLTest {
 protected:
  DeviceTraits traits{false, true};
};

TEST_F(BackdropRenderTest, AFrameShowsTheGalaxyAndTheHostStarsWhereTheirPositionsPutThem) {
  OffscreenFramebuffer target(kView);
  ASSERT_TRUE(target.isComplete());
  MainMenuBackdropRenderer renderer(&target, SimpleShaderManager::shared(),
                                    HalvornSharegroup::defaultSharegroup(), BundleFolder(), traits);
  renderer.setupOpenGL();
  bool catalogueReady = false;
  renderer.milkyWay().setOptionShowHalvorns(true);
  // No value means "not ready yet" and leaves the layer unbuilt, to ask again at a later draw. The
  // flag is captured by reference, so setting it below is enough to let the next frame build.
  renderer.milkyWay().setHostStarSource([&]() -> std::optional<std::vector<HostStar>> {
    if (!catalogueReady) return std::nullopt;
    return kHosts;
  });

  target.bindDrawable();
  renderer.update(480, 480, nullptr);
  renderer.draw();
  const QImage waiting = target.toImage();
  EXPECT_EQ(waiting.pixelColor(240, 240), QColor(0, 0, 0))
      << "nothing before the catalogue is ready";
  EXPECT_FALSE(renderer.milkyWay().isBuilt());

  catalogueReady = true;
  target.bindDrawable();
  renderer.update(480, 480, nullptr);
  renderer.draw();
  EXPECT_EQ(renderer.milkyWay().numHostStars(), 3);
  EXPECT_EQ(renderer.milkyWay().numStars(), 16384);
  const QImage frame = target.toImage();
  expectHostStarsWhereTheyProject(frame, renderer.camera());

  // The galaxy itself: the centre, 8.3 kpc beyond the Sun, is lit; a corner is dark.
  const QPoint centre = projected(renderer.camera(), {0, 0, 0}, frame.size());
  EXPECT_GT(qGray(frame.pixel(centre)), 40);
  EXPECT_LT(qGray(frame.pixel(2, 2)), 40);
  EXPECT_TRUE(logged().isEmpty()) << logged().join("\n").toStdString();

  // The layer leaves the state the foundation promises.
  GLint vertexArray = -1, program = 0, unit = 0;
  // vertexArray starts at -1 so that a query which wrote nothing could not pass for the expected
  // 0.
  gl().glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  gl().glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  gl().glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(vertexArray, 0);
  EXPECT_EQ(program, static_cast<GLint>(
                         SimpleShaderManager::getSimpleShaderWithName("PointsMilkyWay").program()));
  EXPECT_EQ(unit, GL_TEXTURE0);
  EXPECT_FALSE(gl().glIsEnabled(GL_BLEND));
}

TEST_F(BackdropRenderTest, TheDustPassDimsStarsBehindTheDust) {
  OffscreenFramebuffer target(QSize(320, 320));
  MainMenuBackdropRenderer renderer(&target, SimpleShaderManager::shared(),
                                    HalvornSharegroup::defaultSharegroup(), BundleFolder(), traits);
  renderer.setupOpenGL();
  // Sums the grey values of a whole frame. Both frames come from the same renderer, size and
  // camera, so the dust option is the only setting that differs between them.
  auto brightness = [&](bool dust) {
    renderer.milkyWay().setOptionUniverseRealisticDust(dust);
    target.bindDrawable();
    renderer.update(320, 320, nullptr);
    renderer.draw();
    const QImage frame = target.toImage();
    qint64 sum = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) sum += qGray(frame.pixel(x, y));
    return sum;
  };
  const qint64 clear = brightness(false);
  const qint64 dusty = brightness(true);
  // Strictly less also rules out two black frames, whose sums would both be 0. With a clear sum of
  // 4,000,000 the dusty one must lie between 1,000,001 and 3,999,999.
  EXPECT_LT(dusty, clear);
  EXPECT_GT(dusty, clear / 4) << "dust dims, it does not black out";
}

TEST_F(BackdropRenderTest, TheWidgetDrawsIntoItsOwnFramebufferAfterTheDustPass) {
  // Releases the fixture's context, so that the widget's drawing cannot lean on it being current.
  context->doneCurrent();
  MainMenuBackdrop backdrop;
  backdrop.setHostStars([] { return std::optional<std::vector<HostStar>>(kHosts); });
  backdrop.resize(kView);
  backdrop.show();
  // Black frames until the programs and textures made in the background are there.
  ASSERT_TRUE(halvorn::test::eventsUntil([&] {
    // The order matters: renderer() can still be null while the widget prepares, and the null
    // check guards the call after it.
    return backdrop.isPrepared() && backdrop.renderer() != nullptr &&
           backdrop.renderer()->milkyWay().isBuilt();
  }));
  const QImage frame = backdrop.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(frame.size(), kView);
  expectHostStarsWhereTheyProject(frame, backdrop.renderer()->camera());
  EXPECT_EQ(countLogged("Framebuffer is not complete."), 0);
  // The preload runs in the background, into the shared caches.
  EXPECT_TRUE(halvorn::test::eventsUntil([] {
    return HalvornSharegroup::defaultSharegroup().cachedTexture("planetsymbols.png") != nullptr;
  }));
  // These four are looked up without another wait, which relies on the preload having cached them
  // by the time planetsymbols.png appears.
  for (const char* name : {"cube_cloud.png", "cube_night.png", "cube_world.png", "gridatlas.png"}) {
    EXPECT_NE(HalvornSharegroup::defaultSharegroup().cachedTexture(name), nullptr) << name;
  }
}

TEST_F(BackdropRenderTest, AViewAskedToWaitPreparesOnlyWhenAskedAndThenDraws) {
  context->doneCurrent();
  MainMenuBackdrop backdrop(MainMenuBackdrop::Preparation::WhenAsked);
  backdrop.setHostStars([] { return std::optional<std::vector<HostStar>>(kHosts); });
  backdrop.resize(kView);
  backdrop.show();
  // Its frames stay black and nothing is made while the application has not asked.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Twenty rounds of up to 10 ms have given show() the chance to start any preparation by itself.
  EXPECT_FALSE(backdrop.isPreparing());
  EXPECT_FALSE(backdrop.isPrepared());
  backdrop.prepare();
  backdrop.prepare();  // a second call changes nothing
  // No event has run since prepare(), so the call itself must mark the start, not a later
  // callback.
  EXPECT_TRUE(backdrop.isPreparing());
  ASSERT_TRUE(halvorn::test::eventsUntil([&] {
    return backdrop.isPrepared() && backdrop.renderer() != nullptr &&
           backdrop.renderer()->milkyWay().isBuilt();
  }));
  const QImage frame = backdrop.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  expectHostStarsWhereTheyProject(frame, backdrop.renderer()->camera());
}

}  // namespace
}  // namespace halvorn::graphics

namespace halvorn::graphics {
namespace {

// Only update() runs here, without setupOpenGL() or draw(), so a renderer with no target will do.
TEST(BackdropUpdate, TiltsOnlyWithAGyroAndDecaysWithoutData) {
  MainMenuBackdropRenderer renderer(nullptr, SimpleShaderManager::shared(),
                                    HalvornSharegroup::defaultSharegroup(), BundleFolder(),
                                    DeviceTraits{false, true});
  const gl::Matrix4 untilted = backdropCamera(320, 480, gl::Matrix4Identity()).modelView;
  pitch = 0.5f;
  roll = 0.25f;
  // Without a gyro the angles are neither changed nor used: the camera must equal the untilted one
  // exactly, although pitch and roll are not zero.
  FunctionRotationRate noGyro([] { return false; }, [] { return std::optional<gl::Vector2>(); });
  renderer.update(320, 480, &noGyro);
  EXPECT_EQ(pitch, 0.5f);
  EXPECT_EQ(roll, 0.25f);
  EXPECT_EQ(renderer.camera().modelView.m, untilted.m);
  EXPECT_EQ(renderer.milkyWay()._userScale(), 19.0f);
  EXPECT_EQ(renderer.milkyWay()._userMode(), 1);
  EXPECT_EQ(renderer.milkyWay()._userCenterMilkyWay().y, -8.3f);

  FunctionRotationRate gyroWithoutData([] { return true; },
                                       [] { return std::optional<gl::Vector2>(); });
  // A gyro that gives no data lets the tilt fade by one hundredth per update: 0.5 becomes 0.495
  // and 0.25 becomes 0.2475. What remains still tilts the camera.
  renderer.update(320, 480, &gyroWithoutData);
  EXPECT_FLOAT_EQ(pitch, 0.5f * 0.99f);
  EXPECT_FLOAT_EQ(roll, 0.25f * 0.99f);
  EXPECT_NE(renderer.camera().modelView.m, untilted.m);

  MouseRotationRate mouse;
  // x = 160 is the middle of the 320 wide view, hence no rate about y; y = 0 is as far from the
  // middle as the pointer gets, hence a rate about x.
  mouse.setPointer(QPointF(160, 0), QSizeF(320, 480));  // top edge: lean about x
  ASSERT_TRUE(mouse.rotationRate().has_value());
  EXPECT_LT(mouse.rotationRate()->x, 0);
  EXPECT_EQ(mouse.rotationRate()->y, 0);
  mouse.setPointer(std::nullopt, QSizeF(320, 480));
  EXPECT_FALSE(mouse.rotationRate().has_value());
  // pitch and roll outlive this test, so they return to zero to keep the tilt out of later ones.
  pitch = roll = 0;
}

}  // namespace
}  // namespace halvorn::graphics

namespace halvorn::graphics {
namespace {

using MilkyWayDataTest = test::GLTest;

TEST_F(MilkyWayDataTest, AMissingOrShortCloudFileLimitsTheStarsAndTheHostStars) {
  QTemporaryDir folder;
  OffscreenFramebuffer target(QSize(64, 64));
  // Draws one frame with a new layer over a cloud file of `bytes` zero bytes; a negative count
  // writes no file. The folder is shared between calls, so the case without a file has to come
  // first.
  auto layerOver = [&](int bytes) {
    if (bytes >= 0) {
      QFile file(QDir(folder.path()).filePath("milkyway0.binary"));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      // The file closes at the end of this block, so its bytes are written out before the layer
      // reads them.
      file.write(QByteArray(bytes, '\0'));
    }
    auto layer = std::make_unique<UDEMilkyWay>(
        SimpleShaderManager::shared(), HalvornSharegroup::defaultSharegroup(),
        BundleFolder(folder.path()), DeviceTraits{false, true});
    layer->setGlkview(&target);
    layer->setHostStarSource([] { return std::optional<std::vector<HostStar>>(kHosts); });
    const BackdropCamera camera = backdropCamera(64, 64, gl::Matrix4Identity());
    layer->set_userScale(19);
    layer->set_projectionMatrix(camera.projection);
    layer->set_modelViewMatrix(camera.modelView);
    target.bindDrawable();
    layer->draw();
    return layer;
  };
  // A missing file still ends in a built layer, which tells "nothing to show" apart from "still
  // waiting for the host stars".
  auto none = layerOver(-1);
  EXPECT_TRUE(none->isBuilt());
  EXPECT_EQ(none->numStars(), 0);
  EXPECT_EQ(none->numHostStars(), 0);

  auto two = layerOver(2 * kMilkyWayRecordBytes + 39);  // two whole records and a torn third
  EXPECT_EQ(two->numStars(), 2);
  // kHosts offers three host stars, but the number of cloud stars caps them: none without a file,
  // two here.
  EXPECT_EQ(two->numHostStars(), 2);
  EXPECT_TRUE(logged().isEmpty()) << logged().join("\n").toStdString();
}

}  // namespace
}  // namespace halvorn::graphics
