/*
 * Checks the animated curves drawn for radial velocity, transit and microlensing planets, from the
 * formulas behind them to the finished pixels. A DetectionView chooses the curve once it has a
 * planet and hands it out through curveView(), which the tests cast to the concrete type to read
 * its layers, paths and texts. Tests that depend on a moment in time give the curve a
 * ManualAnimationClock, lay it out, start it, and then either ask a layer for its position at a
 * given time or move the clock and render. Expected sizes are mostly fractions of fsize, the
 * smaller of the view's height and 0.8 of its width.
 */
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "OrbitDetectionFixture.h"
#include "browser/views2d/CAStarLayer.h"
#include "browser/views2d/DetectionView.h"
#include "browser/views2d/DetectionViewMicrolensing.h"
#include "browser/views2d/DetectionViewRV.h"
#include "browser/views2d/DetectionViewTransit.h"
#include "browser/views2d/OrbitView.h"
#include "browser/views2d/PlanetDetectionViewController.h"
#include "browser/views2d/PlanetOrbitViewController.h"
#include "catalogue/Star.h"
#include "platform/layers/LayerPainter.h"
#include "toolkit/OnScreenButton.h"

namespace halvorn::test {
namespace {

using layers::ManualAnimationClock;

// Starts from feNAN and replaces just the value, so the record's other fields stay as they are
// there. Passing NAN gives a record with a missing value.
FloatE valued(float value) {
  FloatE record = feNAN;
  record.value = value;
  return record;
}

class DetectionViewTest : public VisualisationTest {
 protected:
  // The mode is set before the planet, so it is already in place when the curve for that planet is
  // chosen. The default size is that of a preview row.
  std::unique_ptr<DetectionView> view(const std::string& identifier, bool fullscreen,
                                      QSize size = {320, 140}) {
    auto made = std::make_unique<DetectionView>(services(), QRect(QPoint(0, 0), size));
    made->setFullscreen(fullscreen);
    made->setPlanet(&planet(identifier));
    return made;
  }
  // The curve, driven by a clock the test moves, animating from time 0.
  template <typename Curve>
  Curve* curveOf(DetectionView& host, ManualAnimationClock& clock) {
    auto* curve = dynamic_cast<Curve*>(host.curveView());
    // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function returning
    // void. Callers therefore test the returned pointer themselves. It points into the host's
    // curve and must not be used after the host is gone.
    EXPECT_NE(curve, nullptr);
    if (curve == nullptr) return nullptr;
    // The clock has to be in place before startAnimation, since the animations count from its
    // reading at that moment: with a clock at 100, one second into the animation is read as 101.
    curve->setAnimationClock(&clock);
    curve->setupLayout();
    curve->startAnimation();
    curve->rootLayer().layoutIfNeeded();  // as before the first frame: the star makes its rays
    return curve;
  }
};

TEST(DetectionRadiiTest, DefaultsForMissingRadiiAndEccentricity) {
  struct StarCase {
    const char* spectralClass;
    float radius;
    float expected;
  };
  // A missing radius falls back on the spectral class, and an unknown or empty class on 1. The M
  // star shows that a radius as small as 0.005 also counts as missing and yields 0.5, while a
  // plausible 1.7 is kept.
  for (const StarCase& c :
       {StarCase{"K", NAN, 0.8f}, StarCase{"O", NAN, 10.f}, StarCase{"M", 0.005f, 0.5f},
        StarCase{"X", NAN, 1.f}, StarCase{"", NAN, 1.f}, StarCase{"G", 1.7f, 1.7f}}) {
    Star star;
    star.setSpectralTypeMain(c.spectralClass);
    star.setRadius(valued(c.radius));
    EXPECT_FLOAT_EQ(DetectionViewBase::stellarRadiusOf(star), c.expected)
        << c.spectralClass << c.radius;
  }
  struct PlanetCase {
    float radius, mass, expected;
  };
  // Without a usable radius the planet's size comes from the cube root of its mass: mass 8 gives 2
  // Jupiter radii, 2 · 0.10044684 = 0.20089368, the same as a stated radius of 2. A missing or
  // negative mass counts as one Jupiter radius.
  for (const PlanetCase& c :
       {PlanetCase{NAN, 8.f, 0.20089368f}, PlanetCase{NAN, NAN, 0.10044684f},
        PlanetCase{NAN, -1.f, 0.10044684f}, PlanetCase{0.000001f, 8.f, 0.20089368f},
        PlanetCase{2.f, 8.f, 0.20089368f}}) {
    Planet body;
    body.setRadius(valued(c.radius));
    body.setMass(valued(c.mass));
    EXPECT_FLOAT_EQ(DetectionViewBase::planetRadiusOf(body), c.expected)
        << c.radius << " " << c.mass;
  }
  Planet eccentric;
  eccentric.setEccentricity(valued(0.97f));
  EXPECT_FLOAT_EQ(DetectionViewBase::cappedEccentricity(eccentric), 0.9f);
  eccentric.setEccentricity(valued(NAN));
  EXPECT_FLOAT_EQ(DetectionViewBase::cappedEccentricity(eccentric), 0.f);
}

TEST_F(DetectionViewTest, CurveIsChosenByDetectionMethod) {
  struct Case {
    const char* planet;
    const char* kind;
    int previewImageSize, fullImageSize;
  };
  // The numbers select pictures and are not ordered by size: as the name checks below show, 0
  // stands for the 1024 rays, 2 for the 256 ones and 1 for the 128 ones. The full-screen transit
  // is the case that takes the largest.
  for (const Case& c : {Case{"Circle b", "RV", 1, 1}, Case{"Dipper b", "transit", 1, 0},
                        Case{"Lens b", "microlensing", 2, 1}}) {
    for (bool full : {false, true}) {
      auto host = view(c.planet, full);
      EXPECT_TRUE(host->hasEnoughData()) << c.planet;
      DetectionViewBase* curve = host->curveView();
      ASSERT_NE(curve, nullptr) << c.planet;
      const std::string kind = c.kind;
      EXPECT_EQ(dynamic_cast<DetectionViewRV*>(curve) != nullptr, kind == "RV");
      EXPECT_EQ(dynamic_cast<DetectionViewTransit*>(curve) != nullptr, kind == "transit");
      EXPECT_EQ(dynamic_cast<DetectionViewMicrolensing*>(curve) != nullptr, kind == "microlensing");
      EXPECT_EQ(curve->calayerStar()->imageSize(), full ? c.fullImageSize : c.previewImageSize)
          << c.planet;
      EXPECT_TRUE(curve->animating());
    }
  }
  EXPECT_STREQ(CAStarLayer::raysImageName(1), "huestar128.png");
  EXPECT_STREQ(CAStarLayer::coreImageName(1), "hueblob128.png");
  EXPECT_STREQ(CAStarLayer::raysImageName(0), "huestar1024.png");
  EXPECT_STREQ(CAStarLayer::coreImageName(0), "hueblob256.png");
  EXPECT_STREQ(CAStarLayer::raysImageName(2), "huestar256.png");

  for (const char* other : {"Circle c", "Lost b"}) {  // timing, imaging
    auto host = view(other, false);
    EXPECT_FALSE(host->hasEnoughData()) << other;
    EXPECT_EQ(host->curveView(), nullptr);
    EXPECT_EQ(host->notEnoughDataLabel()->parent(), host.get());
  }
  // By class name from the registry, as a detail row makes it.
  std::unique_ptr<TouchView> made(
      context_.views.make(QStringLiteral("DetectionView"), QRect(0, 0, 320, 140)));
  ASSERT_NE(dynamic_cast<DetectionView*>(made.get()), nullptr);
  // Nobody called setFullscreen on this one, so it must start as a preview. The static_cast relies
  // on the type check just above.
  EXPECT_FALSE(static_cast<DetectionView*>(made.get())->fullscreen());
}

TEST(TransitOverlapTest, KnownPointsAndContinuity) {
  // Reference values from a numerical integration of the covered planet disc.
  struct Case {
    double d, p, expected;
  };
  // d is the distance between the centres and p the planet's radius, both in star radii; the
  // result is the share of the planet's disc in front of the star. It is 1 up to d = 1 − p, 0 from
  // d = 1 + p, and the same for −d. In the last case the planet is larger and hides the whole star
  // (0.2 + 1 < 1.5), so the share is the ratio of the areas, 1 / 1.5².
  for (const Case& c :
       {Case{0, 0.1, 1}, Case{1.2, 0.1, 0}, Case{0.9, 0.1, 1}, Case{1.0, 0.1, 0.489392},
        Case{0.95, 0.1, 0.797341}, Case{1.05, 0.1, 0.188863}, Case{-0.95, 0.1, 0.797341},
        Case{0.8, 0.3, 0.874869}, Case{0.9, 1.5, 0.357443}, Case{0.2, 1.5, 1 / 2.25}}) {
    EXPECT_NEAR(DetectionViewTransit::overlapFraction(c.d, c.p), c.expected, 1e-4)
        << c.d << " " << c.p;
  }
  // Across contact points and the limb: never NaN, never a jump.
  for (double p : {0.01, 0.03, 0.1, 0.5, 0.999, 1.0, 1.5, 3.0}) {
    double previous = DetectionViewTransit::overlapFraction(0, p);
    for (double d = 1e-5; d < 1.3 + p; d += 1e-5) {
      const double f = DetectionViewTransit::overlapFraction(d, p);
      ASSERT_TRUE(std::isfinite(f)) << d << " " << p;
      ASSERT_GE(f, 0.0);
      ASSERT_LE(f, 1.0);
      // The steepest case is p = 0.01, where the share falls from 1 to 0 over a distance of 0.02,
      // or 2000 steps. That is below 0.001 a step, so a change of 0.01 can only be a jump between
      // two branches of the formula.
      ASSERT_LT(std::fabs(f - previous), 0.01) << d << " " << p;
      previous = f;
    }
  }
  // In single precision the inverse cosines' arguments stray past ±1 at the contact points.
  for (float p : {0.1f, 0.3f, 0.7f}) {
    // Each contact point is tried exactly and again one float inside the partly covered range,
    // where the inverse cosines are needed.
    for (float d : {1.f - p, 1.f + p, std::nextafter(1.f - p, 2.f), std::nextafter(1.f + p, 0.f)}) {
      EXPECT_TRUE(std::isfinite(DetectionViewTransit::overlapFraction(d, p))) << d << " " << p;
    }
  }
}

TEST_F(DetectionViewTest, TransitTextsOfAKnownPlanet) {
  auto host = view("Dipper b", true, {1024, 768});
  host->setOptDVDetails(true);
  auto* curve = dynamic_cast<DetectionViewTransit*>(host->curveView());
  ASSERT_NE(curve, nullptr);
  EXPECT_NEAR(curve->planetradius() / curve->stellarradius(), 0.1f, 1e-6);
  EXPECT_FALSE(curve->depthText()->isHidden());
  // The depth is the square of the radius ratio: 0.1² = 1 %.
  EXPECT_EQ(curve->depthText()->string.toStdString(),
            "Transit depth: 1.000 %\nTransit duration: 2.902 hours\nA priori transit probability: "
            "10.230 %");
  EXPECT_EQ(curve->starText()->string.toStdString(), "Spectral type of host star: K1V");
  // The curve dips by 0.3·fsize in the middle and is flat beyond contact.
  const float fsize = 768;  // the height, being under 0.8 of the width
  // F is the dip relative to its full depth, 1 at mid-transit and 0 outside. With a ratio of 0.1
  // the last contact is at 1.1, so 1.2 is clear of the star.
  EXPECT_NEAR(curve->F(0), 1.f, 1e-6);
  EXPECT_EQ(curve->F(1.2f), 0.f);
  const QRectF box = curve->curvePath().boundingRect();
  EXPECT_NEAR(box.bottom() - box.top(), 0.3 * fsize, 0.5);

  host->setOptDVDetails(false);
  EXPECT_TRUE(curve->depthText()->isHidden());
  EXPECT_TRUE(curve->starText()->isHidden());

  // A planet under a tenth of its star is drawn at a tenth, its curve dipping with the true ratio.
  Planet& small = planet("Dipper b");
  // Planet radii are kept in Jupiter radii, so the division turns 0.03 solar radii into that unit.
  // The contacts tested below, 0.97 and 1.03, are 1 ∓ 0.03.
  small.setRadius(valued(0.03f / DetectionViewBase::kJupiterRadiusInSolarRadii));
  // The planet was changed in place, so the curve has to take it again and repeat its layout
  // before the new ratio shows.
  curve->setP(&small);
  curve->setupLayout();
  // 0.05 · 768 = 38.4 points is a tenth of the star's drawn width; the true ratio of 0.03 would
  // leave 11.52.
  EXPECT_NEAR(curve->calayerPlanet()->bounds().width(), 0.05 * fsize, 1e-3);
  EXPECT_EQ(curve->F(1.03f + 0.001f), 0.f);
  EXPECT_EQ(curve->F(0.97f - 0.001f), 1.f);
  // With its centre on the limb a planet is a little less than half covered, because the star's
  // edge curves away beneath it: 0.489 for a ratio of 0.1, and closer to 0.5 for this smaller one.
  EXPECT_GT(curve->F(1.0f), 0.4f);
  EXPECT_LT(curve->F(1.0f), 0.5f);
}

TEST_F(DetectionViewTest, MicrolensingAmplificationAndOffset) {
  // The point-lens formula (u² + 2) / (u · √(u² + 4)) at u = 0.9: 2.81 / (0.9 · √4.81) = 1.42361.
  // This is the closest approach, hence the 0.81 = 0.9² used further down.
  EXPECT_NEAR(DetectionViewMicrolensing::amplification(0.9), 1.42361, 1e-5);
  // Away from the planet the lens alone: about 0.42 fsize over the baseline in the middle.
  EXPECT_NEAR(DetectionViewMicrolensing::magnification(0, 0.2) - 1, 0.4236, 2e-3);
  // The planet's bump at x = w.
  for (const auto& [w, bump] :
       {std::pair{0.2, 0.097}, std::pair{0.25, 0.093}, std::pair{-0.2, 0.097}}) {
    // The separation at x = w without the planet. For w = 0.2 it is √(1.306 + 0.81) = 1.455, an
    // amplification of about 1.144, and the planet should add 0.097 to that. The offset enters
    // squared, so −0.2 gives the same bump.
    const double lensOnly =
        DetectionViewMicrolensing::amplification(std::sqrt(std::pow(w / 0.175, 2) + 0.81));
    EXPECT_NEAR(DetectionViewMicrolensing::magnification(w, w) - lensOnly, bump, 1.5e-3) << w;
  }
  // A fixed offset per system, in range, from a generator nobody else draws from.
  const System* lens = planet("Lens b").system();
  const double w = DetectionViewMicrolensing::planetOffset(lens);
  // Reseeding the global generator must not move the planet: the offset depends on the system
  // alone.
  std::srand(7);
  EXPECT_EQ(DetectionViewMicrolensing::planetOffset(lens), w);
  EXPECT_GE(std::fabs(w), 0.2);
  EXPECT_LE(std::fabs(w), 0.25);
  // Two systems may happen to get nearly the same offset, so the test asks for one that differs
  // and not for all.
  int differing = 0;
  for (const char* other : {"Circle b", "Dipper b", "Stretched b", "Lost b"}) {
    const double v = DetectionViewMicrolensing::planetOffset(planet(other).system());
    EXPECT_GE(std::fabs(v), 0.2) << other;
    EXPECT_LT(std::fabs(v), 0.25 + 1e-12) << other;
    if (v != w) ++differing;
  }
  EXPECT_GT(differing, 0);
  // Two views of one system put the planet at the same place.
  auto first = view("Lens b", false);
  auto second = view("Lens b", true);
  EXPECT_EQ(static_cast<DetectionViewMicrolensing*>(first->curveView())->offset(),
            static_cast<DetectionViewMicrolensing*>(second->curveView())->offset());
}

TEST_F(DetectionViewTest, RadialVelocityOrbitAndTexts) {
  const DetectionViewRV::Orbit circle = DetectionViewRV::integrateOrbit(0.f);
  // 8192 steps make one orbit: the last sample is back at pericentre.
  EXPECT_NEAR(circle.x[127], 1.f, 2e-3);
  // The 128 samples are 64 steps apart, and index i holds the state after (i + 1) · 64 steps. So
  // 127 closes the orbit, 63 is exactly half way, and 64 lies just beyond, at 182.8°, where the
  // cosine of −0.9988 still fits the tolerance.
  EXPECT_NEAR(circle.y[127], 0.f, 2e-3);
  EXPECT_NEAR(circle.x[64], -1.f, 2e-3);
  EXPECT_FLOAT_EQ(*std::max_element(circle.vx.begin(), circle.vx.end()), 1.f);
  EXPECT_NEAR(*std::min_element(circle.vx.begin(), circle.vx.end()), -1.f, 2e-3);
  const DetectionViewRV::Orbit stretched = DetectionViewRV::integrateOrbit(0.5f);
  // Measured from the focus in units of the semi-major axis, the far end lies at −(1 + e) = −1.5.
  EXPECT_NEAR(stretched.x[63], -1.5f, 0.02f);  // apocentre half an orbit on

  auto host = view("Circle b", true, {1024, 768});
  host->setOptDVDetails(true);
  auto* curve = dynamic_cast<DetectionViewRV*>(host->curveView());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->depthText()->string.toStdString(),
            "Radial velocity amplitude: 28.4 m/s\nPeriod: 365.19 days");
  EXPECT_EQ(curve->starText()->string.toStdString(), "Spectral type of host star: G5V");
  EXPECT_EQ(curve->eccentricityText()->string.toStdString(),
            "Orbital eccentricity: 0.000\nPericenter: 1.00 AU\nApocenter: 1.00 AU");
  // e = 0: a circle of diameter 0.8·fsize about (0.5·W, 0.45·fsize), the star 0.2·fsize wide.
  const double fsize = 768;
  // In numbers: a width of 614.4 centred on (512, 345.6), with a star 153.6 wide.
  const QRectF orbit = curve->orbitPath().boundingRect();
  EXPECT_NEAR(orbit.width(), 0.8 * fsize, 1.0);
  EXPECT_NEAR(orbit.center().x(), 512, 1.0);
  EXPECT_NEAR(orbit.center().y(), 0.45 * fsize, 1.0);
  EXPECT_NEAR(curve->calayerStar()->bounds().width(), 0.2 * fsize, 1e-3);
  // e = 0.5: the star shrinks to 0.25·(1 − e)/(1 + e) of fsize and the orbit stretches by
  // 1/√(1 − e²).
  auto stretchedHost = view("Stretched b", true, {1024, 768});
  auto* stretchedCurve = dynamic_cast<DetectionViewRV*>(stretchedHost->curveView());
  ASSERT_NE(stretchedCurve, nullptr);
  // 0.25 · 0.5 / 1.5 · 768 = 64. For e = 0 the same formula would give 0.25 of fsize, yet the
  // circular case above expects 0.2, so the formula does not hold for round orbits. The orbit's
  // width becomes 614.4 / 0.866 = 709.4.
  EXPECT_NEAR(stretchedCurve->calayerStar()->bounds().width(), 0.25 * 0.5 / 1.5 * fsize, 1e-3);
  EXPECT_NEAR(stretchedCurve->orbitPath().boundingRect().width(), 0.8 * fsize / std::sqrt(0.75),
              2.0);
  const QRectF velocity = curve->velocityPath().boundingRect();
  // y grows downwards, so the curve fills a band from 537.6 to 691.2, measured up from the bottom
  // edge of the view.
  EXPECT_NEAR(velocity.top(), 768 - 0.3 * fsize, 0.5);
  EXPECT_NEAR(velocity.bottom(), 768 - 0.1 * fsize, 0.5);
}

TEST_F(DetectionViewTest, TechnobabbleIsStoredByTheFullScreenOnly) {
  {
    auto preview = view("Dipper b", false);
    preview->setOptDVDetails(false);
  }
  // Asks for the key and not its value: a stored false would read the same as nothing stored. The
  // block above ends first, so a write made while the preview is destroyed would be noticed too.
  EXPECT_FALSE(settings_.contains(DetectionView::kDetailsKey));
  {
    auto full = view("Dipper b", true);
    EXPECT_FALSE(full->getOptDVDetails());
    full->setOptDVDetails(true);
    EXPECT_FALSE(static_cast<DetectionViewTransit*>(full->curveView())->depthText()->isHidden());
  }
  EXPECT_TRUE(settings_.boolForKey(DetectionView::kDetailsKey));
  // A new full-screen view of another planet picks up the stored choice, while the preview made
  // after it keeps its texts hidden.
  auto next = view("Circle b", true);
  EXPECT_TRUE(next->getOptDVDetails());
  EXPECT_FALSE(static_cast<DetectionViewRV*>(next->curveView())->depthText()->isHidden());
  auto preview = view("Circle b", false);
  EXPECT_TRUE(static_cast<DetectionViewRV*>(preview->curveView())->depthText()->isHidden());
}

TEST_F(DetectionViewTest, AnimationsKeepTheirPhases) {
  ManualAnimationClock clock(100.0);
  {
    auto host = view("Dipper b", true, {1000, 600});
    auto* curve = curveOf<DetectionViewTransit>(*host, clock);
    ASSERT_NE(curve, nullptr);
    for (double t : {0.0, 1.0, 2.5, 5.0}) {
      // One pass takes 4 s: in a view 1000 wide the planet is at 625 after 2.5 s, and at 250 after
      // 5 s, in its second pass. A layer's position is its centre, so 500 is taken off the cover's
      // to get its left edge.
      const double planetX = curve->calayerPlanet()->presentationPosition(100 + t).x();
      const double coverLeft = curve->cover()->presentationPosition(100 + t).x() - 500;
      EXPECT_NEAR(planetX, 1000 * std::fmod(t, 4.0) / 4.0, 1e-9) << t;
      EXPECT_NEAR(coverLeft, planetX, 1e-9) << t;  // the cover's edge runs with the planet
    }
  }
  {
    auto host = view("Circle b", true, {1000, 600});
    auto* curve = curveOf<DetectionViewRV>(*host, clock);
    ASSERT_NE(curve, nullptr);
    // Sample 32 of 128 a quarter orbit (0.5 s) on; the cover has uncovered W/16 by then.
    const QPointF quarter = curve->orbitPath().toSubpathPolygons().front().at(32);
    const QPointF shown = curve->calayerPlanet()->presentationPosition(100.5);
    EXPECT_NEAR(shown.x(), quarter.x(), 1e-3);
    EXPECT_NEAR(shown.y(), quarter.y(), 1e-3);
    // The edge has moved 62.5 points in 0.5 s, so the cover needs 8 s for the full width, or four
    // orbits of 2 s.
    EXPECT_NEAR(curve->cover()->presentationPosition(100.5).x(), 500 + 1000.0 / 16, 1e-9);
    // One whole orbit later the planet is back at the same sample.
    EXPECT_NEAR(curve->calayerPlanet()->presentationPosition(102.5).x(), quarter.x(), 1e-3);
    // The star's rays rock between their two angles.
    CAStarLayer* star = curve->calayerStar();
    ASSERT_NE(star->rays1(), nullptr);
    ASSERT_NE(star->rays2(), nullptr);
    // Reads the rotation back from the matrix: m12 holds the sine and m11 the cosine, and a
    // uniform scale cancels out in atan2.
    const auto angle = [](const layers::Layer* layer, double t) {
      const QTransform m = layer->presentationTransform(t);
      return std::atan2(m.m12(), m.m11());
    };
    EXPECT_NEAR(angle(star->rays1(), 100 + CAStarLayer::kRays1Duration), CAStarLayer::kRays1To,
                1e-6);
    EXPECT_NEAR(angle(star->rays1(), 100 + 2 * CAStarLayer::kRays1Duration),
                CAStarLayer::kRays1From, 1e-6);
    // The second pair of rays starts late. At 0.2 s it is still inside its delay of 0.448 s, and
    // it needs another 3.048 s to reach its far angle.
    EXPECT_NEAR(angle(star->rays2(), 100.2), 0.0, 1e-9);
    EXPECT_NEAR(angle(star->rays2(), 100 + 0.448 + 3.048), CAStarLayer::kRays2To, 1e-6);
    // Stopping leaves the layers where they stand by themselves.
    curve->stopAnimation();
    EXPECT_FALSE(curve->animating());
    // Without animations the presented position is the layer's own, whatever time is asked for.
    EXPECT_EQ(curve->calayerPlanet()->presentationPosition(100.5),
              curve->calayerPlanet()->position());
  }
  {
    auto host = view("Lens b", true, {1000, 600});
    auto* curve = curveOf<DetectionViewMicrolensing>(*host, clock);
    ASSERT_NE(curve, nullptr);
    const auto sourceScale = [&](double t) {
      return curve->sourceStar()->presentationTransform(100 + t).m11();
    };
    // The layer is not rotated, so m11 is its horizontal scale. The peak falls in the middle of a
    // 4 s crossing and returns at 2 + 4 = 6 s.
    EXPECT_NEAR(sourceScale(2.0), 5.0, 1e-9);  // the lens straight in front
    EXPECT_NEAR(sourceScale(0.1), 1.0, 1e-9);
    EXPECT_NEAR(sourceScale(6.0), 5.0, 1e-9);  // every crossing again
    const double fsize = 600;
    // The planet keeps a fixed distance from the drifting lens: an offset of 0.2 puts it 0.2 · 600
    // = 120 points to the left, a negative one to the right.
    EXPECT_NEAR(curve->calayerPlanet()->presentationPosition(101).x() + curve->offset() * fsize,
                curve->calayerStar()->presentationPosition(101).x(), 1e-9);
  }
}

// Gives null for the other two kinds of curve, which have no second star; the loop over the stars
// skips it.
CAStarLayer* microlensingSource(DetectionViewBase& curve) {
  auto* lensing = dynamic_cast<DetectionViewMicrolensing*>(&curve);
  return lensing != nullptr ? lensing->sourceStar() : nullptr;
}

// Large ray pictures are drawn at half the screen's resolution where they are shown magnified; the
// frames must look as when they are drawn directly, at any moment of the rocking.
TEST_F(DetectionViewTest, RaysAtHalfResolutionLookAsDrawnDirectly) {
  constexpr int kMostLevels = 8;                 // of 255, in any colour channel
  constexpr double kMostVisiblyChanged = 0.005;  // share of pixels more than two levels off
  ManualAnimationClock clock(0.0);
  int largest = 0;
  int coarseViews = 0;
  for (const char* planetName : {"Circle b", "Dipper b", "Lens b"}) {
    for (const QSize size : {QSize(1280, 800), QSize(1280, 180)}) {
      auto host = view(planetName, size.height() > 200, size);
      DetectionViewBase* curve = host->curveView();
      ASSERT_NE(curve, nullptr);
      curve->setAnimationClock(&clock);
      clock.setNow(0);
      curve->setupLayout();
      curve->startAnimation();
      curve->rootLayer().layoutIfNeeded();  // the stars make their rays
      std::vector<layers::Layer*> rays;
      for (CAStarLayer* star : {curve->calayerStar(), microlensingSource(*curve)}) {
        if (star == nullptr) continue;
        ASSERT_NE(star->rays1(), nullptr);
        rays.push_back(star->rays1());
        rays.push_back(star->rays2());
      }
      // Remembers whether this view reduces its rays at all. If none did, both renderings would be
      // the same and the comparison would show nothing, which the check after the loops rules out.
      if (rays.front()->offscreenScale() < 1.0) ++coarseViews;
      for (double t : {0.3, 1.3, 2.9}) {
        SCOPED_TRACE(std::string(planetName) + " " + std::to_string(size.height()) + " at " +
                     std::to_string(t));
        clock.setNow(t);
        std::vector<double> scales;
        for (layers::Layer* layer : rays) scales.push_back(layer->offscreenScale());
        const QImage coarse = curve->renderImage(size);
        // The scales saved above are put back after the direct rendering. Otherwise the next
        // moment would compare two direct renderings.
        for (layers::Layer* layer : rays) layer->setOffscreenScale(1.0);
        const QImage direct = curve->renderImage(size);
        for (std::size_t i = 0; i < rays.size(); ++i) rays[i]->setOffscreenScale(scales[i]);
        int most = 0;
        std::int64_t changed = 0;
        for (int y = 0; y < size.height(); ++y) {
          // Reading a line as QRgb needs an image with 32 bits per pixel, so renderImage has to
          // keep to such a format.
          const auto* a = reinterpret_cast<const QRgb*>(coarse.constScanLine(y));
          const auto* b = reinterpret_cast<const QRgb*>(direct.constScanLine(y));
          for (int x = 0; x < size.width(); ++x) {
            const int d =
                std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                          std::abs(qBlue(a[x]) - qBlue(b[x]))});
            most = std::max(most, d);
            changed += d > 2 ? 1 : 0;
          }
        }
        largest = std::max(largest, most);
        EXPECT_LE(most, kMostLevels);
        // Of the 1,024,000 pixels at 1280 × 800, at most 5,120 may differ by more than two levels;
        // at 1280 × 180 it is 1,152 of 230,400.
        EXPECT_LE(static_cast<double>(changed) / (size.width() * size.height()),
                  kMostVisiblyChanged);
      }
    }
  }
  EXPECT_GE(coarseViews, 1);  // the full-screen transit draws its rays coarsely
  // Goes into the test report as information; nothing is checked against it.
  RecordProperty("largest_difference_levels", largest);
}

