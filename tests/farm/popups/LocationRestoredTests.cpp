/*
 * Follows a completed location or sub-location from its placement to the queued action, the popup
 * and the granted reward. Complete invokes a registered placement, which leaves an action in the
 * recording queue when there is a reward to show; Run starts that action and returns its popup,
 * and RunDelayed fires the calls the action postponed. The services write their effects to one
 * list of steps, so a test compares both what happened and in which order. Whether the last
 * location of a farm was completed is held in a static flag of LocationRestoredAction, which
 * outlives a single test.
 */
#include "farm/popups/LocationRestoredAction.h"

#include "FarmPopupsTestSupport.h"

#include "tasks/choices/LocationRewardPopupInData.h"

#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Tillora {
namespace {

using Popups::PopupID;
using Testing::FarmPopupTest;
using Testing::RecordingQueue;

// Looks rewards up by exact id, so "Square.Bench" has none although "Square" does. The lookup
// ignores `enabled`: a caller that did not ask IsInitializedAndEnabled first would still get a
// bundle.
class FakeLocationRewards final : public LocationRewardFeature {
public:
    bool IsInitializedAndEnabled() const override { return enabled; }
    bool TryGetRewardBundle(const std::string& locationId, std::shared_ptr<const SkuBundle>& bundle) const override {
        const auto found = rewards.find(locationId);
        if (found == rewards.end()) {
            return false;
        }
        bundle = found->second;
        return true;
    }
    bool enabled = true;
    std::map<std::string, std::shared_ptr<const SkuBundle>> rewards;
};

std::shared_ptr<const SkuBundle> Coins(std::int64_t amount) {
    auto bundle = std::make_shared<SkuBundle>();
    SkusExtensions::Add(*bundle, SkuId::Coins, amount);
    return bundle;
}

// The two placements with the listeners, a farm "Venice" whose last location is "Palace" and whose successor
// is "Villa", delayed calls kept until the test runs them, and the location restored popup's layout.
class LocationRestoredTest : public FarmPopupTest {
protected:
    LocationRestoredTest() {
        // The flag is static, so a value left by another test would otherwise decide whether this
        // one prepares a farm. The destructor clears it again for whoever comes next.
        LocationRestoredAction::SetLastFarmLocation(false);
        feature->rewards["Square"] = Coins(100);
        feature->rewards["Palace"] = Coins(300);
        feature->rewards["Square.Fountain"] = Coins(20);
        auto s = std::make_shared<LocationRestoredServices>();
        s->Feature = feature;
        // Two last locations are needed: "Palace" has a reward and goes through the popup, "Dock"
        // has none and is handled at once.
        s->IsLocationLastInFarm = [](const std::string& location) {
            return location == "Palace" || location == "Dock";
        };
        s->NextFarmName = [this] { return nextFarm; };
        s->PreInstantiateFarm = [this](const std::string& farm) { steps.push_back("pre-instantiate " + farm); };
        s->SetTaskTabLobbyIconsState = [this](bool shown) { steps.push_back(shown ? "icons on" : "icons off"); };
        s->AddReward = [this](const SkuBundle& reward) {
            // Noted before the answer is given, so a refused reward appears in the steps as well.
            steps.push_back("add " + std::to_string(SkusExtensions::GetSkuAmount(reward, SkuId::Coins)) + " coins");
            return awardWorks;
        };
        s->Localize = [](const std::string& key) { return key == "Square" ? std::string("Town Square") : key; };
        // Nothing runs by itself: the delay and the callback are stored, and RunDelayed later
        // notes the delay as a step.
        s->CallAfter = [this](float seconds, std::function<void()> callback) {
            delayed.emplace_back(seconds, std::move(callback));
        };
        restored = s;
        LocationRestoredAction::RegisterPlacements(placements, s);
        farm.AssetsAddress = [] { return std::string("https://assets.test/"); };
        farm.CurrentFarmId = [] { return std::string("Venice"); };
        ShippedTemplate(PopupID::location_restored_popup, "location_restored_popup.json");
    }
    ~LocationRestoredTest() override { LocationRestoredAction::SetLastFarmLocation(false); }

