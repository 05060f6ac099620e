#include "framework/device/AppUtility.h"

#include "framework/device/KeychainUtility.h"
#include "platform/android/AndroidUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/SystemInfo.h"

#include <memory>
#include <mutex>

namespace Corvella {

namespace {

using Engine::AndroidJavaClass;
using Engine::AndroidJavaObjectPtr;

// What Initialize read, for the runtime it was read from. The runtime's end (its quit) forgets it, so that a
// new runtime starts afresh.
struct AppState {
    Engine::EngineRuntime* runtime = nullptr;
    EventSubscription quitting;
    std::filesystem::path externalDataDirectory;
    std::filesystem::path externalCacheDirectory;
    std::string uid;
    bool initialized = false;
};

AppState& State() {
    static AppState state;
    return state;
}

// The operating-system version, kept for the Java runtime it was read from.
struct VersionCache {
    std::mutex mutex;
    std::weak_ptr<Engine::JavaVm> vm;
    std::optional<std::string> version;
};

VersionCache& Versions() {
    static VersionCache cache;
    return cache;
}

const AppState& Initialized() {
    auto& state = State();
    auto& runtime = Engine::EngineRuntime::Require();
    if (state.initialized && state.runtime == &runtime) {
        return state;
    }
    auto uid = KeychainUtility::GetString(AppUtility::UserIdPreference, std::nullopt);
    if (!uid || uid->empty()) {
        uid = Engine::SystemInfo::DeviceUniqueIdentifier();
        KeychainUtility::SetString(AppUtility::UserIdPreference, *uid);
    }
    state.uid = std::move(*uid);
    state.externalDataDirectory = Engine::Application::PersistentDataPath();
    state.externalCacheDirectory = Engine::Application::TemporaryCachePath();
    state.runtime = &runtime;
    state.quitting = runtime.Quitting().Subscribe([] {
        auto& current = State();
        current.initialized = false;
        current.runtime = nullptr;
    });
    state.initialized = true;
    return state;
}

} // namespace

std::string AppUtility::GetDefaultUserId() {
    return Initialized().uid;
}

std::filesystem::path AppUtility::GetExternalDataDirectory() {
    return Initialized().externalDataDirectory;
}

std::filesystem::path AppUtility::GetExternalCacheDirectory() {
    return Initialized().externalCacheDirectory;
}

bool AppUtility::IsApplicationInstalled(std::string_view bundleId, std::string_view) {
    return IsAndroidPackageInstalled(bundleId);
}

bool AppUtility::IsAndroidPackageInstalled(std::string_view packageName) {
    if (packageName.empty()) {
        return false;
    }
    try {
        AndroidJavaClass player(Engine::AndroidEngine::PlayerClass);
        auto activity = player.GetStatic<AndroidJavaObjectPtr>("currentActivity");
        if (!activity) {
            return false;
        }
        auto context = activity->Call<AndroidJavaObjectPtr>("getApplicationContext");
        if (!context) {
            return false;
        }
        auto packageManager = context->Call<AndroidJavaObjectPtr>("getPackageManager");
        if (!packageManager) {
            return false;
        }
        auto info = packageManager->Call<AndroidJavaObjectPtr>("getPackageInfo", packageName, 0);
        return info != nullptr;
    } catch (...) {
        // Not installed (the package manager's NameNotFoundException) or not reachable: not there.
        return false;
    }
}

std::int32_t AppUtility::GetAndroidSdkLevel() {
    return AndroidUtility::ApiLevel();
}

void AppUtility::MoveToBackgroundOrQuit() {
    AndroidUtility::MoveToBackground();
}

std::optional<std::string> AppUtility::GetSystemVersionString() {
    const auto vm = Engine::JavaVm::Current();
    auto& cache = Versions();
    std::lock_guard lock(cache.mutex);
    if (cache.vm.lock() == vm && cache.version && !cache.version->empty()) {
        return cache.version;
    }
    try {
        AndroidJavaClass build("android.os.Build$VERSION");
        cache.version = build.GetStatic<std::optional<std::string>>("RELEASE");
        cache.vm = vm;
        return cache.version;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        cache.version.reset();
        return std::nullopt;
    }
}

} // namespace Corvella
