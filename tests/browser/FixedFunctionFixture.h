#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "PicturedStoreFixture.h"
#include "browser/BrowserContext.h"
#include "browser/DetectionOrbitServices.h"
#include "catalogue/Planet.h"
#include "graphics/Bundle.h"
#include "graphics/es1/GLSharedContextWrapper.h"

namespace halvorn::test {

// The Solar System's Earth and Jupiter, and systems for the size comparison and the night sky:
// a Jupiter-sized planet beside a smaller one, whose star has no radius; a planet between the
// Moon and Mercury in size; planets without a usable radius; a system without a place on the sky.
inline const char* kFixedFunctionCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<systems>
  <system>
    <name>Sun</name>
    <star>
      <name>Sun</name><mass>1</mass><radius>1</radius><temperature>5778</temperature>
      <planet><name>Earth</name><radius>0.09113</radius><semimajoraxis>1.0</semimajoraxis>
        <period>365.25</period><list>Solar System</list></planet>
      <planet><name>Jupiter</name><radius>1</radius><semimajoraxis>5.2</semimajoraxis>
        <period>4332.6</period><list>Solar System</list></planet>
    </star>
  </system>
  <system>
    <name>Giant</name>
    <rightascension>19 50 47</rightascension>
    <declination>+08 52 06</declination>
    <distance>15.3</distance>
    <star>
      <name>Giant A</name><mass>1.2</mass>
      <planet><name>Giant b</name><radius>1</radius><list>Confirmed planets</list></planet>
      <planet><name>Giant c</name><radius>0.3</radius><list>Confirmed planets</list></planet>
      <planet><name>Giant d</name><list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Small</name>
    <rightascension>06 45 09</rightascension>
    <declination>-16 42 58</declination>
    <star>
      <name>Small A</name><radius>0.5</radius><mass>0.6</mass>
      <planet><name>Small b</name><radius>0.03</radius><list>Confirmed planets</list></planet>
      <planet><name>Small c</name><radius>0</radius><list>Confirmed planets</list></planet>
      <planet><name>Small d</name><radius>-0.2</radius><list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Nowhere</name>
    <star>
      <name>Nowhere A</name><radius>1</radius>
      <planet><name>Nowhere b</name><radius>0.5</radius><list>Confirmed planets</list></planet>
    </star>
  </system>
</systems>
)";

// A loaded store over the catalogue above and an ES 1 share group of its own whose preload has
// run on the real bundle.
// The fixed-function views read the bundle through folders made without a root, as in the
// application, which hands the root over before any view exists; so must the tests, before the
// fixture's members are made.
struct UsesTheSourceBundle {
  UsesTheSourceBundle() {
    graphics::BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));
  }
};

class FixedFunctionTest : private UsesTheSourceBundle, public PicturedStoreTest {
 protected:
  FixedFunctionTest() : PicturedStoreTest("fixedfunction", kFixedFunctionCatalogue) {
    store_->planetListsSelected() = {"Solar System", "Confirmed planets"};
    store_->updateSelected();
  }

  void SetUp() override {
    ASSERT_NE(shared_.sharedContext(), nullptr) << "no OpenGL ES 1 context";
    shared_.load();
    ASSERT_NE(shared_.sc_textures_small(graphics::es1::GLSharedContextWrapper::Earth), nullptr);
  }

  graphics::es1::GLSharedContextWrapper shared_;
};

}  // namespace halvorn::test
