#include "ads/actions/NoAdsTooltipAction.h"

#include "features/framework/FrameworkTestSupport.h"

#include "placements/Placement.h"
#include "placements/PlacementActionQueue.h"
#include "ui/popups/actions/QuietLobbyWait.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "framework/core/TimerQueue.h"
#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// The store that follows the tooltip, as the funnels it was asked for.
struct StoreRequests {
    std::vector<std::string> funnels;
};

class ClosingTooltip final : public NoAdsTooltipAction {
public:
    using NoAdsTooltipAction::NoAdsTooltipAction;
    void Close() { OnPopupClosed(true, nullptr); }
};

class NoAdsTooltipActionTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    NoAdsTooltipActionTest() {
        NoAdsTooltipAction::ClearPendingTriggers();
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
    }
    ~NoAdsTooltipActionTest() override { NoAdsTooltipAction::ClearPendingTriggers(); }

    void Add(std::int32_t id, const std::string& trigger, std::int32_t shows, std::int32_t level = 0) {
        NoAdsTooltipCampaignDto campaign;
        campaign.id = id;
        campaign.sg = Segments::LogicGate::And;
        Features::FeatureTriggerDto record;
        record.id = trigger;
        record.yi = shows;
        record.xi = level;
        campaign.t.emplace();
        campaign.t->push_back(record);
        config.c->push_back(std::move(campaign));
    }
    void Start() {
        records->Set("noads_tooltip", config);
        auto made = std::make_shared<NoAdsTooltipServices>();
        made->Feature = Features::AbstractFeature::Create<NoAdsTooltipFeature>(Context());
        Pump(made->Feature->InitializeAsync({}));
        made->OwnsNoAds = [this] { return ownsNoAds; };
        made->IsInLevel = [this] { return inLevel; };
        made->StoreAtNoAdsBundle = [this](FunnelPtr funnel) -> UiActionPtr {
            store.funnels.push_back(funnel->Source().value_or("") + "/" + funnel->Trigger().value_or("") + "/" +
                                    funnel->Type().value_or(""));
            return std::make_shared<ClosingTooltip>(nullptr, nullptr, nullptr, nullptr);
        };
        services = made;
        NoAdsTooltipAction::RegisterPlacements(*placements, services);
    }
    // Raises the placement and answers the tooltips it queued.
    std::vector<std::shared_ptr<NoAdsTooltipAction>> Raise(const std::string& id) {
        auto queue = std::make_shared<PlacementActionQueue>("test", nullptr);
        PlacementArgs args(Funnel::CreateDefault());
        std::shared_ptr<Placement> placement;
        if (placements->TryGetPlacement(id, placement)) {
            args.SetPlacement(placement);
            placement->Invoke(*queue, args, *loggerFactory->CreateLogger("test"));
        }
        std::vector<std::shared_ptr<NoAdsTooltipAction>> queued;
        for (const auto& action : queue->ToArray()) {
            if (auto tooltip = std::dynamic_pointer_cast<NoAdsTooltipAction>(action)) {
                queued.push_back(std::move(tooltip));
            }
        }
        return queued;
    }
    NoAdsTooltipFeature& Feature() { return *services->Feature; }

    NoAdsTooltipConfig config;
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    std::shared_ptr<NoAdsTooltipServices> services;
    StoreRequests store;
    bool ownsNoAds = false;
    bool inLevel = false;
};

TEST_F(NoAdsTooltipActionTest, TheLoginCampaignIsQueuedAtAppLoadedAndNotAtACompletedLevel) {
    Add(3, "LOGIN", 2);
    Start();
    const auto queued = Raise("AppLoaded");
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_NE(queued[0]->Campaign(), nullptr);
    EXPECT_EQ(queued[0]->Campaign()->Id(), 3);
    EXPECT_EQ(queued[0]->PopupId(), Popups::PopupID::no_ads_bundle_tutorial_popup);
    EXPECT_TRUE(Raise("LevelCompleted").empty());
}

TEST_F(NoAdsTooltipActionTest, ALevelsTriggerWaitsForTheWayBackToTheLobby) {
    Add(5, "AFTER_X_LEVEL", 1, 20);
    Start();
    player->SetLevel(20);
    EXPECT_TRUE(Raise("LevelCompleted").empty()) << "nothing is shown inside the level";
    EXPECT_TRUE(NoAdsTooltipAction::AfterLevelTriggerPending());
    const auto queued = Raise("BackToLobby");
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_NE(queued[0]->Campaign(), nullptr);
    EXPECT_EQ(queued[0]->Campaign()->Id(), 5);
}

TEST_F(NoAdsTooltipActionTest, OwnedNoAdsCountsTheShowWithoutShowingAndALevelKeepsItPending) {
    Add(5, "AFTER_X_LEVEL", 1, 20);
    Start();
    player->SetLevel(25);
    Raise("LevelCompleted");

    // Reached the action during a switch into a level: nothing counted, the trigger stays.
    inLevel = true;
    auto inside = Raise("BackToLobby");
    ASSERT_EQ(inside.size(), 1u);
    Pump(inside[0]->InvokeAsync({}));
    EXPECT_EQ(inside[0]->Campaign()->ShowCount(), 0);
    EXPECT_TRUE(NoAdsTooltipAction::AfterLevelTriggerPending());

    inLevel = false;
    ownsNoAds = true;
    auto owned = Raise("BackToLobby");
    ASSERT_EQ(owned.size(), 1u);
    Pump(owned[0]->InvokeAsync({}));
    EXPECT_EQ(Feature().FinishedCampaigns(), (std::vector<std::int32_t>{5}));
    EXPECT_FALSE(NoAdsTooltipAction::AfterLevelTriggerPending());
    EXPECT_TRUE(Raise("BackToLobby").empty());
}

