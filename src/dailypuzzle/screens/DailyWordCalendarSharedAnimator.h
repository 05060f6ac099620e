#pragma once

// The one animated object the calendar's grid shares (a star being won, a locked day tapped, a week's gift box
// opening, the tutorial pointer): it is moved to where the animation is needed and plays one clip at a time;
// while a clip plays, WaitForAnimationEnd holds and other cells wait. Each clip raises its end event when its
// length has run: the star clip 1, the lock clip 2, the gift box clip 0. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopupView;

class DailyWordCalendarSharedAnimator final : public Engine::Behaviour {
public:
    static constexpr const char* StarWinState = "WC_Shared_starWin";
    static constexpr const char* LockedState = "WC_Shared_locked";
    static constexpr const char* UnpackBoxState = "WC_Shared_unpackBox";
    static constexpr const char* TutorialState = "WC_SharedTutorial";
    static constexpr const char* NoneState = "none";
    static constexpr float TutorialFadeSeconds = 0.33f;

    DailyWordCalendarSharedAnimator() = default;
    DailyWordCalendarSharedAnimator(const DailyWordCalendarSharedAnimator& other);

    // --- editor links
    Engine::ObjectPtr<Engine::UI::RectTransform> LockToolTip;
    Engine::ObjectPtr<Engine::UI::RectTransform> LockToolTipCenter;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> TutorialGroup;
    // How long the star, lock and gift box clips run before their end event.
    float _clipSeconds = 0.6f;

    // --- run time
    DailyWordCalendarPopupView* CalendarView() const;
    void SetCalendarView(DailyWordCalendarPopupView* view);
    std::int32_t GiftReceivedRow = 0;
    std::pair<std::int32_t, std::int32_t> CurrentAnimatedButton{0, 0};
    bool WaitForAnimationEnd = false;

    // Starts a clip from its beginning ("none" stops).
    void Play(const std::string& state);
    const std::string& PlayingState() const noexcept { return state_; }
    // Plays "none", stops and deactivates the object.
    void StopAnimation();
    // The end events of the clips: 0 the gift box, 1 the star, 2 the lock; any other does nothing.
    void SharedAnimatorEvents(std::int32_t eventId);
    // Shows the pointer on the day cell (row, day) or hides it.
    void UpdateTutorialState(bool show, std::int32_t row, std::int32_t day);
    // Places the object under `parent` at the local origin.
    void MoveUnder(Engine::Transform* parent);
    // Whether the tutorial's pointer shows, and at which (row, day).
    bool IsPointing() const noexcept { return tutorialShown_; }
    std::pair<std::int32_t, std::int32_t> TutorialCell() const noexcept { return tutorialCell_; }

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::Component> view_;
    std::string state_;
    float clipTime_ = 0;
    // The tutorial group's fade: its target alpha, and whether the object goes when it reaches 0.
    float fadeTarget_ = -1;
    bool deactivateAfterFade_ = false;
    bool tutorialShown_ = false;
    std::pair<std::int32_t, std::int32_t> tutorialCell_{-1, -1};
};

} // namespace Corvella::Tillora::Presentation
