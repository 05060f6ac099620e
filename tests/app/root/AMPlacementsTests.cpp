// The start-up's wiring of the popup flow: the registrations in their fixed order under one guard, the
// out-of-coins hook and the throttled low-disk-space popup.

#include "placements/PlacementTestSupport.h"

#include "app/root/AMPlacements.h"
#include "framework/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using Tillora::Testing::Journal;
using Tillora::Testing::JournalAction;

// Drives the popup flow's wiring over a fixture's placement collection, with the root's callbacks
// replaced by lambdas that append to one journal, so a single list shows the order across separate
// steps. A test hands over its registrations and then calls Init, which runs them. After that it
// fires a placement, or the captured out-of-coins handler, and reads the journal, the event names
// and the recorded log. Time moves only when a test advances the manual clock.
class EventNames final : public Analytics::IAnalyticsProvider {
public:
    using Analytics::IAnalyticsEventLogger::LogEvent;
    // The using-declaration above keeps the base overloads callable, which this override would
    // otherwise hide. Repeated names are kept, so the list also counts events.
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override { names.push_back(eventData.Name()); }
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter&) override {}
    std::vector<std::string> names;
};

class AMPlacementsTest : public ::testing::Test {
protected:
    std::shared_ptr<AMPlacements> Make() {
        AMPlacementsInputs inputs{
            .Placements = fixture.placements,
            .EventManager = events,
            .Clock = clock,
            .SubscribeOutOfCoins =
                [this](std::function<void(Tillora::FunnelPtr)> handler) {
                    // Kept so that a test can raise the event itself. The subscription handed back
                    // is null, so the wiring has to accept one.
                    outOfCoins = std::move(handler);
                    return std::shared_ptr<IDisposable>();
                },
            .ShowLowDiskSpacePopup = [this] { journal.push_back("low disk popup"); },
            .RegisterMessages = [this] { journal.push_back("messages"); },
            .RegisterMessageHandlers = [this] { journal.push_back("message handlers"); },
        };
        return std::make_shared<AMPlacements>(logs.first->CreateLogger("App"), std::move(inputs));
    }

    Tillora::Testing::PlacementFixture fixture;
    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::function<void(Tillora::FunnelPtr)> outOfCoins;
    Journal journal;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
};

TEST_F(AMPlacementsTest, RegistrationsRunInTheirFixedOrderBetweenTheRootsOwnSteps) {
    auto wiring = Make();
    // Set in reverse: the order comes from the table, not from the caller.
    for (auto name = AMPlacements::RegistrationOrder.rbegin(); name != AMPlacements::RegistrationOrder.rend(); ++name) {
        // The name is copied into the lambda because the call comes later, in Init, when the
        // loop's iterator is gone.
        wiring->SetRegistration(*name, [this, name = std::string(*name)](Tillora::PlacementCollection& placements) {
            EXPECT_EQ(&placements, fixture.placements.get());
            journal.push_back(name);
        });
    }
    wiring->Init();
    // The second call must add nothing: the expected list holds each name once, so a rerun would
    // double the journal.
    wiring->Init();

    std::vector<std::string> expected{"messages"};
    expected.insert(expected.end(), AMPlacements::RegistrationOrder.begin(), AMPlacements::RegistrationOrder.end());
    expected.push_back("message handlers");
    EXPECT_THAT(journal, ElementsAreArray(expected));
    // The expected list above is built from the table itself and would still match if the table
    // were reordered. The size, both ends and one inner entry are therefore written out here.
    EXPECT_THAT(AMPlacements::RegistrationOrder, SizeIs(51));
    EXPECT_EQ(AMPlacements::RegistrationOrder.front(), "AccountDeletionConfirmationAction");
    EXPECT_EQ(AMPlacements::RegistrationOrder[19], "AdsAction");
    EXPECT_EQ(AMPlacements::RegistrationOrder.back(), "PiggyBreakPopupAction");
}

