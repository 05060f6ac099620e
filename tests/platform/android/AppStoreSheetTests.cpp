// The simulated device's app store: which links are the store's, the sheet's install that the device sees at once
// and a later start sees through the store's file, Back that installs nothing, the game's focus while the sheet is
// up, and the scripts (install at once, before the next start, failing checks).

#include "platform/android/AppStoreSheet.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
namespace {

// Whether the device's package manager knows the package (false when the check fails).
bool DeviceHas(const JavaVm& vm, const std::string& package) {
    // Asks the way a game does, through the activity and its package manager, so the answer
    // includes whatever the store changed on the device. This call stays outside the try block: a
    // device without a package manager should fail the test, not count as "not installed".
    const JavaValue managerValue = SimulatedAndroidDevice::Activity(vm)->Invoke("getPackageManager", {});
    const JavaRef manager = std::get<JavaRef>(managerValue);
    // Android's getPackageInfo takes the package name and a 32-bit set of flags; 0 asks for
    // nothing extra.
    const JavaValue args[] = {JavaValue(package), JavaValue(std::int32_t{0})};
    try {
        manager->Invoke("getPackageInfo", args);
        return true;
    } catch (const JavaThrow&) {
        return false;
    }
}

TEST(AppStoreLinkTest, TheStoresLinksNameTheirPackage) {
    struct Case {
        const char* link;
        std::optional<std::string> package;
    };
    // The id is found anywhere in the query and ends at the next "&". An address of another host,
    // an empty id and an id with characters no package name has give nothing; "com.example/../x"
    // is refused whole, not cut down to "com.example".
    for (const Case& c : {
             Case{"market://details?id=com.example.garden", "com.example.garden"},
             Case{"https://play.google.com/store/apps/details?id=com.example.garden&hl=en", "com.example.garden"},
             Case{"https://play.google.com/store/apps/details?hl=en&id=com.example.garden", "com.example.garden"},
             Case{"https://example.com/details?id=com.example.garden", std::nullopt},
             Case{"market://details?id=", std::nullopt},
             Case{"market://details?id=com.example/../x", std::nullopt},
             Case{"", std::nullopt},
         }) {
        EXPECT_EQ(AppStoreSheet::PackageOfLink(c.link), c.package) << c.link;
    }
}

class AppStoreSheetTest : public ::testing::Test {
protected:
    // The clock and the random seed are fixed, so each run is the same, and all paths lie in the
    // scratch folder. The body runs after the members below are initialised, so `file` and `vm`
    // are ready when the store is made.
    AppStoreSheetTest() {
        EngineRuntimeOptions options;
        options.clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'800'000'000}});
        options.random = std::make_shared<SeededRandom>(5);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        options.streamingAssetsPath = folder.Path() / "shipped";
        runtime = std::make_unique<EngineRuntime>(options);
        // The game has the focus at the start, so the tests can see the sheet take it and give it
        // back.
        runtime->SetFocus(true);
        store = std::make_unique<AppStoreSheet>(
            vm, AppStoreOptions{.InstalledFile = file, .Names = {}, .InstallSeconds = 2.0f});
    }

    // The store goes first, while the runtime it works with still exists. The runtime then goes
    // before `vm`, which plain member order would do the other way round.
    ~AppStoreSheetTest() override {
        store.reset();
        runtime.reset();
    }

    // Time passes only in frames of 0.1 s. Adding 0.5 rounds to the nearest frame, so a product
    // just under a whole number loses none: 1.5 gives 15 frames and 0.7 gives 7.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            runtime->RunFrame(0.1f);
        }
    }

    Corvella::Testing::ScratchFolder folder;
    // Built from `folder`, so it has to be declared after it.
    std::filesystem::path file = folder.Path() / AppStoreSheet::FileName;
    std::unique_ptr<EngineRuntime> runtime;
    std::shared_ptr<JavaVm> vm = SimulatedAndroidDevice::CreateVm({});
    std::unique_ptr<AppStoreSheet> store;
};

