/*
 * Keeps what the night sky of one planet is drawn from: options, observer's place, motion source,
 * label textures and the buffers of stars and planets. create proves the GL context first, then
 * constructs the view and calls build, which loads the resources; the destructor frees them in
 * that same context. Setters store a value and request a frame, and those that may start or stop
 * the timed frames go through optionsChanged. Drags and pinches go to the screen's controller.
 * Only the full screen loads the stored options and writes them back.
 */
#include "browser/fixedfunction/EAGLSkyView.h"

#include <GLES/gl.h>

#include <QFile>
#include <QLabel>
#include <cmath>
#include <numbers>

#include "browser/fixedfunction/NightSkyRules.h"
#include "browser/fixedfunction/PlanetSkyViewController.h"
#include "catalogue/JulianDate.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"
#include "graphics/Bundle.h"
#include "graphics/BundleImage.h"
#include "graphics/GraphicsLog.h"
#include "graphics/NamedFont.h"
#include "graphics/es1/Es1Objects.h"
#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "graphics/es1/OpenGLSphere.h"
#include "platform/MotionSource.h"
#include "toolkit/Navigation.h"

namespace halvorn {

using graphics::es1::Es1Texture;

namespace {

constexpr const char* kTable = "sky";

// Ties a settings key to a member of SkyOptions. Reading and writing walk the same table, so a new
// option needs an entry here to be both loaded and saved.
struct BoolOption {
  const char* key;
  bool SkyOptions::*field;
  // The value of a full screen whose key is not stored.
  bool fullScreenDefault;
};

constexpr BoolOption kBoolOptions[] = {
    {"optSVShowConst", &SkyOptions::optSVShowConst, true},
    {"optSVShowGridEquatorial", &SkyOptions::optSVShowGridEquatorial, true},
    {"optSVShowGridHorizontal", &SkyOptions::optSVShowGridHorizontal, true},
    {"optSVShowMoreStars", &SkyOptions::optSVShowMoreStars, true},
    {"optSVShowMilkyWay", &SkyOptions::optSVShowMilkyWay, true},
    {"optSVShowHorizon", &SkyOptions::optSVShowHorizon, true},
    {"optSVVirtualReality", &SkyOptions::optSVVirtualReality, true},
    {"optSVShowKeplerFOV", &SkyOptions::optSVShowKeplerFOV, true},
    {"optSVShowAllPlanets", &SkyOptions::optSVShowAllPlanets, true},
    {"optSVShowArrow", &SkyOptions::optSVShowArrow, true},
};

struct FloatOption {
  const char* key;
  float SkyOptions::*field;
};

// These carry no default: when a key is absent, the field keeps the value that a new SkyOptions
// starts with.
constexpr FloatOption kFloatOptions[] = {
    {"optSVStarOpacity", &SkyOptions::optSVStarOpacity},
    {"optSVStarSize", &SkyOptions::optSVStarSize},
};

// Makes a GL texture, so it has to be called with the view's context current, as build does.
std::unique_ptr<Es1Texture> label(const QString& text, float width, float height, float size) {
  return Es1Texture::fromString(text, QSizeF(width, height), Qt::AlignLeft, graphics::kTextFontName,
                                size);
}

}  // namespace

SkyOptions SkyOptions::fromSettings(const Settings& settings) {
  SkyOptions options;
  for (const BoolOption& option : kBoolOptions) {
    // Asking contains first keeps a stored false apart from a missing key, which turns the option
    // on.
    options.*option.field =
        settings.contains(option.key) ? settings.boolForKey(option.key) : option.fullScreenDefault;
  }
  for (const FloatOption& option : kFloatOptions) {
    if (settings.contains(option.key)) {
      options.*option.field = static_cast<float>(settings.doubleForKey(option.key));
    }
  }
  return options;
}

void SkyOptions::write(Settings& settings) const {
  // Writes all options, also those the user never touched, so the defaults for missing keys no
  // longer apply after the first save.
  for (const BoolOption& option : kBoolOptions) settings.setBool(option.key, this->*option.field);
  for (const FloatOption& option : kFloatOptions) {
    settings.setDouble(option.key, this->*option.field);
  }
  settings.synchronize();
}

EAGLSkyView* EAGLSkyView::create(const VisualisationServices& services, const SkyServices& sky,
                                 const QRect& frame, bool fullscreen, QWidget* parent) {
  auto context = sky.shared.newContext();
  // The context is tried before any view exists, so the caller gets null instead of a view that
  // can't draw, and has to test for it.
  if (!context || !context->makeCurrent()) {
    graphics::graphicsLog(QStringLiteral("Error creating context in SkyView initWithFrame"));
    return nullptr;
  }
  context->doneCurrent();
  auto* view = new EAGLSkyView(services, sky, std::move(context), frame, fullscreen, parent);
  view->build();
  return view;
}

EAGLSkyView::EAGLSkyView(const VisualisationServices& services, const SkyServices& sky,
                         std::unique_ptr<graphics::es1::Es1Context> context, const QRect& frame,
                         bool fullscreen, QWidget* parent)
    : Es1TouchView(frame, std::move(context), "SkyView", parent),
      services_(services),
      sky_(sky),
      shared_(sky.shared),
      fullscreen_(fullscreen) {
  // The preview never reads the settings.
  if (fullscreen_) options_ = SkyOptions::fromSettings(services_.settings);
  // The passes that need the preload's stars and textures show once it has ended.
  if (!shared_.loaded()) {
    connect(&shared_.preloadSignal(), &graphics::es1::PreloadSignal::preloaded, this,
            &EAGLSkyView::setNeedsDisplay);
  }
}

void EAGLSkyView::setScale(float scale) {
  if (scale == scale_) return;
  scale_ = scale;
  setNeedsDisplay();
}

void EAGLSkyView::setLatitude(double degrees) {
  latitude_ = degrees;
  // The observer's place takes part in showsObserversSky, so a new coordinate may start or stop
  // the timed frames and a plain redraw would not be enough.
  optionsChanged();
}

void EAGLSkyView::setLongitude(double degrees) {
  longitude_ = degrees;
  optionsChanged();
}

void EAGLSkyView::setUserQuaternion(gl::Quaternion q) {
  userQuaternion_ = q;
  setNeedsDisplay();
}

void EAGLSkyView::setCoremotionenabled(bool on) {
  coremotionenabled_ = on;
  optionsChanged();
}

void EAGLSkyView::setMotionSource(MotionSource* motion) {
  // Drops every connection from the old source to this view; otherwise a replaced source would go
  // on requesting frames.
  if (motion_ != nullptr) disconnect(motion_, nullptr, this, nullptr);
  motion_ = motion;
  if (motion_ != nullptr) {
    connect(motion_, &MotionSource::updated, this, [this] {
      // Asked at each update and not once when connecting, because the options and the place can
      // change while the source stays the same.
      if (virtualRealityApplies()) setNeedsDisplay();
    });
  }
  optionsChanged();
}

void EAGLSkyView::setInterfaceOrientation(int orientation) {
  orientation_ = orientation;
  setNeedsDisplay();
}

void EAGLSkyView::optionsChanged() {
  animationChanged();
  setNeedsDisplay();
}

// Every condition has to hold. The preview fails the first one, so motion updates never redraw it.
bool EAGLSkyView::virtualRealityApplies() const {
  return fullscreen_ && coremotionenabled_ && motion_ != nullptr && place().known() &&
         options_.optSVVirtualReality;
}

// Tells whether something tied to the observer's horizon is shown, which moves against the stars
// as time passes. With a known place but only the equatorial grid on, the answer is false and the
// view can rest.
bool EAGLSkyView::showsObserversSky() const {
  return fullscreen_ && place().known() &&
         (options_.optSVShowHorizon || options_.optSVShowGridHorizontal || virtualRealityApplies());
}

int EAGLSkyView::frameInterval() const {
  // The sky turns 360° in about 86164 seconds, some 0.004° in each tick, so one frame a second
  // keeps up with it. Zero means no timed frames.
  constexpr int kSiderealTickMilliseconds = 1000;
  return showsObserversSky() ? kSiderealTickMilliseconds : 0;
}

void EAGLSkyView::build() {
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * std::numbers::pi * i / 16;
    // Each point takes three floats, of which x and y are written here and the third is left as it
    // was. For i = 4 the angle is a quarter turn, so slots 12 and 13 become about 0 and 1. The
    // loop ends before the full turn, so the first point is not repeated at the end.
    circleVertexArray_[static_cast<std::size_t>(3 * i)] = static_cast<float>(std::cos(a));
    circleVertexArray_[static_cast<std::size_t>(3 * i + 1)] = static_cast<float>(std::sin(a));
  }
  for (int i = 0; i < 128; ++i) {
    const double a = 2 * std::numbers::pi * i / 128;
    circleVertexArrayHighRes_[static_cast<std::size_t>(3 * i)] = static_cast<float>(std::cos(a));
    circleVertexArrayHighRes_[static_cast<std::size_t>(3 * i + 1)] =
        static_cast<float>(std::sin(a));
  }
  const graphics::BundleFolder bundle;
  QFile constellations(
      bundle.pathForResource(QStringLiteral("const.coordinates.clean"), QStringLiteral("binary")));
  // If the file can't be opened, constData_ stays empty and the rest of the build goes on.
  if (constellations.open(QIODevice::ReadOnly)) constData_ = constellations.readAll();
  withContext([&] {
    // Runs inside withContext because it may upload the large star buffer.
    reloadStars();
    using graphics::es1::OpenGLSphere;
    openGLSphere_ = std::make_unique<OpenGLSphere>(31, 63);
    // Doubles the label bitmaps for the full screen, from 32 by 16 to 64 by 32, while the font
    // size stays the same.
    const int k = fullscreen_ ? 2 : 1;
    if (fullscreen_) {
      openGLSphereHorizon_ = std::make_unique<OpenGLSphere>(31, 63, OpenGLSphere::Mapping::Horizon);
      textureLandscape_ = Es1Texture::fromImage(
          graphics::imageFromMainBundleFile(QStringLiteral("landscape1.png")));
      textureArrow_ = Es1Texture::fromImage(
          graphics::imageFromMainBundleFile(QStringLiteral("BackSimple.png")));
    }
    // Runs from 90° at index 0 down to -80° at index 17, so the index gives the declination as 90
    // - 10 * i; -90° has no label.
    for (int i = 0; i < 18; ++i) {
      textureLabelDec_.push_back(
          label(QStringLiteral("%1°").arg(90 - 10 * i), 32.f * k, 16.f * k, 15));
    }
    for (int j = 0; j < 24; ++j) {
      textureLabelRa_.push_back(label(QStringLiteral("%1h").arg(j), 32.f * k, 16.f * k, 15));
    }
    if (fullscreen_) {
      static const char* const kPoints[] = {"North", "East", "South", "West"};
      for (int m = 0; m < 24; ++m) {
        const int a = 15 * m;
        // One label every 15°. Multiples of 90 get a translated compass name and a wider bitmap: m
        // = 6 gives a = 90 and a / 90 = 1, which is East, while m = 7 gives the number 105.
        textureLabelAz_.push_back(
            a % 90 == 0 ? label(services_.text(kTable, kPoints[a / 90]), 64.f * k, 16.f * k, 18)
                        : label(QStringLiteral("%1\u02DA").arg(a), 64.f * k, 16.f * k, 15));
      }
    }
  });
}

