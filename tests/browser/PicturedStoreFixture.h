#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <chrono>

#include "browser/BrowserContext.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/LinkOpener.h"
#include "catalogue/NumberFormat.h"
#include "platform/ObjectImages.h"
#include "support/StoreSurroundings.h"

namespace halvorn::test {

// A loaded store over `catalogue` at 2020-01-01 00:00 UTC, the formatter with the fixed English
// locale, the real bundle pictures and a tablet browser context over them, for the views that
// draw pictures.
class PicturedStoreTest : public StoreSurroundingsTest {
 protected:
  PicturedStoreTest(const char* name, const char* catalogue)
      : StoreSurroundingsTest(
            name, std::chrono::system_clock::time_point{std::chrono::seconds(1577836800)}) {
    writeBundleCatalogue(catalogue);
    loadAndHandOver();
    context_.images = &images_;
  }

  VisualisationServices services() { return VisualisationServices::from(context_); }

  // Pictures for a person to look at, beside the test program.
  static void saveScreenshot(const QImage& image, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/" + name + ".png")) << name.toStdString();
  }

  FixedNumberFormatLocale locale_{
      FixedNumberFormatLocale::Options{".", ",", std::chrono::minutes(0)}};
  NumberFormat format_{NumberFormatContext{nullptr, nullptr, nullptr, &locale_, &clock_, nullptr}};
  NamedImageCache images_{QStringLiteral(HALVORN_BUNDLE_DIR "/images")};
  struct NoLinks : LinkOpener {
    void openOwnScheme(const QString&) override {}
    void openExternal(const QUrl&) override {}
  } links_;
  BrowserContext context_{*store_, format_, clock_, links_, DeviceIdiom::Tablet};
};

}  // namespace halvorn::test
