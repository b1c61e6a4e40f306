#pragma once

namespace halvorn::graphics {

// What must be decided before the application object exists: GL ES 2.0 as the default surface
// format, one global share context (so every GL view and the texture queue share programs and
// textures), Qt's EGL integration on X11 unless the user chose another, and the display of the
// fixed-function views with its own rasteriser threads. Call first in main, before any thread
// is started: it sets variables of the environment.
void configureGraphicsBeforeApplication();

// The phone or tablet layout for what graphics draws from now on: the traits that layers are made
// with (star sizes) and the default sharegroup's label box. The tablet layout until told.
void useTabletLayout(bool tablet);

}  // namespace halvorn::graphics