EAGLSkyView::~EAGLSkyView() {
  // Timed frames stop before anything they draw with is freed.
  stopAnimation();
  // The preview must not write: it never loaded the settings, so its own values would replace the
  // user's stored choices.
  if (fullscreen_) options_.write(services_.settings);
  withContext([this] {
    // Freed here and not left to the member destructors, because these GL objects belong to this
    // context and it has to be current when they are deleted.
    textureLandscape_.reset();
    textureArrow_.reset();
    texturePlanetName_.reset();
    textureLabelDec_.clear();
    textureLabelRa_.clear();
    textureLabelAz_.clear();
    openGLSphere_.reset();
    openGLSphereHorizon_.reset();
    buffer_planets_.reset();
    buffer_starslarge_.buffer.reset();
  });
}

int EAGLSkyView::labelCount() const {
  return static_cast<int>(textureLabelDec_.size() + textureLabelRa_.size() +
                          textureLabelAz_.size());
}

double EAGLSkyView::getMST() const { return halvorn::getMST(sky_.clock); }

void EAGLSkyView::reloadStars() {
  if (options_.optSVShowMoreStars) {
    skyviewstarnum_ = kFullStars;
    // The large buffer is uploaded once and kept when the option is turned off; from then on only
    // the number of stars changes. The first upload needs a current context.
    if (!buffer_starslarge_.buffer.isMade()) {
      buffer_starslarge_ = graphics::es1::StarBuffer::upload(
          graphics::BundleFolder().pathForResource(QStringLiteral("stars.clean"),
                                                   QStringLiteral("binary")),
          kFullStars);
      ++largeStarUploads_;
    }
  } else {
    skyviewstarnum_ = kReducedStars;
  }
  // Records the option value that the star count now matches.
  optSVShowMoreStarsCached_ = options_.optSVShowMoreStars;
  setNeedsDisplay();
}

