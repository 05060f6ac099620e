/*
 * Tests the two scene objects around a seasonal room: the entry that leads from a farm into it,
 * and a counter that shows an inventory amount. Both are built inactive, wired to fakes and then
 * activated, since activation is when they read the player's state. For the entry, progress in
 * Venice decides whether the room is running or completed, and that decides the active room id,
 * the icon and the text. Moves and icon loads are recorded as strings, so one comparison covers
 * both the arguments and the number of calls.
 */
#include "farm/scene/seasonal/EnterSeasonalRoomController.h"
#include "farm/scene/seasonal/SKUIndicator.h"

#include "farm/scene/seasonal/SeasonalTestSupport.h"

#include "placements/PlacementCollection.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

using Testing::Room;

// Sets up a player standing in Venice, one known room and a service set that records what the
// entry asks for. The services are shared as const once built, so tests vary the situation through
// the player and the fake room list.
class EnterSeasonalRoomTest : public Engine::Testing::EngineTest {
protected:
    EnterSeasonalRoomTest() {
        profile.profile->Initialize(profile.record);
        player().SetCurrentFarm("Venice");
        rooms->rooms = {room};
        // Registered before an entry exists, because the tests invoke this placement to notify the
        // entry.
        placements.AddPlacement(EnterSeasonalRoomController::TaskCompletedPlacement);
        auto s = std::make_shared<EnterSeasonalRoomServices>();
        // Looks the player up on each call, so the services keep working in the test that replaces
        // the profile object.
        s->PlayerProfile = [this] { return &player(); };
        s->Rooms = rooms;
        s->Placements = &placements;
        s->MoveToSeasonalRoom = [this](const std::string& farm, bool navigation,
                                       const std::vector<Analytics::AnalyticsParameter>* params) {
            // The suffixes appear just for a true flag or a non-null pointer. A recorded
            // "SpringGarden" on its own therefore says that the entry passed false and null.
            moves.push_back(farm + (navigation ? " nav" : "") + (params ? " params" : ""));
        };
        s->PreloadIcon = [this](const std::string& id, const std::string& url) { icons.push_back(id + " " + url); };
        services = s;
    }

    Player& player() { return *profile.profile; }

    // The entry object of a Venice location; the room ends from `endBatch` of Venice.
    EnterSeasonalRoomController* Make(std::int32_t endBatch = 103) {
        GameObject* go = GameObject::Create("SpringGardenEntry");
        // Stays inactive until the room id, end batch and services are set; otherwise the
        // component could wake without them. The last `SetActive` then does the work the tests
        // look at.
        go->SetActive(false);
        auto* entry = go->AddComponent<EnterSeasonalRoomController>();
        entry->_roomIdToEnter = Room;
        entry->_nextAfterSeasonalTaskBatchId = endBatch;
        entry->SetServices(services);
        go->SetActive(true);
        return entry;
    }

    // Venice's batches done up to `batch`.
    void VeniceDoneUpTo(std::int32_t batch) {
        // Gives each batch from 100 on one finished task. `VeniceDoneUpTo(103)` makes four,
        // task100 to task103, each added first and then marked done.
        for (std::int32_t b = 100; b <= batch; ++b) {
            const std::string task = "task" + std::to_string(b);
            player().AddTaskStatus("Square", task, b, "Venice");
            player().SetTaskDone("Square", task, "Venice");
        }
    }

    Testing::ProfileFixture profile;
    std::shared_ptr<Testing::FakeRoom> room = std::make_shared<Testing::FakeRoom>();
    std::shared_ptr<Testing::FakeRooms> rooms = std::make_shared<Testing::FakeRooms>();
    PlacementCollection placements;
    std::shared_ptr<const EnterSeasonalRoomServices> services;
    std::vector<std::string> moves;
    std::vector<std::string> icons;
};

// Venice has finished batch 101 and the room ends at 103, so it is still running. The icon list
// must hold a single entry, which also rules out a second load during activation.
TEST_F(EnterSeasonalRoomTest, WhileTheRoomRunsTheEntryMakesItTheActiveSeasonalWithItsNormalIcon) {
    VeniceDoneUpTo(101);
    EnterSeasonalRoomController* entry = Make();
    EXPECT_EQ(player().ActiveSeasonalInVistaraId(), Room);
    EXPECT_FALSE(player().IsFarmCompleted(Room));
    EXPECT_EQ(entry->IconUrl(), "small.png");
    EXPECT_EQ(icons, std::vector<std::string>{"seasonal_room small.png"});
    EXPECT_EQ(entry->DisplayText(), "Enter SpringGarden");

    entry->OnClickEnterSeasonalRoom();
    EXPECT_EQ(moves, std::vector<std::string>{"SpringGarden"});
    EXPECT_TRUE(player().DidUserWatchTutorial(Room)) << "a first visit marks the room's tutorial watched";
}

TEST_F(EnterSeasonalRoomTest, TheFarmReachingTheEndBatchEndsTheRoomAtWakeSoEnableNoLongerActivatesIt) {
    VeniceDoneUpTo(103);
    // Makes the room active beforehand, so the empty id checked below can come just from the entry
    // clearing it.
    player().SetActiveSeasonalInVistara(std::string(Room));
    EnterSeasonalRoomController* entry = Make(103);
    EXPECT_TRUE(player().IsFarmCompleted(Room));
    EXPECT_EQ(player().ActiveSeasonalInVistaraId(), "");
    EXPECT_EQ(entry->IconUrl(), "small_done.png");
    EXPECT_EQ(entry->DisplayText(), "Enter SpringGarden (completed)");
}

