#pragma once

namespace halvorn::graphics {

// What must be decided before the application object exists: GL ES 2.0 as the default surface
// format, one global share context (so every GL view and the texture queue share programs and
// textures) and Qt's EGL integration on X11 unless the user chose another. Call first in main.
void configureGraphicsBeforeApplication();

}  // namespace halvorn::graphics
