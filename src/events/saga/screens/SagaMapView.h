#pragma once

// The saga map's views over SagaMapModel: the slots (copies of a template button in the content, one per pooled
// slot, placed at their level's point and named by their state: "Level 1 (current)", "Level 2 · +100 Coins",
// "Level 1 · done"), the player's marker on the current level, the opening scroll and the animated scrolls (ease
// in-out over their duration), the move on by one level after a first completion (a second after the map opened;
// without it the map is ready half a second after it opened), and the first-time tutorial on the first slot (its
// tooltip "You get 3 free VIP puzzles every week! Subscribe to unlock them all." with its button: while the tooltip
// shows no slot answers; its button hides it and points the indicator at the tutorial's slot, which alone answers
// until it is tapped; a slot answers only once the map is ready and the popup takes taps, and reads "(disabled)"
// until then). The content is anchored at the viewport's bottom: its vertical position is the model's content position
// (a drag of the scroll view moves it; it is read every frame).
//
// Its motion, as named steps over tweens (SagaTimeline): the marker scales in as the map opens and walks to the next
// level in 0.8 s when the map moves on; the passed slot's reward is collected (the reward grows to 1.5 while it moves
// up and right, sparks show and it fades); the header fades out while the map scrolls faster than 100 a second and
// back in when it slows; the scroll indicator scales in while the current slot is off screen, its arrow pointing down
// when the slot is below the shown ones and up when above, and scales out when it comes back. The tutorial's second
// step scrolls to the bottom first when the tutorial's slot (one of the first ten) is off screen. The tutorial's
// tooltip and button scale in and out over a dim that fades in (the pointed slot drawn above it, by a canvas of its
// own), its indicator scales in, and out once the slot is tapped, as the dim fades out. The passed slot bounces; the
// next one scales out and back in as the current one with its sparks (the slot's "Sparks" child), and only then is
// the map ready (Initialized, the input blocker released). A tapped slot bounces.
//
// Not a component: the map popup owns it and drives it with its frame time (Advance). Main thread only.

#include "events/saga/screens/SagaMapModel.h"
#include "events/saga/screens/SagaTimeline.h"

#include "backend/localization/ILocalizationProvider.h"
#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SagaMapParts {
    Engine::ObjectPtr<Engine::UI::RectTransform> viewport;
    Engine::ObjectPtr<Engine::UI::RectTransform> content;
    // Its children's positions are the repeated pattern; its height the pattern's.
    Engine::ObjectPtr<Engine::UI::RectTransform> pattern;
    // A button with a label child "Label".
    Engine::ObjectPtr<Engine::GameObject> slotTemplate;
    Engine::ObjectPtr<Engine::UI::RectTransform> avatar;
    Engine::ObjectPtr<Engine::GameObject> tutorial;
    Engine::ObjectPtr<Engine::UI::TextLabel> tutorialText;
    // The tooltip's button (the tutorial's second step) and the indicator it shows above the slot.
    Engine::ObjectPtr<Engine::UI::Button> tutorialButton;
    Engine::ObjectPtr<Engine::UI::RectTransform> indicator;
    Engine::ObjectPtr<Engine::GameObject> inputBlocker;
    // Fades out while the map scrolls fast.
    Engine::ObjectPtr<Engine::GameObject> header;
    // Shown while the current level's slot is off screen; its arrow (flipped vertically) points the way, its button
    // scrolls there.
    Engine::ObjectPtr<Engine::UI::RectTransform> scrollIndicator;
    Engine::ObjectPtr<Engine::UI::RectTransform> scrollArrow;
    Engine::ObjectPtr<Engine::UI::Button> scrollIndicatorButton;
    // The passed slot's reward while it is collected: a label child and a sparks child (its second).
    Engine::ObjectPtr<Engine::UI::RectTransform> rewardCollect;
    // The dim under the tutorial's tooltip; the slot it points at is drawn above it.
    Engine::ObjectPtr<Engine::GameObject> tutorialDim;
};

// A level's reward as its slot shows it (none: nothing).
struct SagaSlotReward {
    SkuBundle Reward;
    std::string ImageUrl;
};

class SagaMapView {
public:
    static constexpr float OpenDelay = 0.5F;
    static constexpr float AdvanceDelay = 1.0F;
    static constexpr float AvatarScaleIn = 0.4F;
    static constexpr float AvatarMove = 0.8F;
    static constexpr float HeaderSpeed = 100.0F;
    // The marker stands beside its level's point.
    static constexpr float AvatarOffset = 150.0F;
    // The next slot's scale out and back in as the map moves on; the map is ready once it is back.
    static constexpr float NextSlotOut = 0.24F;
    static constexpr float NextSlotIn = 0.3F;
    static constexpr const char* TutorialKey = "saga.tuts.saga";
    static constexpr const char* TutorialDefault =
        "You get 3 free {0} puzzles every week!{1}Subscribe to unlock them all.";

