#pragma once

// The daily word puzzle feature as the lobby's button reads it: whether it runs, whether it is paused
// (offline), whether a reward is left to claim, the current puzzle and the lock campaign, and the icon-click
// report. Changed is raised when any of these may have changed. Main thread only.

#include "dailypuzzle/DailyWordLockCampaign.h"

#include "framework/app/INotifyChanged.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

// One puzzle (dailypuzzle/model).
class DailyWordItem;

class IDailyWordFeature : public INotifyChanged {
public:
    // The placements that open the puzzle and its calendar.
    static constexpr const char* DailyWordPlacement = "DailyWord";
    static constexpr const char* DailyWordCalendarPlacement = "DailyWordCalendar";
    // The icon names of the icon-click analytics events ("icon_clicked").
    static constexpr const char* IconName = "dailyword";

    virtual ~IDailyWordFeature() = default;

    virtual bool IsInitializedAndEnabled() const = 0;
    virtual bool IsPaused() const = 0;
    // The list of unclaimed rewards exists and is empty.
    virtual bool IsRewardClaimed() const = 0;
    // From yesterday (UTC date) on, the first puzzle of a date that matches the player's segments, has not
    // ended and is neither guessed nor lost.
    virtual bool TryGetCurrentItem(std::shared_ptr<const DailyWordItem>& item) = 0;
    // The best lock campaign (kept once found).
    virtual bool TryGetActiveLockCampaign(std::shared_ptr<const DailyWordLockCampaign>& lock) = 0;
    // Sends the icon-click analytics event and returns its funnel.
    virtual std::shared_ptr<const Funnel> SendIconClicked(std::int32_t index) = 0;
};

// The game's stand-in until the installer builds the feature: no puzzle runs.
class NoDailyWordFeature final : public IDailyWordFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    bool IsPaused() const override { return false; }
    bool IsRewardClaimed() const override { return true; }
    bool TryGetCurrentItem(std::shared_ptr<const DailyWordItem>& item) override {
        item.reset();
        return false;
    }
    bool TryGetActiveLockCampaign(std::shared_ptr<const DailyWordLockCampaign>& lock) override {
        lock.reset();
        return false;
    }
    std::shared_ptr<const Funnel> SendIconClicked(std::int32_t) override { return nullptr; }
    Event<>& Changed() override { return changed_; }

private:
    Event<> changed_;
};

} // namespace Corvella::Tillora
