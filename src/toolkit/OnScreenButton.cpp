/*
 * Places an icon button over a host widget and moves it whenever the host is resized. The factory
 * method builds the button, gives it a name, a picture and a click handler, and puts it on top.
 * The constructor computes the first frame and installs an event filter on the host; each resize
 * seen there computes the frame anew from the stored position and side.
 */
#include "toolkit/OnScreenButton.h"

#include <QEvent>
#include <QPainter>

#include "platform/QtStringTable.h"
#include "toolkit/FocusFrame.h"
#include "toolkit/ShellBundle.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "OnScreenButton";
}  // namespace

QRect OnScreenButton::frameForPosition(int position, QSize host, int side) {
  const int w = host.width();
  const int h = host.height();
  // right and bottom are the largest left and top at which the button still fits. Middles and
  // quarters divide this free room, not the host's full size: in a 320 by 480 host with side 44,
  // right is 276, so position 7 starts at 138 and its centre is at 160, while 8 and 9 start at 69
  // and 207.
  const int right = w - side;
  const int bottom = h - side;
  switch (position) {
    case 0:
      return {0, 0, side, side};
    case 1:
      return {right, 0, side, side};
    case 2:
      return {0, bottom, side, side};
    case 3:
      return {right, bottom, side, side};
    case 4:
      return {0, bottom / 2, side, side};
    case 5:
      return {right, bottom / 2, side, side};
    case 6:
      return {right / 2, 0, side, side};
    case 7:
      return {right / 2, bottom, side, side};
    case 8:
      return {right / 4, bottom, side, side};
    case 9:
      return {3 * right / 4, bottom, side, side};
    default:
      return {};
  }
}

QString OnScreenButton::nameForImage(const QString& imageName) {
  static const struct {
    const char* image;
    const char* name;
  } kNames[] = {{"back", "Back"},     {"options", "Options"},         {"info", "Information"},
                {"search", "Search"}, {"4arrows", "Virtual reality"}, {"db", "Database"},
                {"share", "Share"}};
  for (const auto& entry : kNames) {
    if (imageName == QLatin1String(entry.image)) return localized(kTable, entry.name);
  }
  // A picture not in the list gives an empty name, and so no tooltip.
  return {};
}

QString OnScreenButton::imageFileName(const QString& name, DeviceIdiom idiom) {
  return idiom == DeviceIdiom::Tablet ? name + QStringLiteral(".png")
                                      : name + QStringLiteral("_iphone.png");
}

OnScreenButton* OnScreenButton::onscreenbuttonWithPosition(
    int position, std::function<void(OnScreenButton*)> pressed, const QString& imageName,
    QWidget* host, const Settings& settings, const Folders& folders) {
  const DeviceIdiom idiom = deviceIdiom(settings);
  auto* button = new OnScreenButton(position, idiom, host);
  // A picture alone says nothing to a pointer that rests on it, nor to a screen reader.
  const QString name = nameForImage(imageName);
  button->setToolTip(name);
  button->setAccessibleName(name);
  // Without an image paintEvent draws nothing but the focus frame, while the button keeps its full
  // size for clicks.
  if (!settings.boolForKey("hidemilkywaybuttons")) {
    button->setImage(bundleImage(folders, imageFileName(imageName, idiom)));
  }
  if (pressed) {
    // The button is also the context object, so the handler is dropped along with it.
    connect(button, &OnScreenButton::buttonPressed, button, std::move(pressed));
  }
  // A child added to a host that is already visible stays hidden until it is shown.
  button->show();
  button->raise();
  return button;
}

OnScreenButton::OnScreenButton(int position, DeviceIdiom idiom, QWidget* host)
    : QAbstractButton(host), position_(position), side_(side(idiom)), host_(host) {
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab like every other control; a click leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  // Passes the button itself along, so that one handler can serve several buttons.
  connect(this, &QAbstractButton::clicked, this, [this] { emit buttonPressed(this); });
  place();
  // A place outside the ten keeps its empty frame and does not follow the host.
  if (host != nullptr && !frameForPosition(position, host->size(), side_).isNull()) {
    host->installEventFilter(this);
  }
}

void OnScreenButton::setImage(const QPixmap& image) {
  image_ = image;
  update();
}

void OnScreenButton::place() {
  const QWidget* host = host_.data();
  if (host == nullptr) return;
  setGeometry(frameForPosition(position_, host->size(), side_));
}

bool OnScreenButton::eventFilter(QObject* watched, QEvent* event) {
  // The host already has its new size when this event arrives. The event is only watched, and the
  // host still handles it.
  if (watched == host_ && event->type() == QEvent::Resize) place();
  return QAbstractButton::eventFilter(watched, event);
}

void OnScreenButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (image_.isNull()) {
    // Hidden buttons still answer, so the keyboard still shows where it is.
    if (hasFocus()) paintFocusFrame(painter, rect());
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (isDown()) painter.setOpacity(0.5);
  // The picture is scaled to the space inside the inset, whatever its own size: 24 by 24 in a
  // button of side 44.
  painter.drawPixmap(rect().adjusted(kInset, kInset, -kInset, -kInset), image_);
  // Back to full strength, so that the focus frame is not dimmed while the button is pressed.
  painter.setOpacity(1);
  if (hasFocus()) paintFocusFrame(painter, rect());
}

}  // namespace halvorn