TEST_F(EnterSeasonalRoomTest, ARoomAlreadyCompletedIsNotMarkedAgainAtEachWakeButTheActiveIdIsCleared) {
    std::vector<std::string> completedFarms;
    // The completion callback is handed over when a player is constructed, so counting reports
    // takes a new player. Everything the fixture did to the old one, from `Initialize` to the
    // current farm, has to be repeated.
    profile.profile = nullptr;
    profile.record = profile.MakeRecord();
    {
        PlayerProfileDependencies deps;
        deps.SaveStore = profile.store;
        deps.Clock = profile.clock;
        deps.DeviceUniqueIdentifier = [] { return std::string("device"); };
        deps.AppVersion = "1.40.2";
        deps.FarmCompleted = [&](const std::string& farm) { completedFarms.push_back(farm); };
        profile.profile = std::make_unique<Player>(std::move(deps));
    }
    profile.profile->Initialize(profile.record);
    player().SetCurrentFarm("Venice");
    VeniceDoneUpTo(103);

    // This first entry completes the room and causes the one expected report. The id is then set
    // again by hand, so the two later entries have something to clear while the report count must
    // stay at one.
    Make(103);
    player().SetActiveSeasonalInVistara(std::string(Room));
    Make(103);
    Make(103);
    EXPECT_EQ(completedFarms, std::vector<std::string>{Room}) << "one farm-completed report";
    EXPECT_EQ(player().ActiveSeasonalInVistaraId(), "");
}

// The same placement is invoked twice, before and after the room is marked completed. The first
// call must not reload the icon, so the notice alone is not enough: the completion state has to
// have changed.
TEST_F(EnterSeasonalRoomTest, TheCompletingRoomTaskSwapsInTheCompletedIcon) {
    EnterSeasonalRoomController* entry = Make();
    ASSERT_EQ(entry->IconUrl(), "small.png");
    std::shared_ptr<Placement> placement;
    ASSERT_TRUE(placements.TryGetPlacement(EnterSeasonalRoomController::TaskCompletedPlacement, placement));
    placements.Invoke(EnterSeasonalRoomController::TaskCompletedPlacement);
    EXPECT_EQ(icons.size(), 1u) << "no change, no reload";
    player().SetFarmCompleted(Room);
    placements.Invoke(EnterSeasonalRoomController::TaskCompletedPlacement);
    EXPECT_EQ(entry->IconUrl(), "small_done.png");
    EXPECT_TRUE(entry->LastCompletionState());
}

// The known rooms supply the icon, while entering depends on the room id stored on the entry. An
// unknown room therefore loses its picture but not its way in.
TEST_F(EnterSeasonalRoomTest, ARoomTheFeatureDoesNotKnowLoadsNoIconButStillEnters) {
    rooms->rooms.clear();
    EnterSeasonalRoomController* entry = Make();
    EXPECT_TRUE(icons.empty());
    EXPECT_EQ(entry->IconUrl(), "");
    entry->OnClickEnterSeasonalRoom();
    EXPECT_EQ(moves.size(), 1u);
}

class SkuIndicatorTest : public EnterSeasonalRoomTest {
protected:
    // Sets an absolute amount by resetting first and adding afterwards. For zero the reset is
    // already the result, so nothing is added.
    void SetShovels(std::int64_t amount) {
        PlayerInventory& inventory = player().UserInventory();
        inventory.Reset(SkuId::Shovel, "test", "test", nullptr, {});
        if (amount > 0) {
            inventory.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), amount), "test", "test", nullptr, {}, 0);
        }
    }
};

TEST_F(SkuIndicatorTest, TheContainerShowsAboveTheMinimumOrAlwaysAndTheTextFollowsTheInventory) {
    struct Case {
        bool alwaysActive;
        std::int32_t min;
        std::int64_t amount;
        bool shown;
    };
    // The minimum is exclusive: 5 shovels with a minimum of 5 stay hidden, while 3 over 0 show.
    // The always-active row shows the container even at zero.
    const Case cases[] = {{false, 0, 0, false}, {true, 0, 0, true}, {false, 0, 3, true}, {false, 5, 5, false}};
    for (const Case& c : cases) {
        SetShovels(c.amount);
        GameObject* go = GameObject::Create("Counter");
        go->SetActive(false);
        auto* indicator = go->AddComponent<SKUIndicator>();
        GameObject* container = GameObject::Create("Container", go);
        indicator->_container.Reset(container);
        indicator->_sku = SkuId::Shovel;
        indicator->_alwaysActive = c.alwaysActive;
        indicator->_min = c.min;
        auto* label = GameObject::Create("Text", go)->AddComponent<Engine::UI::TextLabel>();
        indicator->text.Reset(label);
        indicator->SetPlayer([this] { return &player(); });
        go->SetActive(true);
        EXPECT_EQ(container->ActiveSelf(), c.shown) << c.amount << " over " << c.min;
        EXPECT_EQ(label->Text(), std::to_string(c.amount));
        // Raises the amount above the minimum in each row, for example from 5 to 15 over 5, so the
        // container must now be visible whatever it was before.
        SetShovels(c.amount + 10);
        EXPECT_EQ(label->Text(), std::to_string(c.amount + 10)) << "an inventory change updates it";
        EXPECT_TRUE(container->ActiveSelf());
        // Destroyed before the next row changes the inventory, so that an old counter does not
        // react to it.
        Engine::Object::DestroyImmediate(go);
    }
}

} // namespace
} // namespace Corvella::Tillora
