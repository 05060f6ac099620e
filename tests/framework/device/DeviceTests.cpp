// Identifiers gathered over a simulated Android device, the default user id over the engine's preferences,
// the keychain's empty keys and the language codes.

#include "platform/engine/EngineTestSupport.h"

#include "framework/device/AppIdentifiers.h"
#include "framework/device/AppUtility.h"
#include "framework/device/KeychainUtility.h"
#include "framework/device/LanguageUtility.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/android/JavaGmsTask.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/engine/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella {

namespace {

using Engine::JavaVmScope;
using Engine::SimulatedAndroidDevice;
using Engine::SimulatedAndroidDeviceOptions;
using ::testing::ElementsAre;

// Holds what outlives a single runtime: the folder, the captured console and the recorded log.
// Members are destroyed in reverse order of declaration, so the runtime goes before the console
// scope and the folder it was started with.
class DeviceTest : public ::testing::Test {
protected:
    // Starts a runtime, or replaces the running one as an app restart would. The folders stay the
    // same across calls, so preferences saved under one device id are still there under the next.
    void StartRuntime(std::string deviceId) {
        // The old runtime has to be gone first: the assignment below builds the new one before it
        // would destroy the old, and the two would exist at once.
        runtime_.reset();
        Engine::EngineRuntimeOptions options;
        // A manual clock and a fixed seed keep time and random values the same in every run.
        options.clock = std::make_shared<ManualClock>();
        options.random = std::make_shared<SeededRandom>(3);
        options.persistentDataPath = folder_.Path() / "data";
        options.temporaryCachePath = folder_.Path() / "cache";
        options.streamingAssetsPath = folder_.Path() / "shipped";
        options.deviceUniqueIdentifier = std::move(deviceId);
        runtime_ = std::make_unique<Engine::EngineRuntime>(options);
    }

    // Gathers with the given VM as the current one. The result is taken inside the function, so
    // the VM stays current until the task has ended.
    AppIdentifiers Gather(const std::shared_ptr<Engine::JavaVm>& vm, CancellationToken token = {}) {
        JavaVmScope scope(vm);
        auto task = AppIdentifiers::GetAsync(logs_.first->CreateLogger("Identifiers"), token);
        return GetResult(task);
    }
    // Messages of one level in the order they were logged. An entry that carries an exception gets
    // a suffix, so a single string comparison checks both the text and whether the error was
    // passed along.
    std::vector<std::string> Lines(Logging::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& entry : logs_.second->Entries()) {
            if (entry.Level == level) {
                lines.push_back(entry.Message + (entry.Exception ? " [error attached]" : ""));
            }
        }
        return lines;
    }

    Engine::Testing::TempFolder folder_;
    std::shared_ptr<Engine::Testing::CapturingLogHandler> console_ =
        std::make_shared<Engine::Testing::CapturingLogHandler>();
    Engine::LogHandlerScope consoleScope_{console_};
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    // The first half hands out loggers, the second keeps what they wrote.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs_ =
        Logging::RecordingLoggerTarget::CreateFactory();
};

// A device on which every identifier can be read. Tests copy it and change the one answer they are
// about.
SimulatedAndroidDeviceOptions PlayDevice() {
    SimulatedAndroidDeviceOptions options;
    options.PlayServicesAvailable = true;
    options.AndroidId = "a1b2c3";
    options.AdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    options.AppSetId = "appset-1";
    options.AppSetIdScope = 2;
    return options;
}

