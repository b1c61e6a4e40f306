#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <set>
#include <utility>

#include "BrowserFixture.h"
#include "ListRowPainting.h"
#include "browser/list/PlanetCell.h"
#include "browser/list/PlanetCellDelegate.h"
#include "browser/list/PlanetCellStyle.h"
#include "browser/list/PlanetListModel.h"
#include "browser/list/PlanetListViewController.h"
#include "catalogue/ListFilter.h"
#include "catalogue/Star.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test {
namespace {

FloatE both(float value, float minus, float plus) {
  return {value, minus, plus, kFloatNaN, kFloatNaN};
}
DoubleE both(double value, double minus, double plus) {
  return {value, minus, plus, kDoubleNaN, kDoubleNaN};
}

// The widest values of each column as the full catalogue has them: many digits, errors on both
// sides, powers of ten, long method names and dates.
struct Widest {
  const char* name;
  FloatE mass;
  DoubleE period;
  FloatE eccentricity;
  FloatE radius;
  FloatE distance;  // parsecs
  FloatE stellarMass;
  const char* method;
  const char* lastUpdate;
};
const Widest kWidest[] = {
    {"asymmetric errors everywhere", both(0.00283f, 0.00039f, 0.00042f),
     both(12345.6789, 1234.5678, 2345.6789), both(0.0123f, 0.0078f, 0.0456f),
     both(0.1234f, 0.0234f, 0.0123f), both(2563.7f, 321.9f, 456.7f),
     both(1.1234f, 0.0432f, 0.0567f), "microlensing", "23/09/28"},
    {"symmetric errors, nearest stars", both(17.6543f, 5.4321f, 5.4321f),
     both(0.0907063, 0.0000017, 0.0000017), both(0.9712f, 0.0011f, 0.0011f),
     both(1.8765f, 0.2345f, 0.2345f), both(1.8282f, 0.0005f, 0.0005f),
     both(0.1441f, 0.0123f, 0.0123f), "transit", "14/12/31"},
    {"powers of ten", both(0.0000123f, 0.0000045f, 0.0000067f),
     both(1234567.89, 123456.7, 234567.8), both(0.00012f, 0.00003f, 0.00004f),
     both(0.0000345f, 0.0000012f, 0.0000023f), both(12345.6f, 1234.5f, 2345.6f),
     both(0.0000789f, 0.0000012f, 0.0000034f), "pulsar timing", "11/11/30"},
};

class PlanetCellLayoutTest : public BrowserTest {
 protected:
  ~PlanetCellLayoutTest() override { resetListFilter(); }