TEST_F(AMPlacementsTest, AThrowingRegistrationStopsTheRestAndIsNamedInTheLog) {
    auto wiring = Make();
    wiring->SetRegistration("GdprAction", [this](auto&) { journal.push_back("GdprAction"); });
    wiring->SetRegistration("StoreAction", [](auto&) { throw InvalidOperationException("no store"); });
    wiring->SetRegistration("LobbyPlayButtonAction", [this](auto&) { journal.push_back("LobbyPlayButtonAction"); });
    wiring->Init();

    // The exception does not leave Init, yet it ends the whole run: the later lobby row and the
    // closing "message handlers" step are both absent.
    EXPECT_THAT(journal, ElementsAre("messages", "GdprAction"));
    // The list is exact, so names without a registration that come before StoreAction are passed
    // over without a log line.
    EXPECT_THAT(logs.second->Messages(), ElementsAre("InitPlacements stopped at StoreAction"));
    // An unknown name is refused when it is set, without waiting for Init.
    EXPECT_THROW(wiring->SetRegistration("NoSuchAction", [](auto&) {}), ArgumentException);
}

TEST_F(AMPlacementsTest, OutOfCoinsIsInvokedBesideARunningQueueWithTheEventsFunnel) {
    auto wiring = Make();
    wiring->Init();
    // A pending action does not finish by itself, so the queue that Store fills is still busy when
    // the out-of-coins event arrives.
    auto slow = fixture.Action("slow", JournalAction::Mode::Pending);
    (*fixture.placements)["Store"]->AddListener(
        [slow](Tillora::IUiActionQueue& queue, Tillora::PlacementArgs&) { queue.Add(slow, 0); });
    std::string seenFunnel;
    // Starts as true so that the later false can only come from the listener having run.
    bool onDefaultQueue = true;
    (*fixture.placements)["OutOfCoins"]->AddListener([&](Tillora::IUiActionQueue& queue, Tillora::PlacementArgs& args) {
        seenFunnel = args.GetFunnelString();
        onDefaultQueue = &queue == fixture.placements->DefaultQueue().get();
    });
    fixture.placements->Invoke("Store");
    fixture.placements->Update();

    ASSERT_TRUE(outOfCoins);
    outOfCoins(Funnel::CreateExplicit(std::string("c01d"), std::nullopt, std::nullopt, std::nullopt));
    // No Update comes between the event and this check, so the listener has to run within the
    // handler's call.
    EXPECT_EQ(seenFunnel, "c01d");
    EXPECT_FALSE(onDefaultQueue);

    slow->done.SetResult();
    fixture.placements->Update();
}

TEST_F(AMPlacementsTest, TheLowDiskSpacePopupShowsAtMostOncePerFiveMinutesButTheEventAlwaysGoes) {
    auto wiring = Make();
    wiring->Init();
    const auto outOfDisk = [&] {
        fixture.placements->Invoke("OutOfDiskSpace");
        fixture.placements->Update();
    };
    // Traced by the clock: shown at 0 s, held back at 299 s, shown at 300 s, held back at 301 s.
    // The limit itself already counts as elapsed, and the attempt held back at 299 s does not
    // restart the wait, or the one at 300 s would be dropped too.
    outOfDisk();
    clock->Advance(299s);
    outOfDisk();
    clock->Advance(1s);
    outOfDisk();
    clock->Advance(1s);
    outOfDisk();

    EXPECT_THAT(journal, ElementsAre("messages", "message handlers", "low disk popup", "low disk popup"));
    EXPECT_THAT(events->names, ElementsAre("memory_error", "memory_error", "memory_error", "memory_error"));
}

TEST_F(AMPlacementsTest, WithoutAPopupManagerOnlyTheEventIsSent) {
    AMPlacementsInputs inputs{.Placements = fixture.placements,
                              .EventManager = events,
                              .Clock = clock,
                              .SubscribeOutOfCoins = nullptr,
                              .ShowLowDiskSpacePopup = nullptr,
                              .RegisterMessages = nullptr,
                              .RegisterMessageHandlers = nullptr};
    auto wiring = std::make_shared<AMPlacements>(logs.first->CreateLogger("App"), std::move(inputs));
    wiring->Init();
    // Called directly because the result, false when no popup was shown, is not visible through
    // the placement. Init before it has to get past the null hooks.
    EXPECT_FALSE(wiring->OnOutOfDiskSpace());
    EXPECT_THAT(events->names, ElementsAre("memory_error"));
}

} // namespace

} // namespace Corvella::App
