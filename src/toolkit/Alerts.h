#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace halvorn {

// An alert with a cancel button (index 0) and further buttons (1, 2, ...), or an action sheet.
struct AlertSpec {
  QString title;
  QString message;
  QString cancelButton;
  QStringList otherButtons;
  bool actionSheet = false;
};

// Shows alerts without blocking: the answer arrives later through the callback, once.
class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  // Answers a handle for dismiss.
  virtual int present(const AlertSpec& alert, std::function<void(int button)> answered) = 0;
  // Closes the alert as if the button were chosen (its callback runs); unknown handles are ignored.
  virtual void dismiss(int handle, int button) = 0;
};

}  // namespace halvorn
