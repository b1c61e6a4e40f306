// The fixed-function layer on a real ES 1.1 context: context and share group, framebuffer and
// read-back, the sphere mesh, the textured quads, the matrix product and the preload.

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "graphics/GraphicsLog.h"
#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Surface.h"
#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/GLAlgebra.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "graphics/es1/OpenGLSphere.h"
#include "graphics/es1/StarBuffer.h"

namespace halvorn::graphics::es1 {
namespace {

// A context current for the test, with a framebuffer of 64 x 64 bound.
class Es1Test : public ::testing::Test {
 protected:
  // The order matters: the scope needs the context, and the framebuffer and every GL call after it
  // need a current context.
  void SetUp() override {
    context_ = Es1Context::create();
    ASSERT_NE(context_, nullptr) << "no OpenGL ES 1 context";
    current_ = std::make_unique<Es1CurrentScope>(context_.get());
    ASSERT_TRUE(*current_);
    ASSERT_TRUE(framebuffer_.create(QSize(64, 64), "test"));
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    // GL keeps an error flag until it is read, so this catches an error raised anywhere in the
    // test body. The framebuffer is then destroyed while the context is still current, and the
    // scope is released last.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    framebuffer_.destroy();
    current_.reset();
  }

  // Owns the context and is declared first, so it is destroyed after the scope and the framebuffer
  // that depend on it.
  std::unique_ptr<Es1Context> context_;
  std::unique_ptr<Es1CurrentScope> current_;
  Es1Framebuffer framebuffer_;
};

TEST_F(Es1Test, ContextIsOpenGLES1WithTheExtensionsTheViewsUse) {
  const QString version =
      QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  EXPECT_TRUE(version.startsWith("OpenGL ES-CM 1.1")) << version.toStdString();
  const QString extensions =
      QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
  // Neither framebuffer objects nor point sprites belong to core ES 1.1, so both have to be
  // reported as extensions.
  EXPECT_TRUE(extensions.contains("GL_OES_framebuffer_object"));
  EXPECT_TRUE(extensions.contains("GL_OES_point_sprite"));
}

TEST_F(Es1Test, ReadBackIsUprightAndSized) {
  // Red in the lower half (GL rows bottom-up), so the picture's bottom rows are red.
  glEnable(GL_SCISSOR_TEST);
  // glClear respects the scissor box, so only GL rows 0 to 31 turn red.
  glScissor(0, 0, 64, 32);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  const QImage image = framebuffer_.read();
  ASSERT_EQ(image.size(), QSize(64, 64));
  // An image row is 63 minus the GL row: image row 60 is GL row 3, inside the red half, and image
  // row 3 is GL row 60, outside it.
  EXPECT_EQ(image.pixelColor(10, 60), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(10, 3), QColor(0, 0, 0));
}

TEST_F(Es1Test, LitSphereShowsTheAmbientGreyOnItsDarkSide) {
  OpenGLSphere sphere(31, 63);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The view reaches 1.2 to each side of a sphere of radius 1, so the sphere covers about columns
  // 5 to 58 and the corners stay background.
  glOrthof(-1.2f, 1.2f, -1.2f, 1.2f, -5, 5);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat white[] = {1, 1, 1, 1};
  const GLfloat black[] = {0, 0, 0, 1};
  // A w of 0 makes this a direction instead of a place: light arriving from +x.
  const GLfloat fromRight[] = {1, 0, 0, 0};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  // The light's own ambient and specular parts are black, which leaves the scene's ambient light
  // and the diffuse part to be measured.
  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_SPECULAR, black);
  // GL transforms the position by the model-view matrix current at this call, so the identity has
  // to be loaded before it.
  glLightfv(GL_LIGHT0, GL_POSITION, fromRight);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
  glEnable(GL_CULL_FACE);
  sphere.draw();
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  const QImage image = framebuffer_.read();
  // The scene's default ambient light (0.2) on a white material: 51 of 255 where no light falls.
  const QColor dark = image.pixelColor(10, 32);
  EXPECT_NEAR(dark.red(), 51, 2);
  EXPECT_EQ(dark.red(), dark.green());
  EXPECT_EQ(dark.red(), dark.blue());
  // Column 54 lies at x = (54.5 / 32 - 1) x 1.2 = 0.84, where the surface faces the light; column
  // 10 lies at -0.81 and is turned away from it.
  EXPECT_GT(image.pixelColor(54, 32).red(), 200);
  EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 0));
}

