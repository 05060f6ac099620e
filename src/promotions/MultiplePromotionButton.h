#pragma once

// The multiple promotion's button in the lobby HUD and on the level screen: the promotion's icon (the built-in one
// of its type, then its remote one once loaded) and its time left, shown in the application modes the promotion names
// (`m`: the farm, the seasonal room, the levels) while the feature is enabled and the promotion in its dates; the timer
// hidden once every offer is claimed. A press makes a funnel (the current game mode's id, "icon_clicked", the popup's
// type), sends "icon_clicked" and raises "MiltiplePromotion" with the promotion, only while the placement queue is
// idle. The view is the screen's; this holds the rules. Main thread only.

#include "promotions/MultiplePromotionFeature.h"

#include "analytics/IAnalyticsEventLogger.h"

#include "framework/common/Funnel.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IMultiplePromotionButtonView {
public:
    virtual ~IMultiplePromotionButtonView() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    // The built-in icon of the promotion's type.
    virtual void SetImageSprite(MultiPromotionType type) = 0;
    // The promotion's remote icon (`IconAsset`) over the built-in one, loaded with the feature's log; none
    // arriving leaves the built-in one.
    virtual void LoadIcon(const std::string& url, std::shared_ptr<Logging::ILogger> logger) {
        static_cast<void>(url);
        static_cast<void>(logger);
    }
};

struct MultiplePromotionButtonServices {
    // The feature as the game has it now (none: the button stays hidden).
    std::function<std::shared_ptr<MultiplePromotionFeature>()> Feature;
    // The current game mode's id (the farm 1, a level 2 or 6, the seasonal room 16).
    std::function<std::int32_t()> GameMode;
    // The time left as the player reads it.
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Raises the placement with the promotion only when the placement queue is idle (else logged and dropped).
    std::function<void(const std::string& placement, std::shared_ptr<const Funnel> funnel)> InvokeIfNotBusy;
    std::shared_ptr<Analytics::IAnalyticsEventLogger> Analytics;
    std::function<std::string()> GameFunnelId;
};

class MultiplePromotionButton {
public:
    static constexpr const char* Placement = "MiltiplePromotion";
    static constexpr std::int32_t FarmMode = 1;
    static constexpr std::int32_t WordMode = 2;
    static constexpr std::int32_t WordWithBonusMode = 6;
    static constexpr std::int32_t SeasonalRoomMode = 16;

    MultiplePromotionButton(std::shared_ptr<IMultiplePromotionButtonView> view,
                            MultiplePromotionButtonServices services);

    // The screen woke: hidden until the first refresh, which runs at once.
    void Enable();
    // Once a second.
    void Refresh();
    void OnClick();

    // "in_level", "seasonal" or "lobby", by the mode of the last refresh that showed the button.
    const std::string& Source() const noexcept { return source_; }
    bool IsShown() const noexcept { return shown_; }

private:
    std::shared_ptr<IMultiplePromotionButtonView> view_;
    MultiplePromotionButtonServices services_;
    bool imageChanged_ = true;
    bool imageLoaded_ = false;
    bool shown_ = false;
    std::string source_;
};

} // namespace Corvella::Tillora
