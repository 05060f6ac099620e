// The profile's farm-completed and tutorial-ended reports as the application receives them.

#include "player/profile/app/PlayerProfileReports.h"

#include "../ProfileTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "features/framework/product/FlowMessages.h"

#include "framework/app/Messenger.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Analytics::AnalyticsParameter;

// Recipient of the farm messages; registering and unregistering both name this object.
struct Journal {
    std::vector<std::string> farms;
};

TEST(PlayerProfileReports, CompletedFarmIsAnnouncedAndSentWithItsNameOrTheSeasonalRoomType) {
    struct Case {
        bool inSeasonRoom;
        std::optional<std::string> roomType;
        std::vector<AnalyticsParameter> expected;
    };
    // Outside a seasonal room the farm name is sent and the room type is ignored, even when it is
    // set. Inside one the room type replaces the farm name, and without a type the event still
    // goes out, with no parameters.
    const std::vector<Case> cases = {
        {false, "Winter", {{"farm_name", std::string("Rome")}}},
        {true, "Winter", {{"seasonal_name", std::string("Winter")}}},
        {true, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        auto events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
        ProfileFixture f;
        PlayerProfileDependencies deps;
        deps.SaveStore = f.store;
        deps.Clock = f.clock;
        // The lambdas hold the current case by reference, which works because the profile ends
        // with the same loop pass.
        deps.FarmCompleted = PlayerProfileReports::FarmCompleted(
            events, [&] { return c.inSeasonRoom; }, [&] { return c.roomType; });
        // Built here because the fixture's own profile has no FarmCompleted callback; the fixture
        // lends its store, clock and record.
        Player profile(std::move(deps));
        profile.Initialize(f.record);

        Journal journal;
        Messenger::Register<VistaraFarmCompletedMessage, Journal>(
            journal, [](Journal& j, VistaraFarmCompletedMessage& m) { j.farms.push_back(m.Farm()); });
        profile.SetFarmCompleted("Rome");
        // Comes before the checks, since a failed ASSERT_EQ returns at once and would skip it.
        Messenger::Unregister<VistaraFarmCompletedMessage>(journal);

        EXPECT_EQ(journal.farms, (std::vector<std::string>{"Rome"}));
        const auto sent = events->Events();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Name, "farm_completed");
        EXPECT_EQ(sent[0].Parameters, c.expected) << c.inSeasonRoom;
        EXPECT_TRUE(profile.DidFarmMarkedCompleted("Rome"));
    }
}

TEST(PlayerProfileReports, EndedTutorialIsSentOnceWithItsScriptName) {
    auto events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    ProfileFixture f;
    PlayerProfileDependencies deps;
    deps.SaveStore = f.store;
    deps.Clock = f.clock;
    deps.TutorialEnded = PlayerProfileReports::TutorialEnded(events);
    Player profile(std::move(deps));
    profile.Initialize(f.record);
    // The second "Opening" call repeats a value already set and reports nothing, and "Quiet" is
    // set to false, which is no ending. Three calls therefore leave one event.
    profile.SetTutorialWatched("Opening", true);
    profile.SetTutorialWatched("Opening", true);
    profile.SetTutorialWatched("Quiet", false);
    const auto sent = events->Events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Name, "tutorial_ended");
    EXPECT_EQ(sent[0].Parameters, (std::vector<AnalyticsParameter>{{"script_name", std::string("Opening")}}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