    void Complete(const char* placement, const std::string& location) {
        PlacementArgs args{std::string(location)};
        // The arguments carry the same placement object that is invoked, which lets a test check
        // that a follow-up action still belongs to it.
        args.SetPlacement(placements[placement]);
        placements[placement]->Invoke(*queue, args, *Logging::NullLogger::Instance());
    }
    std::shared_ptr<LocationRestoredAction> Queued(std::size_t index = 0) const {
        // Null both for an index past the end and for a queued action of another type, so tests
        // can assert on the result.
        return index < queue->added.size() ? std::dynamic_pointer_cast<LocationRestoredAction>(queue->added[index])
                                           : nullptr;
    }
    // Runs the queued action until its popup shows. Like the placement queue, nothing but the running task
    // holds the action then.
    LocationRestoredPopup* Run(std::shared_ptr<LocationRestoredAction> action) {
        // The queue's reference goes first and the parameter's after the task has started. Callers
        // pass the temporary from Queued(), so no third reference keeps the action alive and hides
        // a lifetime mistake.
        queue->added.clear();
        action->SetActionQueue(queue);
        Forget(action->InvokeAsync(CancellationToken()));
        action.reset();
        Frame(0.001f);
        // Null if the popup has not loaded within the one frame above or has another type.
        return dynamic_cast<LocationRestoredPopup*>(manager->GetPopupByIdIfLoaded(PopupID::location_restored_popup));
    }
    void RunDelayed() {
        // The list is emptied before the first callback runs, so a callback that schedules another
        // call adds to a fresh list and does not disturb this loop. The step shows whole
        // milliseconds: 0.3 s becomes "after 300 ms".
        for (auto& [seconds, callback] : std::exchange(delayed, {})) {
            steps.push_back("after " + std::to_string(static_cast<int>(seconds * 1000)) + " ms");
            callback();
        }
    }

    PlacementCollection placements{Logging::NullLogger::Instance()};
    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    std::shared_ptr<FakeLocationRewards> feature = std::make_shared<FakeLocationRewards>();
    std::shared_ptr<const LocationRestoredServices> restored;
    std::optional<std::string> nextFarm = std::string("Villa");
    bool awardWorks = true;
    std::vector<std::string> steps;
    std::vector<std::pair<float, std::function<void()>>> delayed;
};

// With no reward there is no popup to wait for, so the farm is prepared inside the placement call
// itself. "Harbor" covers an ordinary location and "Dock" the last one of a farm.
TEST_F(LocationRestoredTest, WithoutRewardTheNextFarmIsPreparedAtOnceAndTheFlagIsCleared) {
    for (const char* location : {"Harbor", "Dock"}) {
        SCOPED_TRACE(location);
        Complete(LocationRestoredAction::LocationCompleted, location);
        EXPECT_TRUE(queue->added.empty());
        EXPECT_EQ(steps, std::vector<std::string>{"pre-instantiate Villa"});
        // "Dock" is the last location of its farm: nothing is left to prepare the next farm again.
        EXPECT_FALSE(LocationRestoredAction::IsLastFarmLocation());
        steps.clear();
    }
}

// If "Dock" had left the flag set, the action run for the sub-location would take it over and the
// steps would also hold "after 300 ms" and a second "pre-instantiate Villa".
TEST_F(LocationRestoredTest, AfterANoRewardLastLocationALaterRestoredPopupPreparesNoFarm) {
    Complete(LocationRestoredAction::LocationCompleted, "Dock");
    steps.clear();
    Complete(LocationRestoredAction::SubLocationCompleted, "Square.Fountain");
    ASSERT_NE(Queued(), nullptr);
    Run(Queued());
    RunDelayed();
    EXPECT_EQ(steps, std::vector<std::string>{"icons on"});
}

TEST_F(LocationRestoredTest, WithoutNextFarmOrFeatureNothingIsPrepared) {
    nextFarm = std::nullopt;
    Complete(LocationRestoredAction::LocationCompleted, "Harbor");
    // "Square" has a reward, so an empty queue after this call shows that a disabled feature is
    // not asked for one. The next farm is now present but has no name, which must count as no
    // farm.
    feature->enabled = false;
    nextFarm = std::string();
    Complete(LocationRestoredAction::LocationCompleted, "Square");
    EXPECT_TRUE(queue->added.empty());
    EXPECT_TRUE(steps.empty());
}

// The placement call only raises the flag. Starting the action takes it down again and schedules
// the preparation, so the work is postponed until the popup is on its way and cannot be done
// twice.
TEST_F(LocationRestoredTest, ARewardedLastLocationPreparesTheNextFarm300MsAfterTheActionStarts) {
    Complete(LocationRestoredAction::LocationCompleted, "Palace");
    ASSERT_EQ(queue->added.size(), 1u);
    EXPECT_EQ(queue->priorities[0], 0);
    EXPECT_TRUE(LocationRestoredAction::IsLastFarmLocation());
    EXPECT_TRUE(steps.empty());

    Run(Queued());
    EXPECT_FALSE(LocationRestoredAction::IsLastFarmLocation());
    RunDelayed();
    EXPECT_EQ(steps, (std::vector<std::string>{"after 300 ms", "pre-instantiate Villa"}));
}

// The flag is never raised here, so the action schedules no call at all; a scheduled one would
// leave at least its "after" step.
TEST_F(LocationRestoredTest, ARewardedLocationThatIsNotLastPreparesNothing) {
    Complete(LocationRestoredAction::LocationCompleted, "Square");
    Run(Queued());
    RunDelayed();
    EXPECT_TRUE(steps.empty());
}

TEST_F(LocationRestoredTest, ThePopupShowsTheFarmPictureAndTheLocalizedName) {
    Complete(LocationRestoredAction::LocationCompleted, "Square");
    LocationRestoredPopup* popup = Run(Queued());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->_locationRestoredText), "Square restored");
    ASSERT_TRUE(popup->_locationBackground);
    // The picture is chosen by the farm and not by the location: assets address,
    // "icons/areaRestored/", then the current farm id "Venice" and ".png".
    EXPECT_EQ(popup->_locationBackground->ImageUrl(), "https://assets.test/icons/areaRestored/Venice.png");
}

