#pragma once

// One row of the challenge center's list: the challenge's description, its progress ("1/3"; "Completed!" once
// done; a challenge that counts to 1 shows no count until done), its reward ("30 coins"), the main button whose
// caption says what a press does ("Claim" while the reward waits, "Go" while the challenge's link leads
// somewhere, else "Reward"), and the skip button ("Skip (video)") while the rules allow a skip. The list binds a
// record to the row; the row tells its presses to the list by the record's id.
//
// Layout component "ChallengeItemView": paths _descriptionText, _progressText, _rewardText, _timerText (labels;
// the timer optional), _mainButton, _mainCaption (button and its label), _skipButton (button, optional), and the
// optional pictures _progressBar (the bar's track) with _progressFill (its fill, stretched from the left by the
// share done), _rewardHolder (what carries the reward, placed by the claim and skip state) and _rewardButton (a
// button placed over it that tells the reward in the list's tooltip while no claim waits), _icon (an image: the
// challenge's call-to-action picture, hidden until it arrives and for a challenge without one), _claimEffect (the
// glow of a waiting claim) and _bigClaimEffect (the burst of a claim). A CanvasGroup on the row (optional) lets the
// list fade it while it goes or comes; a row bound to another record starts whole again (scale 1, opaque, its
// tweens stopped).
//
// The row's animation states: "none" (no claim waits: the glow is off) and "idle" (a claim waits: the glow is on
// and breathes, a scale tween of 0.8 s each way). A challenge that counts to more than 1 shows its bar, filling
// with the count; one that is done or not ("Reach level 10") shows none. The reward sits up and small beside the
// skip button or a waiting claim, else lower and larger (more for a chest of several items). A press on a waiting
// claim (PlayClaim) puts the row to "none" and sets off the burst, which goes 2 s later.
//
// A progress change the player has not seen yet is counted up: the row first shows the count last seen ("0/3"),
// then after the given delay and 0.1 s more counts to the current one over 1 s ("1/3", "2/3"). A count that
// reaches the target reveals the claim: the count shrinks (0.33 s after 0.1 s), comes back as "Completed!" with the
// caption "Claim" while the row gives a short reaction (0.33 s), and pops in again (0.33 s). Until the count ends
// the row shows no claim and no skip; what the list binds meanwhile keeps counting.
//
// Main thread only.

#include "challenges/center/views/ChallengeRewardItem.h"
#include "challenges/center/views/ChallengesVirtualList.h"

#include "backend/images/HeldSprite.h"
#include "backend/images/IImageLoader.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

// What the row shows of one record.
struct ChallengeItemFace {
    std::string Description;
    std::string Progress;
    std::string Reward;
    std::string Caption;
    std::string Timer;
    bool ShowTimer = false;
    bool Claimable = false;
    bool ShowSkip = false;
    // The bar of a challenge that counts to more than 1, and its share done (0..1).
    bool ShowBar = false;
    float BarShare = 0;
    // The reward holds several items (shown as a chest).
    bool RewardIsChest = false;

    static constexpr const char* ClaimCaption = "Claim";
    static constexpr const char* GoCaption = "Go";
    static constexpr const char* RewardCaption = "Reward";
    static constexpr const char* CompletedText = "Completed!";
    // Shown with the time left to play ("7m 30s") until it is done.
    static constexpr const char* PlayTimeChallengeId = "PlayForXMinutes";

    // `skip`: the skip button's rules allow it; `now`: for the time left.
    static ChallengeItemFace Of(const ChallengesDataItem& record, bool skip, UtcTime now);
};

