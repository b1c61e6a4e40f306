#pragma once

namespace halvorn {

class BrowserContext;
class ScreenRegistry;

// Makes the shell open the browser: the main menu's "Database" button and the URL handler's list
// route get the planet list, its detail route the planet's or moon's detail table. The context
// must outlive the registry's use.
void registerBrowserScreens(ScreenRegistry& screens, BrowserContext& context);

}  // namespace halvorn