void EAGLSkyView::buildPlanetsBuffer() {
  // Set before the early return below, so a selection without usable planets counts as built too.
  planetsBuilt_ = true;
  std::vector<float> records;
  for (const CatalogueBody* body : services_.store.planetSelected()) {
    const System* system = body->system();
    // A coordinate of exactly 0 stands for a missing one, the same rule that hasEnoughData applies
    // to the shown planet.
    if (system == nullptr || system->rightAscension2Pi() == 0 || system->declination2Pi() == 0) {
      continue;
    }
    const gl::Vector3 d =
        sky::nightSkyDirection(system->rightAscension2Pi(), system->declination2Pi());
    records.insert(records.end(), {d.x, d.y, d.z, 9.0f});
  }
  // A record is four floats, a direction and one constant, so 12 floats make 3 planets. With none,
  // no buffer is made and the count of 0 says so.
  buffer_planets_N_ = static_cast<int>(records.size() / 4);
  if (buffer_planets_N_ == 0) return;
  buffer_planets_ = graphics::es1::makeEs1Buffer();
  glBindBuffer(GL_ARRAY_BUFFER, buffer_planets_.name());
  // GL copies the records here, so the local vector may go out of scope afterwards.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(float)),
               records.data(), GL_DYNAMIC_DRAW);
  // While a buffer stays bound, GL reads later vertex pointers as offsets into it, so arrays in
  // client memory would be misread.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void EAGLSkyView::setPlanet(Planet* planet) {
  // The base class has to store the planet first, since hasEnoughData below reads it from there.
  TouchView::setPlanet(planet);
  const System* system = planet != nullptr ? planet->system() : nullptr;
  ra_ = system != nullptr ? system->rightAscension2Pi() : 0.f;
  dec_ = system != nullptr ? system->declination2Pi() : 0.f;
  notEnoughDataLabel()->setParent(nullptr);
  // Holds for a null planet as well, so the label also shows when there is no planet.
  if (!hasEnoughData()) {
    notEnoughDataLabel()->setParent(this);
    notEnoughDataLabel()->setGeometry(rect());
    notEnoughDataLabel()->show();
  }
  // Only the full screen gets a name texture; the preview skips the text altogether.
  if (fullscreen_ && planet != nullptr) {
    const float distance = system != nullptr ? system->distance().value : 0.f;
    planetNameText_ =
        std::isnan(distance)
            ? QString::fromStdString(planet->identifier())
            : services_.formatText(kTable, "%@\n%.0f light years away",
                                   {planet->identifier(), static_cast<double>(distance * 3.261f)});
    // The assignment frees the previous name's texture and makes the new one, and both need the
    // context current.
    withContext([this] {
      texturePlanetName_ = Es1Texture::fromString(planetNameText_, QSizeF(512, 128),
                                                  Qt::AlignHCenter, graphics::kTextFontName, 24);
    });
  }
  // A new planet starts without the zoom of the last one. The field is set directly, as the frame
  // is requested right after.
  scale_ = 1;
  setNeedsDisplay();
}

