/*
 * Checks the data and arithmetic behind the Milky Way backdrop without a GL context: reading star
 * records, overwriting the leading ones with host stars, the draw count, size and opacity rules,
 * the tilt filter and its matrices, and the camera. Pitch and roll are globals shared with the
 * code under test, so the filter test sets them before each run and leaves them at zero. The tilt
 * and camera functions are given their inputs as arguments instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphics/BackdropTilt.h"
#include "graphics/MilkyWayModel.h"

namespace halvorn::graphics {
namespace {

// Fills each record with zeros except its first float, which holds the record's number from 1, so
// a parsed record can be recognised by position.x. The extra bytes form an incomplete record at
// the end.
QByteArray recordBytes(int records, int extraBytes) {
  QByteArray bytes(records * kMilkyWayRecordBytes + extraBytes, '\0');
  for (int i = 0; i < records; ++i) {
    const float x = static_cast<float>(i + 1);
    std::memcpy(bytes.data() + i * kMilkyWayRecordBytes, &x, sizeof x);
  }
  return bytes;
}

TEST(MilkyWayRecords, AShortFileIsReadAsFarAsItGoes) {
  EXPECT_EQ(parseMilkyWayRecords(QByteArray()).size(), 0u);
  // 39 bytes are too few for one record; in the next case the 17 bytes after three whole records
  // are dropped.
  EXPECT_EQ(parseMilkyWayRecords(recordBytes(0, 39)).size(), 0u);
  const auto records = parseMilkyWayRecords(recordBytes(3, 17));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].position.x, 3.0f);
}

TEST(MilkyWayRecords, HostStarsReplaceTheFirstRecordsUpToTheRecordCount) {
  std::vector<MilkyWayRecord> records(300);
  std::vector<HostStar> hosts(257, HostStar{{1, 2, 3}, HostStarKind::Other});
  hosts[0].kind = HostStarKind::SolarSystem;
  hosts[1].kind = HostStarKind::Habitable;
  EXPECT_EQ(writeHostStarRecords(records, hosts), 257);
  EXPECT_EQ(records[0].color.x, 1.0f);  // the Sun is yellow
  EXPECT_EQ(records[0].color.y, 1.0f);
  EXPECT_EQ(records[1].color.x, 0.0f);  // habitable systems green
  EXPECT_EQ(records[1].color.y, 1.0f);
  EXPECT_EQ(records[2].color.x, 1.0f);  // the others red
  EXPECT_EQ(records[2].color.y, 0.0f);
  EXPECT_EQ(records[5].pointSize, 2.0f);
  // The values equal the centre of column 0, row 1 in a grid 256 wide that spans -1 to 1, which is
  // where index 256 falls: -1 + (2 * 0 + 1) / 256 and -1 + (2 * 1 + 1) / 256.
  EXPECT_FLOAT_EQ(records[256].texCoord.x, -1 + 1.0f / 256);
  EXPECT_FLOAT_EQ(records[256].texCoord.y, -1 + 3.0f / 256);
  EXPECT_EQ(records[257].pointSize, 0.0f);  // untouched

  // With fewer records than hosts, writing stops at the last record and the return value counts
  // only what was written.
  std::vector<MilkyWayRecord> few(2);
  EXPECT_EQ(writeHostStarRecords(few, hosts), 2);
  std::vector<MilkyWayRecord> none;
  EXPECT_EQ(writeHostStarRecords(none, hosts), 0);
}

TEST(MilkyWayLayer, HostStarFadeIsADrawCount) {
  EXPECT_EQ(hostStarDrawCount(300, 0.5f), 150);
  EXPECT_EQ(hostStarDrawCount(300, 0.0f), 0);
  EXPECT_EQ(hostStarDrawCount(300, 1.0f), 300);
  // Fades outside 0 to 1 are held to that range, so the count stays between 0 and the number of
  // host stars.
  EXPECT_EQ(hostStarDrawCount(300, 7.0f), 300);
  EXPECT_EQ(hostStarDrawCount(300, -0.5f), 0);
}

TEST(MilkyWayLayer, StarSizeFactorFollowsTheZoom) {
  // At scale 1 each flag doubles the factor: 8, 16, 32. From scale 4 to 16 it falls in inverse
  // proportion, 4 to 1, yet at scale 1 it is 8 and not 16.
  EXPECT_FLOAT_EQ(milkyWayStarSizeFactor(1, false, false), 8);
  EXPECT_FLOAT_EQ(milkyWayStarSizeFactor(1, true, false), 16);
  EXPECT_FLOAT_EQ(milkyWayStarSizeFactor(1, true, true), 32);
  EXPECT_FLOAT_EQ(milkyWayStarSizeFactor(4, false, false), 4);
  EXPECT_FLOAT_EQ(milkyWayStarSizeFactor(16, false, false), 1);
}

TEST(MilkyWayLayer, BackgroundFadesInFaceOnAndFarAway) {
  const gl::Matrix4 faceOn = gl::Matrix4Identity();
  // 5.2 is 1.3 times the scale. At scale 2 the same form gives ln 2.6 - 1, just below zero, which
  // is held at 0; at 1000 it would pass 1 and is held there.
  EXPECT_NEAR(milkyWayBackgroundOpacity(faceOn, 4), 0.9f * (std::log(5.2f) - 1), 1e-5f);
  EXPECT_NEAR(milkyWayBackgroundOpacity(faceOn, 4), 0.5838f, 1e-4f);
  EXPECT_EQ(milkyWayBackgroundOpacity(faceOn, 2), 0.0f);
  EXPECT_EQ(milkyWayBackgroundOpacity(faceOn, 1000), 1.0f);
  // A quarter turn about x shows the disc from its edge, where the opacity vanishes at any of
  // these scales. The tolerance is there because the cosine of a float kPi / 2 is not exactly
  // zero.
  const gl::Matrix4 edgeOn = gl::Matrix4MakeXRotation(gl::kPi / 2);
  for (float scale : {1.0f, 19.0f, 1000.0f}) {
    EXPECT_NEAR(milkyWayBackgroundOpacity(edgeOn, scale), 0.0f, 1e-6f) << scale;
  }
}

TEST(BackdropTilt, FilterSettlesTowardsTheRateAndDecaysWhenStill) {
  pitch = 1.0f;
  roll = -1.0f;
  // Each call keeps 99% of the old value and adds 1% of the rate, so with a rate of zero 100 calls
  // leave 0.99^100, about 0.366.
  for (int frame = 0; frame < 100; ++frame) filterRotationRate({0, 0});
  EXPECT_NEAR(pitch, std::pow(0.99, 100), 1e-4);
  EXPECT_NEAR(roll, -std::pow(0.99, 100), 1e-4);
  EXPECT_NEAR(pitch, 0.366, 0.001);

  pitch = roll = 0;
  for (int frame = 0; frame < 2000; ++frame) filterRotationRate({0.2f, 0});
  EXPECT_NEAR(pitch, 0.2f, 1e-4f);
  EXPECT_EQ(roll, 0.0f);
  pitch = roll = 0;
}

TEST(BackdropTilt, OrientationsSwapAndNegateTheAxes) {
  using gl::Matrix4Multiply, gl::Matrix4MakeXRotation, gl::Matrix4MakeYRotation;
  // Unequal angles make a swapped pair show up. The last case, value 0, is expected to give the
  // same matrix as Portrait.
  const float p = 0.1f, r = 0.2f;
  const struct {
    InterfaceOrientation orientation;
    gl::Matrix4 expected;
  } cases[] = {
      {InterfaceOrientation::Portrait, Matrix4Multiply(Matrix4MakeXRotation(p), Matrix4MakeYRotation(r))},
      {InterfaceOrientation::PortraitUpsideDown,
       Matrix4Multiply(Matrix4MakeXRotation(-p), Matrix4MakeYRotation(-r))},
      {InterfaceOrientation::LandscapeRight,
       Matrix4Multiply(Matrix4MakeXRotation(-r), Matrix4MakeYRotation(p))},
      {InterfaceOrientation::LandscapeLeft,
       Matrix4Multiply(Matrix4MakeXRotation(r), Matrix4MakeYRotation(-p))},
      {static_cast<InterfaceOrientation>(0),
       Matrix4Multiply(Matrix4MakeXRotation(p), Matrix4MakeYRotation(r))},
  };
  for (const auto& c : cases) {
    const gl::Matrix4 tilt = backdropTilt(c.orientation, p, r);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(tilt.m[i], c.expected.m[i]) << static_cast<int>(c.orientation);
  }
}

TEST(BackdropCamera, ProjectionFollowsTheAspect) {
  const BackdropCamera portrait = backdropCamera(320, 480, gl::Matrix4Identity());
  // The aspect is 320 / 480 = 2/3, so a vertical entry of 1 (a 90 degree field) gives 1 / (2/3) =
  // 1.5 across. In landscape the vertical entry is the square root of 3, a 60 degree field.
  EXPECT_NEAR(portrait.projection(0, 0), 1.5f, 1e-5f);
  EXPECT_NEAR(portrait.projection(1, 1), 1.0f, 1e-5f);
  const BackdropCamera landscape = backdropCamera(480, 320, gl::Matrix4Identity());
  EXPECT_NEAR(landscape.projection(1, 1), std::sqrt(3.0f), 1e-5f);
  EXPECT_NEAR(landscape.projection(0, 0), std::sqrt(3.0f) / 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(landscape.aspect, 1.5f);
  // The eye sits 19 kpc in front: the translation is part of the projection.
  const gl::Vector4 sunInClip = gl::Matrix4MultiplyVector4(landscape.projection, {0, 0, 0, 1});
  EXPECT_NEAR(sunInClip.w, 19.0f, 1e-5f);
}

TEST(BackdropCamera, ModelViewCentresTheSunAndTurnsThePictureHalfway) {
  const BackdropCamera camera = backdropCamera(320, 480, gl::Matrix4Identity());
  const gl::Vector3 sun = gl::Matrix4MultiplyVector3WithTranslation(camera.modelView, {0, -8.3f, 0});
  EXPECT_NEAR(sun.x, 0, 1e-5f);
  EXPECT_NEAR(sun.y, 0, 1e-5f);
  EXPECT_NEAR(sun.z, 0, 1e-5f);
  // This point lies (1, 1) from the one that maps to the origin and comes out at (-1, -1): a half
  // turn about z.
  const gl::Vector3 beside = gl::Matrix4MultiplyVector3WithTranslation(camera.modelView, {1, -7.3f, 0});
  EXPECT_NEAR(beside.x, -1, 1e-5f);
  EXPECT_NEAR(beside.y, -1, 1e-5f);
}

}  // namespace
}  // namespace halvorn::graphics
