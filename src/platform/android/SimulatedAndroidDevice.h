#pragma once

// The Android device our Java stand-in simulates: the classes and objects that the game's Android code
// reaches, with values taken from the options. The desktop build runs on one made with the defaults (an
// API 34 device without Google Play services, without an Android id and without other applications), so
// that every reader takes its documented fallback there. Tests make their own.
//
// | Java class or object                                   | members                                              |
// | "android.os.Build$VERSION"                             | static fields SDK_INT, RELEASE                       |
// | AndroidEngine::PlayerClass ("currentActivity")         | the activity: moveTaskToBack(bool), getApplicationContext,
// getContentResolver, getPackageManager | | package manager                                        |
// getPackageInfo(name, flags): the package info, or android.content.pm.PackageManager$NameNotFoundException | |
// "android.provider.Settings$Secure"                     | static getString(resolver, name): the Android id for
// "android_id" | | "com.google.android.gms.ads.identifier.AdvertisingIdClient" | static getAdvertisingIdInfo(context):
// getId, isLimitAdTrackingEnabled | | "com.google.android.gms.appset.AppSet"                 | static
// getClient(context): getAppSetIdInfo() answers a completed task of the info (getId, getScope) |
//
// Without Play services both Play-services readers throw
// com.google.android.gms.common.GooglePlayServicesNotAvailableException.

#include "platform/android/JavaVm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {

struct SimulatedAndroidDeviceOptions {
    std::int32_t ApiLevel = 34;
    std::string Release = "14";
    // None: Settings.Secure answers null.
    std::optional<std::string> AndroidId;
    std::vector<std::string> InstalledPackages;
    bool PlayServicesAvailable = false;
    // With Play services: the advertising id (none answers null) and the limit-ad-tracking setting.
    std::optional<std::string> AdvertisingId;
    bool LimitAdTracking = false;
    // With Play services: the app-set id (none answers null) and its scope (1 app, 2 developer).
    std::optional<std::string> AppSetId;
    std::int32_t AppSetIdScope = 1;
};

// What the simulated device records of the calls it received.
struct SimulatedAndroidDeviceLog {
    std::int32_t MoveTaskToBackCalls = 0;
};

struct SimulatedAndroidDevice {
    static std::shared_ptr<JavaVm> CreateVm(const SimulatedAndroidDeviceOptions& options,
                                            std::shared_ptr<SimulatedAndroidDeviceLog> log = nullptr);
    // The activity of the VM (the "currentActivity" of AndroidEngine::PlayerClass), for services installed on
    // the device to add their methods to; InvalidOperationException when the VM has none.
    static JavaRef Activity(const JavaVm& vm);
    // The package is installed from now on (the app store's install); InvalidOperationException on a VM that is no
    // simulated device.
    static void InstallPackage(const JavaVm& vm, const std::string& package);
    // While set, every package check fails (getPackageInfo throws java.lang.SecurityException).
    static void SetPackageChecksFail(const JavaVm& vm, bool fail);

    // The simulated package manager's own methods behind the two above.
    static constexpr const char* InstallMethod = "simulatedInstallPackage";
    static constexpr const char* FailChecksMethod = "simulatedFailPackageChecks";
};

} // namespace Corvella::Engine
