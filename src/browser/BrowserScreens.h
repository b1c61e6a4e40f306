#pragma once

#include <functional>

namespace halvorn {

class BrowserContext;
class ScreenRegistry;

// Makes the shell open the browser: the main menu's "Database" button and the URL handler's list
// route get the planet list, its detail route the planet's or moon's detail table. The context
// must outlive the registry's use.
void registerBrowserScreens(ScreenRegistry& screens, BrowserContext& context);

// The same for an application whose catalogue store appears only with the first load: the
// source is asked each time a screen is made and answers null while there is no store yet (no
// screen opens then).
void registerBrowserScreens(ScreenRegistry& screens, std::function<BrowserContext*()> context);

}  // namespace halvorn
