#pragma once

#include <QMessageBox>
#include <QPointer>
#include <map>

#include "toolkit/Alerts.h"

namespace halvorn {

// A message box over the program's window that `over` lies in: window-modal, centred on that
// window and in the program's dark look, whatever the screen beneath it is styled like. Deleted
// when closed.
QMessageBox* makeAlertBox(QWidget* over);

// Alerts as window-modal message boxes over the application window; the event loop goes on
// while they show.
class MessageBoxAlerts : public AlertPresenter {
 public:
  explicit MessageBoxAlerts(QWidget* window) : window_(window) {}
  // An alert still shown goes with its presenter: nothing would be left to answer it.
  ~MessageBoxAlerts() override;
  MessageBoxAlerts(const MessageBoxAlerts&) = delete;
  MessageBoxAlerts& operator=(const MessageBoxAlerts&) = delete;

  int present(const AlertSpec& alert, std::function<void(int button)> answered) override;
  void dismiss(int handle, int button) override;

 private:
  struct Shown {
    QPointer<QMessageBox> box;
    std::function<void(int)> answered;
  };
  void finish(int handle, int button);

  QPointer<QWidget> window_;
  int nextHandle_ = 1;
  std::map<int, Shown> shown_;
};

}  // namespace halvorn
