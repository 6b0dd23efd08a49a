#pragma once

// Constants of the build. Ad units, keys and store addresses are settings: see platform/settings.h.
namespace BrisolConfig {

inline constexpr int versionCode = 20002;
inline constexpr const char* versionName = "1.0.2";
inline constexpr const char* displayName = "Pelquin Mini Games";

}  // namespace BrisolConfig
