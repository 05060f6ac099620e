#pragma once

// Small services about the installation and the device. The default user id and the two directories are
// read once per engine runtime (on the first call of one of their getters, from the main thread); the
// default user id is kept in the preference "udid", so it stays the same on every later start even when the
// engine's device identifier changes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella {

class AppUtility {
public:
    AppUtility() = delete;

    static constexpr std::string_view UserIdPreference = "udid";

    // The stored "udid"; on the first start (none or empty stored) the engine's device identifier, which is
    // then stored (also when it is "n/a").
    static std::string GetDefaultUserId();
    // The engine's persistent data folder and temporary cache folder.
    static std::filesystem::path GetExternalDataDirectory();
    static std::filesystem::path GetExternalCacheDirectory();
    // Whether the Android package `bundleId` is installed; `appScheme` (the other platforms' check) is not
    // used. Never fails.
    static bool IsApplicationInstalled(std::string_view bundleId, std::string_view appScheme);
    static std::int32_t GetAndroidSdkLevel();
    // Moves the application to the background; it keeps running there.
    static void MoveToBackgroundOrQuit();
    // android.os.Build$VERSION.RELEASE, kept once read. None when it cannot be read (the failure goes to the
    // engine console and the next call tries again).
    static std::optional<std::string> GetSystemVersionString();

private:
    static bool IsAndroidPackageInstalled(std::string_view packageName);
};

} // namespace Corvella
