#pragma once

// The lobby's daily word puzzle button: its faces (play, countdown, calendar; the lock; the offline mark), the
// countdown label and the lock tooltip. The button's own rectangle is taken when the view wakes; each face
// puts it at its height (play and countdown 5.5, calendar -8.5; its horizontal position kept, depth 0).
// OnDailyWordButton is raised on every press. The tooltip opens by widening from nothing to 1.1 over 0.3 s
// and settling at 1 over 0.12 s, then shows its close button; the close button folds it to nothing over
// 0.24 s and deactivates it. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class DailyWordButtonView : public Engine::Behaviour {
public:
    static constexpr float PlayButtonY = 5.5f;
    static constexpr float CalendarButtonY = -8.5f;
    static constexpr float TooltipOpenSeconds = 0.3f;
    static constexpr float TooltipSettleSeconds = 0.12f;
    static constexpr float TooltipCloseSeconds = 0.24f;
    static constexpr float TooltipOvershoot = 1.1f;

    // Scene references (any may be missing).
    Engine::ObjectPtr<Engine::UI::Button> _dailyWordButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::GameObject> _timerView;
    Engine::ObjectPtr<Engine::GameObject> _playView;
    Engine::ObjectPtr<Engine::GameObject> _playViewCalendar;
    Engine::ObjectPtr<Engine::GameObject> _lockObject;
    Engine::ObjectPtr<Engine::GameObject> _dailyWordIcon;
    Engine::ObjectPtr<Engine::GameObject> _dailyWordCalendarIcon;
    Engine::ObjectPtr<Engine::UI::RectTransform> _tooltipRect;
    Engine::ObjectPtr<Engine::UI::Button> _tooltipCloseButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _tooltipText;
    // The offline indicator: shown while the puzzle is paused.
    Engine::ObjectPtr<Engine::GameObject> _offlineView;

    Event<>& OnDailyWordButton() { return onDailyWordButton_; }

    void SetPlayView();
    void SetTimerView();
    void SetDailyWordCalendarView();
    // The lock shows; the play and countdown faces give way to it.
    void SetLocked(bool locked);
    // Offline: the faces are hidden and the offline indicator shows.
    void SetOffline(bool offline);
    void SetTimerText(const std::string& text);
    // Opens the tooltip with `text` (nothing when it is already open) or folds it away.
    void SetTooltipVisibility(bool visible, const std::string& text = {});
    bool IsTooltipShown() const noexcept { return tooltipShown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class TooltipStage { Idle, Opening, Settling, Closing };

    void SetFaces(bool timer, bool play, bool calendar, bool calendarIcon, float buttonY);
    void SetTooltipScaleX(float x);
    float TooltipScaleX() const;

    Engine::ObjectPtr<Engine::UI::RectTransform> _playButtonRect;
    Event<> onDailyWordButton_;
    EventSubscription press_;
    EventSubscription close_;
    bool tooltipShown_ = false;
    TooltipStage stage_ = TooltipStage::Idle;
    float stageTime_ = 0;
    float stageFrom_ = 0;
};

} // namespace Corvella::Tillora::Presentation
