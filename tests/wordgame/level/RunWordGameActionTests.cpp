// The run-word-game action on "AppLoaded": who is sent straight into a level, at most once per UTC day on the
// runtime's manual clock, what a missing next level does, the skipped advert and the pre-game boosters.

#include "LevelTestSupport.h"

#include "placements/PlacementTestSupport.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/PlayerPrefs.h"
#include "wordgame/level/RunWordGameAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Writes each command down as text in call order, so a test can compare the whole sequence,
// including that nothing was called. The readiness question is answered from a field and not
// recorded.
class FakeStartServices final : public IRunWordGameServices {
public:
    void ShowNextLevelLoadingErrorPopup() override { calls.push_back("error popup"); }
    bool ArePreGameBoostersReady() const override { return boostersReady; }
    void ActivateUnlimitedPreGameBoosters() override { calls.push_back("unlimited boosters"); }
    void SetSessionStartedFromLevel(bool value) override {
        calls.push_back(std::string("session started from level ") + (value ? "on" : "off"));
    }
    void SwitchToWordGame() override { calls.push_back("switch to word game"); }

    bool boostersReady = false;
    std::vector<std::string> calls;
};

// The start date is stored as a float. Around 1.7 billion a float moves in steps of 128, and 86400
// is 675 times 128, so a UTC midnight is held exactly and the tests can compare it with equality.
// A time such as one second past midnight would be rounded.
constexpr std::int64_t Day = 86400;
// 2023-11-14, 00:00 UTC.
constexpr std::int64_t Midnight = 1699920000;

// By default everything allows a start: the player is at level 5, is in segment 7 of the listed
// "3, 7", and the clock shows 10:00 UTC. Each test then changes the one condition it is about.
class RunWordGameActionTest : public Engine::Testing::EngineTest {
protected:
    RunWordGameActionTest() {
        // Reading this flag clears it, so the call serves as a reset. The flag and the advert
        // setting are static and outlive a fixture, which is why they are reset both here and in
        // the destructor.
        RunWordGameAction::WordGameStartedWithSession();
        RunWordGameAction::SetSkipPreLevelAds(false);
        world.services->player->SetLevel(5);
        world.config->ftueSegments = "3, 7";
        segments->ids = {7};
        auto services = std::make_shared<RunWordGameAction::Services>();
        services->Player = world.services->player;
        // The lambda holds its own pointer to the same query object. Tests can change
        // segments->ids afterwards and the action sees it, but giving the fixture's pointer a new
        // object would go unnoticed.
        services->SegmentQuery = [query = segments] { return query; };
        services->Config = world.config;
        services->GameManager = world.gameManager;
        services->LevelController = world.controller;
        services->Shell = shell;
        services->Clock = clock;
        services->Logger = world.services->logger;
        this->services = services;
        RunWordGameAction::RegisterPlacements(*placements.placements, services);
        At(Midnight + 10 * 3600);
    }
    ~RunWordGameActionTest() override {
        RunWordGameAction::WordGameStartedWithSession();
        RunWordGameAction::SetSkipPreLevelAds(false);
    }

    void At(std::int64_t unixSeconds) { clock->SetUtcNow(UtcTime{std::chrono::seconds{unixSeconds}}); }

    // One application load: "AppLoaded" raised and its queue run; true when the action started a level.
    bool AppLoaded() {
        // Compared before and after, because the recorded calls of earlier loads in the same test
        // may still be in the list.
        const auto before = SwitchCount();
        placements.placements->Invoke("AppLoaded");
        for (int i = 0; i < 3; ++i) {
            placements.placements->Update();
        }
        return SwitchCount() > before;
    }
    std::size_t SwitchCount() const {
        return std::count(shell->calls.begin(), shell->calls.end(), "switch to word game");
    }
    // Zero stands for no stored date, which the refusal cases use to show that the day was not
    // used up.
    static float StoredDay() { return Engine::PlayerPrefs::GetFloat(RunWordGameAction::StartFromWordGameDailyKey, 0); }

public:
    // Open to the refusal cases' set-up.
    LevelWorld world;
    PlacementFixture placements;
    std::shared_ptr<FakeSegmentQuery> segments = std::make_shared<FakeSegmentQuery>();
    std::shared_ptr<FakeStartServices> shell = std::make_shared<FakeStartServices>();
    std::shared_ptr<const RunWordGameAction::Services> services;
};

