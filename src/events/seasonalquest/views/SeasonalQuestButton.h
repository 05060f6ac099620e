#pragma once

// The lobby's seasonal quest button, in the farm and in the seasonal rooms: the item progress toward the next quest
// level as a fill, the boxes waiting as a badge, the time left to the quest's end or "Collect" (with the success
// look and the glow) while something can be taken, and an offline look while the feature is paused. Pressing it
// opens the quest through the placement "SeasonalQuest" (offline: the no-internet message). It refreshes at every
// change of the feature, at the quest's start, expiry and completion, and once a second. Main thread only.

#include "events/seasonalquest/SeasonalQuestFeature.h"

#include "puzzle/plugins/GameMode.h"

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class SeasonalQuestButtonView : public Engine::Behaviour {
public:
    // Scene references (any may be missing).
    Engine::ObjectPtr<Engine::UI::Slider> _progressFill;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::Image> _picture;
    Engine::ObjectPtr<Engine::UI::Image> _successImage;
    Engine::ObjectPtr<Engine::GameObject> _successText;
    Engine::ObjectPtr<Engine::GameObject> _rewardsBadge;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardsCount;
    Engine::ObjectPtr<Engine::GameObject> _offlineView;
    float lowerClamp = 0;
    float upperClamp = 1;
    // The fill animation's length, in seconds.
    static constexpr float FillSeconds = 0.5f;

    // Fill = lower + (upper − lower) × value: at once when forced, else over 0.5 s easing out.
    void SetProgressFill(float value, bool forced);
    void SetProgressText(const std::string& text);
    void SetEnabled(bool enabled);
    void SetCollectableRewardsCount(std::int32_t count);
    void SetOffline(bool offline);
    void SetImage(const std::string& sprite);
    void SetSuccessEnabled(bool enabled);
    void SetTimerText(const std::string& text);
    void Highlight(bool highlight, bool degraded);
    void KillAndClear();

    bool IsHighlighted() const noexcept { return highlighted_; }
    float FillTarget() const noexcept { return fillTarget_; }
    Event<>& Pressed() noexcept { return pressed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override { KillAndClear(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool highlighted_ = false;
    float fillFrom_ = 0;
    float fillTarget_ = 0;
    // Seconds into the running fill animation; below 0: none.
    float fillElapsed_ = -1;
    Event<> pressed_;
    EventSubscription click_;
};

struct SeasonalQuestButtonServices {
    std::shared_ptr<SeasonalQuestFeature> Feature;
    // The game's mode now (None without a game manager).
    std::function<GameMode()> CurrentGameMode;
    // The game runs in degraded mode (no glow).
    std::function<bool()> IsDegraded;
    // The game mode's id, the funnel's source.
    std::function<std::string()> GameModeId;
    // Raises "SeasonalQuest" with the funnel unless the UI's action queue is busy.
    std::function<void(std::shared_ptr<const Funnel>)> OpenQuest;
    // The no-internet message, unless the UI's action queue is busy.
    std::function<void()> ShowNoInternet;
    // Sends "icon_clicked" with the press's funnel and the game funnel.
    std::function<void(const Funnel&)> SendIconClicked;
};

class SeasonalQuestButtonController : public Engine::Behaviour {
public:
    static constexpr const char* Placement = "SeasonalQuest";
    static constexpr const char* FunnelType = "seasonal_quest";

    // The text of a time left: "{d}d {hh}:{mm}" from one day on, "{hh}:{mm}:{ss}" under it.
    static std::string TimerText(std::chrono::seconds left);

    Engine::ObjectPtr<SeasonalQuestButtonView> view;
    // Seconds between two refreshes of the timer and the badge.
    double refreshInterval = 1.0;

    // Subscribes to the feature and the view (once).
    void Bind(SeasonalQuestButtonServices services);
    void UpdateState();
    void UpdateTimerText();
    bool IsEnoughItemsToCollect() const;
    void OnButtonClicked();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool IsFeatureEnabled() const { return services_.Feature && services_.Feature->IsInitializedAndEnabled(); }

    SeasonalQuestButtonServices services_;
    double nextRefresh_ = 0;
    double clock_ = 0;
    EventSubscription changed_;
    EventSubscription started_;
    EventSubscription expired_;
    EventSubscription pressed_;
    EventSubscription allCollected_;
    const CurrentSeasonalQuest* allCollectedOf_ = nullptr;
};

} // namespace Corvella::Tillora::Presentation