TEST_F(NoAdsTooltipActionTest, ClosingTheTooltipOpensTheStoreAtTheBundleOnlyOutsideALevelAndWithoutNoAds) {
    Start();
    const struct {
        bool owns;
        bool level;
        std::size_t stores;
    } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        store.funnels.clear();
        ownsNoAds = c.owns;
        inLevel = c.level;
        auto queue = std::make_shared<PlacementActionQueue>("test", nullptr);
        auto tooltip = std::make_shared<ClosingTooltip>(services, nullptr, nullptr, nullptr);
        tooltip->SetActionQueue(queue);
        tooltip->Close();
        EXPECT_EQ(store.funnels.size(), c.stores);
        EXPECT_EQ(static_cast<std::size_t>(queue->Count()), c.stores);
    }
    ownsNoAds = inLevel = false;
    auto tooltip = std::make_shared<ClosingTooltip>(services, nullptr, nullptr, nullptr);
    tooltip->Close();
    ASSERT_EQ(store.funnels.size(), 1u);
    EXPECT_EQ(store.funnels[0], "no_ads_bundle_tutorial/icon_clicked/store");
}

// The built-in record runs for a new player: its login campaign queues the first start's tooltip.
TEST_F(NoAdsTooltipActionTest, TheBuiltInRecordQueuesTheFirstStartsTooltip) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "noads_tooltip.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    // The shipped record keeps the feature off (no gate of its own); given the gate every player passes, as the
    // server turns it on, its campaign queues the first start's tooltip.
    Json::JsonValue record = Json::JsonValue::parse(text);
    record["sg"] = 1;
    record["s"] = Json::JsonValue::parse("[0]");
    config = Json::FieldBased::FromJson<NoAdsTooltipConfig>(record.dump());
    // A day of the campaign's window (from 2026).
    clock->SetUtcNow(UtcTime(std::chrono::sys_days{std::chrono::year{2027} / 1 / 4}));
    Start();
    EXPECT_TRUE(Feature().IsInitializedAndEnabled()) << "the record's own gate lets the feature run";
    const auto queued = Raise("AppLoaded");
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_NE(queued[0]->Campaign(), nullptr);
    EXPECT_EQ(queued[0]->Campaign()->Id(), 1);
}

// With the game's lobby gate, the start's tooltip shows and counts nothing at its turn (the farm's welcome story
// starts only once the start's queue is done) and joins the default queue once two checks in a row find the lobby
// quiet, where its turn counts the one show; a player who left the lobby meanwhile gets nothing queued or counted.
TEST_F(NoAdsTooltipActionTest, WithTheLobbyGateTheStartsTooltipWaitsForAQuietLobbyBeforeItCounts) {
    const struct {
        const char* what;
        // The gate is busy (a story) until this check.
        int busyUntil;
        // The player is in a level from this check on (0: never).
        int leavesAt;
        bool queued;
    } rows[] = {
        {"a quiet lobby", 0, 0, true},
        {"the welcome story for two checks", 2, 0, true},
        {"the lobby left during the story", 3, 2, false},
    };
    Add(3, "LOGIN", 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ManualTimerQueue timers;
        TimerQueueScope timerScope(timers);
        auto game = std::make_shared<Popups::Testing::FakeGameManager>();
        game->mode = GameMode::Vistara;
        auto popupServices = std::make_shared<Popups::PopupServices>();
        popupServices->gameManager = game;
        Popups::PopupEnvironmentScope environment(popupServices);
        placements = std::make_shared<PlacementCollection>();
        Start();
        int check = 0;
        services->LobbyBusy = [&] { return check < row.busyUntil; };

        const auto queued = Raise("AppLoaded");
        ASSERT_EQ(queued.size(), 1u);
        Pump(queued[0]->InvokeAsync({}));
        EXPECT_EQ(queued[0]->Campaign()->ShowCount(), 0) << "not counted at its turn";
        for (check = 1; check <= 5; ++check) {
            if (row.leavesAt != 0 && check >= row.leavesAt) {
                game->mode = GameMode::Word;
            }
            timers.Advance(Popups::QuietLobbyWait::Interval);
            queue.Pump();
        }
        const auto late = placements->DefaultQueue()->ToArray();
        ASSERT_EQ(late.size(), row.queued ? 1u : 0u);
        EXPECT_EQ(queued[0]->Campaign()->ShowCount(), 0);
        if (row.queued) {
            const auto tooltip = std::dynamic_pointer_cast<NoAdsTooltipAction>(late[0]);
            ASSERT_NE(tooltip, nullptr);
            EXPECT_EQ(tooltip->Campaign(), queued[0]->Campaign());
            // Counted as it asks for the popup (no popup manager here to show it).
            const Task<> shown = tooltip->InvokeAsync({});
            EXPECT_EQ(Feature().FinishedCampaigns(), (std::vector<std::int32_t>{3})) << "counted at its turn";
        }
        NoAdsTooltipAction::CancelQuietWait();
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
