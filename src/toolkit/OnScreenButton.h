#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <functional>

#include "catalogue/Environment.h"
#include "platform/DeviceIdiom.h"

namespace halvorn {

// An overlay icon button at one of ten fixed places of a host view, kept there when the host is
// resized. Positions: 0 top left, 1 top right, 2 bottom left, 3 bottom right, 4 left middle,
// 5 right middle, 6 top middle, 7 bottom middle, 8 bottom first quarter, 9 bottom third quarter.
class OnScreenButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kInset = 10;
  static int iconSize(DeviceIdiom idiom) { return idiom == DeviceIdiom::Tablet ? 32 : 24; }
  static int side(DeviceIdiom idiom) { return iconSize(idiom) + 2 * kInset; }
  // The button's frame in a host of the given size; empty for a position outside 0 to 9.
  static QRect frameForPosition(int position, QSize host, int side);
  // What a button of that image does, for its tooltip and its accessible name ("Back").
  static QString nameForImage(const QString& imageName);
  // "name.png" on a tablet, "name_iphone.png" on a phone.
  static QString imageFileName(const QString& name, DeviceIdiom idiom);

  // Makes the button, adds it to `host` on top of its other children and returns it (the host
  // owns it). `pressed` receives the button on every click. With the setting
  // `hidemilkywaybuttons` on, the button has no image: invisible, yet it still answers clicks.
  static OnScreenButton* onscreenbuttonWithPosition(int position,
                                                    std::function<void(OnScreenButton*)> pressed,
                                                    const QString& imageName, QWidget* host,
                                                    const Settings& settings,
                                                    const Folders& folders);

  OnScreenButton(int position, DeviceIdiom idiom, QWidget* host);

  int position() const { return position_; }
  QPixmap image() const { return image_; }
  void setImage(const QPixmap& image);

 signals:
  void buttonPressed(OnScreenButton* sender);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  int position_;
  int side_;
  QPixmap image_;
  QPointer<QWidget> host_;
};

}  // namespace halvorn