TEST_F(Es1Test, TexturedQuadsPutTheImageUprightAndCoverTheirRectangles) {
  // Each quarter has its own colour, so a picture that is flipped or mirrored puts a wrong colour
  // in the corners.
  QImage quadrants(8, 8, QImage::Format_RGBA8888);
  const QColor topLeft(255, 0, 0), topRight(0, 255, 0), bottomLeft(0, 0, 255),
      bottomRight(255, 255, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      quadrants.setPixelColor(
          x, y, y < 4 ? (x < 4 ? topLeft : topRight) : (x < 4 ? bottomLeft : bottomRight));
    }
  }
  auto texture = Es1Texture::fromImage(quadrants);
  ASSERT_NE(texture, nullptr);
  // These calls act on the bound texture, so they rely on fromImage leaving its texture bound.
  // Nearest sampling keeps neighbouring or wrapped texels from mixing into the corner colours.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The view is exactly one unit wide and high, so the centred quad of a square texture fills it
  // and the image's corners land on the corner pixels.
  glOrthof(-0.5f, 0.5f, -0.5f, 0.5f, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  texture->drawAtCenter();
  glDisable(GL_TEXTURE_2D);
  const QImage image = framebuffer_.read();
  EXPECT_EQ(image.pixelColor(0, 0), topLeft);
  EXPECT_EQ(image.pixelColor(63, 0), topRight);
  EXPECT_EQ(image.pixelColor(0, 63), bottomLeft);
  EXPECT_EQ(image.pixelColor(63, 63), bottomRight);
}

