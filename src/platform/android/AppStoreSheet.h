#pragma once

// The app store of the simulated device. Opening a store link ("market://details?id=PKG" or
// "https://play.google.com/store/apps/details?id=PKG", or the store's short link "store/android/NAME" of a known
// package) shows the store's sheet on the top layer: the app's name
// ("Garden", from the store's listing or the package's last part), "Install" and "Back". Install shows
// "Installing…" for two seconds, then installs the package on the simulated device; the store's file in the data
// folder keeps it from the press on (the store installs on its own, also when the game is killed meanwhile), so
// that later starts see it (ReadInstalled, read by the start-up). The game loses the
// focus while the sheet is up and gets it back when the sheet closes. Tests script it: install at once, keep an
// install for the next start, make the device's checks fail. The text front end lists "[n] Install" and
// "[n] Back". Main thread only; the newest live store is Current().

#include "platform/android/JavaVm.h"

#include "platform/engine/Object.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine {

class GameObject;

namespace UI {
class TextLabel;
class UISystem;
} // namespace UI

struct AppStoreOptions {
    // The store's record of what it installed (none: nothing kept across starts).
    std::filesystem::path InstalledFile;
    // The listings' names by package (a package without one is named after its last part).
    std::map<std::string, std::string> Names;
    float InstallSeconds = 2.0f;
};

class AppStoreSheet {
public:
    static constexpr const char* FileName = "store_installed_apps.txt";
    static constexpr const char* ObjectName = "AppStoreSheet";
    static constexpr const char* InstallingText = "Installing\xE2\x80\xA6";

    // `vm`: the simulated device the store installs on. The UI system is the current one when the sheet opens.
    AppStoreSheet(std::shared_ptr<JavaVm> vm, AppStoreOptions options);
    ~AppStoreSheet();
    AppStoreSheet(const AppStoreSheet&) = delete;
    AppStoreSheet& operator=(const AppStoreSheet&) = delete;

    static AppStoreSheet* Current() noexcept;
    // The current store's sheet for the link: false without a store, or when the link is not the store's. A store
    // link names its package ("id=PKG"); the store's short links ("store/android/NAME") take the package the caller
    // knows them by.
    static bool Open(std::string_view link, std::string_view package = {});

    // The package a store link names, or none.
    static std::optional<std::string> PackageOfLink(std::string_view link);
    // The packages kept in the file, one a line (a missing or unreadable file: none; a line that is no package name
    // is skipped).
    static std::vector<std::string> ReadInstalled(const std::filesystem::path& file);
    // Adds the package to the file (once), written through to the disk.
    static void KeepInstalled(const std::filesystem::path& file, const std::string& package);
    // The listing's name of a package.
    std::string NameOf(const std::string& package) const;

    // The sheet for the package (replacing one that is up).
    void Show(const std::string& package);
    bool IsShown() const;
    bool IsInstalling() const noexcept { return installLeft_.has_value(); }
    // The sheet's boxes.
    void PressInstall();
    void PressBack();
    // One frame of real time: an install that is due completes.
    void Tick(float seconds);

    // Scripts: installed now, on the device and in the file; kept in the file only (seen from the next start on);
    // every check of the device fails.
    void InstallNow(const std::string& package);
    void InstallBeforeNextStart(const std::string& package) const;
    void SetChecksFail(bool fail);

private:
    void Close();
    void Complete();

    std::shared_ptr<JavaVm> vm_;
    AppStoreOptions options_;
    AppStoreSheet* previous_ = nullptr;
    std::string package_;
    std::optional<float> installLeft_;
    ObjectPtr<GameObject> root_;
    ObjectPtr<GameObject> buttons_;
    ObjectPtr<UI::TextLabel> status_;
};

} // namespace Corvella::Engine
