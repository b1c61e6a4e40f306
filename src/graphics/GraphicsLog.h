#pragma once

#include <QString>
#include <functional>

namespace halvorn::graphics {

// The system log of the graphics foundation. Messages go to Qt's message handler unless a sink
// was installed (tests install one to read what was logged).
using GraphicsLogSink = std::function<void(const QString&)>;

void graphicsLog(const QString& message);

// Installs `sink` (an empty function restores the default) and returns the previous one.
GraphicsLogSink setGraphicsLogSink(GraphicsLogSink sink);

}  // namespace halvorn::graphics
