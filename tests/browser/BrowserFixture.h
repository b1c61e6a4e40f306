#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <stdexcept>
#include <string>
#include <vector>

#include "browser/BrowserContext.h"
#include "browser/LinkOpener.h"
#include "browser/TouchView.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/System.h"
#include "support/StoreSurroundings.h"
#include "toolkit/Navigation.h"

namespace halvorn::test {

// Three systems: one star with two planets and a moon (names with "+" and "&"), a planet without
// any star, and three stars of which two form a binary; and, in a list not chosen at first, two
// systems whose names start alike.
inline const char* kBrowserCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<systems>
  <system>
    <name>Alpha+Beta &amp; Co</name>
    <rightascension>01 30 00</rightascension>
    <declination>+10 30 00</declination>
    <distance errorminus="1" errorplus="2">20.5</distance>
    <star>
      <name>Alpha+Beta &amp; Co</name>
      <mass>1.1</mass>
      <radius>1.2</radius>
      <metallicity>0.1</metallicity>
      <spectraltype>G2V</spectraltype>
      <magV>7.5</magV>
      <temperature>5800</temperature>
      <age>4.5</age>
      <planet>
        <name>Alpha+Beta &amp; Co b</name>
        <list>Confirmed planets</list>
        <mass errorminus="0.1" errorplus="0.2">2.5</mass>
        <radius>1.1</radius>
        <period>3.5</period>
        <semimajoraxis>0.045</semimajoraxis>
        <eccentricity>0.01</eccentricity>
        <inclination>86.5</inclination>
        <temperature>1300</temperature>
        <discoverymethod>RV</discoverymethod>
        <discoveryyear>2005</discoveryyear>
        <lastupdate>15/03/07</lastupdate>
        <description>A hot giant on a three-and-a-half-day orbit.</description>
        <satellite>
          <name>Alpha moon</name>
          <mass>0.001</mass>
          <semimajoraxis>0.001</semimajoraxis>
          <period>2</period>
        </satellite>
      </planet>
      <planet>
        <name>Alpha+Beta &amp; Co c</name>
        <list>Confirmed planets</list>
        <period>100</period>
        <lastupdate>14/01/02</lastupdate>
      </planet>
    </star>
  </system>
  <system>
    <name>Rogue</name>
    <planet>
      <name>Rogue b</name>
      <list>Confirmed planets</list>
      <mass>5</mass>
      <lastupdate>12/05/05</lastupdate>
    </planet>
  </system>
  <system>
    <name>Triple</name>
    <rightascension>10 00 00</rightascension>
    <declination>-20 00 00</declination>
    <distance>30</distance>
    <star>
      <name>Triple C</name>
      <mass>0.4</mass>
    </star>
    <binary>
      <star>
        <name>Triple A</name>
        <mass>1.0</mass>
        <planet>
          <name>Triple Ab</name>
          <list>Confirmed planets</list>
          <period>12</period>
          <lastupdate>11/11/11</lastupdate>
        </planet>
      </star>
      <star>
        <name>Triple B</name>
        <mass>0.9</mass>
      </star>
    </binary>
  </system>
  <system>
    <name>Kepler-1</name>
    <star>
      <name>Kepler-1</name>
      <planet><name>Kepler-1 b</name><list>Kepler Objects of Interest</list></planet>
    </star>
  </system>
  <system>
    <name>Kepler-10</name>
    <star>
      <name>Kepler-10</name>
      <planet><name>Kepler-10 b</name><list>Kepler Objects of Interest</list></planet>
    </star>
  </system>
</systems>
)";

// Records the links the browser opens.
class RecordingLinks : public LinkOpener {
 public:
  // Addresses of the application's own scheme are kept as text, exactly as the row wrote them, so
  // tests can compare the escapes character by character.
  void openOwnScheme(const QString& address) override { own.push_back(address); }
  void openExternal(const QUrl& url) override { external.push_back(url); }
  std::vector<QString> own;
  std::vector<QUrl> external;
};

