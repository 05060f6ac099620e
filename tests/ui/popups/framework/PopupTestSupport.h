#pragma once

// A UI runtime with the tween layer and the engine's addressable system, a popup manager with its container,
// fakes of every service the popups use, and a popup class that writes its steps into the fixture's journal.
// Templates are UI layouts written into the shipped folder and listed in the addressable catalogue.

#include "ui/effects/EffectTestSupport.h"

#include "ui/popups/framework/BehaviourCoroutines.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Popups::Testing {

using Journal = std::vector<std::string>;

class TestInData : public PopupData {
public:
    explicit TestInData(std::string text = "in") : text(std::move(text)) {}
    std::string text;
};
class OtherData : public IPopupData {};
class TestOutData : public IPopupData {
public:
    explicit TestOutData(int value = 0) : value(value) {}
    int value;
};

// Writes "<tag>:OnShowing" and its ticks; can be told not to report its hiding to the manager.
class JournalPopup : public GenericPopup<TestInData, TestOutData> {
public:
    static inline Journal* journalOfNewPopups = nullptr;

    JournalPopup() : journal(journalOfNewPopups) {}
    JournalPopup(const JournalPopup& other) = default;

    Journal* journal;
    std::string tag = "popup";
    int ticks = 0;
    bool reportHiding = true;

    void UpdateEverySecond() override { ++ticks; }
    void OnHiding() override {
        if (reportHiding) {
            GenericPopup::OnHiding();
        }
    }

protected:
    void OnShowing(std::shared_ptr<TestInData> inData, std::shared_ptr<ICompletionAware> completionAware) override {
        if (journal != nullptr) {
            journal->push_back(tag + ":OnShowing(" + (inData ? inData->text : std::string("none")) + ")");
        }
        GenericPopup::OnShowing(inData, completionAware);
    }
};

class FakeGameManager final : public IGameManager {
public:
    GameMode mode = GameMode::Word;
    GameMode previous = GameMode::Vistara;
    int loadingCircleStops = 0;
    GameMode CurrentGameMode() const override { return mode; }
    GameMode PreviousGameMode() const override { return previous; }
    void StopLoadingCircle() override { ++loadingCircleStops; }
};

class FakeSounds final : public ISoundPlayer {
public:
    std::vector<Audio::AudioIndex> played;
    void PlaySound(Audio::AudioIndex id) override { played.push_back(id); }
    int Count(Audio::AudioIndex id) const { return static_cast<int>(std::count(played.begin(), played.end(), id)); }
};

class FakeErrorEvents final : public IErrorEvents {
public:
    std::vector<std::string> events;
    void LogErrorEvent(std::int32_t code, const std::string& message) override {
        events.push_back(std::to_string(code) + ":" + message);
    }
};

class FakeNetwork final : public Tillora::INetworkReachability {
public:
    bool reachable = true;
    bool IsInternetReachable() const override { return reachable; }
};

class FakePurchasing final : public IPurchasingApi {
public:
    bool initialized = true;
    bool busy = false;
    std::string source;
    bool IsInitialized() const override { return initialized; }
    bool IsBusy() const override { return busy; }
    void SetStoreSource(const std::string& value) override { source = value; }
    std::string StoreSource() const override { return source; }
    const Store::ProductMetadata* GetProductInfo(const std::string&) const override { return nullptr; }
    Event<const PurchasingInitializeResult&>& InitializeCompleted() override { return initializeCompleted; }
    void Purchase(const Tillora::PaymentPageOption&, std::shared_ptr<const Funnel>, std::any,
                  std::function<void(const PurchaseCompletedEventArgs&)>) override {}
    Event<const PurchasingInitializeResult&> initializeCompleted;
};

class FakeAds final : public IAdsFeature {
public:
    int banners = 0;
    void ShowBanner() override { ++banners; }
};

class FakeSwitchController final : public Tillora::IVistaraSwitchController {
public:
    std::string seasonal;
    std::optional<std::int64_t> shovels;
    std::string CurrentFarmType() const override { return seasonal; }
    std::optional<std::string> SeasonalRoomFarmType() const override {
        return seasonal.empty() ? std::nullopt : std::optional<std::string>(seasonal);
    }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return shovels; }
};

