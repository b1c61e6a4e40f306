/*
 * Shows alerts as message boxes and reports which button ended each one. An alert's handle leads
 * to an entry in shown_; clicks, rejection and dismiss all go through finish, which removes the
 * entry so the answer arrives once.
 */
#include "shell/MessageBoxAlerts.h"

#include <QPushButton>

namespace halvorn {

int MessageBoxAlerts::present(const AlertSpec& alert, std::function<void(int button)> answered) {
  const int handle = nextHandle_++;
  auto* box = new QMessageBox(window_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  box->setText(alert.title);
  box->setInformativeText(alert.message);
  QAbstractButton* cancel = box->addButton(alert.cancelButton, QMessageBox::RejectRole);
  std::vector<QAbstractButton*> buttons{cancel};
  for (const QString& title : alert.otherButtons) {
    buttons.push_back(box->addButton(title, QMessageBox::AcceptRole));
  }
  box->setEscapeButton(cancel);
  shown_[handle] = Shown{box, std::move(answered)};
  QObject::connect(
      box, &QMessageBox::buttonClicked, box, [this, handle, buttons](QAbstractButton* b) {
        const auto it = std::find(buttons.begin(), buttons.end(), b);
        // Cancel is 0 and the others count from 1 in their given order.
        finish(handle, it == buttons.end() ? 0 : static_cast<int>(it - buttons.begin()));
      });
  QObject::connect(box, &QDialog::rejected, box, [this, handle] { finish(handle, 0); });
  box->show();
  return handle;
}

void MessageBoxAlerts::dismiss(int handle, int button) {
  const auto it = shown_.find(handle);
  if (it == shown_.end()) return;
  QPointer<QMessageBox> box = it->second.box;
  // Goes before close, whose rejected signal would otherwise answer 0 instead of the given button.
  finish(handle, button);
  if (box) box->close();
}

void MessageBoxAlerts::finish(int handle, int button) {
  const auto it = shown_.find(handle);
  if (it == shown_.end()) return;
  auto answered = std::move(it->second.answered);
  // Erased before the callback runs, so a second signal for this alert finds nothing.
  shown_.erase(it);
  if (answered) answered(button);
}

}  // namespace halvorn
