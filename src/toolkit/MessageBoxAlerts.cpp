/*
 * Shows alerts as message boxes without blocking and reports the answer through a callback, at
 * most once per alert. present files the box and callback under a new handle; a button click, a
 * rejected box and dismiss all end in finish, which removes the entry, so whichever comes second
 * finds nothing to answer.
 */
#include "toolkit/MessageBoxAlerts.h"

#include <QPushButton>

#include "toolkit/FocusFrame.h"

namespace halvorn {
namespace {
// The program's dark look, set on the box itself: the style of the screen it is shown over (a
// black GL screen, the window's white background) must not reach its text or body.
QString darkLook() {
  return QStringLiteral(
             "QMessageBox { background: #202020; }"
             " QMessageBox QLabel { color: white; background: transparent; }"
             " QMessageBox QPushButton { color: white; background: #3a3a3a;"
             " border: 1px solid #777; border-radius: 5px; padding: 4px 16px; min-width: 56px; }"
             " QMessageBox QPushButton:pressed { background: #555; }"
             " QMessageBox QPushButton:focus { %1 }")
      .arg(focusFrameStyle());
}
}  // namespace

// The box deletes itself on closing, so callers must not delete it and should hold it through a
// QPointer.
QMessageBox* makeAlertBox(QWidget* over) {
  QWidget* window = over != nullptr ? over->window() : nullptr;
  auto* box = new QMessageBox(window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  box->setIcon(QMessageBox::NoIcon);
  box->setStyleSheet(darkLook());
  return box;
}

MessageBoxAlerts::~MessageBoxAlerts() {
  for (auto& [handle, shown] : shown_) {
    if (shown.box) {
      // Closing can emit rejected, whose handler would call into this half-destroyed object.
      // Disconnecting first prevents that, and pending callbacks are dropped unanswered.
      shown.box->disconnect();
      shown.box->close();
    }
  }
}

int MessageBoxAlerts::present(const AlertSpec& alert, std::function<void(int button)> answered) {
  const int handle = nextHandle_++;
  QMessageBox* box = makeAlertBox(window_);
  box->setText(alert.title);
  box->setInformativeText(alert.message);
  QAbstractButton* cancel = box->addButton(alert.cancelButton, QMessageBox::RejectRole);
  // Position in this list is the answer: cancel is 0, and with two other buttons the second one
  // reports 2.
  std::vector<QAbstractButton*> buttons{cancel};
  for (const QString& title : alert.otherButtons) {
    buttons.push_back(box->addButton(title, QMessageBox::AcceptRole));
  }
  box->setEscapeButton(cancel);
  shown_[handle] = Shown{box, std::move(answered)};
  QObject::connect(
      box, &QMessageBox::buttonClicked, box, [this, handle, buttons](QAbstractButton* b) {
        const auto it = std::find(buttons.begin(), buttons.end(), b);
        finish(handle, it == buttons.end() ? 0 : static_cast<int>(it - buttons.begin()));
      });
  // Covers a box closed without a button click, which counts as cancel.
  QObject::connect(box, &QDialog::rejected, box, [this, handle] { finish(handle, 0); });
  box->show();
  return handle;
}

void MessageBoxAlerts::dismiss(int handle, int button) {
  const auto it = shown_.find(handle);
  if (it == shown_.end()) return;
  // finish erases the entry, so the pointer is copied first. Answering before closing makes the
  // caller's button count, not the 0 that rejected would report.
  QPointer<QMessageBox> box = it->second.box;
  finish(handle, button);
  if (box) box->close();
}

void MessageBoxAlerts::finish(int handle, int button) {
  const auto it = shown_.find(handle);
  if (it == shown_.end()) return;
  // The callback is moved out and the entry erased before the call, because the callback may
  // present or dismiss alerts and so change shown_.
  auto answered = std::move(it->second.answered);
  shown_.erase(it);
  if (answered) answered(button);
}

}  // namespace halvorn