class FakeSaves final : public ISaveManager {
public:
    int deletes = 0;
    void DeleteSave() override { ++deletes; }
};

// Writes the events' names into the journal and keeps them.
class JournalAnalytics final : public Analytics::IAnalyticsProvider {
public:
    explicit JournalAnalytics(Journal& journal) : journal_(journal) {}
    void LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) override {
        journal_.push_back(name);
        recorded.LogEvent(name, parameters);
    }
    Analytics::RecordingAnalyticsProvider recorded;

private:
    Journal& journal_;
};

class CompletionProbe final : public ICompletionAware {
public:
    explicit CompletionProbe(Journal& journal) : journal_(journal) {}
    void SetCompleted() override { journal_.push_back("SetCompleted"); }

private:
    Journal& journal_;
};

class PopupTest : public Effects::Testing::EffectTest {
protected:
    PopupTest() {
        JournalPopup::journalOfNewPopups = &journal;
        addressables = &Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
        managerObject = Engine::GameObject::Create("PopupManager", canvasObject);
        managerObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
        container = Engine::GameObject::Create("Popups", managerObject);
        container->AddComponent<Engine::UI::RectTransform>()->Stretch();
        manager = managerObject->AddComponent<PopupManager>();
        manager->popupContainer.Reset(container);
        auto loader = PopupLayouts::CreateLoader();
        PopupLayouts::Register<JournalPopup>(*loader, "JournalPopup");
        manager->SetLayoutLoader(loader);

        services->popupManager.Reset(manager);
        services->gameManager = gameManager;
        services->audio = sounds;
        services->eventManager = analytics;
        services->errorEvents = errors;
        services->coroutines = std::make_shared<BehaviourCoroutines>(*manager);
        services->network = network;
        services->purchasing = purchasing;
        services->ads = ads;
        services->switchController = switchController;
        services->saveManager = saves;
        environment_ = std::make_unique<PopupEnvironmentScope>(services);
        showEvents_ = PopupManager::PopUpShowEvent().Subscribe(
            [this](PopupID id) { journal.push_back("PopUpShowEvent:" + PopupIDs::ToString(id)); });
        closedEvents_ = PopupManager::PopUpClosed().Subscribe(
            [this](PopupID id) { journal.push_back("PopUpClosed:" + PopupIDs::ToString(id)); });
        manager->Init();
    }
    ~PopupTest() override { ReleaseScene(); }

    // Destroys the scene, its popups and the runtime (once). A fixture whose popups call back into its own
    // members calls it from its destructor, so that those calls still find the members alive.
    void ReleaseScene() {
        showEvents_.Dispose();
        closedEvents_.Dispose();
        environment_.reset();
        JournalPopup::journalOfNewPopups = nullptr;
        ui.reset();
        runtime.reset();
        if (!sceneReleased_) {
            sceneReleased_ = true;
            Engine::EngineAssets::Uninstall();
        }
    }

    // A popup that lives in the scene, hidden under the container, registered under `id`.
    template <typename T = JournalPopup> T* ScenePopup(PopupID id, AnimType type = AnimType::Fade) {
        Engine::GameObject* go = Engine::GameObject::Create("Scene_" + PopupIDs::ToString(id), container);
        go->AddComponent<Engine::UI::RectTransform>()->Stretch();
        go->SetActive(false);
        go->AddComponent<Engine::UI::CanvasGroup>();
        T* popup = go->AddComponent<T>();
        popup->animType = type;
        popup->animDuration = 0.2f;
        PopupInfo& entry = manager->popupInfos.emplace_back();
        entry.popupId = id;
        entry.popup.Reset(popup);
        popup->Initialize(id);
        return popup;
    }