// A navigation root that only records.
class RecordingNavigation : public Navigation {
 public:
  // Owns the screens pushed onto it. A test's screen made with `new` is deleted here and must not
  // be deleted by the test as well.
  ~RecordingNavigation() override {
    for (QWidget* screen : pushed) delete screen;
  }
  void push(QWidget* screen, bool) override { pushed.push_back(screen); }
  void popToRoot(bool) override {}
  // back() on an empty vector is undefined, so an empty stack gives null.
  QWidget* visibleScreen() const override { return pushed.empty() ? nullptr : pushed.back(); }
  int depth() const override { return static_cast<int>(pushed.size()); }
  void setNavigationBarHidden(bool hidden, bool) override { barHidden = hidden; }
  std::vector<QWidget*> pushed;
  // Starts as true so that a false found later proves that a push has asked for the bar to be
  // shown.
  bool barHidden = true;
};

// A hosted view that records what its row and screen ask of it.
class RecordingView : public TouchView {
 public:
  using TouchView::TouchView;
  // Without a planet there is no data, whatever the flag says; with one, a test can still clear
  // enoughData to play a view that has too little.
  bool hasEnoughData() const override { return planet() != nullptr && enoughData; }
  void pushDetailTo(Navigation& navigation) override { pushedTo = &navigation; }
  void startAnimation() override { ++starts; }
  void stopAnimation() override { ++stops; }
  void shiftXY(float x, float y) override {
    // The casts cut towards zero: a shift by 3.7 and -2.9 is recorded as "shift 3,-2".
    calls.push_back("shift " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  void shiftDone() override { calls.push_back("done"); }
  void setupViewPort(float scale) override {
    // std::to_string writes six decimals, of which the first four characters are kept: 1.5 becomes
    // "1.500000" and is recorded as "pinch 1.50".
    calls.push_back("pinch " + std::to_string(scale).substr(0, 4));
  }

  bool enoughData = true;
  Navigation* pushedTo = nullptr;
  int starts = 0;
  int stops = 0;
  std::vector<std::string> calls;
};

// A loaded store over the catalogue above, a formatter with the fixed English locale, recording
// links and a browser context, all of its own.
class BrowserTest : public StoreSurroundingsTest {
 protected:
  // 2020-01-01 00:00 UTC.
  BrowserTest()
      : StoreSurroundingsTest(
            "browser", std::chrono::system_clock::time_point{std::chrono::seconds(1577836800)}) {
    // The order matters: the catalogue has to be in place before the load, and the choice of lists
    // takes effect through updateSelected(). Kepler-1 and Kepler-10 are in "Kepler Objects of
    // Interest" and so stay unselected until a test chooses that list.
    writeBundleCatalogue(kBrowserCatalogue);
    loadAndHandOver();
    store_->planetListsSelected() = {"Solar System", "Confirmed planets"};
    store_->updateSelected();
    context_.hosts = {QStringLiteral("simbad.example"), QStringLiteral("search.example"),
                      QStringLiteral("preprints.example")};
  }

  // Searches all systems of the store. A name that is not found throws, so callers can use the
  // reference without a check.
  Satellite& moon(const std::string& identifier) {
    for (System* system : store_->systemAll()) {
      for (Satellite* satellite : system->satellites()) {
        if (satellite->identifier() == identifier) return *satellite;
      }
    }
    throw std::runtime_error("no moon " + identifier);
  }

  // Members are built in the order of their declaration, and format_ takes the address of locale_
  // while context_ takes format_ and links_. Moving one of them above what it uses would hand out
  // an object that is not yet built. The offset of zero minutes keeps times in UTC.
  FixedNumberFormatLocale locale_{
      FixedNumberFormatLocale::Options{".", ",", std::chrono::minutes(0)}};
  NumberFormat format_{NumberFormatContext{nullptr, nullptr, nullptr, &locale_, &clock_, nullptr}};
  RecordingLinks links_;
  // Holds the store, the formatter and the links for the rows, so a unit counter advanced by a
  // row's tap can be read from format_ afterwards.
  BrowserContext context_{*store_, format_, clock_, links_, DeviceIdiom::Tablet};
};

}  // namespace halvorn::test
