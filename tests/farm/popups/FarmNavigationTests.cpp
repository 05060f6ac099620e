/*
 * Checks the farm map popup, its farms tab and the action that takes a player to a new seasonal
 * room. Three fixtures share the work: one drives a bare popup with a hand-made toggle, one opens
 * the shipped layout with the lobby's services, and one fires a placement at a recording queue
 * without any popup. Their services are lambdas over fixture members, so a test changes a member
 * and calls again to see the new answer. Where order matters, the lambdas record the popup state
 * at the moment they are called.
 */
#include "farm/popups/FarmNavigationPopup.h"
#include "farm/popups/OpenSeasonalViewAction.h"

#include "FarmPopupsTestSupport.h"

#include "framework/logging/NullLogger.h"
#include "placements/PlacementArgs.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace Corvella::Tillora {
namespace {

using Popups::PopupID;
using Testing::FarmPopupTest;
using Testing::RecordingQueue;

// The map as a scene popup over three farms, with a journal popup open beside it.
class FarmNavigationPopupTest : public FarmPopupTest {
protected:
    FarmNavigationPopupTest() {
        // The order matters: the list positions expected below are indices into it.
        farm.FarmTypes = [] { return std::vector<std::string>{"Venice", "Villa", "Harbour"}; };
        farm.ActiveFarmType = [this] { return active; };
        farm.CurrentFarmId = [this] { return active; };
        farm.SwitchFarms = [this](const std::string& type) {
            // The number of open popups is read during the switch itself, so the recorded step
            // shows whether they were closed before it.
            steps.push_back("switch to " + type + " (popups open: " + std::to_string(manager->ActivePopupsCount()) +
                            ")");
        };
        popup = ScenePopup<FarmNavigationPopup>(PopupID::farm_navigation);
        // The lambda returns a copy of `farm` as it is at each call, so services that a test
        // replaces later still reach the popup.
        popup->SetServicesSource([this] { return farm; });
        Engine::GameObject* toggleGo = Engine::GameObject::Create("SeasonalToggle", popup->GetGameObject());
        toggleGo->AddComponent<Engine::UI::RectTransform>();
        popup->_seasonalTabToggle.Reset(toggleGo->AddComponent<Engine::UI::Toggle>());
        // Records each change of the toggle, so a test can tell a tab that was opened from one
        // that was left alone.
        popup->_seasonalTabToggle->OnValueChanged().AddListener(
            [this](bool on) { steps.push_back(on ? "seasonal tab" : "farms tab"); });
    }

