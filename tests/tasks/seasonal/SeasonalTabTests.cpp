// The map's seasonal tab: which rooms get tiles, their enter buttons and gift toggles, the locker and the
// indicator, the starting panel, "map_shown", entering a room from a tile, and rebuilding a kept tab.

#include "SeasonalTestSupport.h"

#include "tasks/seasonal/SeasonalTabController.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Tillora::Testing {
namespace {

// Fixture for the tab tests. The farm data, the played tasks and the wired tab all come from here;
// a test adds rooms to `feature`, calls `Played` where needed, then `MakeTab`, and the tiles
// appear once the tab is initialized or opened.
class SeasonalTabTest : public SeasonalTest {
protected:
    SeasonalTabTest() {
        // One above the feature fake's default minimum level of 5, so the tab is unlocked unless a
        // test changes either number.
        player->SetLastLevelWon(6);
        // The order matters: tiles follow this list and not the order in which rooms are added to
        // `feature`, and the expected panel indices count along it.
        for (const char* id : {"SpringGarden", "WinterLodge", "AutumnMill"}) {
            seasonalFarms.push_back(Farm(id));
        }
        // The 4 has to agree with `TasksCount` below. The cast comes before the division, so one
        // task of four gives 0.25 and not 0. A farm that was never played is inserted into `done`
        // with 0.
        services.Farms.FarmTasksProgress = [this](const std::string& farm) {
            return static_cast<float>(done[farm]) / 4.0f;
        };
        services.Farms.CompletedTasksCount = [this](const std::string& farm) { return done[farm]; };
        services.Farms.TasksCount = [](const std::string&) { return 4; };
    }

    // Records play in both places the tab can learn of it: task statuses in the player's profile,
    // and the count behind the farm callbacks. Three tasks add "task0" to "task2" and give a
    // progress of 0.75. Setting just one of the two would leave a room played by one source and
    // untouched by the other.
    void Played(const std::string& farm, int tasks = 1) {
        for (int i = 0; i < tasks; ++i) {
            player->AddTaskStatus("group", "task" + std::to_string(i), 100, farm);
        }
        // Assigned, not added: a second call for the same farm replaces the count.
        done[farm] = tasks;
    }

    // Builds by hand the tile that the tab copies, filling the view references the tests read. It
    // returns the view; `MakeTab` gets from it to the controller on the same object.
    Seasonal::SeasonalNavigationItemUI* MakeTileTemplate() {
        Engine::GameObject* root = Engine::GameObject::CreateTemplate("tile");
        root->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({300, 400});
        auto* view = root->AddComponent<Seasonal::SeasonalNavigationItemUI>();
        // Each child gets its RectTransform first, so the UI component added by the caller finds
        // one in place.
        auto child = [root](const char* name) {
            Engine::GameObject* go = Engine::GameObject::Create(name, root);
            go->AddComponent<Engine::UI::RectTransform>();
            return go;
        };
        view->_iconImage.Reset(child("icon")->AddComponent<Engine::UI::Image>());
        // Kept in a variable because the image and the button must sit on the same object; the
        // other children carry one component at most.
        Engine::GameObject* enter = child("enter");
        view->_enterButtonImage.Reset(enter->AddComponent<Engine::UI::Image>());
        view->_enterButton.Reset(enter->AddComponent<Engine::UI::Button>());
        view->_giftButton.Reset(child("gift")->AddComponent<Engine::UI::Toggle>());
        view->_progressSlider.Reset(child("bar")->AddComponent<Engine::UI::Slider>());
        view->_progressText.Reset(child("progress")->AddComponent<Engine::UI::TextLabel>());
        view->_tasksIcon.Reset(child("tasksIcon"));
        view->_progressBarText.Reset(child("progressBarText"));
        root->AddComponent<SeasonalNavigationItemController>()->SetServices(Services());
        return view;
    }