TEST_F(RunWordGameActionTest, StartsTheLevelAtMostOncePerUtcDay) {
    ASSERT_TRUE(AppLoaded());
    EXPECT_EQ(shell->calls, (std::vector<std::string>{"session started from level on", "switch to word game"}));
    // The first read returns the flag and clears it, so the order of this line and the next
    // matters.
    EXPECT_TRUE(RunWordGameAction::WordGameStartedWithSession());
    EXPECT_FALSE(RunWordGameAction::WordGameStartedWithSession()) << "reading clears it";
    EXPECT_FALSE(RunWordGameAction::SkipPreLevelAds());
    // The stored date is the UTC midnight of the day.
    EXPECT_EQ(StoredDay(), static_cast<float>(Midnight));
    EXPECT_THAT(world.Messages(), Contains("StartFromWordGame Segments passed, all conditions success, run word game"));

    // One second before midnight, almost 14 hours after the first start, is still the same day.
    At(Midnight + Day - 1);
    EXPECT_FALSE(AppLoaded()) << "the same UTC day";
    EXPECT_THAT(world.Messages(), Contains("StartFromWordGame Can't start word game now"));
    // A second later the action starts again, although only 14 hours have passed since the first
    // start. The limit goes by the UTC calendar day and not by 24 hours elapsed.
    At(Midnight + Day);
    EXPECT_TRUE(AppLoaded()) << "the next UTC day";
    EXPECT_EQ(StoredDay(), static_cast<float>(Midnight + Day));
}

TEST_F(RunWordGameActionTest, AStoredDateThatIsNoDate_CountsAsNoStartYet) {
    for (const float stored :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -5.0f, 0.0f}) {
        // The clock stands still through the loop, and each successful load stores today's date.
        // Overwriting it here is what keeps the previous pass from blocking the next.
        Engine::PlayerPrefs::SetFloat(RunWordGameAction::StartFromWordGameDailyKey, stored);
        EXPECT_TRUE(AppLoaded()) << stored;
    }
}

// Segment 7 is in both lists here. The second start on the same day shows that the every-session
// list goes ahead of the daily limit.
TEST_F(RunWordGameActionTest, EverySessionSegment_StartsAtEveryLoadWithoutThePreLevelAdvert) {
    world.config->everySessionSegments = "7";
    EXPECT_TRUE(AppLoaded());
    EXPECT_TRUE(RunWordGameAction::SkipPreLevelAds());
    // Cleared by hand, so that the last expectation can only be met by the second load setting it
    // again.
    RunWordGameAction::SetSkipPreLevelAds(false);
    EXPECT_TRUE(AppLoaded()) << "the same day";
    EXPECT_TRUE(RunWordGameAction::SkipPreLevelAds());
}

// One reason not to start: arrange spoils the default set-up, and line is the log message
// expected, or null where no message is checked.
struct RefusalCase {
    const char* name;
    std::function<void(RunWordGameActionTest&)> arrange;
    const char* line;
};

