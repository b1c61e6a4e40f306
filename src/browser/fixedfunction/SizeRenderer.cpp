/*
 * Builds and keeps the row of bodies for the size comparison and turns drags and pinches into pan,
 * tilt and zoom, leaving the drawing to its subclass. The constructor fills the star buffer and
 * adds the Solar System bodies it can; setPlanet then swaps in the chosen planet's system, lays
 * out the row and sets the first pan and zoom. addPreloadedBodies repeats the adding step later
 * and shifts the pan by as much as the shown body moved. Body positions, pan limits and row length
 * come out of layOut, so a changed row needs a new layout.
 */
#include "browser/fixedfunction/SizeRenderer.h"

#include <GLES/gl.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "browser/fixedfunction/SizeRenderer1.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "graphics/BundleImage.h"
#include "graphics/es1/Es1Objects.h"
#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "graphics/es1/StarBuffer.h"

namespace halvorn {
namespace {

constexpr const char* kRotationKey = "optSVRotation";
constexpr const char* kNamesKey = "optSVNames";
constexpr const char* kBackgroundKey = "optSVBackground";
// The Solar System bodies in the row, after the Sun.
constexpr const char* kSolarSystemTypes[] = {"Moon",    "Mercury", "Venus",  "Earth",   "Mars",
                                             "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};

// Falls back to 1 without a primary screen, so the star sizes and the drag factor still have a
// value.
float mainScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<float>(screen->devicePixelRatio()) : 1.f;
}

}  // namespace

std::unique_ptr<SizeRenderer> SizeRenderer::rendererWithAPI(
    int api, bool fullscreen, const VisualisationServices& services,
    graphics::es1::GLSharedContextWrapper& shared) {
  if (api != 1) return nullptr;
  return std::make_unique<SizeRenderer1>(fullscreen, services, shared);
}

SizeRenderer::SizeRenderer(bool fullscreen, const VisualisationServices& services,
                           graphics::es1::GLSharedContextWrapper& shared)
    : services_(services), shared_(shared), fullscreen_(fullscreen) {
  // The shared flag has to be up before addSolarSystemBodies runs, because largeText reads it
  // there to choose the glow picture. An option that was not stored keeps its default.
  if (fullscreen_) {
    SizeSharedState::shared().svSharedFullscreen = true;
    Settings& settings = services_.settings;
    if (settings.contains(kRotationKey)) {
      optSVRotation_ = static_cast<float>(settings.doubleForKey(kRotationKey));
    }
    if (settings.contains(kNamesKey)) optSVNames_ = settings.boolForKey(kNamesKey);
    if (settings.contains(kBackgroundKey)) optSVBackground_ = settings.boolForKey(kBackgroundKey);
  }
  addSolarSystemBodies();

  const float k = mainScreenScale() == 2.f || isPad() ? 6.f : 3.f;
  std::vector<float> stars(static_cast<std::size_t>(kBackgroundStarCount) * 4);
  const auto random = [] { return static_cast<float>(std::rand() / 2147483648.0); };
  for (std::size_t i = 0; i < stars.size(); i += 4) {
    stars[i] = random();
    stars[i + 1] = random();
    stars[i + 2] = 1;
    // Sizes run from k to 2k: 3 to 6, or 6 to 12 on tablets and screens of scale 2.
    stars[i + 3] = k * (1 + random());
  }
  // By size, so that the stars draw in few runs of one size each (their order shows nowhere).
  std::vector<std::array<float, 4>> records(kBackgroundStarCount);
  std::memcpy(records.data(), stars.data(), stars.size() * sizeof(float));
  std::sort(records.begin(), records.end(),
            [](const auto& a, const auto& b) { return a[3] < b[3]; });
  std::memcpy(stars.data(), records.data(), stars.size() * sizeof(float));
  // The runs describe the sorted order that is uploaded below; uploading the stars in another
  // order would draw them at the wrong sizes.
  backgroundRuns_ = graphics::es1::sizeRuns(stars.data(), kBackgroundStarCount);
  svBackgroundStars_ = graphics::es1::makeEs1Buffer();
  glBindBuffer(GL_ARRAY_BUFFER, svBackgroundStars_.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(),
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glFlush();
}

SizeRenderer::~SizeRenderer() {
  // A view outside full screen neither reads the options nor writes them, so closing it cannot
  // overwrite what was chosen in full screen.
  if (fullscreen_) {
    Settings& settings = services_.settings;
    settings.setDouble(kRotationKey, optSVRotation_);
    settings.setBool(kNamesKey, optSVNames_);
    settings.setBool(kBackgroundKey, optSVBackground_);
    settings.synchronize();
  }
}

bool SizeRenderer::largeText() const {
  return isPad() || SizeSharedState::shared().svSharedFullscreen;
}

// May be called repeatedly: a body already in the row is skipped, and one whose maker returned
// null is tried again. New bodies go to the end without a position, so the row needs layOut
// afterwards.
void SizeRenderer::addSolarSystemBodies() {
  const auto has = [this](const QString& title, bool sun) {
    return std::any_of(svObjectArray_.begin(), svObjectArray_.end(), [&](const auto& body) {
      return sun ? body->isSun()
                 : (!body->isSun() && body->getPlanet() == nullptr && body->title() == title);
    });
  };
  const QString sunTitle = services_.text("size", "Our sun");
  if (!has(sunTitle, true)) {
    const char* rays = largeText() ? "G_rays.png" : "G_rays_med.png";
    auto rayTexture = graphics::es1::Es1Texture::fromImage(
        graphics::imageFromMainBundleFile(QString::fromLatin1(rays)));
    if (auto sun = SVSunObject::make(sunTitle, shared_, std::move(rayTexture))) {
      svObjectArray_.push_back(std::move(sun));
    }
  }
  for (const char* type : kSolarSystemTypes) {
    const QString title = services_.text("SolarSystem", type);
    if (has(title, false)) continue;
    if (auto body =
            SVSolarSystemObject::objectWithType(QString::fromLatin1(type), title, shared_)) {
      svObjectArray_.push_back(std::move(body));
    }
  }
}

void SizeRenderer::setPlanet(Planet* planet) {
  // Setting the same planet again keeps the pan and zoom the user has reached.
  if (planet == p_) return;
  std::erase_if(svObjectArray_, [](const auto& body) {
    return dynamic_cast<const SVPlanetObject*>(body.get()) != nullptr ||
           dynamic_cast<const SVHostStarObject*>(body.get()) != nullptr;
  });
  p_ = planet;
  // Textures the preload had not finished when the renderer was made.
  addSolarSystemBodies();
  // The zoom below divides by the radius, so a planet without a drawable one stops here.
  if (planet == nullptr || !isDrawableRadius(planet->radius().value)) return;

  System* system = planet->system();
  if (system != nullptr && !system->isSolarSystem()) {
    for (Planet* member : system->planets()) {
      if (!isDrawableRadius(member->radius().value)) continue;
      svObjectArray_.push_back(std::make_unique<SVPlanetObject>(*member, largeText()));
    }
    for (Star* star : system->stars()) {
      if (!isDrawableRadius(star->radius().value)) continue;
      svObjectArray_.push_back(std::make_unique<SVHostStarObject>(*star, largeText()));
    }
  }
  layOut(shownBody());
  // layOut has just set planet_x_, which centres the view on the planet. The saved pan is set too,
  // since the next drag starts from it.
  rot_x_ = rot_xsaved_ = planet_x_;
  // The visible height is 2 units, so the planet gets a radius of 0.5 on screen, or 0.2 in full
  // screen: a radius of 2 gives a scale of 0.25 or 0.1.
  scale_ = 0.5f / planet->radius().value * (fullscreen_ ? 0.4f : 1.f);
}

// Solar System bodies carry no planet pointer, so they are found by the localised title
// addSolarSystemBodies gave them; extrasolar planets are matched by address. A planet without a
// system is looked up as a Solar System one.
const SVObject* SizeRenderer::shownBody() const {
  if (p_ == nullptr) return nullptr;
  const System* system = p_->system();
  const bool solar = system == nullptr || system->isSolarSystem();
  const QString title = solar ? services_.text("SolarSystem", p_->identifier().c_str()) : QString();
  for (const auto& body : svObjectArray_) {
    if (solar ? (!body->isSun() && body->getPlanet() == nullptr && body->title() == title)
              : body->getPlanet() == p_) {
      return body.get();
    }
  }
  return nullptr;
}

void SizeRenderer::addPreloadedBodies() {
  const std::size_t before = svObjectArray_.size();
  addSolarSystemBodies();
  if (svObjectArray_.size() == before || p_ == nullptr || !isDrawableRadius(p_->radius().value)) {
    return;
  }
  // The old planet_x_ must be read before layOut replaces it. If the planet moves from 10 to 13
  // and the pan was 12, the new pan is 12 - 10 + 13 = 15, still 2 beyond the planet. The saved pan
  // moves alike, so a drag under way does not jump.
  const float shift = -planet_x_;
  layOut(shownBody());
  rot_x_ = std::clamp(rot_x_ + shift + planet_x_, 0.f, max_x_);
  rot_xsaved_ = std::clamp(rot_xsaved_ + shift + planet_x_, 0.f, max_x_);
}

void SizeRenderer::layOut(const SVObject* shown) {
  std::stable_sort(svObjectArray_.begin(), svObjectArray_.end(),
                   [](const auto& a, const auto& b) { return a->compareSize(*b) < 0; });
  float o = 0;
  for (const auto& body : svObjectArray_) {
    body->setPosition_x(o + 1.2f * body->size());
    o = body->position_x() + 1.2f * body->size();
  }
  planet_x_ = shown != nullptr ? shown->position_x() : 0.f;
  sun_x_ = 0;
  for (const auto& body : svObjectArray_) {
    if (body->isSun()) sun_x_ = body->position_x();
  }
  max_x_ = svObjectArray_.empty()
               ? 0.f
               : svObjectArray_.back()->position_x() + 1.2f * svObjectArray_.back()->size();
}

void SizeRenderer::shiftXY(float dx, float dy) {
  if (height_ <= 0) return;
  // height_ counts pixels, dx points. At screen scale 2, height 800 and zoom 0.5, a drag of 100
  // points pans by 4 * (100 / 800) / 0.5 = 1. Offsets count from the drag's start, so they are
  // added to the saved pan, not the current one.
  const float c = 2 * mainScreenScale();
  rot_x_ = std::clamp(rot_xsaved_ + c * (dx / height_) / scale_, 0.f, max_x_);
  rot_y_ = rot_ysaved_ - dy / height_;
}

void SizeRenderer::shiftDone() {
  // Makes the end of this drag the start of the next; without it the next drag would jump back.
  rot_xsaved_ = rot_x_;
  rot_ysaved_ = rot_y_;
}

void SizeRenderer::setScaleDx(float factor) {
  // The factor multiplies the current zoom, so calls compound. The lower limit keeps the scale
  // above zero, as shiftXY divides by it.
  scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
}

}  // namespace halvorn
