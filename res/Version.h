// What the executable says about itself.
#pragma once

namespace res {

constexpr const char* kApplicationName = "Lumivex";
constexpr const char* kApplicationVersion = "1.0.0.1";
// The settings key the application is filed under; nothing is stored in it.
constexpr const char* kSettingsKey = "应用程序向导生成的本地应用程序";
// The icon IDR_MAINFRAME, as a resource path of the Qt resource system.
constexpr const char* kMainIconPath = ":/lumivex/lumivex.ico";

// Makes the compiled-in resources (the icon) reachable; call once at start-up.
void InitResources();

} // namespace res
