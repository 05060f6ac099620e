/*
 * Builds a modal store sheet from UI objects and carries an install from a link to the simulated
 * device. Open turns a link into a package and Show builds the sheet; PressInstall records the
 * package in the file and starts the installLeft_ countdown. A ticker on the sheet's root feeds
 * frame time to Tick, and when the countdown runs out, Complete installs and closes. root_ marks
 * the sheet as shown and installLeft_ marks an install as running; both button handlers check the
 * two. Focus is taken when a sheet first appears and given back by Close.
 */
#include "platform/android/AppStoreSheet.h"

#include "platform/android/SimulatedAndroidDevice.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/files/DurableFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

namespace Corvella::Engine {

namespace {

// The newest store, linked to the one before it through previous_. The button listeners and the
// ticker reach the store through this pointer and keep none of their own.
AppStoreSheet* currentStore = nullptr;

using UI::RectTransform;
using UI::TextLabel;

RectTransform* Area(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    // With zero offsets the edges lie on the anchors: in a parent 1000 wide, anchors 0.05 and 0.95
    // give 50 to 950.
    rect->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
    return rect;
}

TextLabel* Label(GameObject* parent, const std::string& text, float size) {
    auto* label = Area("Text", parent, {0, 0}, {1, 1})->GetGameObject()->AddComponent<TextLabel>(text);
    label->SetFontSize(size);
    label->SetAlignment(UI::TextAlignment::Center);
    label->SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});
    // The text covers its button's box, so it must let the pointer through to the button.
    label->SetRaycastTarget(false);
    return label;
}

// A package name: letters, digits, '_' and '.', not empty.
bool IsPackageName(std::string_view name) {
    // The cast is needed because isalnum is undefined for a negative char. A dot is not required,
    // so "garden" passes; a line break fails, which keeps the record file at one package a line.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
    });
}

// The sheet's frames: real time, so that a paused game still installs.
class AppStoreSheetTicker final : public Behaviour {
public:
    void Update() override {
        if (AppStoreSheet* store = AppStoreSheet::Current()) {
            store->Tick(Time::UnscaledDeltaTime());
        }
    }
};

void SetGameFocus(bool focused) {
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
        runtime->SetFocus(focused);
    }
}

} // namespace

AppStoreSheet::AppStoreSheet(std::shared_ptr<JavaVm> vm, AppStoreOptions options)
    : vm_(std::move(vm)), options_(std::move(options)), previous_(currentStore) {
    currentStore = this;
}

AppStoreSheet::~AppStoreSheet() {
    if (GameObject* root = root_.Get()) {
        Object::Destroy(root);
    }
    // Only the current store steps back to its predecessor; destroying an older one must not
    // displace a newer one.
    if (currentStore == this) {
        currentStore = previous_;
    }
}

AppStoreSheet* AppStoreSheet::Current() noexcept {
    return currentStore;
}

bool AppStoreSheet::Open(std::string_view link, std::string_view known) {
    std::optional<std::string> package = PackageOfLink(link);
    // The caller's package counts only for a short link that names none itself, and it must pass
    // the same name check. A package in the link wins over it.
    if (!package && link.starts_with("store/android/") && IsPackageName(known)) {
        package = std::string(known);
    }
    AppStoreSheet* store = Current();
    if (!package || store == nullptr) {
        return false;
    }
    store->Show(*package);
    return true;
}

std::optional<std::string> AppStoreSheet::PackageOfLink(std::string_view link) {
    static constexpr std::string_view Prefixes[] = {"market://details?", "https://play.google.com/store/apps/details?",
                                                    "http://play.google.com/store/apps/details?"};
    for (const std::string_view prefix : Prefixes) {
        if (!link.starts_with(prefix)) {
            continue;
        }
        std::string_view query = link.substr(prefix.size());
        while (!query.empty()) {
            const std::size_t end = query.find('&');
            const std::string_view pair = query.substr(0, end);
            // An "id=" with an unusable value does not end the search; a later pair may still name
            // a package.
            if (pair.starts_with("id=") && IsPackageName(pair.substr(3))) {
                return std::string(pair.substr(3));
            }
            if (end == std::string_view::npos) {
                break;
            }
            query.remove_prefix(end + 1);
        }
    }
    return std::nullopt;
}

