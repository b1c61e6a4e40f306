#pragma once

#include <QString>
#include <memory>

namespace halvorn {

namespace graphics::es1 {
class Es1Texture;
class GLSharedContextWrapper;
class OpenGLSphere;
}  // namespace graphics::es1

class Planet;
class Star;

// The spin clock, tilt and text size every body of the size comparison reads (the process-wide
// svSharedtimestamp, svSharedRotY and svSharedFullscreen), written by the renderer each frame.
struct SizeSharedState {
  // Degrees of spin so far: the rotation setting times the seconds since the view's first frame.
  float svSharedtimestamp = 0;
  // Tilt of every body about x, degrees.
  float svSharedRotY = 0;
  // A full-screen comparison was made: text textures are made at the large size from then on.
  bool svSharedFullscreen = false;

  static SizeSharedState& shared();
};

// One body of the size comparison: a sphere of radius `size` (Jupiter radii) standing on the
// baseline at `position_x`, spinning at `rotationrate` relative to Jupiter, with its name.
class SVObject {
 public:
  virtual ~SVObject();
  SVObject(const SVObject&) = delete;
  SVObject& operator=(const SVObject&) = delete;

  const QString& title() const { return title_; }
  float size() const { return size_; }
  float rotationrate() const { return rotationrate_; }
  float position_x() const { return position_x_; }
  void setPosition_x(float x) { position_x_ = x; }

  // Draws what the body shows behind every sphere and that does not spin (nothing but the Sun's
  // glow), in the current model-view frame, whose origin is its place on the baseline.
  virtual void drawBackdrop() const {}
  // Draws the body in the current model-view frame, whose origin is its place on the baseline.
  virtual void drawWithSharedSphere(const graphics::es1::OpenGLSphere& sphere,
                                    const SizeSharedState& state);
  // Its name below it (made on first use); `large` picks the full-screen text size.
  void drawTitle(bool large);
  // -1, 0 or 1 as this body is smaller than, as large as or larger than `other`.
  int compareSize(const SVObject& other) const;

  virtual bool isSun() const { return false; }
  // The planet this body shows, if it shows one.
  virtual const Planet* getPlanet() const { return nullptr; }

 protected:
  SVObject(QString title, float size, float rotationrate, graphics::es1::Es1Texture* texture);
  // Planets and host stars wear the text of their name, drawn dark on the lit sphere.
  void ownTexture(std::unique_ptr<graphics::es1::Es1Texture> texture);
  void applySpin(const SizeSharedState& state) const;
  virtual bool texturedWithName() const { return false; }

  QString title_;
  float rotationrate_ = 0;
  float size_ = 0;
  float position_x_ = 0;
  graphics::es1::Es1Texture* texture_ = nullptr;

 private:
  std::unique_ptr<graphics::es1::Es1Texture> ownedTexture_;
  std::unique_ptr<graphics::es1::Es1Texture> textureTitle_;
};

// The Sun, the Moon and the planets of the Solar System, with the shared small textures.
class SVSolarSystemObject : public SVObject {
 public:
  // Null, with "Cannot create SVSolarSystemObject." logged, for a type outside the table or
  // before its texture is loaded. `localisedTitle` is the type in the reader's language.
  static std::unique_ptr<SVSolarSystemObject> objectWithType(
      const QString& type, const QString& localisedTitle,
      const graphics::es1::GLSharedContextWrapper& shared);

 private:
  using SVObject::SVObject;
};

class SVSunObject : public SVObject {
 public:
  static constexpr float kSolarRadiusInJupiterRadii = 9.955514f;
  // Null when the Sun's texture is not loaded yet. `rays` is the glow round it.
  static std::unique_ptr<SVSunObject> make(const QString& title,
                                           const graphics::es1::GLSharedContextWrapper& shared,
                                           std::unique_ptr<graphics::es1::Es1Texture> rays);
  ~SVSunObject() override;

  // The glow round the Sun.
  void drawBackdrop() const override;
  // The Sun's sphere, without its glow.
  void drawWithSharedSphere(const graphics::es1::OpenGLSphere& sphere,
                            const SizeSharedState& state) override;
  bool isSun() const override { return true; }

 private:
  SVSunObject(const QString& title, graphics::es1::Es1Texture* texture,
              std::unique_ptr<graphics::es1::Es1Texture> rays);
  std::unique_ptr<graphics::es1::Es1Texture> textureRays_;
};

class SVPlanetObject : public SVObject {
 public:
  SVPlanetObject(const Planet& planet, bool large);
  const Planet* getPlanet() const override { return p_; }

 protected:
  bool texturedWithName() const override { return true; }

 private:
  const Planet* p_;
};

class SVHostStarObject : public SVObject {
 public:
  SVHostStarObject(const Star& star, bool large);

 protected:
  bool texturedWithName() const override { return true; }
};

// A radius (Jupiter or solar radii) the comparison can draw: known and above zero.
bool isDrawableRadius(float radius);

}  // namespace halvorn