// The rectangle of lit pixels (picture rows top-down) of a white 512 x 256 texture on each quad,
// seen through an orthographic view of x in [-2, 2] and y in [-2, 2] on 64 pixels.
TEST_F(Es1Test, QuadsOfAWideTextureSpanItsRatio) {
  QImage white(512, 256, QImage::Format_RGBA8888);
  white.fill(Qt::white);
  auto texture = Es1Texture::fromImage(white);
  ASSERT_NE(texture, nullptr);
  EXPECT_FLOAT_EQ(texture->ratio(), 2.f);
  struct Case {
    const char* name;
    bool centred;
    QRect lit;
  };
  // Four units on 64 pixels make 16 pixels per unit, with the origin between pixels 31 and 32. The
  // centred quad thus spans columns 32 - 8 = 24 to 39 and rows 32 - 4 = 28 to 35. QRect's second
  // corner is included in the rectangle.
  const Case cases[] = {
      {"drawAtCenter: x -0.5..0.5, y -0.25..0.25", true, QRect(QPoint(24, 28), QPoint(39, 35))},
      {"draw: x 0..2, y 0..1", false, QRect(QPoint(32, 16), QPoint(63, 31))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the quad of the previous case, which would otherwise widen the rectangle measured
    // next.
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(-2, 2, -2, 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    c.centred ? texture->drawAtCenter() : texture->draw();
    glDisable(GL_TEXTURE_2D);
    const QImage image = framebuffer_.read();
    QRect lit;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Uniting with an empty QRect gives the other one, so the rectangle grows from the first
        // lit pixel to the bounding box of them all.
        if (image.pixelColor(x, y).red() > 128) lit |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_EQ(lit, c.lit);
  }
}

TEST_F(Es1Test, MatrixProductMatchesTheTableAndTheFixedFunctionPipeline) {
  // All sixteen entries differ, so a transposed or swapped product cannot give the expected table
  // by chance.
  const float a[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const float b[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
  // out[4j + i] = sum_k a[4j + k] b[4k + i], worked by hand.
  const float expected[16] = {22, 30, 40, 4, 50, 66, 84, 8, 78, 102, 128, 12, 106, 138, 172, 16};
  float out[16];
  // For example, out[0] = 1 x 2 + 4 x 5 = 22 and out[13] = 14 x 3 + 16 x 6 = 138; the other terms
  // are zero.
  gla_matrix_mulab(out, a, b);
  for (int e = 0; e < 16; ++e) EXPECT_FLOAT_EQ(out[e], expected[e]) << e;
  // GL multiplies column-major: loading b and multiplying by a gives b x a.
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(b);
  glMultMatrixf(a);
  float fixedFunction[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, fixedFunction);
  for (int e = 0; e < 16; ++e) EXPECT_FLOAT_EQ(out[e], fixedFunction[e]) << e;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The identity is tried on both sides, as each side takes a different path through the indices.
  gla_matrix_mulab(out, identity, b);
  for (int e = 0; e < 16; ++e) EXPECT_FLOAT_EQ(out[e], b[e]) << e;
  gla_matrix_mulab(out, a, identity);
  for (int e = 0; e < 16; ++e) EXPECT_FLOAT_EQ(out[e], a[e]) << e;
}

// The star passes: points of the records' sizes times a factor, run by run.
TEST_F(Es1Test, StarPointsTakeTheirSizesFromTheRecords) {
  // Each record is x, y, z and a size. Sizes 16 and 16.1 are close enough to share a run with
  // their mean, 16.05; sizes 4 and 1 each get a run of their own, so the third run starts at
  // record 3.
  const float records[] = {-0.5f, 0, 0, 16, -0.5f, 0.5f, 0, 16.1f, 0.5f, 0, 0, 4, 0.5f, 0.5f, 0, 1};
  const auto runs = sizeRuns(records, 4);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].count, 2);
  EXPECT_FLOAT_EQ(runs[0].size, 16.05f);
  EXPECT_EQ(runs[2].first, 3);
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(records), records, GL_STATIC_DRAW);
  // Leaves nothing bound, so drawSizedPoints has to bind the buffer it is given.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Three of the four: the last record stays undrawn.
  drawSizedPoints(buffer, runs, 3, 0.5f);
  glDeleteBuffers(1, &buffer);
  const QImage image = framebuffer_.read();
  // Counts the lit pixels in a window of 24 columns. The windows around columns 16 and 48 do not
  // overlap, so neither point is counted for the other.
  const auto litWidth = [&](int centre, int row) {
    int width = 0;
    for (int x = centre - 12; x < centre + 12; ++x) width += image.pixelColor(x, row).red() > 128;
    return width;
  };
  // With identity matrices, x = -0.5 falls on column 16 and y = 0 on row 32. The size is 16.05 x
  // 0.5, about 8 pixels; the third record gives 4 x 0.5 = 2.
  EXPECT_EQ(litWidth(16, 32), 8);
  EXPECT_EQ(litWidth(48, 32), 2);
  // The fourth record would appear here, at x = 0.5 and y = 0.5; the limit of three points keeps
  // it away.
  EXPECT_EQ(litWidth(48, 16), 0);
}

TEST(OpenGLSphereMesh, CountsPoleAndMappings) {
  const auto sky = OpenGLSphere::makeMesh(31, 63, OpenGLSphere::Mapping::Sky);
  // 31 stacks and 63 slices need 32 rings of 64 vertices, 2048 in all, because the last vertex of
  // a ring repeats the place of the first. The strip takes two indices per vertex of each stack:
  // 31 x 64 x 2 = 3968.
  EXPECT_EQ(sky.vertices.size(), 2048u);
  EXPECT_EQ(sky.indices.size(), 3968u);
  const auto& pole = sky.vertices.front();
  EXPECT_FLOAT_EQ(pole.z, 1.f);
  EXPECT_FLOAT_EQ(pole.u, 1.f);
  EXPECT_FLOAT_EQ(pole.v, 1.f);
  const auto fine = OpenGLSphere::makeMesh(63, 127, OpenGLSphere::Mapping::Sky);
  EXPECT_EQ(fine.vertices.size(), 8192u);
  EXPECT_EQ(fine.indices.size(), 16128u);
  // The strip's pairs step from one ring to the next.
  EXPECT_EQ(sky.indices[0], 0);
  EXPECT_EQ(sky.indices[1], 64);
  EXPECT_EQ(sky.indices.back(), 2047);
  for (const auto& vertex : sky.vertices) {
    ASSERT_NEAR(vertex.x * vertex.x + vertex.y * vertex.y + vertex.z * vertex.z, 1.f, 1e-5f);
  }

  // 36 stacks put rings on 80, 90 and 100 degrees; the horizon band is nine degrees each way.
  const auto horizon = OpenGLSphere::makeMesh(36, 16, OpenGLSphere::Mapping::Horizon);
  for (int ring = 0; ring <= 36; ++ring) {
    const float theta = ring * 5.f;
    // Rings are 180 / 36 = 5 degrees apart and hold 16 + 1 vertices, so ring x 17 is the first
    // vertex of a ring. The rings at 85 and 95 degrees lie inside the band and match none of the
    // branches below.
    const float v = horizon.vertices[static_cast<std::size_t>(ring) * 17].v;
    if (theta == 90.f) {
      EXPECT_FLOAT_EQ(v, 0.5f);
    } else if (theta <= 81.f) {
      EXPECT_FLOAT_EQ(v, 0.9f) << theta;
    } else if (theta >= 99.f) {
      EXPECT_FLOAT_EQ(v, 0.1f) << theta;
    }
  }
  EXPECT_FLOAT_EQ(horizon.vertices[0].u, 1.3125f);
  // Once around the ring adds exactly 1 to u, so a repeating texture meets itself at the seam.
  EXPECT_FLOAT_EQ(horizon.vertices[16].u, 2.3125f);
}

TEST(StarBufferRecords, WholeRecordsOnly) {
  struct Case {
    long long bytes;
    int max;
    int records;
  };
  for (const Case c :
       {Case{79168, 4948, 4948}, Case{79168 + 9, 4948, 4948}, Case{79167, 4948, 4947},
        Case{15, 4948, 0}, Case{0, 4948, 0}, Case{640160, 40010, 40010}, Case{-1, 5, 0}}) {
    EXPECT_EQ(StarBuffer::wholeRecords(c.bytes, c.max), c.records) << c.bytes;
  }
}

// A bundle of its own: two of the eleven small textures, the sprite, and a star file cut inside
// its third record.
class PreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_.isValid());
    // The folders come first, since saving a picture does not create them.
    QDir(bundle_.path()).mkpath("textures");
    QDir(bundle_.path()).mkpath("data");
    QImage picture(16, 16, QImage::Format_RGBA8888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(bundle_.filePath("textures/FlatSmallEarth.png")));
    ASSERT_TRUE(picture.save(bundle_.filePath("textures/FlatGStar.png")));
    ASSERT_TRUE(picture.save(bundle_.filePath("textures/blob.png")));
    QFile stars(bundle_.filePath("data/stars.reduced.clean.binary"));
    ASSERT_TRUE(stars.open(QIODevice::WriteOnly));
    stars.write(QByteArray(2 * 16 + 7, '\1'));
    // The sink captures this fixture, so the earlier one is kept here and put back in TearDown,
    // before the fixture is destroyed.
    previous_ = setGraphicsLogSink([this](const QString& line) { logged_.append(line); });
  }
  void TearDown() override { setGraphicsLogSink(previous_); }

  QTemporaryDir bundle_;
  GraphicsLogSink previous_;
  QStringList logged_;
};

