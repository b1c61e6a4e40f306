#pragma once

#include <QMessageBox>
#include <QPointer>
#include <map>

#include "shell/Alerts.h"

namespace halvorn {

// Alerts as window-modal message boxes over the application window; the event loop goes on
// while they show.
class MessageBoxAlerts : public AlertPresenter {
 public:
  explicit MessageBoxAlerts(QWidget* window) : window_(window) {}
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