TEST_F(AppStoreSheetTest, InstallShowsInstallingForTwoSecondsThenTheDeviceAndALaterStartHaveTheApp) {
    ASSERT_TRUE(AppStoreSheet::Open("market://details?id=com.example.garden"));
    EXPECT_TRUE(store->IsShown());
    // No names were given in the options, so the shown name is made from the last part of the
    // package.
    EXPECT_EQ(store->NameOf("com.example.garden"), "Garden");
    EXPECT_FALSE(runtime->IsFocused()) << "the game loses the focus to the store";

    store->PressInstall();
    EXPECT_TRUE(store->IsInstalling());
    // 15 frames, short of the 2 seconds an install takes. By now the store's file already lists
    // the package, while the device does not know it yet.
    Seconds(1.5);
    EXPECT_FALSE(DeviceHas(*vm, "com.example.garden")) << "still installing";
    EXPECT_EQ(AppStoreSheet::ReadInstalled(file), std::vector<std::string>{"com.example.garden"})
        << "a game killed while the store installs finds the app at its next start";
    EXPECT_TRUE(store->IsShown());
    // 2.2 seconds in all, which leaves two frames to spare over the install time.
    Seconds(0.7);
    EXPECT_TRUE(DeviceHas(*vm, "com.example.garden"));
    EXPECT_FALSE(store->IsShown());
    EXPECT_TRUE(runtime->IsFocused()) << "back in the game";

    // A later start reads the store's file onto its device.
    SimulatedAndroidDeviceOptions laterOptions;
    laterOptions.InstalledPackages = AppStoreSheet::ReadInstalled(file);
    const auto later = SimulatedAndroidDevice::CreateVm(laterOptions);
    EXPECT_TRUE(DeviceHas(*later, "com.example.garden"));
}

TEST_F(AppStoreSheetTest, BackClosesTheSheetAndInstallsNothing) {
    // The link names no package itself, so the second argument supplies it.
    ASSERT_TRUE(AppStoreSheet::Open("store/android/garden", "com.example.garden"));
    store->PressBack();
    // Longer than a whole install, so one that Back had failed to stop would have finished by now.
    Seconds(3);
    EXPECT_FALSE(store->IsShown());
    EXPECT_TRUE(runtime->IsFocused());
    EXPECT_FALSE(DeviceHas(*vm, "com.example.garden"));
    EXPECT_TRUE(AppStoreSheet::ReadInstalled(file).empty());
}

TEST_F(AppStoreSheetTest, LinksThatAreNotTheStoresOpenNoSheet) {
    EXPECT_FALSE(AppStoreSheet::Open("https://example.com/garden"));
    EXPECT_FALSE(AppStoreSheet::Open("store/android/garden")) << "a short link without its package";
    EXPECT_FALSE(store->IsShown());
    // Open is static and needs a living store: once it is gone, even a proper store link is
    // refused.
    store.reset();
    EXPECT_FALSE(AppStoreSheet::Open("market://details?id=com.example.garden")) << "no store";
}

TEST_F(AppStoreSheetTest, ScriptsInstallNowBeforeTheNextStartOrFailTheChecks) {
    // No frame runs before the check, so the install does not wait for the sheet's timer.
    store->InstallNow("com.example.mahjong");
    EXPECT_TRUE(DeviceHas(*vm, "com.example.mahjong"));

    // Writes the store's file only. The device of this start stays as it is, and the next start
    // picks the package up from the file.
    store->InstallBeforeNextStart("com.example.garden");
    EXPECT_FALSE(DeviceHas(*vm, "com.example.garden")) << "not in this start";
    EXPECT_EQ(AppStoreSheet::ReadInstalled(file),
              (std::vector<std::string>{"com.example.mahjong", "com.example.garden"}));

    // A failing check looks like a missing app to the caller, but nothing is uninstalled: the
    // package is found again as soon as checks work.
    store->SetChecksFail(true);
    EXPECT_FALSE(DeviceHas(*vm, "com.example.mahjong"));
    store->SetChecksFail(false);
    EXPECT_TRUE(DeviceHas(*vm, "com.example.mahjong"));
}

TEST_F(AppStoreSheetTest, ADamagedStoreFileKeepsOnlyItsPackageLines) {
    {
        // The inner block closes the stream, so all bytes are in the file before it is read.
        std::ofstream out(file, std::ios::binary);
        // A carriage return is trimmed, and the blank line, the path, the repeated package and the
        // stray bytes are dropped. The last package counts although no line end follows it.
        out << "com.example.garden\r\n\n../../etc\ncom.example.garden\n\xff\xfe\ncom.example.mahjong";
    }
    EXPECT_EQ(AppStoreSheet::ReadInstalled(file),
              (std::vector<std::string>{"com.example.garden", "com.example.mahjong"}));
    EXPECT_TRUE(AppStoreSheet::ReadInstalled(folder.Path() / "missing.txt").empty());
}

} // namespace
} // namespace Corvella::Engine
