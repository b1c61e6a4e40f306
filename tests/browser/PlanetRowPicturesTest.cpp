/*
 * Rewrites the catalogue file or flips a format switch, paints one list row, and compares the
 * picture with that of a freshly made delegate. BrowserTest supplies the store, the context and
 * the files; rowOf finds the row by identifier and paintRow turns it into an image. The delegate
 * under test lives through the changes, so equality with a new one shows that it holds on to
 * nothing outdated.
 */
#include <QPainter>
#include <QStyleOptionViewItem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BrowserFixture.h"
#include "ListRowPainting.h"
#include "browser/list/PlanetCell.h"
#include "browser/list/PlanetCellDelegate.h"
#include "browser/list/PlanetListModel.h"

namespace halvorn::test {
namespace {

class PlanetRowPicturesTest : public BrowserTest {
 protected:
  static QImage paintRow(const PlanetCellDelegate& delegate, const PlanetListModel& model,
                         int row) {
    return paintListRow(delegate, model, row);
  }
  // Gives -1 when no row has the identifier, so callers should check the result before they paint
  // with it.
  int rowOf(const PlanetListModel& model, const std::string& identifier) {
    for (int r = 0; r < model.rowCount(); ++r) {
      if (model.bodyAt(r)->identifier() == identifier) return r;
    }
    return -1;
  }
};

// A load replaces every object, and the new ones may take the addresses of the old: a row kept
// by a delegate across loads shows the new catalogue's values, as a delegate made afresh does.
TEST_F(PlanetRowPicturesTest, RowsShowTheNewCatalogueAfterEveryLoad) {
  const std::filesystem::path file = documents_ / "systems.xml";
  std::stringstream original;
  original << std::ifstream(file).rdbuf();
  const std::string xml = original.str();
  const std::string mass = "<mass errorminus=\"0.1\" errorplus=\"0.2\">2.5</mass>";
  ASSERT_NE(xml.find(mass), std::string::npos);

  PlanetListModel model(*store_);
  model.reload();
  PlanetCellDelegate kept(context_);
  const std::string shown = "Alpha+Beta & Co b";
  const QImage first = paintRow(kept, model, rowOf(model, shown));
  QImage previous = first;
  // Each value differs from the one before, so EXPECT_NE against the previous picture holds
  // meaning; the third, 2.5, goes back to the file's original mass.
  for (const char* value : {"3.5", "4.5", "2.5", "6.5"}) {
    std::string changed = xml;
    // Starts from the untouched text each round, as the searched element with 2.5 is gone once
    // replaced.
    changed.replace(changed.find(mass), mass.size(),
                    "<mass errorminus=\"0.1\" errorplus=\"0.2\">" + std::string(value) + "</mass>");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(file, std::ios::trunc) << changed;
    loadAndHandOver();
    store_->planetListsSelected() = {"Solar System", "Confirmed planets"};
    store_->updateSelected();
    model.reload();
    const int row = rowOf(model, shown);
    ASSERT_GE(row, 0);
    PlanetCellDelegate fresh(context_);
    const QImage now = paintRow(kept, model, row);
    EXPECT_EQ(now, paintRow(fresh, model, row)) << "mass " << value;
    EXPECT_NE(now, previous) << "mass " << value << " shows";
    previous = now;
  }
  EXPECT_EQ(previous.size(), first.size());
}

// The switch of the settings screen changes what rows of the same catalogue show.
TEST_F(PlanetRowPicturesTest, HidingTheErrorBarsPaintsKeptRowsAnew) {
  PlanetListModel model(*store_);
  model.reload();
  PlanetCellDelegate delegate(context_);
  const int row = rowOf(model, "Alpha+Beta & Co b");
  ASSERT_GE(row, 0);
  const QImage withErrors = paintRow(delegate, model, row);
  format_.setHideErrorBars(true);
  const QImage without = paintRow(delegate, model, row);
  const QImage fresh = paintRow(PlanetCellDelegate(context_), model, row);
  format_.setHideErrorBars(false);
  EXPECT_NE(without, withErrors);
  EXPECT_EQ(without, fresh);
  EXPECT_EQ(paintRow(delegate, model, row), withErrors) << "switched back";
}

}  // namespace
}  // namespace halvorn::test