TEST_F(DetectionViewTest, FullScreenTitlesShareTextsAndOptions) {
  struct Case {
    const char* planet;
    const char* title;
    const char* share;
  };
  for (const Case& c :
       {Case{"Circle b", "Radial velocity", "The radial velocity curve of the halvorn Circle b"},
        Case{"Dipper b", "Transit", "The transit light curve of the halvorn Dipper b"},
        Case{"Lens b", "Microlensing", "The microlensing light curve of the halvorn Lens b"}}) {
    PlanetDetectionViewController screen(services());
    screen.resize(800, 600);
    screen.setPlanet(&planet(c.planet));
    EXPECT_EQ(screen.title().toStdString(), c.title);
    EXPECT_EQ(screen.shareText().toStdString(), c.share);
    EXPECT_TRUE(screen.detectionView()->fullscreen());
    EXPECT_TRUE(screen.prefersNavigationBarHidden());
    ASSERT_NE(screen.optionsButton(), nullptr);
    ASSERT_NE(screen.backButton(), nullptr);
    ASSERT_NE(screen.shareButton(), nullptr);
  }
}

// The dashed part of a curve may end in a gap this wide.
constexpr int kLastDashGap = 16;

// Where the picture is clearly red: the curve's strokes (the star's glow and the planets are
// white or brownish).
QRect redPixels(const QImage& image) {
  // A null rectangle, which the union below replaces with the first red pixel. Without any red it
  // stays empty, and the caller tests for that.
  QRect red;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Red must be more than double each other channel: (200, 90, 90) counts, a brownish (200,
      // 120, 80) does not, and the limit of 60 drops faint edges.
      if (c.red() > 60 && c.red() > 2 * c.green() && c.red() > 2 * c.blue())
        red |= QRect(x, y, 1, 1);
    }
  }
  return red;
}