TEST_F(LocationRestoredTest, CollectingGrantsTheRewardThenTheLocationRewardPopupFollows) {
    Complete(LocationRestoredAction::LocationCompleted, "Square");
    LocationRestoredPopup* popup = Run(Queued());
    Click(popup->_collectButton);
    // Qualified, because the Run of this fixture hides the one it inherits.
    FarmPopupTest::Run(1);
    EXPECT_EQ(steps, std::vector<std::string>{"add 100 coins"});
    // The follow-up goes to the front list of the queue, separate from `added`, so it comes ahead
    // of other waiting actions. It carries the localized name, the same reward and the original
    // placement.
    ASSERT_EQ(queue->first.size(), 1u);
    const auto next = std::dynamic_pointer_cast<LocationRewardAction>(queue->first[0]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->PopupId(), PopupID::location_reward_popup);
    const auto data = std::dynamic_pointer_cast<LocationRewardPopupInData>(next->PopupInData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LocationLocalizedName(), "Town Square");
    EXPECT_EQ(SkusExtensions::GetSkuAmount(data->Reward(), SkuId::Coins), 100);
    EXPECT_EQ(next->GetPlacement(), placements[LocationRestoredAction::LocationCompleted]);
}

// One attempt to add the coins is expected in the steps, and then nothing: the reward popup must
// not announce coins the player did not get.
TEST_F(LocationRestoredTest, ARewardTheInventoryRefusesShowsNoLocationRewardPopup) {
    awardWorks = false;
    Complete(LocationRestoredAction::LocationCompleted, "Square");
    Click(Run(Queued())->_collectButton);
    FarmPopupTest::Run(1);
    EXPECT_EQ(steps, std::vector<std::string>{"add 100 coins"});
    EXPECT_TRUE(queue->first.empty());
}

TEST_F(LocationRestoredTest, ClosingWithoutOutDataGrantsNothing) {
    Complete(LocationRestoredAction::LocationCompleted, "Square");
    // Closes the popup without a click on the collect button, so the action receives no answer
    // that would allow it to grant the reward.
    Run(Queued())->Hide(true);
    FarmPopupTest::Run(1);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(queue->first.empty());
}

// The icons come back for each completed sub-location, rewarded or not. Only "Square.Fountain" has
// a reward, so two completions give two icon steps but one queued action.
TEST_F(LocationRestoredTest, ASubLocationBringsTheTaskTabIconsBackAndQueuesItsReward) {
    Complete(LocationRestoredAction::SubLocationCompleted, "Square.Fountain");
    Complete(LocationRestoredAction::SubLocationCompleted, "Square.Bench");
    EXPECT_EQ(steps, (std::vector<std::string>{"icons on", "icons on"}));
    ASSERT_EQ(queue->added.size(), 1u);
    const auto data = std::dynamic_pointer_cast<LocationRestoredPopupInOutData>(Queued()->PopupInData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LocationId(), "Square.Fountain");
}

} // namespace
} // namespace Corvella::Tillora