// Three devices, one runtime: tracking allowed, tracking limited, and tracking allowed with empty
// answers.
TEST_F(DeviceTest, AnAdvertisingIdIsKeptOnlyWhileTrackingIsNotLimited) {
    StartRuntime("device-9");
    auto open = Gather(SimulatedAndroidDevice::CreateVm(PlayDevice()));
    EXPECT_EQ(open.DeviceId(), "device-9");
    EXPECT_EQ(open.AndroidId(), "a1b2c3");
    EXPECT_EQ(open.AdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(open.IsAdvertisingTrackingEnabled());
    ASSERT_TRUE(open.Adid());
    ASSERT_TRUE(open.Asid());
    EXPECT_EQ(open.Asid()->Id(), "appset-1");
    // The device reports the scope as the number 2, set in PlayDevice, which has to come out as
    // the developer scope.
    EXPECT_EQ(open.Asid()->Scope(), AndroidAppSetIdScopes::Developer);
    EXPECT_FALSE(open.Idfa());
    EXPECT_FALSE(open.Idfv());
    // A missing identifier is printed as nothing after its equals sign, as Idfv shows, so the
    // fields keep their places.
    EXPECT_EQ(open.ToString(), "DeviceId=device-9, AndroidId=a1b2c3, Asid=appset-1, Idfv=, "
                               "AdvertisingId=38400000-8cf0-11bd-b23e-10b96e40000d, IsAdvertisingTrackingEnabled=True");

    auto limitedDevice = PlayDevice();
    limitedDevice.LimitAdTracking = true;
    auto limited = Gather(SimulatedAndroidDevice::CreateVm(limitedDevice));
    // The device still reports an id here; the limit alone makes it disappear, together with the
    // Adid object.
    EXPECT_FALSE(limited.AdvertisingId());
    EXPECT_FALSE(limited.Adid());
    EXPECT_FALSE(limited.IsAdvertisingTrackingEnabled());

    // An empty id with tracking allowed becomes the zeroed id; a null app-set id the empty one.
    auto emptyDevice = PlayDevice();
    emptyDevice.AdvertisingId = "";
    emptyDevice.AppSetId.reset();
    auto empty = Gather(SimulatedAndroidDevice::CreateVm(emptyDevice));
    EXPECT_EQ(empty.AdvertisingId(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(empty.IsAdvertisingTrackingEnabled());
    EXPECT_EQ(empty.Asid()->Id(), "");
    // Covers all three gatherings above: neither a limited nor an empty answer is worth a log
    // line.
    EXPECT_TRUE(logs_.second->Entries().empty());
}

TEST_F(DeviceTest, WithoutPlayServicesTheFallbacksApply) {
    StartRuntime("n/a");
    SimulatedAndroidDeviceOptions bare;
    bare.AndroidId = "a1";
    auto ids = Gather(SimulatedAndroidDevice::CreateVm(bare));
    // The runtime was started with "n/a", which counts as no device id at all here.
    EXPECT_FALSE(ids.DeviceId());
    EXPECT_EQ(ids.AndroidId(), "a1");
    EXPECT_FALSE(ids.AdvertisingId());
    EXPECT_FALSE(ids.IsAdvertisingTrackingEnabled());
    // The app-set object exists even without an answer, with an empty id and an undefined scope,
    // whereas the advertising id is absent altogether.
    EXPECT_EQ(ids.Asid()->Id(), "");
    EXPECT_EQ(ids.Asid()->Scope(), AndroidAppSetIdScopes::Undefined);
    // The advertising reader fails at once (it reads synchronously), which ends the gathering with one
    // Error before the app-set answer is looked at.
    EXPECT_THAT(Lines(Logging::LogLevel::Error),
                ElementsAre("Failed to get Advertising ID: "
                            "com.google.android.gms.common.GooglePlayServicesNotAvailableException [error attached]"));
}

// Both cases throw the same message from the same place, so the exception's class alone decides
// between a warning and an error. Neither line carries the exception, as the missing suffix shows.
TEST_F(DeviceTest, AnAppSetReaderWithoutPlayServicesWarnsAndOtherAppSetErrorsAreErrors) {
    StartRuntime("device-1");
    struct Case {
        const char* JavaClass;
        Logging::LogLevel Level;
        const char* Line;
    };
    for (const Case& c :
         {Case{"com.google.android.gms.common.GooglePlayServicesNotAvailableException", Logging::LogLevel::Warning,
               "App set ID is not available: no services"},
          Case{"java.lang.SecurityException", Logging::LogLevel::Error, "App set ID error: no services"}}) {
        SCOPED_TRACE(c.JavaClass);
        // Both cases write to the fixture's one log; without this the second would also count the
        // line of the first.
        logs_.second->Clear();
        auto vm = SimulatedAndroidDevice::CreateVm(PlayDevice());
        const std::string javaClass = c.JavaClass;
        vm->DefineClass("com.google.android.gms.appset.AppSet")
            .DefineMethod("getClient", [javaClass](Engine::JavaObject&, Engine::JavaArgs) -> Engine::JavaValue {
                Engine::JavaObject::Throw(javaClass, "no services");
            });
        auto ids = Gather(vm);
        EXPECT_EQ(ids.Asid()->Id(), "");
        // The advertising id is still read.
        EXPECT_EQ(ids.AdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
        EXPECT_THAT(Lines(c.Level), ElementsAre(c.Line));
        // Together with the check above this rules out a further line at some other level.
        EXPECT_EQ(logs_.second->Count(), 1u);
    }
}

// The app-set answer is a task that stays open during the whole gathering. That Gather returns at
// all shows that nobody waits for it once the advertising reader has failed.
TEST_F(DeviceTest, AnAdvertisingReaderFailingAtOnceIsOneErrorAndTheAppSetIdIsNotWaitedFor) {
    StartRuntime("device-1");
    auto vm = SimulatedAndroidDevice::CreateVm(PlayDevice());
    vm->DefineClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
        .DefineMethod("getAdvertisingIdInfo", [](Engine::JavaObject&, Engine::JavaArgs) -> Engine::JavaValue {
            Engine::JavaObject::Throw("java.lang.IllegalStateException", "called on the main thread");
        });
    auto pending = std::make_shared<Engine::JavaGmsTask>();
    auto client = std::make_shared<Engine::JavaObject>("com.google.android.gms.appset.AppSetIdClient");
    client->DefineMethod("getAppSetIdInfo", [pending](Engine::JavaObject&, Engine::JavaArgs) {
        return Engine::JavaValue(Engine::JavaRef(pending));
    });
    // The chain runs from getClient to the client, and from its getAppSetIdInfo to the pending
    // task.
    vm->DefineClass("com.google.android.gms.appset.AppSet")
        .DefineMethod("getClient", [client](Engine::JavaObject&, Engine::JavaArgs) {
            return Engine::JavaValue(Engine::JavaRef(client));
        });

    auto ids = Gather(vm);
    EXPECT_EQ(ids.Asid()->Id(), "");
    EXPECT_FALSE(ids.AdvertisingId());
    // The Android id survives the failure; just the two identifiers that come from Play services
    // are affected.
    EXPECT_EQ(ids.AndroidId(), "a1b2c3");
    EXPECT_THAT(Lines(Logging::LogLevel::Error),
                ElementsAre("Failed to get Advertising ID: called on the main thread [error attached]"));
    // Nothing else completes this task. It is ended after the checks, because an earlier end would
    // no longer prove that the gathering went on without it.
    pending->SetCanceled();
}

TEST_F(DeviceTest, AnAndroidIdThatCannotBeReadFailsAndACancelledTokenGivesACancelledTask) {
    StartRuntime("device-1");
    SimulatedAndroidDeviceOptions old;
    // At this API level the Android id cannot be read, and unlike a missing advertising id that is
    // not replaced by a fallback.
    old.ApiLevel = 2;
    {
        JavaVmScope scope(SimulatedAndroidDevice::CreateVm(old));
        auto task = AppIdentifiers::GetAsync(nullptr, {});
        // GetAsync stands outside the check, so the error has to arrive through the task and not
        // from the call itself.
        EXPECT_THROW(GetResult(task), PlatformNotSupportedException);
    }
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    JavaVmScope scope(SimulatedAndroidDevice::CreateVm(PlayDevice()));
    auto task = AppIdentifiers::GetAsync(nullptr, cancelled.Token());
    // The token was cancelled before the call, so the task is already canceled when it is returned
    // and needs no waiting.
    EXPECT_TRUE(task.IsCanceled());
    // Without arguments only the device id is there.
    const AppIdentifiers fallback;
    EXPECT_EQ(fallback.DeviceId(), "device-1");
    EXPECT_FALSE(fallback.AndroidId());
    EXPECT_FALSE(fallback.Asid());
}

// Plays three starts over one data folder. The stored id beats the device's own, and the device's
// id counts again once the stored one is deleted.
TEST_F(DeviceTest, TheDefaultUserIdIsStoredOnTheFirstStartAndWinsLater) {
    StartRuntime("n/a");
    // Here "n/a" is taken as it is and stored, although the identifiers above treat it as missing.
    EXPECT_EQ(AppUtility::GetDefaultUserId(), "n/a");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("udid"), "n/a");

    Engine::PlayerPrefs::SetString("udid", "first-device");
    // Saved before the restart, since StartRuntime ends the runtime that holds the change.
    Engine::PlayerPrefs::Save();
    StartRuntime("second-device");
    EXPECT_EQ(AppUtility::GetDefaultUserId(), "first-device");
    EXPECT_EQ(AppUtility::GetExternalDataDirectory(), folder_.Path() / "data");
    EXPECT_EQ(AppUtility::GetExternalCacheDirectory(), folder_.Path() / "cache");

    Engine::PlayerPrefs::DeleteKey("udid");
    Engine::PlayerPrefs::Save();
    StartRuntime("third-device");
    EXPECT_EQ(AppUtility::GetDefaultUserId(), "third-device");
}

TEST_F(DeviceTest, TheKeychainIgnoresEmptyKeys) {
    StartRuntime("d");
    KeychainUtility::SetString("", "lost");
    // Looks into the preferences directly: the fallback returned below would not tell whether the
    // value had been stored under the empty key.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(""));
    EXPECT_EQ(KeychainUtility::GetString("", "fallback"), "fallback");
    EXPECT_EQ(KeychainUtility::GetString("save_slot", "fallback"), "fallback");
    KeychainUtility::SetString("save_slot", "2");
    EXPECT_EQ(KeychainUtility::GetString("save_slot", std::nullopt), "2");
}

TEST_F(DeviceTest, InstalledPackagesOsVersionAndSdkLevelComeFromTheDevice) {
    StartRuntime("d");
    SimulatedAndroidDeviceOptions options;
    options.ApiLevel = 30;
    options.Release = "11";
    options.InstalledPackages = {"com.example.other"};
    JavaVmScope scope(SimulatedAndroidDevice::CreateVm(options));
    // The package name is what the device knows; a name that is not installed or is empty gives
    // false.
    EXPECT_TRUE(AppUtility::IsApplicationInstalled("com.example.other", "other://"));
    EXPECT_FALSE(AppUtility::IsApplicationInstalled("com.example.missing", "missing://"));
    EXPECT_FALSE(AppUtility::IsApplicationInstalled("", ""));
    EXPECT_EQ(AppUtility::GetSystemVersionString(), "11");
    EXPECT_EQ(AppUtility::GetAndroidSdkLevel(), 30);

    // A device without the build class: none, written to the console, and read again next time.
    JavaVmScope broken(std::make_shared<Engine::JavaVm>());
    EXPECT_FALSE(AppUtility::GetSystemVersionString());
    EXPECT_EQ(console_->Count(Engine::LogType::Exception), 1u);
    // This package was found a moment ago on the first device. The answer follows the VM that is
    // current now, and one that cannot answer means false, not an exception.
    EXPECT_FALSE(AppUtility::IsApplicationInstalled("com.example.other", ""));
}

// The position in the list is the number of the language: 0 is "af", 20 is "in", 43 the last "en".
// Inserting an entry shifts the codes after it. Several numbers share a code, such as 6, 40 and 41
// with "zh".
TEST(LanguageUtilityTest, EveryEngineLanguageHasItsTwoLetterCode) {
    const std::vector<std::string> expected{"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en",
                                            "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is", "in", "it",
                                            "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro", "ru", "sh", "sk",
                                            "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", "en", "en"};
    for (std::int32_t number = 0; number < static_cast<std::int32_t>(expected.size()); ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(LanguageUtility::GetIsoCode(static_cast<Engine::SystemLanguage>(number)), expected[number]);
    }
    // Indonesian keeps the older code "in", not today's "id".
    EXPECT_EQ(LanguageUtility::GetIsoCode(Engine::SystemLanguage::Indonesian), "in");
    // Numbers below and above the list fall back to English instead of failing.
    EXPECT_EQ(LanguageUtility::GetIsoCode(static_cast<Engine::SystemLanguage>(-1)), "en");
    EXPECT_EQ(LanguageUtility::GetIsoCode(static_cast<Engine::SystemLanguage>(1000)), "en");
}

} // namespace

} // namespace Corvella
