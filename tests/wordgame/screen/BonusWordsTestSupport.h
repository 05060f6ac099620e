#pragma once

// A bonus-words feature whose campaign and bar the test sets, a level the test switches, the popup framework's
// fixture with the shipped bonus-words popup, the button built in code and a reward presentation that records.

#include "ui/popups/framework/PopupTestSupport.h"

#include "wordgame/screen/BonusWordsButtonController.h"
#include "wordgame/screen/BonusWordsPopup.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {

class FakeBar final : public BonusWordsProgressBar {
public:
    IntProgress Progress() const override { return {value, max}; }
    bool CanCollectReward() const override { return max > 0 && value >= max; }
    std::shared_ptr<const SkuBundle> Reward() const override { return reward; }
    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) override {
        bundle.reset();
        if (!CanCollectReward()) {
            return false;
        }
        collectFunnels.push_back(funnel);
        value -= max;
        bundle = reward;
        return true;
    }

    std::int32_t value = 0;
    std::int32_t max = 10;
    std::shared_ptr<const SkuBundle> reward = std::make_shared<SkuBundle>(SkuItem(1, 25));
    std::vector<std::shared_ptr<const Funnel>> collectFunnels;
};

class FakeCampaign final : public IBonusWordsCampaign {
public:
    void ResetBonusWords(const std::vector<std::string>&) override {}
    void AddBonusWord(const std::string&, std::shared_ptr<const Funnel>) override {}
    void BonusWordFailed(const std::string&, bool, std::shared_ptr<const Funnel>) override {}
    void ClearFoundBonusWords() override { words.clear(); }
    const std::vector<std::string>& CollectedWords() const override { return words; }
    std::shared_ptr<BonusWordsProgressBar> CurrentProgressBar() const override { return bar; }
    bool IsExpired() const override { return expired; }

    std::vector<std::string> words;
    std::shared_ptr<FakeBar> bar = std::make_shared<FakeBar>();
    bool expired = false;
};

class FakeBonusWordsFeature final : public IBonusWordsFeature {
public:
    bool IsInitializedAndEnabled() const override { return static_cast<bool>(campaign); }
    bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& result) const override {
        result = campaign;
        return static_cast<bool>(campaign);
    }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const override {
        return Funnel::Create(source, trigger, "BonusWords");
    }

    std::shared_ptr<FakeCampaign> campaign = std::make_shared<FakeCampaign>();
};

class FakeLevel final : public IBonusWordsLevel {
public:
    bool HasLevelScreen() const override { return hasScreen; }
    bool IsLevelInProgress() const override { return inProgress; }
    SelectedLetters* LevelSelectedLetters() const override { return nullptr; }
    bool IsDailyChaseActive() const override { return dailyChase; }

    bool hasScreen = true;
    bool inProgress = true;
    bool dailyChase = false;
};

class RecordingTutorialTooltip final : public IBonusWordsTutorialTooltip {
public:
    void SetTooltipActivate(bool activate) override { calls.push_back(activate); }
    std::vector<bool> calls;
};

// Closes each reward at once and keeps it.
class RecordingRewardPresentation final : public IRewardPresentation {
public:
    void ShowReward(const SkuBundle& reward, const std::string&, const std::string&, bool, float,
                    std::function<void()> closed) override {
        shown.push_back(reward.GetSkuAmount(1));
        closed();
    }
    std::vector<std::int64_t> shown;
};

class BonusWordsTest : public Popups::Testing::PopupTest {
protected:
    BonusWordsTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        BonusWordsPopup::Register(*loader, feature, messenger);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::bonus_words_popup, "bonus_words_popup.json");
        // The collection steps its queue once a first placement ran, as it has in the game by the first level.
        placements->AddPlacement("Start");
        placements->Invoke("Start");
        services_->Feature = feature;
        services_->Level = level;
        services_->Messenger = messenger;
        services_->Placements = placements;
        services_->Rewards = {messenger, presentation};
        services_->DidUserWatchTutorial = [this](const std::string& name) { return watched.count(name) > 0; };
        services_->SetTutorialWatched = [this](const std::string& name, bool ran) {
            watched.insert(name);
            marks.push_back(name + (ran ? " ran" : ""));
        };
    }

    // The button with two counters in one frame, one first-word effect, the collect indicator and the
    // tooltip; the controller wakes with it.
    BonusWordsButtonController* MakeButton() {
        Engine::GameObject* go = Engine::GameObject::Create("BonusWordsButton", canvasObject);
        go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        go->SetActive(false);
        view = go->AddComponent<BonusWordsButtonView>();
        view->_ctaButton.Reset(Child("Cta", go)->AddComponent<Engine::UI::Button>());
        Engine::GameObject* frame = Child("Frame", go);
        view->_counterFrames = {Engine::ObjectPtr<Engine::GameObject>(frame)};
        view->_coinCounters = {Engine::ObjectPtr<Engine::UI::TextLabel>(Label("Count", frame)),
                               Engine::ObjectPtr<Engine::UI::TextLabel>(Label("Count2", frame))};
        view->_firstWordFoundEffects = {Engine::ObjectPtr<Engine::GameObject>(Child("FirstWord", go))};
        view->_firstWordFoundEffects[0]->SetActive(false);
        view->_collectIndicator.Reset(Child("Collect", go));
        view->_tutorialTooltip = tutorial;
        Engine::GameObject* tooltipObject = Child("Tooltip", canvasObject);
        tooltipObject->SetActive(false);
        tooltip = tooltipObject->AddComponent<BonusWordsTooltipView>();
        Engine::GameObject* group = Child("Group", tooltipObject);
        tooltip->_mainGroup.Reset(group->AddComponent<Engine::UI::CanvasGroup>());
        tooltip->_mainText.Reset(Label("Text", group));
        tooltipObject->SetActive(true);
        go->SetActive(true);
        auto* controller = go->AddComponent<BonusWordsButtonController>(services_);
        controller->SetTooltipView(tooltip);
        return controller;
    }

    Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        return go;
    }
    Engine::UI::TextLabel* Label(const std::string& name, Engine::GameObject* parent) {
        return Child(name, parent)->AddComponent<Engine::UI::TextLabel>();
    }

    BonusWordsPopup* Popup() {
        return dynamic_cast<BonusWordsPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::bonus_words_popup));
    }
    bool PopupShowing() {
        BonusWordsPopup* popup = Popup();
        return popup != nullptr && popup->IsShowing();
    }
    // Frames of 0.1 s, stepping the placements' queue.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            placements->Update();
            Frame(0.1f);
        }
    }
    void Send(auto message) { MessengerExtensions::Send(*messenger, std::move(message)); }

    std::shared_ptr<FakeBonusWordsFeature> feature = std::make_shared<FakeBonusWordsFeature>();
    std::shared_ptr<FakeCampaign>& campaign = feature->campaign;
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    std::shared_ptr<RecordingRewardPresentation> presentation = std::make_shared<RecordingRewardPresentation>();
    std::shared_ptr<RecordingTutorialTooltip> tutorial = std::make_shared<RecordingTutorialTooltip>();
    std::set<std::string> watched;
    std::vector<std::string> marks;
    BonusWordsButtonView* view = nullptr;
    BonusWordsTooltipView* tooltip = nullptr;

private:
    std::shared_ptr<BonusWordsButtonServices> services_ = std::make_shared<BonusWordsButtonServices>();
};

} // namespace Corvella::Tillora::Presentation::Testing
