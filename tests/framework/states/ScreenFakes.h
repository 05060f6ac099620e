/*
 * Tests steer these fakes through public fields and read back what they recorded. A raised
 * `clicked` reaches the subscribed state, which asks the badge for a campaign and an open command;
 * that command comes from ScreenStates, so the click follows the registered route to
 * FakeInAppMessages. Nothing is locked, so the fakes belong on the test's main thread.
 */
#pragma once

// Hand-driven stand-ins for the services the screens' states use.

#include "framework/core/Event.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "framework/states/screens/IPlacementCollection.h"
#include "framework/states/screens/InAppMessageState.h"
#include "framework/states/screens/ScreenStates.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::States::Testing {

class FakePlacements final : public IPlacementCollection {
public:
    bool IsBusy() const override { return busy; }
    bool busy = false;
};

class FakeInAppMessages final : public IInAppMessagesFeature {
public:
    // Holds a copy of the completion source that shares its state, so completing `shown` in the
    // fake also finishes an action handed out earlier.
    class Action final : public IInAppMessageAction {
    public:
        explicit Action(TaskCompletionSource<> shown) : shown_(std::move(shown)) {}
        Task<> RunAsync(CancellationToken) override { return shown_.Task(); }

    private:
        TaskCompletionSource<> shown_;
    };

    // Nothing is known until a test fills the set.
    bool HasInAppMessage(std::int32_t inAppId) const override { return known.count(inAppId) != 0; }
    std::shared_ptr<IInAppMessageAction> CreateInAppMessageAction(std::int32_t inAppId,
                                                                  std::shared_ptr<const Funnel>) override {
        // Noted when the action is created, before anyone runs it.
        shownIds.push_back(inAppId);
        return std::make_shared<Action>(shown);
    }

    std::set<std::int32_t> known;
    std::vector<std::int32_t> shownIds;
    TaskCompletionSource<> shown; // completes when the player closes the message
};

class FakeBadge final : public IInAppBadge {
public:
    std::string Placement() const override { return "lobby_badge"; }
    // Already complete, so waiting for the view never delays a test.
    Task<> WaitForViewAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    EventSubscription SubscribeClicked(std::function<void()> onClick) override { return clicked.Subscribe(onClick); }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& placement, const std::string& trigger) override {
        return Funnel::Create(placement, trigger, std::nullopt);
    }
    // Ignores the placement: whatever `campaign` holds at the time of the click is found, and
    // nullopt stands for no campaign.
    std::optional<InAppBadgeCampaign> FindCampaign(const std::string&) override { return campaign; }
    CommandPtr CreateOpenInAppCommand(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) override {
        return ScreenStates::OpenInAppCommand(inAppId, std::move(funnel));
    }
    void ReportIconClick(const InAppBadgeCampaign& c) override { reportedClicks.push_back(c.Id); }
    Task<> LoadViewAsync(CancellationToken) override {
        ++loads;
        return Task<>::CompletedTask();
    }
    void UpdateCampaignShown() override { ++updates; }
    // Ends only through its token, so the badge never reports a change by itself.
    Task<> WaitForChangeAsync(CancellationToken token) override { return Task<>::Delay(InfiniteTimeSpan, token); }

    Event<> clicked;
    std::optional<InAppBadgeCampaign> campaign;
    std::vector<std::string> reportedClicks;
    int loads = 0;
    int updates = 0;
};

} // namespace Corvella::States::Testing
