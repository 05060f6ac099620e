#pragma once

// The three-parted promotion's lobby buttons: the default one for a Default campaign, the X one for a Stairs
// campaign nothing of which is claimed yet, a OnePlusOne or a OnePlusTwo campaign, and the team gift's for a
// TeamGift campaign with an offer not yet claimed (its press takes the active campaign as it is, counting nothing). A
// button shows while the feature is initialized and enabled and its active campaign names the current application mode;
// its timer follows the campaign's time left (hidden for an unlimited one, shown while above zero). A press finds the
// campaign through the feature's TryUpdateImpressions (counting a press for a campaign without trigger), sends
// "icon_clicked" and raises "ThreePartedPromotion" with the campaign and the icon's funnel, only while the placement
// queue is idle. The rules listen to the feature's changes from their enable on (a claim, a campaign started or
// ended shows or hides the button at once); the view's refresh once a second moves the timer. The view is the
// screen's; this holds the rules. Main thread only.

#include "promotions/threeparted/ThreePartedPromotionFeature.h"

#include "puzzle/plugins/GameMode.h"

#include "framework/core/Event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IThreePartedPromotionButtonView {
public:
    virtual ~IThreePartedPromotionButtonView() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
};

struct ThreePartedPromotionButtonServices {
    // The feature as the game has it now (none: hidden).
    std::function<std::shared_ptr<ThreePartedPromotionFeature>()> Feature;
    // The game mode now shown; none without a game manager.
    std::function<std::optional<GameMode>()> CurrentGameMode;
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Raises the placement with the campaign only when the placement queue is idle.
    std::function<void(const std::string& placement, std::shared_ptr<ThreePartedPromotionCampaign> campaign,
                       std::shared_ptr<const Funnel> funnel)>
        InvokeIfNotBusy;
};

class ThreePartedPromotionButton {
public:
    enum class Kind : std::int32_t { Default = 0, XParted = 1, TeamGift = 2 };

    ThreePartedPromotionButton(Kind kind, std::shared_ptr<IThreePartedPromotionButtonView> view,
                               ThreePartedPromotionButtonServices services);
    // The feature's subscription refers to this object: it stays where it was made.
    ThreePartedPromotionButton(const ThreePartedPromotionButton&) = delete;
    ThreePartedPromotionButton& operator=(const ThreePartedPromotionButton&) = delete;

    // The application mode of a game mode: the farm, a word level, a versus level, the season room; none for the
    // bonus level and without a game manager.
    static AppModes GetMode(std::optional<GameMode> mode) noexcept;
    // Whether a campaign is this kind's.
    static bool IsShownFor(Kind kind, const ThreePartedPromotionCampaign& campaign);

    // Hidden until the refresh, which runs at once.
    void Enable();
    // Once a second, and when the feature raises its change (listened to from the first refresh that finds it).
    void Refresh();
    void OnClick();
    bool IsShown() const noexcept { return shown_; }

private:
    AppModes Mode() const;
    void ListenTo(const std::shared_ptr<ThreePartedPromotionFeature>& feature);

    Kind kind_;
    std::shared_ptr<IThreePartedPromotionButtonView> view_;
    ThreePartedPromotionButtonServices services_;
    bool shown_ = false;
    std::weak_ptr<ThreePartedPromotionFeature> listened_;
    EventSubscription changed_;
};

} // namespace Corvella::Tillora
