#include "platform/android/SimulatedAndroidDevice.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/JavaGmsTask.h"

#include <algorithm>

namespace Corvella::Engine {

namespace {

constexpr const char* PlayServicesMissing = "com.google.android.gms.common.GooglePlayServicesNotAvailableException";

JavaValue Text(const std::optional<std::string>& text) {
    return text ? JavaValue(*text) : JavaValue();
}

// The installed packages change while the device runs (the app store installs them) and a check may be set to fail.
struct DevicePackages {
    std::vector<std::string> installed;
    bool checksFail = false;
};

JavaRef MakePackageManager(std::vector<std::string> installed) {
    auto packages = std::make_shared<DevicePackages>();
    packages->installed = std::move(installed);
    auto manager = std::make_shared<JavaObject>("android.app.ApplicationPackageManager");
    manager->DefineMethod(SimulatedAndroidDevice::InstallMethod, [packages](JavaObject&, JavaArgs args) -> JavaValue {
        const auto* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        if (name &&
            std::find(packages->installed.begin(), packages->installed.end(), *name) == packages->installed.end()) {
            packages->installed.push_back(*name);
        }
        return JavaValue();
    });
    manager->DefineMethod(SimulatedAndroidDevice::FailChecksMethod,
                          [packages](JavaObject&, JavaArgs args) -> JavaValue {
                              const auto* fail = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
                              packages->checksFail = fail != nullptr && *fail;
                              return JavaValue();
                          });
    manager->DefineMethod("getPackageInfo", [packages](JavaObject&, JavaArgs args) -> JavaValue {
        const auto* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        if (!name) {
            JavaObject::Throw("java.lang.NullPointerException");
        }
        if (packages->checksFail) {
            JavaObject::Throw("java.lang.SecurityException", "package visibility denied");
        }
        if (std::find(packages->installed.begin(), packages->installed.end(), *name) == packages->installed.end()) {
            JavaObject::Throw("android.content.pm.PackageManager$NameNotFoundException", *name);
        }
        auto info = std::make_shared<JavaObject>("android.content.pm.PackageInfo");
        info->SetField("packageName", *name);
        return JavaRef(std::move(info));
    });
    return manager;
}

} // namespace

std::shared_ptr<JavaVm> SimulatedAndroidDevice::CreateVm(const SimulatedAndroidDeviceOptions& options,
                                                         std::shared_ptr<SimulatedAndroidDeviceLog> log) {
    if (!log) {
        log = std::make_shared<SimulatedAndroidDeviceLog>();
    }
    auto vm = std::make_shared<JavaVm>();

    vm->DefineClass("android.os.Build$VERSION")
        .SetField("SDK_INT", options.ApiLevel)
        .SetField("RELEASE", options.Release);

    JavaRef resolver = std::make_shared<JavaObject>("android.app.ContextImpl$ApplicationContentResolver");
    JavaRef packageManager = MakePackageManager(options.InstalledPackages);
    auto activity = std::make_shared<JavaObject>("com.corvella.engine.EngineActivity");
    std::weak_ptr<JavaObject> weakActivity = activity;
    activity->DefineMethod("moveTaskToBack", [log](JavaObject&, JavaArgs) {
        ++log->MoveTaskToBackCalls;
        return JavaValue(true);
    });
    activity->DefineMethod("getApplicationContext",
                           [weakActivity](JavaObject&, JavaArgs) { return JavaValue(JavaRef(weakActivity.lock())); });
    activity->DefineMethod("getContentResolver", [resolver](JavaObject&, JavaArgs) { return JavaValue(resolver); });
    activity->DefineMethod("getPackageManager",
                           [packageManager](JavaObject&, JavaArgs) { return JavaValue(packageManager); });
    vm->DefineClass(AndroidEngine::PlayerClass).SetField("currentActivity", JavaRef(activity));

    vm->DefineClass("android.provider.Settings$Secure")
        .DefineMethod("getString", [androidId = options.AndroidId](JavaObject&, JavaArgs args) -> JavaValue {
            const auto* name = args.size() < 2 ? nullptr : std::get_if<std::string>(&args[1]);
            return name && *name == "android_id" ? Text(androidId) : JavaValue();
        });

    const bool playServices = options.PlayServicesAvailable;
    vm->DefineClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
        .DefineMethod("getAdvertisingIdInfo",
                      [playServices, id = options.AdvertisingId,
                       limited = options.LimitAdTracking](JavaObject&, JavaArgs) -> JavaValue {
                          if (!playServices) {
                              JavaObject::Throw(PlayServicesMissing);
                          }
                          auto info = std::make_shared<JavaObject>(
                              "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info");
                          info->DefineMethod("getId", [id](JavaObject&, JavaArgs) { return Text(id); });
                          info->DefineMethod("isLimitAdTrackingEnabled",
                                             [limited](JavaObject&, JavaArgs) { return JavaValue(limited); });
                          return JavaRef(std::move(info));
                      });

    vm->DefineClass("com.google.android.gms.appset.AppSet")
        .DefineMethod(
            "getClient",
            [playServices, id = options.AppSetId, scope = options.AppSetIdScope](JavaObject&, JavaArgs) -> JavaValue {
                if (!playServices) {
                    JavaObject::Throw(PlayServicesMissing);
                }
                auto client = std::make_shared<JavaObject>("com.google.android.gms.appset.AppSetIdClient");
                client->DefineMethod("getAppSetIdInfo", [id, scope](JavaObject&, JavaArgs) {
                    auto info = std::make_shared<JavaObject>("com.google.android.gms.appset.AppSetIdInfo");
                    info->DefineMethod("getId", [id](JavaObject&, JavaArgs) { return Text(id); });
                    info->DefineMethod("getScope", [scope](JavaObject&, JavaArgs) { return JavaValue(scope); });
                    auto task = std::make_shared<JavaGmsTask>();
                    task->SetResult(JavaRef(std::move(info)));
                    return JavaValue(JavaRef(std::move(task)));
                });
                return JavaRef(std::move(client));
            });
    return vm;
}

namespace {

JavaRef PackageManagerOf(const JavaVm& vm) {
    const JavaRef activity = SimulatedAndroidDevice::Activity(vm);
    const JavaValue manager = activity->Invoke("getPackageManager", {});
    const auto* ref = std::get_if<JavaRef>(&manager);
    if (ref == nullptr || !*ref) {
        throw InvalidOperationException("The simulated device has no package manager");
    }
    return *ref;
}

} // namespace

void SimulatedAndroidDevice::InstallPackage(const JavaVm& vm, const std::string& package) {
    const JavaValue args[] = {JavaValue(package)};
    PackageManagerOf(vm)->Invoke(InstallMethod, args);
}

void SimulatedAndroidDevice::SetPackageChecksFail(const JavaVm& vm, bool fail) {
    const JavaValue args[] = {JavaValue(fail)};
    PackageManagerOf(vm)->Invoke(FailChecksMethod, args);
}

JavaRef SimulatedAndroidDevice::Activity(const JavaVm& vm) {
    const auto player = vm.FindClass(AndroidEngine::PlayerClass);
    const JavaValue activity = player ? player->GetField("currentActivity") : JavaValue();
    const auto* object = std::get_if<JavaRef>(&activity);
    if (!object || !*object) {
        throw InvalidOperationException("The Java VM has no current activity.");
    }
    return *object;
}

} // namespace Corvella::Engine
