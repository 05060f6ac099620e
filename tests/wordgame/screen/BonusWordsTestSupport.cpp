// The bonus-words fixture and the fakes of BonusWordsTestSupport.h, compiled once (test_wordgame_screen_support).

#include "BonusWordsTestSupport.h"

#include <utility>

namespace Corvella::Tillora::Presentation::Testing {

// Supplies the fakes that stand behind the bonus-words popup and button, and the fixture that
// connects them. A test changes public fields such as the bar's value, and the code under test
// reads them through the feature, which hands out the campaign, which hands out the bar. The
// fixture's constructor gives the same feature and messenger to the popup and to the button's
// services, so both see one state. After that nothing moves until Step runs the placement queue
// and the frames.
FakeBar::FakeBar() = default;
FakeBar::~FakeBar() = default;
IntProgress FakeBar::Progress() const {
    return {value, max};
}
bool FakeBar::CanCollectReward() const {
    // The test for a positive max keeps a bar of 0/0 from counting as full, which value >= max
    // alone would allow.
    return max > 0 && value >= max;
}
std::shared_ptr<const SkuBundle> FakeBar::Reward() const {
    return reward;
}

bool FakeBar::TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) {
    // Cleared before the check, so a refused collection leaves the caller with null and not with
    // an older bundle.
    bundle.reset();
    if (!CanCollectReward()) {
        return false;
    }
    collectFunnels.push_back(funnel);
    // Takes off one bar and keeps the rest. With a max of 10, a value of 25 becomes 15 and can be
    // collected again, one reward for each call.
    value -= max;
    bundle = reward;
    return true;
}

FakeCampaign::FakeCampaign() = default;
FakeCampaign::~FakeCampaign() = default;
// These three calls are accepted and ignored: the collected words change only when a test writes
// to words or when they are cleared.
void FakeCampaign::ResetBonusWords(const std::vector<std::string>&) {}
void FakeCampaign::AddBonusWord(const std::string&, std::shared_ptr<const Funnel>) {}
void FakeCampaign::BonusWordFailed(const std::string&, bool, std::shared_ptr<const Funnel>) {}
void FakeCampaign::ClearFoundBonusWords() {
    words.clear();
}
const std::vector<std::string>& FakeCampaign::CollectedWords() const {
    return words;
}
std::shared_ptr<BonusWordsProgressBar> FakeCampaign::CurrentProgressBar() const {
    return bar;
}
bool FakeCampaign::IsExpired() const {
    return expired;
}

FakeBonusWordsFeature::FakeBonusWordsFeature() = default;
FakeBonusWordsFeature::~FakeBonusWordsFeature() = default;
bool FakeBonusWordsFeature::IsInitializedAndEnabled() const {
    // Having a campaign is the whole condition. The campaign's expired flag plays no part here, so
    // an expired campaign still counts as enabled.
    return static_cast<bool>(campaign);
}

bool FakeBonusWordsFeature::TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& result) const {
    // Assigned in both cases, so a false return also sets the caller's pointer to null.
    result = campaign;
    return static_cast<bool>(campaign);
}

std::shared_ptr<const Funnel> FakeBonusWordsFeature::CreateFunnel(const std::string& source,
                                                                  const std::string& trigger) const {
    return Funnel::Create(source, trigger, "BonusWords");
}

FakeLevel::~FakeLevel() = default;
bool FakeLevel::HasLevelScreen() const {
    return hasScreen;
}
bool FakeLevel::IsLevelInProgress() const {
    return inProgress;
}
SelectedLetters* FakeLevel::LevelSelectedLetters() const {
    // Null whatever the other flags say, even with a level screen and a level in progress.
    return nullptr;
}
bool FakeLevel::IsDailyChaseActive() const {
    return dailyChase;
}

RecordingTutorialTooltip::~RecordingTutorialTooltip() = default;
void RecordingTutorialTooltip::SetTooltipActivate(bool activate) {
    calls.push_back(activate);
}

std::vector<std::int64_t> BonusWordsTest::RewardsShown() const {
    std::vector<std::int64_t> coins;
    for (const auto& inData : rewardPopup->shown) {
        // A popup shown without data, or with a reward that has no SKU 1, adds a 0. The length is
        // therefore the number of popups shown, and an empty result means that none was shown at
        // all.
        coins.push_back(inData ? inData->Bundle.GetSkuAmount(1) : 0);
    }
    return coins;
}

BonusWordsTest::BonusWordsTest() {
    auto loader = Popups::PopupLayouts::CreateLoader();
    BonusWordsPopup::Register(*loader, feature, messenger);
    manager->SetLayoutLoader(loader);
    ShippedTemplate(Popups::PopupID::bonus_words_popup, "bonus_words_popup.json");
    rewardPopup =
        ScenePopup<Tillora::Testing::RewardPopupProbe>(Popups::PopupID::welcome_back_gift, Popups::AnimType::Custom);
    // Closing takes no animation time, so the reward popup adds no delay of its own to the seconds
    // the tests count.
    rewardPopup->reverseAnimDuration = 0.0f;
    // The collection steps its queue once a first placement ran, as it has in the game by the first level.
    placements->AddPlacement("Start");
    placements->Invoke("Start");
    services_->Feature = feature;
    services_->Level = level;
    services_->Messenger = messenger;
    services_->Placements = placements;
    services_->Rewards = {messenger};
    // The lambdas read and write the fixture's own sets through this, so a test can mark a
    // tutorial as watched beforehand by inserting its name into watched.
    services_->DidUserWatchTutorial = [this](const std::string& name) { return watched.count(name) > 0; };
    services_->SetTutorialWatched = [this](const std::string& name, bool ran) {
        watched.insert(name);
        // The set holds a name once, while marks keeps every call in order, repeats included. A
        // call with ran true adds the name followed by " ran".
        marks.push_back(name + (ran ? " ran" : ""));
    };
}

BonusWordsTest::~BonusWordsTest() = default;

BonusWordsButtonController* BonusWordsTest::MakeButton() {
    Engine::GameObject* go = Engine::GameObject::Create("BonusWordsButton", canvasObject);
    go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // Kept inactive while the view's references are filled in, and switched on before the
    // controller is added, so the controller is created over a complete view.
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
    // The tooltip hangs from the canvas and not from the button, which is why the controller
    // receives it by a separate call below. It too is built while inactive.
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

Engine::GameObject* BonusWordsTest::Child(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    // Anchors from corner to corner with zero offsets make the child fill its parent, so no sizes
    // have to be given.
    go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    return go;
}

Engine::UI::TextLabel* BonusWordsTest::Label(const std::string& name, Engine::GameObject* parent) {
    return Child(name, parent)->AddComponent<Engine::UI::TextLabel>();
}

BonusWordsPopup* BonusWordsTest::Popup() {
    // Null while the popup is not loaded. A closed popup can still be loaded, so a pointer alone
    // does not mean that it is on screen; PopupShowing checks both.
    return dynamic_cast<BonusWordsPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::bonus_words_popup));
}

bool BonusWordsTest::PopupShowing() {
    BonusWordsPopup* popup = Popup();
    return popup != nullptr && popup->IsShowing();
}

void BonusWordsTest::Step(double seconds) {
    // Adding 0.5 rounds to the nearest tenth and guards against a product just below a whole
    // number: 0.7 gives 7.5, cut to 7 frames. Anything under 0.05 s runs no frame. Each pass steps
    // the queue first and then the frame.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
        placements->Update();
        Frame(0.1f);
    }
}

} // namespace Corvella::Tillora::Presentation::Testing