    // A template `key` with the layout text, registered under `id`.
    void TemplatePopup(PopupID id, const std::string& key, const std::string& layout,
                       GameMode preserveOn = GameMode::None) {
        AddLayoutFile(key, layout);
        PopupInfo& entry = manager->popupInfos.emplace_back();
        entry.popupId = id;
        entry.preserveOn = preserveOn;
        entry.popupRef = Engine::AssetReference(key);
    }
    // The layout file of `key` in the shipped folder and its catalogue entry.
    void AddLayoutFile(const std::string& key, const std::string& layout) {
        WriteLayoutFile(key, layout);
        addressables->AddCatalog(R"({"entries": [{"key": ")" + key + R"(", "path": "layouts/)" + key +
                                 R"(.json", "type": "json"}]})");
    }
    // Replaces the file of a listed layout.
    void WriteLayoutFile(const std::string& key, const std::string& layout) {
        const auto folderPath = runtime->Options().streamingAssetsPath / "layouts";
        std::filesystem::create_directories(folderPath);
        std::ofstream(folderPath / (key + ".json")) << layout;
    }
    // A template built from one of the game's layouts.
    void ShippedTemplate(PopupID id, const std::string& file, GameMode preserveOn = GameMode::None) {
        std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file);
        std::stringstream text;
        text << in.rdbuf();
        TemplatePopup(id, file.substr(0, file.find('.')), text.str(), preserveOn);
    }
    // The smallest template of a JournalPopup with the given popup members.
    static std::string JournalLayout(const std::string& members = R"("animType": "Fade", "animDuration": 0.2)") {
        return R"({"name": "JournalTemplate", "active": false,
                   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "CanvasGroup"}, {"type": "JournalPopup", )" +
               members + R"(}],
                   "children": [{"name": "Label", "components": [{"type": "Label", "text": "Journal popup"}]}]})";
    }

    // Callbacks that write into the journal (and what the manager thinks of the popup at that moment).
    PopupClosed Closed(const std::string& tag = "closed") {
        return [this, tag](bool cancelled, PopupDataPtr outData) {
            auto* out = dynamic_cast<TestOutData*>(outData.get());
            journal.push_back(tag + "(cancelled=" + std::to_string(cancelled) +
                              (out ? ",out=" + std::to_string(out->value) : std::string()) +
                              ",onStack=" + std::to_string(manager->HasActivePopups()) + ")");
        };
    }
    PopupCloseCompleted CloseCompleted(const std::string& tag = "closeCompleted") {
        return [this, tag](APopup* popup, bool cancelled, PopupDataPtr, PopupDataPtr) {
            journal.push_back(
                tag + "(cancelled=" + std::to_string(cancelled) + ",popup=" + std::to_string(popup != nullptr) +
                ",active=" + std::to_string(popup != nullptr && popup->GetGameObject()->ActiveSelf()) + ")");
        };
    }
    PopupShowing Showing() {
        return [this](APopup*, PopupDataPtr) {
            journal.push_back("showing(onStack=" + std::to_string(manager->HasActivePopups()) + ")");
        };
    }
    // Frames of 0.1 s for `seconds`.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Frame(0.1f);
        }
    }
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    Engine::AddressableAssets* addressables = nullptr;
    Engine::GameObject* managerObject = nullptr;
    Engine::GameObject* container = nullptr;
    PopupManager* manager = nullptr;
    std::shared_ptr<FakeGameManager> gameManager = std::make_shared<FakeGameManager>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::shared_ptr<JournalAnalytics> analytics = std::make_shared<JournalAnalytics>(journal);
    std::shared_ptr<FakeErrorEvents> errors = std::make_shared<FakeErrorEvents>();
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::shared_ptr<FakePurchasing> purchasing = std::make_shared<FakePurchasing>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeSwitchController> switchController = std::make_shared<FakeSwitchController>();
    std::shared_ptr<FakeSaves> saves = std::make_shared<FakeSaves>();
    std::shared_ptr<PopupServices> services = std::make_shared<PopupServices>();

private:
    std::unique_ptr<PopupEnvironmentScope> environment_;
    EventSubscription showEvents_;
    EventSubscription closedEvents_;
    bool sceneReleased_ = false;
};

} // namespace Corvella::Popups::Testing
