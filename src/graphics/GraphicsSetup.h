#pragma once

namespace halvorn::graphics {

// Who makes the context every GL view and the texture queue share programs and textures with: Qt,
// as its global share context while it makes the application object (every QOpenGLWidget shares
// it then), or the default sharegroup, on a thread of its own started once the application object
// exists (HalvornSharegroup::startFirstContext), so that the GL driver loads while the main thread
// builds the window.
enum class ShareContext { MadeByQt, MadeBySharegroup };

// Whether Qt makes GL contexts in this process: not on its offscreen platform, where only the
// fixed-function views draw with GL.
enum class QtContexts { Made, None };

// What must be decided before the application object exists: GL ES 2.0 as the default surface
// format, who makes the share context, Qt's EGL integration on X11 unless the user chose another,
// and the display of the fixed-function views with its own rasteriser threads (made now where Qt
// makes contexts too; with no contexts of Qt's, the thread count is the process's and the display
// is made at the first fixed-function context, so that the start does not load the GL driver).
// Call first in main, before any thread is started: it sets variables of the environment.
void configureGraphicsBeforeApplication(ShareContext share = ShareContext::MadeByQt,
                                        QtContexts qt = QtContexts::Made);

// The phone or tablet layout for what graphics draws from now on: the traits that layers are made
// with (star sizes) and the default sharegroup's label box. The tablet layout until told.
void useTabletLayout(bool tablet);

}  // namespace halvorn::graphics