  Planet& widest(const Widest& values) {
    Planet& p = planet("Alpha+Beta & Co b");
    p.setMass(values.mass);
    p.setPeriod(values.period);
    p.setEccentricity(values.eccentricity);
    p.setRadius(values.radius);
    p.setDetectionMethod(values.method);
    p.setLastUpdate(values.lastUpdate);
    p.setDiscoveryYear(2023);
    p.system()->setDistance(values.distance);
    if (Star* star = p.system()->firstStar())
      star->setMass(values.stellarMass);
    else
      ADD_FAILURE() << "the fixture's planet has no star";
    return p;
  }
};

// At the narrowest rows each layout gets (the tablet layout in a tablet's portrait width, the
// phone's), every value of the widest kinds fits its room right of its caption: laid out to fit
// and, painted, not one of its pixels falls outside that room.
TEST_F(PlanetCellLayoutTest, TheWidestValuesFitTheirColumnsAtTheNarrowestRows) {
  struct Layout {
    const char* name;
    DeviceIdiom idiom;
    int rowWidth;
  };
  const Layout layouts[] = {{"tablet, portrait", DeviceIdiom::Tablet, 768 - 16},
                            {"phone", DeviceIdiom::Phone, 320}};
  PlanetCellStyle style;
  int fitted = 0;
  for (const Layout& layout : layouts) {
    for (const Widest& values : kWidest) {
      SCOPED_TRACE(std::string(layout.name) + ": " + values.name);
      PlanetCell cell(format_, layout.idiom);
      cell.didLoad();
      cell.setPlanet(&widest(values));
      const QRect row(0, 0, layout.rowWidth, PlanetCell::kRowHeight - 1);
      const auto fields = cell.layoutFields(row, style);
      ASSERT_EQ(fields.size(), layout.idiom == DeviceIdiom::Tablet ? 9u : 4u);

      QImage image(row.size(), QImage::Format_ARGB32);
      image.fill(Qt::black);
      {
        QPainter painter(&image);
        cell.paint(painter, row, style);
      }
      for (const auto& field : fields) {
        SCOPED_TRACE(field.caption.toStdString());
        EXPECT_GT(field.valueWidth, 0);
        EXPECT_LE(field.valueWidth, field.value.width() + 0.01);
        EXPECT_GT(field.valueSize, 2.f);
        if (field.valueSize < PlanetCellStyle::kValueSize || field.errorsLeftOut) ++fitted;
        // Values are white, captions grey: no white pixel of the column lies left of the value's
        // room (over the caption) or right of it.
        for (int y = field.column.top(); y <= field.column.bottom(); ++y) {
          for (int x = field.column.left(); x < field.column.right() + 8; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool white = pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200;
            if (!white) continue;
            EXPECT_GE(x, std::floor(field.value.left()) - 1) << "at " << x << "," << y;
            EXPECT_LE(x, std::ceil(field.value.right()) + 1) << "at " << x << "," << y;
          }
        }
      }
    }
  }
  EXPECT_GT(fitted, 0) << "the widest values are wide enough to need fitting";
}

// As its room shrinks, a value first shows its errors smaller, then takes a smaller font, then
// leaves its errors out, and at last shrinks further: always within the room, never going back
// to an earlier step.
TEST_F(PlanetCellLayoutTest, FittingShrinksTheErrorsThenTheFontThenLeavesTheErrorsOut) {
  PlanetCellStyle style;
  NotationLabel label(&format_.locale());
  format_.setMass(both(0.00283f, 0.00039f, 0.00042f), label);
  NotationCellPainter& notation = style.notation();
  const NotationFit roomy = notation.fit(label.pieces(), 1000);
  EXPECT_EQ(roomy.size, PlanetCellStyle::kValueSize);
  EXPECT_EQ(roomy.errors, NotationErrors::Shown);
  const auto step = [](const NotationFit& fit) {
    return std::pair{static_cast<int>(fit.errors), -fit.size};
  };
  std::set<NotationErrors> seen;
  NotationFit previous = roomy;
  for (qreal room = roomy.width; room >= 8; room -= 0.5) {
    const NotationFit fit = notation.fit(label.pieces(), room);
    SCOPED_TRACE(room);
    EXPECT_LE(fit.width, room);
    if (fit.errors == previous.errors) {
      EXPECT_LE(fit.size, previous.size);
    }
    EXPECT_GE(step(fit), step(previous));
    seen.insert(fit.errors);
    previous = fit;
  }
  EXPECT_EQ(seen.size(), 3u) << "every step was taken";
  EXPECT_LT(previous.size, 9.f) << "below the last step the font shrinks to fit";
}

// Rows are remembered by what they show: painting a row again gives the same picture, and a row
// whose mark or units changed is painted anew, never from the picture of before.
TEST_F(PlanetCellLayoutTest, ARememberedRowIsPaintedAnewWhenWhatItShowsChanges) {
  PlanetListModel model(*store_);
  model.reload();
  PlanetCellDelegate delegate(context_);
  Planet& shown = planet("Alpha+Beta & Co b");
  int row = -1;
  for (int r = 0; r < model.rowCount(); ++r) {
    if (model.bodyAt(r) == &shown) row = r;
  }
  ASSERT_GE(row, 0);
  const auto paint = [&] { return paintListRow(delegate, model, row); };
  const QImage first = paint();
  EXPECT_EQ(paint(), first);
  shown.setIsFavorite(true);
  const QImage favourite = paint();
  EXPECT_NE(favourite, first) << "the favourite mark shows";
  format_.advance(UnitCounter::mass);
  EXPECT_NE(paint(), favourite) << "the mass in its next unit";
  shown.setIsFavorite(false);
}

// A search with few hits shows no vertical scroll bar; after Cancel the full list has one, and
// its rows must then be as wide as the narrower viewport: no horizontal scroll bar, and the marks
// at the right end stay inside the view.
TEST_F(PlanetCellLayoutTest, RowsFollowTheViewportWidthAfterCancellingASearch) {
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  navigation.resize(768, 260);  // room for four rows: the whole list needs the scroll bar
  navigation.show();
  QApplication::processEvents();
  list->searchTextChanged("tri");
  QApplication::processEvents();
  ASSERT_EQ(list->model()->rowCount(), 1);
  list->cancelSearch();
  QApplication::processEvents();
  QListView& view = *list->listView();
  ASSERT_GT(list->model()->rowCount(), 4);
  ASSERT_TRUE(view.verticalScrollBar()->isVisible());
  EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
  EXPECT_EQ(view.visualRect(list->model()->index(0)).width(), view.viewport()->width());
}

// The list takes the tablet's row only where it has the room for it: in the least window the
// phone's row shows, and in both every value of the widest kinds is drawn whole, no smaller than
// the captions, the discovery year included where the row has it.
TEST_F(PlanetCellLayoutTest, NarrowListsTakeThePhoneRowAndNoValueGoesBelowTheCaptionSize) {
  ASSERT_EQ(context_.idiom, DeviceIdiom::Tablet);
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  navigation.show();
  const auto& delegate = dynamic_cast<const PlanetCellDelegate&>(*list->listView()->itemDelegate());
  const struct {
    int windowWidth;
    DeviceIdiom row;
  } cases[] = {
      {568, DeviceIdiom::Phone},
      {PlanetCell::kTabletRowLeastWidth + 20, DeviceIdiom::Tablet},
      {1024, DeviceIdiom::Tablet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowWidth);
    navigation.resize(c.windowWidth, 400);
    QApplication::processEvents();
    const int rowWidth = list->listView()->viewport()->width();
    PlanetCell& cell = delegate.cellForWidth(rowWidth);
    EXPECT_EQ(cell.idiom(), c.row);
    for (const Widest& values : kWidest) {
      SCOPED_TRACE(values.name);
      cell.setPlanet(&widest(values));
      const QRect row(0, 0, rowWidth, PlanetCell::kRowHeight - 1);
      for (const auto& field : cell.layoutFields(row, delegate.style())) {
        SCOPED_TRACE(field.caption.toStdString());
        EXPECT_GE(field.valueSize, PlanetCellStyle::kCaptionSize);
        EXPECT_EQ(field.squeeze, 1);
      }
      if (c.row == DeviceIdiom::Tablet) {
        EXPECT_EQ(cell.discoveryYearLabel, "2023");
      }
    }
  }
}

}  // namespace
}  // namespace halvorn::test