    // The reward a level number shows (none: no reward).
    using RewardOf = std::function<std::optional<SagaSlotReward>(std::int32_t level)>;

    explicit SagaMapView(SagaMapParts parts);
    ~SagaMapView();
    SagaMapView(const SagaMapView&) = delete;
    SagaMapView& operator=(const SagaMapView&) = delete;

    // n levels, the feature's Level (the last one passed), whether the map first moves on by one level.
    void Init(std::int32_t levelsCount, std::int32_t lastCompleted, bool updateAnimation, RewardOf rewards);
    void Advance(float seconds);

    void ShowTutorial(std::int32_t slot);
    // The tutorial's second step (its button): the tooltip goes, the indicator points at the slot, which answers.
    void PointTutorialSlot();
    bool TutorialPointed() const noexcept { return tutorialSlot_ >= 0 && tutorialPointed_; }
    // Whether the popup takes taps now (its reward sequence has completed); the slots show it.
    void SetInteractive(bool interactive);
    bool TutorialShown() const noexcept { return tutorialSlot_ >= 0; }
    bool InputBlocked() const noexcept { return !model_ || model_->InputBlocked(); }
    // The scroll indicator's button: the current slot, or the bottom or top near the ends, over 1 s.
    void ScrollToCurrentSlot();
    float ContentPositionShown() const { return ContentPosition(); }
    // The reward the passed slot collects while it plays (none: none).
    Engine::GameObject* RewardCollect() const noexcept { return rewardCollect_.Get(); }
    enum class AvatarState : std::int32_t { Hidden = 0, ScalingIn = 1, Standing = 2, Walking = 3 };
    AvatarState Avatar() const noexcept { return avatarState_; }
    bool HeaderFaded() const noexcept { return headerFaded_; }
    bool ScrollIndicatorShown() const noexcept { return indicatorShown_; }
    // Whether the level's slot is drawn above the tutorial's dim.
    bool SlotLifted(std::int32_t level) const;
    const SagaMapModel* Model() const noexcept { return model_ ? &*model_ : nullptr; }

    // The line of a slot: "Level n" with its state and reward.
    static std::string SlotLine(std::int32_t level, SagaSlotState state, const std::optional<SagaSlotReward>& reward);
    static std::string RewardLine(const SagaSlotReward& reward);
    static std::string TutorialOf(const Localization::ILocalizationProvider* localization);

    Event<>& Initialized() { return initialized_; }
    // A level number (from 1) tapped.
    Event<std::int32_t>& LevelSlotClick() { return levelSlotClick_; }

private:
    struct Scroll {
        float From = 0;
        float To = 0;
        float Duration = 0;
        float Delay = 0;
        float Elapsed = 0;
    };

    void MakeSlotViews();
    float ClampPosition(float position) const;
    float ContentPosition() const;
    void SetContentPosition(float position);
    void ScrollTo(float position, float duration, float delay);
    void Render();
    void OnSlotClicked(std::size_t slot);
    void EndTutorial();
    void PlaceAvatar(SagaMapPoint point);
    void WalkAvatarTo(std::int32_t level);
    void CollectReward(std::int32_t level, const SagaSlotReward& reward);
    void FadeHeader();
    void UpdateScrollIndicator();
    bool PlaySlotsMovingOn(std::int32_t passed, std::int32_t next);
    void ReleaseReady();
    void LiftSlot(Engine::GameObject& slot, bool lifted);
    bool SlotAnswers(std::int32_t level) const {
        return tutorialSlot_ < 0 || (tutorialPointed_ && level == tutorialSlot_);
    }

    SagaMapParts parts_;
    std::optional<SagaMapModel> model_;
    RewardOf rewards_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> slots_;
    std::vector<EventSubscription> clicks_;
    std::optional<Scroll> scroll_;
    float sinceInit_ = 0;
    bool waiting_ = false;
    float renderedAt_ = -1e9F;
    std::int32_t tutorialSlot_ = -1;
    bool tutorialPointed_ = false;
    EventSubscription tutorialNext_;
    bool interactive_ = false;
    EventSubscription modelReady_;
    Event<> initialized_;
    Event<std::int32_t> levelSlotClick_;
    SagaTimeline timeline_;
    AvatarState avatarState_ = AvatarState::Hidden;
    SagaMapPoint avatarAt_;
    Engine::ObjectPtr<Engine::GameObject> rewardCollect_;
    float lastPosition_ = 0;
    bool headerFaded_ = false;
    bool indicatorShown_ = false;
    EventSubscription indicatorPressed_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> sparks_;
    std::int32_t sparksLevel_ = -1;
    bool holdReady_ = false;
};

} // namespace Corvella::Tillora
