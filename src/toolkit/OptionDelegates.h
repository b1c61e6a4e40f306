#pragma once

#include <QString>

namespace halvorn {

// Told the key of a switch that changed (settings form) or of an action cell that was triggered.
class ActionOptionDelegate {
 public:
  virtual ~ActionOptionDelegate() = default;
  virtual void action(const QString& key) = 0;
};

// Told by the universe view's preference cells to bring back the saved options.
class TableViewPreferencesCallback {
 public:
  virtual ~TableViewPreferencesCallback() = default;
  virtual void restoreSavedOptions() = 0;
};

}  // namespace halvorn