bool EAGLSkyView::hasEnoughData() const {
  const Planet* shown = planet();
  if (shown == nullptr || shown->system() == nullptr) return false;
  // Both coordinates must differ from 0; one alone gives no direction in the sky.
  return shown->system()->declination2Pi() != 0 && shown->system()->rightAscension2Pi() != 0;
}

void EAGLSkyView::pushDetailTo(Navigation& navigation) {
  if (planet() == nullptr) return;
  auto* screen = new PlanetSkyViewController(services_, sky_);
  screen->setTitle(services_.text(kTable, "Night sky"));
  // The size is taken over only if the navigation is itself a widget, and before the planet is
  // set, so that the screen has its size by then.
  if (const auto* host = dynamic_cast<const QWidget*>(&navigation)) screen->resize(host->size());
  screen->setPlanet(planet());
  navigation.push(screen, true);
}

void EAGLSkyView::shiftXY(float x, float y) {
  // The drag's offset is start minus current; the screen's pan takes the translation.
  if (skyViewController_ != nullptr) skyViewController_->pan(-x, -y);
}

void EAGLSkyView::shiftDone() {
  if (skyViewController_ != nullptr) skyViewController_->panEnded();
}

void EAGLSkyView::setupViewPort(float ratio) {
  // A pinch leaves scale_ alone here and is passed on as a ratio; without a controller the gesture
  // has no effect.
  if (skyViewController_ != nullptr) skyViewController_->pinchBy(ratio);
}

}  // namespace halvorn