    FarmNavigationPopup* popup = nullptr;
    std::string active = "Villa";
    std::vector<std::string> steps;
};

TEST_F(FarmNavigationPopupTest, TheListOpensAtTheActiveFarmOrAtTheFirst) {
    for (const auto& [farmType, index] : std::vector<std::pair<std::string, std::int32_t>>{
             {"Venice", 0}, {"Harbour", 2}, {"Villa", 1}, {"Atlantis", 0}, {"", 0}}) {
        SCOPED_TRACE(farmType);
        active = farmType;
        EXPECT_EQ(popup->NavigateScrollToLastOpenedFarm(), index);
    }
}

TEST_F(FarmNavigationPopupTest, PickingAFarmClosesEveryPopupBeforeTheSwitch) {
    // A second popup, so the test can tell closing all of them from closing the map alone.
    TemplatePopup(PopupID::settings, "journal", JournalLayout());
    ASSERT_TRUE(manager->Show(PopupID::farm_navigation));
    ASSERT_TRUE(manager->Show(PopupID::settings));
    // Lets both popups finish showing before they are counted.
    Run(0.5);
    ASSERT_EQ(manager->ActivePopupsCount(), 2);
    popup->NavigationButtonClickHandler("Harbour");
    EXPECT_EQ(steps, std::vector<std::string>{"switch to Harbour (popups open: 0)"});
}

TEST_F(FarmNavigationPopupTest, TheSeasonalTabOpensOnlyWhenNoTaskIsLeftAndNoSuccessorWaits) {
    struct Case {
        const char* name;
        bool tasks, completed, developed, successor;
        bool opens;
    };
    // The tab stays shut while the farm has tasks, or when it is completed and developed and a
    // successor waits. Rows two to four each lack one of those last three conditions, and that is
    // enough to open it.
    for (const Case& c : {Case{"tasks left", true, false, false, false, false},
                          Case{"no task, not completed", false, false, true, true, true},
                          Case{"no task, completed, not developed", false, true, false, true, true},
                          Case{"no task, completed and developed, no successor", false, true, true, false, true},
                          Case{"no task, finished farm with a successor", false, true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        // Answers true for "Villa" only, so the first row also checks that the popup asks about
        // the active farm.
        farm.HasAvailableTasks = [c](const std::string& f) { return f == "Villa" && c.tasks; };
        farm.IsFarmMarkedCompleted = [c](const std::string&) { return c.completed; };
        farm.IsFarmDeveloped = [c](const std::string&) { return c.developed; };
        farm.IsNextFarmAvailableInConfig = [c] { return c.successor; };
        EXPECT_EQ(popup->OpenSeasonalTabIfFarmTasksNotAvailable(), c.opens);
        EXPECT_EQ(steps, c.opens ? std::vector<std::string>{"seasonal tab"} : std::vector<std::string>{});
        EXPECT_EQ(popup->_seasonalTabToggle->IsOn(), c.opens);
        // Back to off, so that the next opening is a change again, and without notice, so the
        // listener records no step for it.
        popup->_seasonalTabToggle->SetIsOnWithoutNotify(false);
    }
}

class FakeRoom final : public SeasonalRoom {
public:
    FakeRoom(std::string farm, bool active) : farm_(std::move(farm)), active_(active) {}
    std::string FarmId() const override { return farm_; }
    bool IsActive() const override { return active_; }

private:
    std::string farm_;
    bool active_;
};

// The room list is public so that a test can change it between two calls; SeasonalRooms() hands
// out a copy of its current state.
class FakeRooms final : public SeasonalRoomsFeature {
public:
    bool IsInitializedAndEnabled() const override { return true; }
    std::int32_t MinLevel() const override { return 0; }
    bool SeasonalTabEnabled() const override { return true; }
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return rooms; }
    std::vector<std::shared_ptr<const SeasonalRoom>> rooms;
};

TEST_F(FarmNavigationPopupTest, ASeasonalRoomIsAvailableWhenActiveOrAlreadyPlayed) {
    auto rooms = std::make_shared<FakeRooms>();
    farm.SeasonalRooms = rooms;
    farm.SeasonalFarmTypes = [] { return std::vector<std::string>{"Winter", "Spring"}; };
    std::set<std::string> played;
    farm.DidCompleteOrHasTasksForFarm = [&played](const std::string& f) { return played.count(f) > 0; };
    // Neither room counts yet: "Winter" is a seasonal type but inactive and unplayed, and "Autumn"
    // is active but not among the seasonal types.
    rooms->rooms = {std::make_shared<FakeRoom>("Winter", false), std::make_shared<FakeRoom>("Autumn", true)};
    EXPECT_FALSE(popup->IsAnySeasonalRoomAvailable());
    played.insert("Winter");
    EXPECT_TRUE(popup->IsAnySeasonalRoomAvailable());
    // With the played farm forgotten, the next true can only come from the active "Spring" room.
    played.clear();
    rooms->rooms.push_back(std::make_shared<FakeRoom>("Spring", true));
    EXPECT_TRUE(popup->IsAnySeasonalRoomAvailable());
}

// The shipped map template on the popup manager: the farms tab lists the farms up to the content limit with
// their progress and "Coming Soon", a farm's Enter closes the map before the switch, and the map shown again
// lists each farm once.
class FarmNavigationTemplateTest : public FarmPopupTest {
protected:
    FarmNavigationTemplateTest() {
        // Takes the place of the loader that the base fixture installed, because the farms tab has
        // to be registered as well. It must be set before a test opens the map.
        auto loader = Popups::PopupLayouts::CreateLoader();
        FarmPopupsLayouts::Register(
            *loader, [this] { return farm; }, [this] { return choices; });
        FarmNavigationPopup::RegisterFarmsTab(*loader, [this] { return lobby; });
        manager->SetLayoutLoader(loader);
        for (const char* id : {"Venice", "Villa", "Harbour"}) {
            auto data = std::make_shared<FarmData_SO>();
            data->_farmStringType = id;
            data->_farmName = id;
            farms.push_back(data);
        }
        farm.FarmTypes = [] { return std::vector<std::string>{"Venice", "Villa", "Harbour"}; };
        farm.ActiveFarmType = [] { return std::string("Venice"); };
        lobby.Farms.Farms = [this] { return farms; };
        // The limit farm itself is still listed. "Harbour" comes after it and gets no tile of its
        // own; a single "Coming Soon" tile ends the list.
        lobby.Farms.ContentLimitFarm = [] { return std::string("Villa"); };
        lobby.Farms.CheckFarmReady = [](const std::string&) { return true; };
        // The three lambdas agree with each other: Venice has 1 of 7 tasks done and a progress of
        // 1/7, the others 0 of 5 and 0.
        lobby.Farms.CompletedTasksCount = [](const std::string& f) { return f == "Venice" ? 1 : 0; };
        lobby.Farms.TasksCount = [](const std::string& f) { return f == "Venice" ? 7 : 5; };
        lobby.Farms.FarmTasksProgress = [](const std::string& f) { return f == "Venice" ? 1.0f / 7 : 0.0f; };
        lobby.Farms.SwitchFarm = [this](const std::string& f) {
            // The map's state is written down before the hide below, so the entry tells whether
            // the map was still open when the tile called SwitchFarm.
            switches.push_back(f + " (map open: " + (manager->HasActivePopup(PopupID::farm_navigation) ? "yes" : "no") +
                               ")");
            manager->HidePopupByID(PopupID::farm_navigation, true);
        };
    }

    // The tiles' texts under the map's list, in order.
    std::vector<std::string> Tiles(FarmNavigationPopup& map) const {
        std::vector<std::string> texts;
        FarmsTabController* tab = map._farmsTab.Get();
        for (const auto& tile : tab->FarmItems()) {
            // A tile without a label adds a placeholder instead of being skipped, so the number of
            // texts stays the number of tiles.
            texts.push_back(tile->summaryText ? tile->summaryText->Text() : "<no summary>");
        }
        if (NavigationFarmItemUI* soon = tab->ComingSoonItem()) {
            texts.push_back(soon->summaryText ? soon->summaryText->Text() : "<no summary>");
        }
        return texts;
    }
    std::int32_t ListedTiles(FarmNavigationPopup& map) const {
        // Counts the objects under the list's parent, not the tab's own records, so a tile left
        // over from an earlier showing would raise the number.
        return static_cast<std::int32_t>(map._farmsTab->farmContentParent->GetGameObject()->ChildCount());
    }

    LobbyServices lobby;
    std::vector<FarmDataPtr> farms;
    std::vector<std::string> switches;
};

TEST_F(FarmNavigationTemplateTest, TheFarmsTabListsTheReleasedFarmsAndEntersOneAfterClosingTheMap) {
    auto* map = Open<FarmNavigationPopup>(PopupID::farm_navigation, "farm_navigation.json");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->_farmsTab);
    Run(0.5);
    const std::vector<std::string> tiles = Tiles(*map);
    // Venice, Villa and the "Coming Soon" tile.
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_NE(tiles[0].find("Venice"), std::string::npos) << tiles[0];
    EXPECT_NE(tiles[0].find("1/7"), std::string::npos) << tiles[0];
    EXPECT_NE(tiles[1].find("Villa"), std::string::npos) << tiles[1];
    EXPECT_NE(tiles[1].find("0/5"), std::string::npos) << tiles[1];
    EXPECT_NE(tiles[2].find("Coming Soon"), std::string::npos) << tiles[2];
    EXPECT_EQ(ListedTiles(*map), 3);

    // Shown again, the map lists every farm once.
    manager->HidePopupByID(PopupID::farm_navigation, true);
    // The hide has to finish before the map can be shown again.
    Run(0.5);
    ASSERT_TRUE(manager->Show(PopupID::farm_navigation));
    Run(0.5);
    // A hidden popup may be built again: the shown one is read anew.
    map = dynamic_cast<FarmNavigationPopup*>(manager->GetPopupByIdIfLoaded(PopupID::farm_navigation));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Tiles(*map).size(), 3u);
    EXPECT_EQ(ListedTiles(*map), 3);

