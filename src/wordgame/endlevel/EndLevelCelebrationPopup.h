#pragma once

// The short celebration after a won main level (`end_level_celebration_popup`): the shovel and coin counters
// start at the balances before the level and count the level's rewards in when the flying rewards land, "x<n>"
// shows the shovels won, and the popup hides itself after its auto-hide delay: the "LevelCompleted" interstitial
// first (a failure is logged), then, for a player in the celebration segments, the level's HUD is hidden 0.2 s
// later and the popup 1.1 s after that; for anyone else it hides at once. From the configured level on, the skip
// button starts the auto-hide at once and fades the level's HUD out; below it the button does nothing.
//
// Layout component "EndLevelCelebrationPopup" (besides the shared popup members): paths _coinCounter,
// _shovelCounter (UITextCounterEffect), _fakeShovelValue (label), _skipButton (button); numbers delayAutoHide
// and rewardsLandAfter (seconds from the showing to the rewards landing on their counters, 0 to 60); the
// template is resources/layouts/end_level_celebration_popup.json.

#include "wordgame/endlevel/EndLevelCelebrationPopupAction.h"

#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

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
    std::shared_ptr<Logging::ILogger> Logger;
};

class EndLevelCelebrationPopup : public Popups::GenericPopup<EndLevelCelebrationPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float HideHudDelay = 0.2f;
    static constexpr float HideAfterHudDelay = 1.1f;

    EndLevelCelebrationPopup() = default;
    EndLevelCelebrationPopup(const EndLevelCelebrationPopup& other);

    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinCounter;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _shovelCounter;
    Engine::ObjectPtr<Engine::UI::TextLabel> _fakeShovelValue;
    Engine::ObjectPtr<Engine::UI::Button> _skipButton;
    // Seconds from the showing to the auto-hide.
    float delayAutoHide = 2.5f;
    // Seconds from the showing to the flying rewards landing on the counters; below 0: never.
    float rewardsLandAfter = -1.0f;

    void SetServices(std::function<EndLevelCelebrationPopupServices()> services) { services_ = std::move(services); }

    // A flying shovel or coin has reached its counter: the counter counts the level's amount in.
    void OnShovelsArrived();
    void OnCoinsArrived();
    void OnSkipClicked();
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
};

} // namespace Corvella::Tillora
