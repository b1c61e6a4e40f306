#pragma once

#include <QIcon>

namespace halvorn {

// The application's icon in every size it ships: the desktop theme's installed one where the
// theme has it, else the copy compiled into the program.
QIcon applicationIcon();

}  // namespace halvorn
