#pragma once

// A UI runtime with the tween layer and the engine's addressable system, a popup manager with its container,
// fakes of every service the popups use, and a popup class that writes its steps into the fixture's journal.
// Templates are UI layouts written into the shipped folder and listed in the addressable catalogue. The bodies
// are compiled once, in PopupTestSupport.cpp (test_ui_popups_framework_support).

#include "store/engine/PurchasingApiTestSupport.h"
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
    explicit TestInData(std::string text = "in");
    ~TestInData() override;
    std::string text;
};
class OtherData : public IPopupData {
public:
    ~OtherData() override;
};
class TestOutData : public IPopupData {
public:
    explicit TestOutData(int value = 0);
    ~TestOutData() override;
    int value;
};

// Writes "<tag>:OnShowing" and its ticks; can be told not to report its hiding to the manager.
class JournalPopup : public GenericPopup<TestInData, TestOutData> {
public:
    static inline Journal* journalOfNewPopups = nullptr;

    JournalPopup();
    JournalPopup(const JournalPopup& other);
    ~JournalPopup() override;

    Journal* journal;
    std::string tag = "popup";
    int ticks = 0;
    bool reportHiding = true;

    void UpdateEverySecond() override;
    void OnHiding() override;

protected:
    void OnShowing(std::shared_ptr<TestInData> inData, std::shared_ptr<ICompletionAware> completionAware) override;
};

class FakeGameManager final : public IGameManager {
public:
    ~FakeGameManager() override;
    GameMode mode = GameMode::Word;
    GameMode previous = GameMode::Vistara;
    int loadingCircleStops = 0;
    GameMode CurrentGameMode() const override;
    GameMode PreviousGameMode() const override;
    void StopLoadingCircle() override;
};

class FakeSounds final : public ISoundPlayer {
public:
    ~FakeSounds() override;
    std::vector<Audio::AudioIndex> played;
    void PlaySound(Audio::AudioIndex id) override;
    int Count(Audio::AudioIndex id) const;
};

class FakeErrorEvents final : public IErrorEvents {
public:
    ~FakeErrorEvents() override;
    std::vector<std::string> events;
    void LogErrorEvent(std::int32_t code, const std::string& message) override;
};

class FakeNetwork final : public Tillora::INetworkReachability {
public:
    ~FakeNetwork() override;
    bool reachable = true;
    bool IsInternetReachable() const override;
};

using FakePurchasing = Tillora::Testing::FakePurchasingApi;

class FakeAds final : public IAdsFeature {
public:
    ~FakeAds() override;
    int banners = 0;
    void ShowBanner() override;
};

class FakeSwitchController final : public Tillora::IVistaraSwitchController {
public:
    ~FakeSwitchController() override;
    std::string seasonal;
    std::optional<std::int64_t> shovels;
    std::string CurrentFarmType() const override;
    std::optional<std::string> SeasonalRoomFarmType() const override;
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override;
};

class FakeSaves final : public ISaveManager {
public:
    ~FakeSaves() override;
    int deletes = 0;
    void DeleteSave() override;
};

// Writes the events' names into the journal and keeps them.
class JournalAnalytics final : public Analytics::IAnalyticsProvider {
public:
    explicit JournalAnalytics(Journal& journal);
    ~JournalAnalytics() override;
    void LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) override;
    Analytics::RecordingAnalyticsProvider recorded;

private:
    Journal& journal_;
};

class CompletionProbe final : public ICompletionAware {
public:
    explicit CompletionProbe(Journal& journal);
    ~CompletionProbe() override;
    void SetCompleted() override;

private:
    Journal& journal_;
};

class PopupTest : public Effects::Testing::EffectTest {
protected:
    PopupTest();
    ~PopupTest() override;

    // Destroys the scene, its popups and the runtime (once). A fixture whose popups call back into its own
    // members calls it from its destructor, so that those calls still find the members alive.
    void ReleaseScene();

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
                       GameMode preserveOn = GameMode::None);
    // The layout file of `key` in the shipped folder and its catalogue entry.
    void AddLayoutFile(const std::string& key, const std::string& layout);
    // Replaces the file of a listed layout.
    void WriteLayoutFile(const std::string& key, const std::string& layout);
    // A template built from one of the game's layouts.
    void ShippedTemplate(PopupID id, const std::string& file, GameMode preserveOn = GameMode::None);
    // The smallest template of a JournalPopup with the given popup members.
    static std::string JournalLayout(const std::string& members = R"("animType": "Fade", "animDuration": 0.2)");

    // Callbacks that write into the journal (and what the manager thinks of the popup at that moment).
    PopupClosed Closed(const std::string& tag = "closed");
    PopupCloseCompleted CloseCompleted(const std::string& tag = "closeCompleted");
    PopupShowing Showing();
    // Frames of 0.1 s for `seconds`.
    void Run(double seconds);
    std::vector<std::string> TakeJournal();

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