// Searches a square of 2 · reach + 1 pixels a side, 7 × 7 for a reach of 3. Pixels outside the
// image are skipped, and the result is 0 if none are inside.
int brightestAround(const QImage& image, QPoint at, int reach) {
  int brightest = 0;
  for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
    for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
      if (image.rect().contains(x, y)) brightest = std::max(brightest, qGray(image.pixel(x, y)));
    }
  }
  return brightest;
}

// Pictures of every curve as a row and full screen, one of them mid-animation.
TEST_F(DetectionViewTest, Screenshots) {
  ManualAnimationClock clock(0.0);
  struct Case {
    const char* planet;
    const char* name;
  };
  for (const Case& c :
       {Case{"Circle b", "rv"}, Case{"Dipper b", "transit"}, Case{"Lens b", "microlensing"}}) {
    for (bool full : {false, true}) {
      const QSize size = full ? QSize(1024, 768) : QSize(320, 140);
      auto host = view(c.planet, full, size);
      if (full) host->setOptDVDetails(true);
      DetectionViewBase* curve = host->curveView();
      ASSERT_NE(curve, nullptr);
      curve->setAnimationClock(&clock);
      clock.setNow(0);
      curve->setupLayout();
      curve->startAnimation();
      // The animations began at 0, so this moves them on without waiting. A transit planet is then
      // at 1.3 / 4 = 0.325 of the width.
      clock.setNow(1.3);  // mid-animation
      const QImage image = curve->renderImage(size);
      SCOPED_TRACE(std::string(c.name) + (full ? " full screen" : " row"));
      // The red curve, solid and dashed, runs across the whole view (up to its last dash).
      const QRect red = redPixels(image);
      ASSERT_FALSE(red.isEmpty());
      EXPECT_LE(red.left(), 2);
      EXPECT_GE(red.right(), size.width() - kLastDashGap);
      // Its height is that of the curve's path, where the view has it at hand.
      const QPainterPath* path = nullptr;
      // A radial velocity curve leaves the path null, so its height is not compared here. The
      // margin of 3 pixels leaves room for the width of the stroke.
      if (auto* transit = dynamic_cast<DetectionViewTransit*>(curve)) path = &transit->curvePath();
      if (auto* lensing = dynamic_cast<DetectionViewMicrolensing*>(curve)) {
        path = &lensing->curvePath();
      }
      if (path != nullptr) {
        const QRectF bounds = path->boundingRect();
        EXPECT_NEAR(red.top(), bounds.top(), 3);
        EXPECT_NEAR(red.bottom(), bounds.bottom(), 3);
      }
      // The star shines where its layer stands, above the curve (the lens of a microlensing
      // curve drifts across the view).
      if (dynamic_cast<DetectionViewMicrolensing*>(curve) == nullptr) {
        const QPoint star = curve->calayerStar()->position().toPoint();
        EXPECT_GT(brightestAround(image, star, 3), 200);
        // A smaller y is higher up, so this places the star above the topmost red pixel.
        EXPECT_LT(star.y(), red.top());
      }
      saveScreenshot(image, QString("detection-%1-%2").arg(c.name, full ? "fullscreen" : "row"));
    }
  }
  // The whole screen with its buttons from the bundle.
  PlanetDetectionViewController screen(servicesWithBundleButtons());
  screen.resize(1024, 768);
  screen.setPlanet(&planet("Circle b"));
  screen.show();
  QCoreApplication::processEvents();
  for (OnScreenButton* button :
       {screen.optionsButton(), screen.backButton(), screen.shareButton()}) {
    EXPECT_FALSE(button->image().isNull());
  }
  saveScreenshot(renderWhole(screen), "detection-fullscreen-screen");
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

using SnapshotTest = VisualisationTest;

// What the share buttons send: the view as it shows, at its own size.
TEST_F(SnapshotTest, SharedPicturesShowTheViews) {
  PlanetDetectionViewController detection(services());
  detection.resize(800, 600);
  detection.setPlanet(&planet("Dipper b"));
  const QImage curve = detection.detectionView()->snapUIImageWithScale(1.0f);
  EXPECT_EQ(curve.size(), QSize(800, 600));
  // The size alone would also be right for a black picture, so some of it must be lit.
  EXPECT_GT(litPixels(curve, 3), 50);

  PlanetOrbitViewController orbit(services());
  orbit.resize(800, 600);
  orbit.setPlanet(&planet("Circle b"));
  // The orbit screen is told that it appears before its picture is taken, while neither screen is
  // ever shown in a window.
  orbit.viewWillAppear(false);
  const QImage diagram = orbit.orbitView()->snapUIImageWithScale(1.0f);
  EXPECT_EQ(diagram.size(), QSize(800, 600));
  EXPECT_GT(litPixels(diagram, 3), 50);
  saveScreenshot(curve, "share-detection");
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

using StarlessTest = VisualisationTest;

TEST_F(StarlessTest, APlanetWithoutAStarGivesAnEmptyCurve) {
  Planet orphan;
  orphan.setDetectionMethod("transit");
  DetectionViewTransit curve(services());
  curve.resize(320, 140);
  curve.setP(&orphan);
  curve.setupLayout();
  curve.startAnimation();
  // Without a star the layout stops early, and startAnimation then has to leave the curve still.
  // Radii of 0 and an empty path show that no default star was put in its place.
  EXPECT_FALSE(curve.initComplete());
  EXPECT_FALSE(curve.animating());
  EXPECT_EQ(curve.stellarradius(), 0.f);
  EXPECT_EQ(curve.planetradius(), 0.f);
  EXPECT_EQ(curve.calayerStar()->star(), nullptr);
  EXPECT_TRUE(curve.curvePath().isEmpty());
  const QImage image = curve.renderImage();
  // The centre of the 320 × 140 view: rendering must still work and give plain background.
  EXPECT_EQ(image.pixelColor(160, 70), QColor(Qt::black));
}

}  // namespace
}  // namespace halvorn::test