TEST_F(PreloadTest, LoadsWhatTheBundleHasOnABackgroundThreadForTheShareGroup) {
  GLSharedContextWrapper wrapper{BundleFolder(bundle_.path())};
  ASSERT_NE(wrapper.sharedContext(), nullptr);
  auto first = wrapper.newContext();
  auto second = wrapper.newContext();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Different handles show that newContext makes a new context each time instead of handing out
  // the shared one.
  EXPECT_NE(first->handle(), second->handle());
  EXPECT_EQ(wrapper.sc_textures_small(GLSharedContextWrapper::Earth), nullptr);

  wrapper.startPreload();
  // The results are read only after this call, which ends the background loading that startPreload
  // began.
  wrapper.finishPreload();
  ASSERT_TRUE(wrapper.loaded());
  // A second launch in the same process loads nothing again.
  wrapper.startPreload();
  wrapper.finishPreload();
  wrapper.load();
  EXPECT_NE(wrapper.sc_textures_small(GLSharedContextWrapper::Earth), nullptr);
  EXPECT_NE(wrapper.sc_textures_small(GLSharedContextWrapper::GStar), nullptr);
  EXPECT_EQ(wrapper.sc_textures_small(GLSharedContextWrapper::Jupiter), nullptr);
  EXPECT_EQ(wrapper.sc_texture_milkyway(), nullptr);
  EXPECT_NE(wrapper.cloudTexture(), nullptr);
  // The star file has 2 x 16 + 7 = 39 bytes, so the torn third record is dropped.
  EXPECT_EQ(wrapper.starsSmallCount(), 2);
  // Eleven small textures less the two present, plus the Milky Way, make ten. The count also shows
  // that the repeated calls above loaded nothing, as a second pass would have logged the missing
  // files again.
  EXPECT_EQ(logged_.count("Image is Null"), 10);  // nine small textures and the Milky Way

  // Another context of the group sees the objects the loading thread made.
  Es1CurrentScope current(first.get());
  ASSERT_TRUE(current);
  EXPECT_EQ(glIsTexture(wrapper.sc_textures_small(GLSharedContextWrapper::Earth)->name()), GL_TRUE);
  EXPECT_EQ(glIsBuffer(wrapper.sc_buffer_starssmall()), GL_TRUE);
  GLint size = 0;
  glBindBuffer(GL_ARRAY_BUFFER, wrapper.sc_buffer_starssmall());
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Two records of 16 bytes: the torn rest of the file was not uploaded either.
  EXPECT_EQ(size, 32);
}

TEST(SharedContextWrapper, IsOneInstance) {
  EXPECT_EQ(&GLSharedContextWrapper::sharedContextWrapper(),
            &GLSharedContextWrapper::sharedContextWrapper());
}

}  // namespace
}  // namespace halvorn::graphics::es1
