#pragma once

// What the calendar's popups use of the game, given by the composition (each may be missing: that part does
// nothing, a missing check answers no).

#include "dailypuzzle/model/DailyWordCalendarFeature.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

struct DailyWordCalendarScreenServices {
    std::shared_ptr<DailyWordCalendarFeature> Calendar;
    // The localized text of a key; none: the default.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // "03:12:44".
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Whether a rewarded video can be shown for the placement type.
    std::function<bool(const std::string& placementType)> CanShowRewardedVideo;
    // Runs the video offer for the placement type (the low-value offer when its campaign takes it, else the
    // rewarded video) at once; `reward` runs only when the video rewards.
    std::function<void(const std::string& placementType, const std::string& sender,
                       std::shared_ptr<const Corvella::Funnel> funnel, std::function<void()> reward)>
        ShowRewardedVideo;
    // True when the store can take a purchase; otherwise it shows the store's error popup and answers false.
    std::function<bool()> CanPurchase;
    // Shows a granted reward over the screen at once (the common header, collected at once); `completed` when
    // it has gone.
    std::function<void(const SkuBundle& reward, std::shared_ptr<const Corvella::Funnel> funnel,
                       std::function<void()> completed)>
        ShowReward;

    std::string Text(const std::string& key, const std::string& fallback) const {
        return Localize ? Localize(key, fallback) : fallback;
    }
};

} // namespace Corvella::Tillora::Presentation