class RunWordGameActionRefusalTest : public RunWordGameActionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RunWordGameActionRefusalTest, RefusesWithADebugLineAndTouchesNothing) {
    GetParam().arrange(*this);
    EXPECT_FALSE(AppLoaded());
    // Covers the error popup as well as the level switch, since both would be recorded.
    EXPECT_TRUE(shell->calls.empty());
    EXPECT_FALSE(RunWordGameAction::WordGameStartedWithSession());
    // A refusal must not count as the day's start, or the player could not start later the same
    // day once the condition is met.
    EXPECT_EQ(StoredDay(), 0.0f);
    if (GetParam().line != nullptr) {
        EXPECT_THAT(world.Messages(), Contains(GetParam().line));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunWordGameActionRefusalTest,
    ::testing::Values(
        RefusalCase{"NewPlayer", [](RunWordGameActionTest& t) { t.world.services->player->SetLevel(0); }, nullptr},
        RefusalCase{"NoSegmentsConfigured", [](RunWordGameActionTest& t) { t.world.config->ftueSegments.clear(); },
                    "StartFromWordGame Can't start word game now"},
        // Outside the list the day's checks do not even run: a missing level shows nothing.
        RefusalCase{"OutsideTheSegments",
                    [](RunWordGameActionTest& t) {
                        // The configured list is "3, 7", so a player in segment 4 is outside it.
                        t.segments->ids = {4};
                        t.world.bank->levelsOnDevice = 0;
                    },
                    "StartFromWordGame Can't start word game now"},
        RefusalCase{"AlreadyInALevel", [](RunWordGameActionTest& t) { t.world.gameManager->mode = GameMode::Word; },
                    "StartFromWordGame AM.GameManager null and can't start word game"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(RunWordGameActionTest, WithoutGameManager_NothingStarts) {
    // The registered services are const and shared with the placement, so the manager is removed
    // from a copy.
    auto withoutManager = std::make_shared<RunWordGameAction::Services>(*services);
    withoutManager->GameManager = nullptr;
    EXPECT_FALSE(RunWordGameAction::CanRunWordGameImmediately(*withoutManager));
    EXPECT_THAT(world.Messages(), Contains("StartFromWordGame AM.GameManager null and can't start word game"));
    EXPECT_TRUE(shell->calls.empty());
}

TEST_F(RunWordGameActionTest, MissingNextLevel_ShowsTheErrorRetriesAndCountsAsTheDaysStart) {
    // The player is at level 5 and so needs level 6, which is one more than the device has.
    world.bank->levelsOnDevice = 5;
    // Emptied so that the list compared below holds just the update this load asks for.
    world.bank->updates.clear();
    EXPECT_FALSE(AppLoaded());
    EXPECT_EQ(shell->calls, std::vector<std::string>{"error popup"});
    EXPECT_EQ(world.bank->updates, std::vector<std::string>{"en 6"});
    EXPECT_EQ(StoredDay(), static_cast<float>(Midnight));
    EXPECT_THAT(world.Messages(), Contains("StartFromWordGame Next level not loaded can't start word game"));

    // Level 6 is there now, yet the load still refuses, because the failed attempt already stored
    // the day.
    world.bank->levelsOnDevice = 6;
    EXPECT_FALSE(AppLoaded()) << "not again that day";
    At(Midnight + Day + 60);
    EXPECT_TRUE(AppLoaded());
}

struct BoosterCase {
    bool ready;
    const char* unlimSegments;
    bool activated;
};

TEST_F(RunWordGameActionTest, UnlimitedPreGameBoosters_WhenReadyOrForTheirSegments) {
    // The player is in segment 7: readiness alone is enough, "7" is enough without it, and "8" or
    // an empty list is not.
    const BoosterCase cases[] = {{true, "", true}, {false, "7", true}, {false, "8", false}, {false, "", false}};
    std::int64_t day = Midnight;
    for (const auto& c : cases) {
        // Each case gets a day of its own; on a shared day the second case would be refused by the
        // daily limit.
        day += Day;
        At(day);
        shell->calls.clear();
        shell->boostersReady = c.ready;
        world.config->unlimBoosterSegments = c.unlimSegments;
        ASSERT_TRUE(AppLoaded());
        EXPECT_EQ(std::count(shell->calls.begin(), shell->calls.end(), "unlimited boosters"), c.activated ? 1 : 0)
            << c.ready << " '" << c.unlimSegments << "'";
    }
}

TEST_F(RunWordGameActionTest, AStart_DropsTheRestOfTheApplicationLoadsActions_ARefusalKeepsThem) {
    // The popup waits on the same trigger as the action, and the journal shows whether it ran.
    placements.QueueOn("AppLoaded", {{placements.Action("welcome popup"), 100}});
    ASSERT_TRUE(AppLoaded());
    EXPECT_TRUE(placements.journal.empty());

    // This load is refused, so its popup runs. A single journal entry also proves that the popup
    // of the first load was dropped and not merely postponed.
    EXPECT_FALSE(AppLoaded()) << "the same day";
    EXPECT_EQ(placements.journal, Journal{"welcome popup"});
}

TEST(RunWordGameActionSegments, IsInAnySegment_ReadsACommaSeparatedListOfIds) {
    FakeSegmentQuery query;
    query.ids = {7, 12};
    // Spaces around an id are ignored and a bad or empty entry is skipped: "3,x,12" still reaches
    // 12. Ids match as whole numbers, so neither "70" nor "7x" counts as 7.
    const std::pair<const char*, bool> cases[] = {
        {"", false},     {"7", true},   {"3,12", true}, {" 3 , 7 ", true}, {"3,x,12", true},
        {"3,,4", false}, {"70", false}, {"7x", false},  {",", false},
    };
    for (const auto& [list, expected] : cases) {
        EXPECT_EQ(RunWordGameAction::IsInAnySegment(query, list), expected) << "'" << list << "'";
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
