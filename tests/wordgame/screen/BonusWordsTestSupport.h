#pragma once

// A bonus-words feature whose campaign and bar the test sets, a level the test switches, the popup framework's
// fixture with the shipped bonus-words popup, the button built in code and a reward popup that records.
// The bodies are compiled once, in BonusWordsTestSupport.cpp (test_wordgame_screen_support).

#include "ui/popups/framework/PopupTestSupport.h"

#include "rewards/RewardPopupTestSupport.h"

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
    FakeBar();
    ~FakeBar() override;
    IntProgress Progress() const override;
    bool CanCollectReward() const override;
    std::shared_ptr<const SkuBundle> Reward() const override;
    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) override;

    std::int32_t value = 0;
    std::int32_t max = 10;
    std::shared_ptr<const SkuBundle> reward = std::make_shared<SkuBundle>(SkuItem(1, 25));
    std::vector<std::shared_ptr<const Funnel>> collectFunnels;
};

class FakeCampaign final : public IBonusWordsCampaign {
public:
    FakeCampaign();
    ~FakeCampaign() override;
    void ResetBonusWords(const std::vector<std::string>&) override;
    void AddBonusWord(const std::string&, std::shared_ptr<const Funnel>) override;
    void BonusWordFailed(const std::string&, bool, std::shared_ptr<const Funnel>) override;
    void ClearFoundBonusWords() override;
    const std::vector<std::string>& CollectedWords() const override;
    std::shared_ptr<BonusWordsProgressBar> CurrentProgressBar() const override;
    bool IsExpired() const override;

    std::vector<std::string> words;
    std::shared_ptr<FakeBar> bar = std::make_shared<FakeBar>();
    bool expired = false;
};

class FakeBonusWordsFeature final : public IBonusWordsFeature {
public:
    FakeBonusWordsFeature();
    ~FakeBonusWordsFeature() override;
    bool IsInitializedAndEnabled() const override;
    bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& result) const override;
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const override;

    std::shared_ptr<FakeCampaign> campaign = std::make_shared<FakeCampaign>();
};

class FakeLevel final : public IBonusWordsLevel {
public:
    ~FakeLevel() override;
    bool HasLevelScreen() const override;
    bool IsLevelInProgress() const override;
    SelectedLetters* LevelSelectedLetters() const override;
    bool IsDailyChaseActive() const override;

    bool hasScreen = true;
    bool inProgress = true;
    bool dailyChase = false;
};

class RecordingTutorialTooltip final : public IBonusWordsTutorialTooltip {
public:
    ~RecordingTutorialTooltip() override;
    void SetTooltipActivate(bool activate) override;
    std::vector<bool> calls;
};

class BonusWordsTest : public Popups::Testing::PopupTest {
protected:
    BonusWordsTest();
    ~BonusWordsTest() override;

    // The button with two counters in one frame, one first-word effect, the collect indicator and the
    // tooltip; the controller wakes with it.
    BonusWordsButtonController* MakeButton();

    Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent);
    Engine::UI::TextLabel* Label(const std::string& name, Engine::GameObject* parent);

    BonusWordsPopup* Popup();
    bool PopupShowing();
    // Frames of 0.1 s, stepping the placements' queue.
    void Step(double seconds);
    void Send(auto message) { MessengerExtensions::Send(*messenger, std::move(message)); }
    // The coins of each reward the reward popup ("welcome_back_gift") showed; it closes each one frame later.
    std::vector<std::int64_t> RewardsShown() const;

    std::shared_ptr<FakeBonusWordsFeature> feature = std::make_shared<FakeBonusWordsFeature>();
    std::shared_ptr<FakeCampaign>& campaign = feature->campaign;
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    std::shared_ptr<RecordingTutorialTooltip> tutorial = std::make_shared<RecordingTutorialTooltip>();
    std::set<std::string> watched;
    std::vector<std::string> marks;
    Tillora::Testing::RewardPopupProbe* rewardPopup = nullptr;
    BonusWordsButtonView* view = nullptr;
    BonusWordsTooltipView* tooltip = nullptr;

private:
    std::shared_ptr<BonusWordsButtonServices> services_ = std::make_shared<BonusWordsButtonServices>();
};

} // namespace Corvella::Tillora::Presentation::Testing
