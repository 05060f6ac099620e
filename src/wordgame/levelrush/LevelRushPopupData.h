#pragma once

// The data the level rush's popups are shown and closed with: the campaign they show (the main, completion and
// time-is-up popups), and whether the time-is-up popup closed with time bought.

#include "events/levelrush/LevelRushFeature.h"

#include "ui/popups/IPopupData.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class LevelRushPopupInData : public Popups::PopupData {
public:
    LevelRushPopupInData() = default;
    explicit LevelRushPopupInData(std::shared_ptr<LevelRushCampaign> campaign, Popups::FunnelPtr funnel = nullptr)
        : PopupData(std::move(funnel)), Campaign(std::move(campaign)) {}

    std::shared_ptr<LevelRushCampaign> Campaign;
};

// The time-is-up popup's in-data: besides the campaign, how the level's element pays for more time. Each runs the
// paid step in one change of the player record (the coins or the video, the level's new time and its save).
class LevelRushTimeIsUpInData final : public LevelRushPopupInData {
public:
    using LevelRushPopupInData::LevelRushPopupInData;

    // Coins for time; false when nothing was taken (none: never bought).
    std::function<bool(const Popups::FunnelPtr&)> BuyTime;
    // A video's reward granted: the time without coins.
    std::function<void()> GrantVideoTime;
};

class LevelRushBuyTimeClosePopupData final : public Popups::IPopupData {
public:
    explicit LevelRushBuyTimeClosePopupData(bool isTimeBought = false) : isTimeBought_(isTimeBought) {}
    bool IsTimeBought() const noexcept { return isTimeBought_; }

private:
    bool isTimeBought_;
};

} // namespace Corvella::Tillora::Presentation