std::vector<std::string> AppStoreSheet::ReadInstalled(const std::filesystem::path& file) {
    std::vector<std::string> packages;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        // The stream is binary, so a file with Windows line ends leaves a '\r' that would fail the
        // name check.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (IsPackageName(line) && std::find(packages.begin(), packages.end(), line) == packages.end()) {
            packages.push_back(line);
        }
    }
    return packages;
}

void AppStoreSheet::KeepInstalled(const std::filesystem::path& file, const std::string& package) {
    if (file.empty() || !IsPackageName(package)) {
        return;
    }
    // The whole file is rewritten from what ReadInstalled accepts, so skipped lines and duplicates
    // disappear with the next new package. A package already listed causes no write.
    std::vector<std::string> packages = ReadInstalled(file);
    if (std::find(packages.begin(), packages.end(), package) != packages.end()) {
        return;
    }
    packages.push_back(package);
    std::ostringstream text;
    for (const std::string& kept : packages) {
        text << kept << '\n';
    }
    DurableFiles::WriteAllBytes(file, text.str());
}

std::string AppStoreSheet::NameOf(const std::string& package) const {
    if (const auto found = options_.Names.find(package); found != options_.Names.end()) {
        return found->second;
    }
    // Without a listing, "com.example.garden" has its last dot at 11, which leaves "garden" and
    // then "Garden". A name ending in a dot leaves an empty string, hence the check before
    // name[0].
    const std::size_t dot = package.rfind('.');
    std::string name = dot == std::string::npos ? package : package.substr(dot + 1);
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

bool AppStoreSheet::IsShown() const {
    return static_cast<bool>(root_);
}

void AppStoreSheet::Show(const std::string& package) {
    // Taken before the old sheet goes: when one sheet replaces another the game has already lost
    // the focus, and it must not be told again.
    const bool wasShown = IsShown();
    if (GameObject* old = root_.Get()) {
        Object::Destroy(old);
    }
    root_.Reset();
    // A countdown belongs to the sheet it began on, so the new sheet starts with its buttons
    // usable.
    installLeft_.reset();
    package_ = package;
    GameObject* root = GameObject::Create(ObjectName, nullptr);
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetScaleMode(UI::CanvasScaleMode::ConstantPixelSize);
    // The last sorting layer together with the highest 16-bit order puts the sheet above the
    // game's own canvases.
    if (UI::UISystem* ui = UI::UISystem::Current(); ui != nullptr && !ui->SortingLayers().empty()) {
        canvas->SetSortingLayerName(ui->SortingLayers().back());
    }
    canvas->SetSortingOrder(std::numeric_limits<std::int16_t>::max());
    dynamic_cast<RectTransform*>(root->GetTransform())->Stretch();
    root->AddComponent<UI::InputBlocker>();
    root->AddComponent<AppStoreSheetTicker>();
    Area("Dim", root, {0, 0}, {1, 1})->GetGameObject()->AddComponent<UI::Image>()->SetColor(Color{0, 0, 0, 0.6f});
    GameObject* panel = Area("Sheet", root, {0.05f, 0.3f}, {0.95f, 0.7f})->GetGameObject();
    panel->AddComponent<UI::Image>()->SetColor(Color{1, 1, 1, 1});
    Label(Area("App", panel, {0.05f, 0.6f}, {0.95f, 0.9f})->GetGameObject(), NameOf(package), 48);
    status_.Reset(Label(Area("Status", panel, {0.05f, 0.35f}, {0.95f, 0.55f})->GetGameObject(), "", 36));
    GameObject* buttons = Area("Buttons", panel, {0.05f, 0.05f}, {0.95f, 0.35f})->GetGameObject();
    const auto box = [buttons](const std::string& text, Vector2 min, Vector2 max, void (AppStoreSheet::*press)()) {
        RectTransform* rect = Area(text + "Box", buttons, min, max);
        rect->GetGameObject()->AddComponent<UI::Image>()->SetColor(Color{0.85f, 0.88f, 0.95f, 1.0f});
        auto* button = rect->GetGameObject()->AddComponent<UI::Button>();
        Label(rect->GetGameObject(), text, 40);
        // The store is looked up at the click, not captured, so a click after the store is gone
        // does nothing.
        button->OnClick().AddListener([press] {
            if (AppStoreSheet* store = AppStoreSheet::Current()) {
                (store->*press)();
            }
        });
    };
    box("Install", {0.0f, 0.0f}, {0.48f, 1.0f}, &AppStoreSheet::PressInstall);
    box("Back", {0.52f, 0.0f}, {1.0f, 1.0f}, &AppStoreSheet::PressBack);
    root_.Reset(root);
    buttons_.Reset(buttons);
    if (!wasShown) {
        SetGameFocus(false);
    }
}

void AppStoreSheet::PressInstall() {
    // A second press during the countdown is ignored; otherwise it would restart the wait.
    if (!IsShown() || installLeft_) {
        return;
    }
    if (buttons_) {
        buttons_->SetActive(false);
    }
    if (status_) {
        status_->SetText(InstallingText);
    }
    // The store installs on its own: a game killed while it installs finds the app at its next start.
    KeepInstalled(options_.InstalledFile, package_);
    // From here Tick finishes the job. Even with zero seconds the install completes on the next
    // Tick, not inside the press.
    installLeft_ = options_.InstallSeconds;
}

void AppStoreSheet::PressBack() {
    // Back has no effect during an install, so a started countdown is not cancelled from the
    // sheet.
    if (IsShown() && !installLeft_) {
        Close();
    }
}

void AppStoreSheet::Tick(float seconds) {
    if (!installLeft_) {
        return;
    }
    *installLeft_ -= std::max(seconds, 0.0f);
    // With 2 seconds and frames of 0.5 the fourth frame reaches 0 and completes. Negative frame
    // times count as zero, so the countdown cannot grow.
    if (*installLeft_ <= 0.0f) {
        Complete();
    }
}

void AppStoreSheet::Complete() {
    // The countdown ends first, so IsInstalling is already false while the device installs.
    // Closing comes last, so the package is on the device before the game regains the focus.
    installLeft_.reset();
    InstallNow(package_);
    Close();
}

void AppStoreSheet::Close() {
    if (GameObject* root = root_.Get()) {
        root->SetActive(false);
        Object::Destroy(root);
    }
    // Must be read before root_ is cleared, or the focus would not be returned.
    const bool wasShown = IsShown();
    root_.Reset();
    buttons_.Reset();
    status_.Reset();
    installLeft_.reset();
    if (wasShown) {
        SetGameFocus(true);
    }
}

void AppStoreSheet::InstallNow(const std::string& package) {
    // Kept first: an install the device saw is never lost by a kill before the file is written.
    KeepInstalled(options_.InstalledFile, package);
    // Without a device the install exists only in the file. After PressInstall the package is
    // already recorded, so the call above writes nothing new.
    if (vm_) {
        SimulatedAndroidDevice::InstallPackage(*vm_, package);
    }
}

void AppStoreSheet::InstallBeforeNextStart(const std::string& package) const {
    // The running device is not told; only a later read of the file brings the package in.
    KeepInstalled(options_.InstalledFile, package);
}

void AppStoreSheet::SetChecksFail(bool fail) {
    if (vm_) {
        SimulatedAndroidDevice::SetPackageChecksFail(*vm_, fail);
    }
}

} // namespace Corvella::Engine
