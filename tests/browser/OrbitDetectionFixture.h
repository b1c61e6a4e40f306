/*
 * Supplies the XML catalogue, the fixture and the picture helpers on which the tests of the orbit
 * and detection views rest. The text goes to PicturedStoreTest, and the visualisations are then
 * registered in context_, so that views can be made by class name or hosted in the detail rows.
 * Several systems matter for what they lack: Weightless has no masses, eccentricity or periastron,
 * and Lost b has neither semi-major axis nor period. Nest puts one pair inside another, and Around
 * hangs its planet on the pair instead of on a star. Tests use these names and numbers literally,
 * so a change here can break expected positions there.
 */
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "PicturedStoreFixture.h"
#include "browser/BrowserContext.h"
#include "browser/DetectionOrbitServices.h"
#include "catalogue/System.h"

namespace halvorn::test {

// The Solar System in brief and one system for each picture the orbit and detection views draw.
inline const char* kVisualisationCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<systems>
  <system>
    <name>Sun</name>
    <star>
      <name>Sun</name><mass>1</mass><radius>1</radius><temperature>5778</temperature>
      <spectraltype>G2V</spectraltype>
      <planet><name>Earth</name><semimajoraxis>1.0</semimajoraxis><eccentricity>0.0167</eccentricity>
        <periastron>114.2</periastron><period>365.25</period><list>Solar System</list></planet>
      <planet><name>Jupiter</name><semimajoraxis>5.2</semimajoraxis><eccentricity>0.048</eccentricity>
        <period>4332.6</period><list>Solar System</list></planet>
    </star>
  </system>
  <system>
    <name>Circle</name><distance>12</distance>
    <star>
      <name>Circle A</name><mass>1</mass><radius>1</radius><temperature>5700</temperature>
      <spectraltype>G5V</spectraltype>
      <planet><name>Circle b</name><mass>1</mass><semimajoraxis>1</semimajoraxis><period>365.19</period>
        <discoverymethod>RV</discoverymethod><list>Confirmed planets</list></planet>
      <planet><name>Circle c</name><semimajoraxis>0.5</semimajoraxis><period>130</period>
        <discoverymethod>timing</discoverymethod><list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Stretched</name>
    <star>
      <name>Stretched A</name><mass>1</mass>
      <planet><name>Stretched b</name><semimajoraxis>1</semimajoraxis><eccentricity>0.5</eccentricity>
        <periastron>0</periastron><period>365</period><discoverymethod>RV</discoverymethod>
        <list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Dipper</name><distance>100</distance>
    <star>
      <name>Dipper A</name><mass>1</mass><radius>1</radius><spectraltype>K1V</spectraltype>
      <planet><name>Dipper b</name><radius>0.99555116</radius><mass>0.7</mass>
        <semimajoraxis>0.05</semimajoraxis><eccentricity>0</eccentricity><period>4.08</period>
        <discoverymethod>transit</discoverymethod><list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Lens</name><distance>1234</distance>
    <star>
      <name>Lens A</name><mass>0.5</mass><spectraltype>M3</spectraltype>
      <planet><name>Lens b</name><mass>0.01</mass><semimajoraxis>2.0</semimajoraxis>
        <discoverymethod>microlensing</discoverymethod><list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Pair</name>
    <binary>
      <semimajoraxis>20</semimajoraxis><eccentricity>0.4</eccentricity><periastron>40</periastron>
      <period>20000</period><longitude>75</longitude>
      <star><name>Pair A</name><mass>1.0</mass><radius>1.1</radius><temperature>5900</temperature>
        <planet><name>Pair Ab</name><semimajoraxis>1</semimajoraxis><period>365</period>
          <discoverymethod>RV</discoverymethod><list>Confirmed planets</list></planet>
      </star>
      <star><name>Pair B</name><mass>0.5</mass><radius>0.6</radius><temperature>4000</temperature></star>
    </binary>
  </system>
  <system>
    <name>Around</name>
    <binary>
      <semimajoraxis>0.02</semimajoraxis><period>5</period>
      <star><name>Around A</name><mass>0.7</mass><radius>0.7</radius><temperature>4400</temperature></star>
      <star><name>Around B</name><mass>0.2</mass><radius>0.2</radius><temperature>3200</temperature></star>
      <planet><name>Around (AB) b</name><semimajoraxis>1</semimajoraxis><period>400</period>
        <discoverymethod>transit</discoverymethod><list>Confirmed planets</list></planet>
    </binary>
  </system>
  <system>
    <name>Nest</name>
    <binary>
      <semimajoraxis>40</semimajoraxis><eccentricity>0.2</eccentricity><periastron>10</periastron>
      <period>90000</period><longitude>30</longitude>
      <binary>
        <semimajoraxis>2</semimajoraxis><eccentricity>0.3</eccentricity><periastron>70</periastron>
        <period>700</period><longitude>200</longitude>
        <star><name>Nest A</name><mass>1</mass>
          <planet><name>Nest Ab</name><semimajoraxis>0.3</semimajoraxis><period>60</period>
            <discoverymethod>RV</discoverymethod><list>Confirmed planets</list></planet>
        </star>
        <star><name>Nest B</name><mass>0.6</mass></star>
      </binary>
      <star><name>Nest C</name><mass>0.3</mass></star>
    </binary>
  </system>
  <system>
    <name>Weightless</name>
    <binary>
      <semimajoraxis>3</semimajoraxis><period>1500</period>
      <star><name>Weightless A</name>
        <planet><name>Weightless Ab</name><semimajoraxis>0.5</semimajoraxis><period>100</period>
          <list>Confirmed planets</list></planet>
      </star>
      <star><name>Weightless B</name></star>
    </binary>
  </system>
  <system>
    <name>Ægir Ω</name>
    <star>
      <name>Ægir Ω</name><mass>1</mass>
      <planet><name>Ægir Ω b</name><semimajoraxis>1</semimajoraxis><period>365</period>
        <list>Confirmed planets</list></planet>
    </star>
  </system>
  <system>
    <name>Lost</name>
    <star><name>Lost A</name>
      <planet><name>Lost b</name><mass>2</mass><discoverymethod>imaging</discoverymethod>
        <list>Confirmed planets</list></planet>
    </star>
  </system>
</systems>
)";