    // Index 1 is Villa, since the tiles keep the order of the farms.
    NavigationFarmItemUI* villa = map->_farmsTab->FarmItems()[1].Get();
    ASSERT_TRUE(villa->enterButton);
    villa->enterButton->OnClick().Invoke();
    EXPECT_EQ(switches, std::vector<std::string>{"Villa (map open: yes)"});
    // The hide requested by SwitchFarm needs time before the map stops counting as active.
    Run(0.5);
    EXPECT_FALSE(manager->HasActivePopup(PopupID::farm_navigation));
}

// A player record of one seasonal room, "Winter", as the first-visit listener reads it.
class OpenSeasonalViewActionTest : public ::testing::Test {
protected:
    OpenSeasonalViewActionTest() {
        auto s = std::make_shared<OpenSeasonalViewServices>();
        // The action sees the fixture's members through these lambdas, so a test sets up the
        // player by filling the sets.
        s->ActiveSeasonalRoomId = [this] { return room; };
        s->IsFarmMarkedCompleted = [this](const std::string& f) { return completed.count(f) > 0; };
        s->DidUserWatchTutorial = [this](const std::string& f) { return watched.count(f) > 0; };
        // Writes to the set that DidUserWatchTutorial reads, so a room marked once is not offered
        // again.
        s->SetTutorialWatched = [this](const std::string& f) { watched.insert(f); };
        s->HasFarmTaskStatuses = [this](const std::string& f) { return withTasks.count(f) > 0; };
        s->MoveToSeasonalRoom = [this](const std::string& f) { moves.push_back(f); };
        OpenSeasonalViewAction::RegisterPlacements(placements, s);
    }
    void TaskCompleted() {
        PlacementArgs args;
        // The arguments carry the same placement that is invoked on the next line; both are looked
        // up under the TaskCompleted key.
        args.SetPlacement(placements[OpenSeasonalViewAction::TaskCompleted]);
        placements[OpenSeasonalViewAction::TaskCompleted]->Invoke(queue, args, *Logging::NullLogger::Instance());
    }

