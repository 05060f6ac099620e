#pragma once

// The short celebration after a won main level (`end_level_celebration_popup`): the shovel and coin counters
// start at the balances before the level and count the level's rewards in when the flying rewards land, "x<n>"
// shows the shovels won, and the popup hides itself after its auto-hide delay: the "LevelCompleted" interstitial
// first (a failure is logged), then, for a player in the celebration segments, the level's HUD is hidden 0.2 s
// later and the popup 1.1 s after that; for anyone else it hides at once. From the configured level on, the skip
// button starts the auto-hide at once and fades the level's HUD out; below it the button does nothing.
// While the celebration plays, the reward presentation (`non_blocking_reward_popup`, input not blocked) shows
// the level's presented bundle once per showing, landing on the popup's own positions.
//
// Layout component "EndLevelCelebrationPopup" (besides the shared popup members): paths _coinCounter,
// _shovelCounter (UITextCounterEffect), _fakeShovelValue (label), _skipButton (button), _overrideTransforms (a
// list of rectangles: where the presented rewards land); numbers delayAutoHide, rewardSequenceAfter (seconds
// from the showing to the reward presentation; below 0: never) and rewardsLandAfter (seconds from the showing
// to the rewards landing on their counters); the template is resources/layouts/end_level_celebration_popup.json.

#include "wordgame/endlevel/EndLevelCelebrationPopupAction.h"

#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "rewards/NonBlockingRewardPopupInData.h"
#include "ui/audio/AudioIndex.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

// The reward presentation of the celebration: the presented bundle and where its rewards land.
class CelebrationRewardPopupInData final : public NonBlockingRewardPopupInData {
public:
    CelebrationRewardPopupInData(SkuBundle bundle, std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> targets)
        : NonBlockingRewardPopupInData(std::move(bundle), false), OverrideTransforms(std::move(targets)) {}

    std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> OverrideTransforms;
};

struct EndLevelCelebrationPopupServices {
    std::function<std::int32_t()> LastLevelWon;
    std::function<std::int64_t()> CoinBalance;
    std::function<std::int64_t()> ShovelBalance;
    // "end_level_celebration_skippable_from_level".
    std::function<std::int32_t()> SkippableFromLevel;
    // The player is in "end_level_celebration_segments".
    std::function<bool()> CelebrationOn;
    // The "LevelCompleted" interstitial; null: none.
    std::function<Task<>()> ShowInterstitial;
    // The level screen's HUD hidden, and faded out for a skip (both may be null: no level screen).
    std::function<void()> HideGameHud;
    std::function<void()> HideHudForCelebrationSkip;
    // Shows a popup with its in-data and its event data (the reward presentation); null: nothing is shown.
    std::function<void(Popups::PopupID, Popups::PopupDataPtr, Popups::PopupEventDataPtr)> ShowPopup;
    // Plays a sound once; null: silent.
    std::function<void(Audio::AudioIndex)> PlaySound;
    std::shared_ptr<Logging::ILogger> Logger;
};

class EndLevelCelebrationPopup : public Popups::GenericPopup<EndLevelCelebrationPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float HideHudDelay = 0.2f;
    static constexpr float HideAfterHudDelay = 1.1f;
    static constexpr const char* RewardEventName = "non_blocking_reward_popup";
    static constexpr const char* RewardTriggerPlace = "LevelCompleted";

    EndLevelCelebrationPopup() = default;
    EndLevelCelebrationPopup(const EndLevelCelebrationPopup& other);

    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinCounter;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _shovelCounter;
    Engine::ObjectPtr<Engine::UI::TextLabel> _fakeShovelValue;
    Engine::ObjectPtr<Engine::UI::Button> _skipButton;
    // Where the presented rewards land.
    std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> _overrideTransforms;
    // Seconds from the showing to the auto-hide.
    float delayAutoHide = 2.5f;
    // Seconds from the showing to the reward presentation; below 0: never.
    float rewardSequenceAfter = -1.0f;
    // Seconds from the showing to the flying rewards landing on the counters; below 0: never.
    float rewardsLandAfter = -1.0f;

    void SetServices(std::function<EndLevelCelebrationPopupServices()> services) { services_ = std::move(services); }

    // A flying shovel or coin has reached its counter: the counter counts the level's amount in.
    void OnShovelsArrived();
    void OnCoinsArrived();
    void OnSkipClicked();
    // The level's presented bundle shown by the reward presentation, with its sound (once per showing).
    void ShowRewardSequence();
    // The auto-hide has started (after its delay, or at once on a skip).
    bool IsAutoHiding() const { return autoHiding_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::function<EndLevelCelebrationPopupServices()> services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<EndLevelCelebrationPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    EndLevelCelebrationPopupServices Services() const;
    // Runs the step after the seconds of game time, unless the popup's routines are stopped first.
    void After(float seconds, void (*step)(EndLevelCelebrationPopup&));
    void StartAutoHide();
    static Task<> AutoHidePopup(Engine::ObjectPtr<EndLevelCelebrationPopup> self,
                                EndLevelCelebrationPopupServices services);
    void HideAfterCelebration();

    std::function<EndLevelCelebrationPopupServices()> services_;
    EventSubscription skipClick_;
    WordGameResult result_;
    std::int64_t shovelsBefore_ = 0;
    std::int64_t coinsGained_ = 0;
    bool autoHiding_ = false;
    bool rewardSequenceShown_ = false;
};

} // namespace Corvella::Tillora
