#pragma once

#include <QObject>
#include <functional>

namespace halvorn {

// Whether every shown window of the application (the main window, its native parts and the GL
// views) is on the screen.
bool shownWindowsAreOnScreen();

// Runs `then` once, as soon as every shown window is on the screen: at once when they are, else
// after the expose that puts the last of them there (not at all once `context` is gone).
void whenOnScreen(QObject* context, std::function<void()> then);

}  // namespace halvorn
