#pragma once

namespace halvorn::graphics {

// Who makes the context every GL view and the texture queue share programs and textures with: Qt,
// as its global share context while it makes the application object (every QOpenGLWidget shares
// it then), or the default sharegroup, on a thread of its own (HalvornSharegroup::
// startFirstContext), so that the GL driver loads while the main thread goes on.
enum class ShareContext { MadeByQt, MadeBySharegroup };

// What must be decided before the application object exists: GL ES 2.0 as the default surface
// format, who makes the share context and Qt's EGL integration on X11 unless the user chose
// another. Call first in main, before any thread is started: it sets a variable of the
// environment.
void configureGraphicsBeforeApplication(ShareContext share = ShareContext::MadeByQt);

// The phone or tablet layout for what graphics draws from now on: the traits that layers are made
// with (star sizes) and the default sharegroup's label box. The tablet layout until told.
void useTabletLayout(bool tablet);

}  // namespace halvorn::graphics