class ChallengeItemView : public Engine::Behaviour {
public:
    ChallengeItemView() = default;
    ChallengeItemView(const ChallengeItemView& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::Button> _mainButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _mainCaption;
    Engine::ObjectPtr<Engine::UI::Button> _skipButton;
    Engine::ObjectPtr<Engine::GameObject> _progressBar;
    Engine::ObjectPtr<Engine::UI::RectTransform> _progressFill;
    Engine::ObjectPtr<Engine::UI::RectTransform> _rewardHolder;
    Engine::ObjectPtr<Engine::GameObject> _claimEffect;
    Engine::ObjectPtr<Engine::GameObject> _bigClaimEffect;
    // The reward's own button: a press tells the reward (its tooltip), except while the claim waits.
    Engine::ObjectPtr<Engine::UI::Button> _rewardButton;
    Engine::ObjectPtr<Engine::UI::Image> _icon;
    // The reward's picture (its icon with its value, or the chest), placed with the reward.
    Engine::ObjectPtr<ChallengeRewardItem> _rewardItem;

    static constexpr const char* NoneState = "none";
    static constexpr const char* IdleState = "idle";
    static constexpr float IdleBreathSeconds = 0.8f;
    static constexpr float IdleBreathScale = 1.12f;
    static constexpr float BigClaimSeconds = 2.0f;
    static constexpr float ClaimBurstSeconds = 0.4f;

    // The animation state the row is in: "idle" while its drawn face offers the claim, else "none".
    const std::string& State() const noexcept { return state_; }
    // The share the bar shows (0..1), also while it counts.
    float BarShare() const noexcept { return face_.BarShare; }
    // A press on the waiting claim: state "none", the burst on for 2 s.
    void PlayClaim();
    // The challenge's picture at `url` (none: no picture) through `images`; a row asked again for the picture it
    // holds or loads keeps it.
    void SetIcon(const std::optional<std::string>& url, const std::string& name,
                 std::shared_ptr<Assets::IImageLoader> images, std::shared_ptr<Logging::ILogger> logger);
    const std::optional<std::string>& IconUrl() const noexcept { return iconUrl_; }
    bool IsBigClaimShowing() const noexcept { return bigClaimLeft_ > 0; }

    // The record's id while the row shows one, −1 otherwise.
    std::int32_t Id() const noexcept { return id_; }
    void Show(std::int32_t id, const ChallengeItemFace& face);
    // The reward's picture shows `reward` (none: nothing).
    void SetRewardPicture(const SkuBundle* reward);
    void Clear();
    const ChallengeItemFace& Face() const noexcept { return face_; }
    // The row's opacity group, none when the layout gives it none.
    Engine::UI::CanvasGroup* Group() const;
    // Its opacity (1 without a group).
    float Opacity() const;
    void SetOpacity(float alpha);
    // Whether its group takes presses (always without a group).
    void SetPressable(bool pressable);
    // Whole again: scale 1, opaque, its scale and fade tweens stopped.
    void ResetLook();

    // Counts the progress from `from` to `to` of `max` after `delay` seconds (see above); the face last shown is
    // what it ends on. A row bound to another record stops counting.
    void AnimateProgress(std::int32_t from, std::int32_t to, std::int32_t max, float delay);
    bool IsAnimatingProgress() const noexcept { return counting_; }

    static constexpr float CountStartSeconds = 0.1f;
    static constexpr float CountSeconds = 1.0f;
    static constexpr float RevealDelay = 0.1f;
    static constexpr float RevealHideSeconds = 0.33f;
    static constexpr float RevealShowSeconds = 0.33f;
    static constexpr float RevealReactionSeconds = 0.33f;

    // Hides the main button (held: the tutorial's row until its mark has faded in) or shows it again.
    void HoldMainButton(bool held);
    bool IsMainButtonHeld() const noexcept { return mainHeld_; }

    // The presses, with the row's record id.
    std::function<void(std::int32_t)> MainPressed;
    std::function<void(std::int32_t)> SkipPressed;
    std::function<void(std::int32_t)> RewardPressed;

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

private:
    // The face drawn: the target one, or what the count shows of it while it runs.
    void Draw();
    void StopCounting();
    // Enters the animation state (nothing when it is in it already).
    void PlayState(const char* state);
    void PlaceReward();
    void UpdateBigClaim(float dt);

    std::int32_t id_ = -1;
    // What the row is to show, and what it shows.
    ChallengeItemFace target_;
    ChallengeItemFace face_;
    // The count under way: its values, the seconds since it was asked for, and whether the claim is revealed.
    bool counting_ = false;
    bool revealing_ = false;
    bool revealed_ = false;
    std::int32_t countFrom_ = 0;
    std::int32_t countTo_ = 0;
    std::int32_t countMax_ = 0;
    float countDelay_ = 0;
    float countClock_ = 0;
    std::string countText_;
    float countShare_ = 0;
    bool mainHeld_ = false;
    // The waiting claim was pressed: the row stays in "none" until it shows another record.
    bool claimPlayed_ = false;
    std::string state_ = NoneState;
    // Seconds the burst still shows (0: off), and its sparks with the places they fly out to.
    float bigClaimLeft_ = 0;
    std::vector<std::pair<Engine::ObjectPtr<Engine::UI::RectTransform>, Engine::Vector2>> burstSparks_;
    Assets::HeldSprite iconSprite_;
    std::optional<std::string> iconUrl_;
    // The picture of `iconUrl_` was asked for (not when no loader was there to ask).
    bool iconAsked_ = false;
};

} // namespace Corvella::Tillora