    PlacementCollection placements{Logging::NullLogger::Instance()};
    RecordingQueue queue;
    std::string room = "Winter";
    std::set<std::string> completed, watched, withTasks;
    std::vector<std::string> moves;
};

TEST_F(OpenSeasonalViewActionTest, ANewRoomIsVisitedOnceAfterEveryOtherAction) {
    TaskCompleted();
    // The second completion adds nothing, because the first has already marked the room as
    // watched.
    TaskCompleted();
    ASSERT_EQ(queue.added.size(), 1u);
    // The lowest value an int32 can hold, so no other priority can rank below the visit.
    EXPECT_EQ(queue.priorities[0], std::numeric_limits<std::int32_t>::min());
    // The room is marked when the visit is queued, not when it takes place. The move itself waits
    // for InvokeAsync.
    EXPECT_EQ(watched, std::set<std::string>{"Winter"});
    EXPECT_TRUE(moves.empty());
    queue.added[0]->InvokeAsync(CancellationToken());
    EXPECT_EQ(moves, std::vector<std::string>{"Winter"});
}

TEST_F(OpenSeasonalViewActionTest, NoVisitWithoutARoomOrForACompletedOrStartedOne) {
    struct Case {
        const char* name;
        std::string room;
        std::set<std::string> completed, withTasks;
    };
    // Each row blocks the visit for one reason alone. Since no row may queue or mark anything, the
    // queue and `watched` need no reset between them.
    for (const Case& c : {Case{"no room", "", {}, {}}, Case{"completed", "Winter", {"Winter"}, {}},
                          Case{"has tasks", "Winter", {}, {"Winter"}}}) {
        SCOPED_TRACE(c.name);
        room = c.room;
        completed = c.completed;
        withTasks = c.withTasks;
        TaskCompleted();
        EXPECT_TRUE(queue.added.empty());
        EXPECT_TRUE(watched.empty());
    }
}

} // namespace
} // namespace Corvella::Tillora
