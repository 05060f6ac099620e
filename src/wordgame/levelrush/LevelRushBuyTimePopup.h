#pragma once

// The level rush's time-is-up popup ("level_rush_time_is_up_popup", 106), shown by the level's rush element when
// the clock reached zero: the stage reward still to win ("+50"), the price of more time, a button buying it for
// coins, one giving up, and a rewarded-video offer. It closes with `IsTimeBought` true only once the time is paid
// for: the coins taken (the feature's `TryBuyExtraTime`; short of coins it stays open) or the video's reward
// granted (a video closed early leaves it open). The paying is the in-data's (LevelRushTimeIsUpInData: the level's
// element takes the coins, adds the time and saves the level in one change), so the close only reports it. Giving up,
// or any other close, closes with `IsTimeBought` false. The video offer shows only while a rewarded video can show
// at its placement: checked at the show, every second while the popup is open (a video that finished loading shows
// it) and after a video closed early (the video used, none may be left).
//
// Layout component "LevelRushBuyTimePopup" (besides the shared popup members): paths _saveBonus, _loseBonus,
// _videoBonus, _saveBonusValue, _trophyCupValue, _time; "clips" the animator's states (hiding plays "LR_TimesUP_Out").
// Main thread only.

#include "wordgame/levelrush/LevelRushPopupData.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

struct LevelRushBuyTimeServices {
    // A rewarded video (placement type "StampCard", sender "ads_levelRush_time"); `done` runs once with whether
    // its reward was granted (none: no video offer).
    std::function<void(const Popups::FunnelPtr&, std::function<void(bool rewarded)> done)> WatchVideo;
    // Whether a rewarded video can show now at the placement (none: never, so no video offer).
    std::function<bool()> CanShowVideo;
};

class LevelRushBuyTimePopup : public Popups::GenericPopup<LevelRushPopupInData, LevelRushBuyTimeClosePopupData> {
public:
    static constexpr const char* VideoPlacementType = "StampCard";
    static constexpr const char* VideoSender = "ads_levelRush_time";

    static constexpr const char* OutState = "LR_TimesUP_Out";

    LevelRushBuyTimePopup() = default;
    LevelRushBuyTimePopup(const LevelRushBuyTimePopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _saveBonus;
    Engine::ObjectPtr<Engine::UI::Button> _loseBonus;
    Engine::ObjectPtr<Engine::UI::Button> _videoBonus;
    Engine::ObjectPtr<Engine::UI::TextLabel> _saveBonusValue;
    Engine::ObjectPtr<Engine::UI::TextLabel> _trophyCupValue;
    // The time the price buys, as the layout writes it ("60 s for"): never written here.
    Engine::ObjectPtr<Engine::UI::TextLabel> _time;
    // Plays "LR_TimesUP_Out" on hiding, when it has that state.
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    void SetServices(std::shared_ptr<const LevelRushBuyTimeServices> services);
    void OnBuyForCoins();
    void OnLoseBonus();
    void OnWatchAds();
    bool IsWaitingForVideo() const noexcept { return waitingForVideo_; }
    // A video can be watched now: the offer exists and a video can show.
    bool IsVideoOffered() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnHiding() override;
    void OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void UpdateEverySecond() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Close(bool timeBought);
    // The video button follows IsVideoOffered.
    void RefreshVideoOffer();

    std::shared_ptr<const LevelRushBuyTimeServices> services_ = std::make_shared<const LevelRushBuyTimeServices>();
    bool waitingForVideo_ = false;
    // Counts the shows, so a video's late answer reaches only the show that asked for it.
    std::uint32_t show_ = 0;
};

} // namespace Corvella::Tillora::Presentation
