#include "shell/WindowGeometry.h"

#include <QByteArray>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "catalogue/Environment.h"

namespace halvorn {

void WindowGeometry::restore(QWidget& window, const Settings& settings, QSize preferred) {
  const QByteArray stored =
      QByteArray::fromBase64(QByteArray::fromStdString(settings.stringForKey(kSettingsKey)));
  // Qt's own record checks its own header and moves a window whose screen has gone onto one
  // that is there.
  if (!stored.isEmpty() && window.restoreGeometry(stored)) return;
  const QScreen* screen = window.screen();
  if (screen == nullptr) {
    window.resize(preferred);
    return;
  }
  const QRect free = screen->availableGeometry();
  const QSize size = preferred.boundedTo(free.size()).expandedTo(window.minimumSize());
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, free));
}

void WindowGeometry::save(const QWidget& window, Settings& settings) {
  settings.setString(kSettingsKey, window.saveGeometry().toBase64().toStdString());
  settings.synchronize();
}

}  // namespace halvorn