    // Returns a wired and active tab without calling `Initialize`, so a test can look at the state
    // before any tiles exist. Changes to the functions in `seasonal` must come before this call,
    // since the tab and the tile template each receive a copy made by `Services`.
    SeasonalTabController* MakeTab() {
        Engine::GameObject* go = Engine::GameObject::Create("seasonal tab", canvasObject);
        // Inactive while it is being wired, so nothing that runs on activation meets a missing
        // reference or service.
        go->SetActive(false);
        auto* tab = go->AddComponent<SeasonalTabController>();
        tab->_seasonalItem.Reset(MakeTileTemplate()->GetComponent<SeasonalNavigationItemController>());
        tab->_seasonalContentParent.Reset(Rect("content", go, {0, 0}, {900, 400}));
        tab->_seasonalTabWindowGo.Reset(Rect("window", go, {0, 0}, {900, 400})->GetGameObject());
        tab->_seasonalLockerWindowGo.Reset(Rect("locker", go, {0, 0}, {900, 400})->GetGameObject());
        tab->_lockerLevelText.Reset(
            Rect("lockerLevel", go, {0, 0}, {100, 40})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        tab->SetServices(Services());
        tab->SetIndicatorCompleter([this] { ++indicatorCompleted; });
        go->SetActive(true);
        return tab;
    }

    // Farm ids of the bound tiles in display order. The trailing tile without a room is not part
    // of `SeasonalItems`; its room is null and could not be read here.
    static std::vector<std::string> Ids(const SeasonalTabController& tab) {
        std::vector<std::string> ids;
        for (const auto& tile : tab.SeasonalItems()) {
            ids.push_back(tile->SeasonalRoomItem()->FarmId());
        }
        return ids;
    }

    // Finished tasks per farm id, read by the progress and count callbacks at the time of each
    // call.
    std::map<std::string, int> done;
    // How often the tab has called its indicator completer.
    int indicatorCompleted = 0;
};

TEST_F(SeasonalTabTest, TilesAreForActiveOrPlayedRoomsInTheDataSetOrderThenOneUnboundTile) {
    // Added first but expected second, which shows that the order comes from the farm data.
    feature->Add("AutumnMill");
    feature->Add("WinterLodge", false);  // over, never played: no tile
    feature->Add("SpringGarden", false); // over, but played
    feature->Add("Unknown");             // no farm data: no tile
    Played("SpringGarden");
    SeasonalTabController* tab = MakeTab();
    tab->Initialize();
    EXPECT_EQ(Ids(*tab), (std::vector<std::string>{"SpringGarden", "AutumnMill"}));
    ASSERT_NE(tab->LastTile(), nullptr);
    EXPECT_FALSE(tab->LastTile()->SeasonalRoomItem());
    // Two bound tiles and the one without a room.
    EXPECT_EQ(tab->_seasonalContentParent->GetGameObject()->GetTransform()->ChildCount(), 3);

    Seasonal::SeasonalNavigationItemUI* played = tab->SeasonalItems()[0]->View();
    EXPECT_FALSE(played->_giftButton->Interactable()) << "an ended room's gift toggle is off";
    EXPECT_TRUE(tab->SeasonalItems()[1]->View()->_giftButton->Interactable());
}

TEST_F(SeasonalTabTest, APlayedRoomThatIsNotAvailableHasADisabledEnterButtonAndKeepsTheTemplateIcon) {
    auto spring = feature->Add("SpringGarden", false);
    // Left unset, availability would fall back to `active`, which is also false here; this states
    // it outright.
    spring->available = false;
    spring->largeIcon = "https://cdn/spring.png";
    Played("SpringGarden");
    // The load finishes at once without a sprite, so the icon URL never becomes an image and the
    // tile keeps what the template had. It must be set before `MakeTab` copies the services.
    seasonal.LoadSprite = [](const std::string&, const std::string&,
                             CancellationToken) -> Task<SeasonalServices::SpriteRef> { co_return nullptr; };
    SeasonalTabController* tab = MakeTab();
    tab->Initialize();
    ASSERT_EQ(tab->SeasonalItems().size(), 1u);
    Seasonal::SeasonalNavigationItemUI* tile = tab->SeasonalItems()[0]->View();
    EXPECT_FALSE(tile->_enterButton->Interactable());
    EXPECT_EQ(tile->_enterButtonImage->Sprite(), tile->_enterButtonDisable);
    EXPECT_EQ(tile->_iconImage->Sprite(), "");
    EXPECT_FALSE(tile->_progressBarText->ActiveSelf());
    // One played task out of the four that `TasksCount` reports.
    EXPECT_EQ(tile->_progressText->Text(), "1/4");
}

TEST_F(SeasonalTabTest, TheListStartsAtTheActiveUncompletedRoomElseAtTheAvailableOneWithMostTasksDone) {
    struct Case {
        const char* name;
        bool springCompleted;
        bool winterActive;
        // Index into the tiles in farm data order: 0 is SpringGarden, 2 is AutumnMill.
        std::int32_t startingPanel;
    };
    const Case cases[] = {
        {"the active room", false, true, 0},
        {"active one completed: most tasks done", true, true, 2},
        {"no active room: most tasks done", false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the rooms of the previous pass would otherwise stay and
        // appear twice.
        feature->rooms.clear();
        ProfileFixture fresh;
        // A new profile for each case, because the completed farm of the second case would still
        // be completed in the third. The shared pointer takes the profile over, so it outlives
        // `fresh`; the level set in the constructor is lost with the old player and is set again
        // below.
        player = std::shared_ptr<Player>(std::move(fresh.profile));
        player->Initialize(fresh.record);
        player->SetLastLevelWon(6);
        feature->Add("SpringGarden", c.winterActive);
        // Inactive rooms count as unavailable unless told otherwise, and an unavailable room could
        // not be chosen for its finished tasks.
        feature->Add("WinterLodge", false)->available = true;
        feature->Add("AutumnMill", false)->available = true;
        Played("SpringGarden", 1);
        Played("WinterLodge", 1);
        // Three tasks against one each for the others, so the fallback has a single winner, at
        // index 2.
        Played("AutumnMill", 3);
        if (c.springCompleted) {
            player->SetFarmCompleted("SpringGarden");
        }
        SeasonalTabController* tab = MakeTab();
        tab->Initialize();
        EXPECT_EQ(tab->StartingPanel(), c.startingPanel);
    }
}

TEST_F(SeasonalTabTest, BelowTheMinimumLevelTheLockerShowsAndTheIndicatorCompletesOnlyOneLevelLater) {
    feature->Add("SpringGarden");
    feature->minLevel = 6;
    struct Case {
        std::int32_t lastWon;
        bool locked;
        int indicator;
    };
    // With a minimum of 6, winning level 5 leaves the tab locked, 6 opens it without touching the
    // indicator, and 7 completes the indicator once.
    for (const Case c : {Case{5, true, 0}, Case{6, false, 0}, Case{7, false, 1}}) {
        SCOPED_TRACE(c.lastWon);
        player->SetLastLevelWon(c.lastWon);
        // The counter belongs to the fixture and would carry over from the previous pass.
        indicatorCompleted = 0;
        SeasonalTabController* tab = MakeTab();
        tab->Initialize();
        EXPECT_EQ(tab->_seasonalLockerWindowGo->ActiveSelf(), c.locked);
        EXPECT_EQ(tab->_seasonalTabWindowGo->ActiveSelf(), !c.locked);
        EXPECT_EQ(tab->SeasonalItems().empty(), c.locked);
        // The locker's level text is filled in even when the locker stays hidden.
        EXPECT_EQ(tab->_lockerLevelText->Text(), "6");
        EXPECT_EQ(indicatorCompleted, c.indicator);
    }
}

// Both rooms are active, but the completed one is counted only as completed, hence one of each.
// The tile without a room is in neither number.
TEST_F(SeasonalTabTest, MapShownCountsTheBoundTilesAsAvailableAndCompleted) {
    feature->Add("SpringGarden");
    feature->Add("AutumnMill");
    Played("AutumnMill");
    player->SetFarmCompleted("AutumnMill");
    SeasonalTabController* tab = MakeTab();
    EXPECT_TRUE(analytics->EventTexts().empty()) << "no tiles yet: nothing sent";
    // No `Initialize` before this: the counts in the event show that the tiles exist by the time
    // it is sent.
    tab->OpenSeasonalTab();
    EXPECT_EQ(
        analytics->EventTexts(),
        std::vector<std::string>{"map_shown(trigger=lobby_icon_clicked, type=seasonals, available=1, completed=1)"});
    // Showing the tab again sends a second event, told apart from the first by its trigger.
    tab->Hide();
    tab->Show();
    EXPECT_EQ(analytics->EventTexts().back(),
              "map_shown(trigger=seasonals_button_clicked, type=seasonals, available=1, completed=1)");
}

TEST_F(SeasonalTabTest, RebuildingTheTabDestroysTheOldTiles) {
    feature->Add("SpringGarden");
    SeasonalTabController* tab = MakeTab();
    tab->Initialize();
    // Copied out of the list because `Refresh` replaces the entries; the handle must turn false
    // once its object is destroyed.
    const auto first = tab->SeasonalItems()[0];
    tab->Refresh();
    EXPECT_FALSE(first) << "the old tile is gone";
    EXPECT_EQ(tab->SeasonalItems().size(), 1u);
    // One bound tile and the one without a room; leftovers from the first build would raise the
    // count.
    EXPECT_EQ(tab->_seasonalContentParent->GetGameObject()->GetTransform()->ChildCount(), 2);
}

TEST_F(SeasonalTabTest, EnteringFromATileClosesThePopupsAndMovesInWithTheMapOnReturn) {
    feature->Add("SpringGarden");
    SeasonalTabController* tab = MakeTab();
    tab->Initialize();
    // Drops anything sent while the tab was built, so the list below holds just the toggle and the
    // click.
    analytics->Clear();
    Seasonal::SeasonalNavigationItemUI* tile = tab->SeasonalItems()[0]->View();
    tile->_giftButton->SetIsOn(true);
    tile->_enterButton->OnClick().Invoke();
    EXPECT_EQ(analytics->EventTexts(),
              (std::vector<std::string>{"map_tooltip_shown(type=seasonals, seasonal_name=SpringGarden)",
                                        "map_enter_clicked(type=seasonals, farm_name_entered=null, "
                                        "seasonal_name=SpringGarden, is_completed=False)"}));
    EXPECT_EQ(popups.journal, std::vector<std::string>{"close all"});
    // The trailing "map" is how the fake writes down that the move asked for the map to open on
    // return.
    EXPECT_EQ(seen, std::vector<std::string>{"move SpringGarden map"});
    // Hiding the tooltips also has to switch the toggle back off.
    tab->SetTooltipItemsHiden();
    EXPECT_FALSE(tile->_giftButton->IsOn());
}

} // namespace
} // namespace Corvella::Tillora::Testing
