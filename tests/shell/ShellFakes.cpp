/*
 * Keeps the open alerts in a list and closes one by handle, or the newest through answer(),
 * passing the button index to its callback.
 */
#include "ShellFakes.h"

#include <algorithm>

namespace halvorn::test {

int FakeAlerts::present(const AlertSpec& alert, std::function<void(int)> answered) {
  const int handle = nextHandle++;
  shown.push_back({handle, alert, std::move(answered)});
  everShown.push_back(alert);
  return handle;
}

void FakeAlerts::dismiss(int handle, int button) {
  const auto it =
      std::find_if(shown.begin(), shown.end(), [&](auto& s) { return s.handle == handle; });
  if (it == shown.end()) return;
  // Moved out before the erase, which destroys the entry, so the callback may present another
  // alert.
  auto answered = std::move(it->answered);
  shown.erase(it);
  answered(button);
}

bool FakeAlerts::answer(int button) {
  if (shown.empty()) return false;
  dismiss(shown.back().handle, button);
  return true;
}

}  // namespace halvorn::test