// A loaded store over the catalogue above, the formatter with the fixed English locale, the real
// bundle pictures and a browser context with the two visualisations registered.
class VisualisationTest : public PicturedStoreTest {
 protected:
  // The base class is built first, then bundleFolders_, and the body runs last, so context_
  // already exists when the visualisations are registered in it.
  VisualisationTest() : PicturedStoreTest("visualisation", kVisualisationCatalogue) {
    registerVisualisations(context_);
  }

  // The services with the bundle's own on-screen button pictures.
  VisualisationServices servicesWithBundleButtons() {
    // The braces fill the result by position, so this order has to follow VisualisationServices.
    // The store is dereferenced and must therefore be loaded. The idiom is fixed to Tablet, which
    // keeps the layout under test independent of the machine that runs it.
    return {settings_, strings_, bundleFolders_, format_, *store_, images_, DeviceIdiom::Tablet};
  }

  // A whole screen as it shows.
  static QImage renderWhole(QWidget& screen) {
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    // QWidget::render draws the child widgets too, so buttons lying over a diagram come out in the
    // picture. The size is taken from the screen at this moment; give the screen its size first,
    // because an empty one yields a null image with nothing to draw on.
    screen.render(&image);
    return image;
  }
  // The pixels brighter than the black background, sampled every `step` pixels each way.
  static int litPixels(const QImage& image, int step) {
    // Lightness is half the sum of the largest and the smallest colour channel, from 0 to 255.
    // Pure blue gives about 127 and counts; a grey of 40 does not, since the limit itself is
    // excluded.
    int lit = 0;
    // The step has to be positive, or the loops make no headway. A 320 by 140 picture at step 4 is
    // read at 80 · 35 = 2800 points, so counts compare only between pictures of the same size and
    // step. A null image has height 0 and gives 0.
    for (int y = 0; y < image.height(); y += step)
      for (int x = 0; x < image.width(); x += step)
        if (image.pixelColor(x, y).lightness() > 40) ++lit;
    return lit;
  }

  // Initialised from documents_, which belongs to the base class and so exists by now.
  // HALVORN_BUNDLE_DIR is a macro that the build has to define.
  DirectoryFolders bundleFolders_{documents_.string(), HALVORN_BUNDLE_DIR};
};

}  // namespace halvorn::test
