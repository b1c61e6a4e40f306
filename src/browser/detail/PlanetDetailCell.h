#pragma once

#include <QPointer>
#include <QString>

#include "platform/DeviceIdiom.h"
#include "toolkit/BlackTableViewCell.h"

namespace halvorn {

class HostedViewRegistry;
class Navigation;
class Planet;
class PlanetDetailCell;
class Satellite;
class TouchView;

// Who hears that a row's height changed by itself: the detail table showing it.
class CellSizeListener {
 public:
  virtual ~CellSizeListener() = default;
  virtual void cellSizeUpdate(PlanetDetailCell& cell) = 0;
};

// The base of every detail row: a height, the planet or moon it shows, and optionally a hosted
// visualisation filling the row. Rows never show a selection.
class PlanetDetailCell : public TableViewCell {
  Q_OBJECT

 public:
  static constexpr float kDefaultHeight = 35;
  static constexpr float kHostedHeightPad = 180;
  static constexpr float kHostedHeightPhone = 140;

  explicit PlanetDetailCell(const QString& reuseIdentifier = {});
  // A row hosting a new view of the named class (no content when the registry has no such view).
  PlanetDetailCell(const QString& viewClassName, const HostedViewRegistry& views,
                   DeviceIdiom idiom);
  ~PlanetDetailCell() override;

  virtual float getCellHeight() const { return cellHeight_; }
  virtual void startAnimation();
  virtual void stopAnimation();
  virtual void setPlanet(Planet* planet);
  virtual void setSatellite(Satellite* satellite);
  virtual void pushDetailTo(Navigation& navigation);
  bool hasEnoughData() const { return true; }
  void setSizeCallback(CellSizeListener* listener) { cb_ = listener; }
  CellSizeListener* sizeCallback() const { return cb_; }

  TouchView* touchView() const { return touchView_; }
  Planet* planet() const { return p_; }
  Satellite* satellite() const { return s_; }

 protected:
  void setCellHeight(float height) { cellHeight_ = height; }
  void resizeEvent(QResizeEvent* event) override;
  float hostedHeight() const;

 private:
  // A child of the row, deleted with it.
  TouchView* touchView_ = nullptr;
  Planet* p_ = nullptr;
  Satellite* s_ = nullptr;
  CellSizeListener* cb_ = nullptr;
  float cellHeight_ = kDefaultHeight;
  DeviceIdiom idiom_ = DeviceIdiom::Tablet;
};

}  // namespace halvorn
