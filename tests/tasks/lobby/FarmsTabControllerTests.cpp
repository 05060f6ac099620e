// The farm navigation map's farms tab: which tiles it builds up to the released content, the locked,
// completed and last-open looks, the "map_shown" counts, the scroll position and rebuilding a kept tab.

#include "LobbyTestSupport.h"

#include "tasks/lobby/FarmNavigationItemTransition.h"
#include "tasks/lobby/FarmsTabController.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::LobbyTest;

// Runs a FarmsTabController on farm services faked from the fixture's own fields, then reads back
// its tiles, the recorded analytics texts and the farms it switched to. The service lambdas
// capture the fixture and look at its fields when called, so a test can change the farm list, the
// task counts or the player's record after construction, as long as it does so before the build
// that should see it. MakeTab must come first, because it enables the tab with its template,
// parent and services in place. InstantiateFarmsItems or Initialize then builds the tiles, and
// building again on the same tab replaces them.
class FarmMapTest : public LobbyTest {
protected:
    FarmMapTest() {
        // The order matters: Neighbour walks this list for the previous and next farm, and the
        // tests address tiles by index, so Venice is 0, Villa 1 and Harbor 2.
        for (const char* id : {"Venice", "Villa", "Harbor", "Orchard", "Summit"}) {
            farms.push_back(Farm(id));
        }
        // With the last farm as the limit all five farms get a tile; tests that want a shorter
        // list set an earlier farm.
        contentLimit = "Summit";
        // A farm without a condition is ready at once. Otherwise the condition names a farm the
        // player must have marked completed, which is a separate record from the task counts in
        // done.
        services.Farms.CheckFarmReady = [this](const std::string& condition) {
            return condition.empty() || player->DidFarmMarkedCompleted(condition);
        };
        // The divisor matches the fixed TasksCount of 5 below, so 2 finished tasks give 0.4 and 5
        // give 1.0. A farm missing from done is inserted with 0 by operator[].
        services.Farms.FarmTasksProgress = [this](const std::string& farm) {
            return static_cast<float>(done[farm]) / 5.0f;
        };
        services.Farms.CompletedTasksCount = [this](const std::string& farm) { return done[farm]; };
        services.Farms.TasksCount = [](const std::string&) { return 5; };
        services.Farms.PrevFarm = [this](const std::string& farm) { return Neighbour(farm, -1); };
        services.Farms.NextFarm = [this](const std::string& farm) { return Neighbour(farm, +1); };
        services.Farms.IsNextFarmAvailableInConfig = [this](const std::string& farm) {
            return Neighbour(farm, +1).has_value();
        };
        services.Farms.SwitchFarm = [this](const std::string& farm) { switched.push_back(farm); };
    }

    // Gives the id of the farm that stands step places away in the list, or nullopt at either end
    // and for an id that is not listed. Going -1 from Venice gives index -1 and +1 from Summit
    // gives index 5, and both fail the range check.
    std::optional<std::string> Neighbour(const std::string& farm, int step) const {
        for (std::size_t i = 0; i < farms.size(); ++i) {
            if (farms[i]->FarmStringType() == farm) {
                // Signed arithmetic is needed here: with an unsigned index, stepping back from 0
                // would wrap to a huge number instead of giving -1.
                const auto j = static_cast<std::ptrdiff_t>(i) + step;
                if (j >= 0 && j < static_cast<std::ptrdiff_t>(farms.size())) {
                    return farms[static_cast<std::size_t>(j)]->FarmStringType();
                }
            }
        }
        return std::nullopt;
    }

    // A tile template: name, progress text, progress group, cover, completed sign, enter button, picture.
    NavigationFarmItemUI* MakeTileTemplate() {
        Engine::GameObject* root = Engine::GameObject::CreateTemplate("tile");
        auto* rect = root->AddComponent<Engine::UI::RectTransform>();
        // The height of 100 is what the scroll test's expected positions are worked out from, so
        // changing it changes those numbers.
        rect->SetSizeDelta({600, 100});
        auto* tile = root->AddComponent<NavigationFarmItemUI>();
        auto child = [root](const char* name) {
            Engine::GameObject* go = Engine::GameObject::Create(name, root);
            go->AddComponent<Engine::UI::RectTransform>();
            return go;
        };
        tile->vistaraName.Reset(child("name")->AddComponent<Engine::UI::TextLabel>());
        tile->iconImage.Reset(child("picture")->AddComponent<Engine::UI::Image>());
        Engine::GameObject* progress = child("progress");
        tile->progressHandler.Reset(progress);
        tile->progressText.Reset(child("progressText")->AddComponent<Engine::UI::TextLabel>());
        tile->cover.Reset(child("cover"));
        tile->completedSign.Reset(child("completed"));
        // Starts hidden, so a test that finds the sign active knows that filling in the tile
        // switched it on.
        tile->completedSign->SetActive(false);
        Engine::GameObject* enter = child("enter");
        enter->AddComponent<Engine::UI::Image>();
        tile->enterButton.Reset(enter->AddComponent<Engine::UI::Button>());
        tile->summaryText.Reset(child("summary")->AddComponent<Engine::UI::TextLabel>());
        return tile;
    }

    // Returns an enabled tab that has no farm tiles requested yet; the caller still has to build
    // them. The invert flag is set before the tab is enabled.
    FarmsTabController* MakeTab(bool invert = false) {
        Engine::GameObject* go = Engine::GameObject::Create("farms tab", canvasObject);
        // Kept inactive while the fields are filled, so that whatever the tab does on being
        // enabled already finds its template, content parent and services.
        go->SetActive(false);
        auto* tab = go->AddComponent<FarmsTabController>();
        tab->invertOrder = invert;
        tab->farmItem.Reset(MakeTileTemplate());
        auto* content = Rect("content", go, {0, 0}, {600, 0}, {0.5f, 1.0f}, {0.5f, 1.0f});
        tab->farmContentParent.Reset(content);
        tab->SetServices(services);
        go->SetActive(true);
        return tab;
    }

    // Lists the farm ids in tile order. The coming-soon tile and the puzzle tile are held apart
    // from FarmItems, so they never appear in this list.
    static std::vector<std::string> Ids(const FarmsTabController& tab) {
        std::vector<std::string> ids;
        for (const auto& tile : tab.FarmItems()) {
            ids.push_back(tile->FarmData()->FarmStringType());
        }
        return ids;
    }
    std::vector<std::string> MapShown() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test. It keeps out other events in the same recorder, such as map_enter_clicked.
        for (const auto& text : analytics->EventTexts()) {
            if (text.rfind("map_shown", 0) == 0) {
                out.push_back(text);
            }
        }
        return out;
    }

    // Finished tasks by farm id. Filling this to 5 does not mark the farm completed for the
    // player, and the locked tile test relies on that difference.
    std::map<std::string, std::int32_t> done;
    std::vector<std::string> switched;
};

TEST_F(FarmMapTest, Tiles_GoUpToTheFarmWhereReleasedContentEndsThenComingSoon) {
    contentLimit = "Harbor";
    FarmsTabController* tab = MakeTab();
    tab->InstantiateFarmsItems();
    EXPECT_EQ(Ids(*tab), (std::vector<std::string>{"Venice", "Villa", "Harbor"}));
    ASSERT_NE(tab->ComingSoonItem(), nullptr);
    EXPECT_EQ(tab->ComingSoonItem()->vistaraName->Text(), "Coming Soon");
    EXPECT_FALSE(tab->ComingSoonItem()->IsProgressShown());
    // Three farm tiles and the coming-soon tile share the parent, so the content has one child
    // more than FarmItems has entries.
    EXPECT_EQ(tab->farmContentParent->GetGameObject()->GetTransform()->ChildCount(), 4u);

    // The same tab is built again, which also shows that the limit is read on each build and not
    // kept from the first.
    contentLimit = "Atlantis";
    tab->InstantiateFarmsItems();
    EXPECT_EQ(Ids(*tab), (std::vector<std::string>{"Venice"})) << "a limit farm not in the list counts as the first";
}

TEST_F(FarmMapTest, LockedAndCompletedTiles) {
    // The third argument is the condition handed to CheckFarmReady. The entry has to be replaced
    // before the build, since the tiles take their look from the list at that time.
    farms[1] = Farm("Villa", "Villa Farm", "Venice");
    // Five of five tasks make Venice's own tile read as completed, yet the player has no
    // completion mark for it, so Villa's condition still fails.
    done["Venice"] = 5;
    FarmsTabController* tab = MakeTab();
    tab->InstantiateFarmsItems();
    NavigationFarmItemUI* venice = tab->FarmItems()[0].Get();
    NavigationFarmItemUI* villa = tab->FarmItems()[1].Get();

    EXPECT_FALSE(villa->IsOpened()) << "Venice is not marked completed yet";
    EXPECT_TRUE(villa->cover->ActiveSelf());
    EXPECT_FALSE(villa->enterButton->Interactable());
    EXPECT_EQ(villa->iconImage->MaterialName(), "Locked");
    EXPECT_EQ(villa->SummaryLine(), "Villa Farm") << "no progress text on a closed farm";

    EXPECT_TRUE(venice->IsOpened());
    EXPECT_EQ(venice->progressText->Text(), "Completed");
    EXPECT_TRUE(venice->completedSign->ActiveSelf());
    EXPECT_NE(venice->iconImage->MaterialName(), "Locked") << "a completed farm keeps its own material";
    EXPECT_EQ(venice->SummaryLine(), "Venice Farm  Completed");

    // Harbor has no condition and no finished tasks, so entering it is allowed and the event
    // reports is_completed=0.
    tab->FarmItems()[2]->Enter();
    EXPECT_EQ(switched, (std::vector<std::string>{"Harbor"}));
    EXPECT_EQ(analytics->EventTexts().back(),
              "map_enter_clicked(type=farms, farm_name_entered=Harbor, seasonal_name=null, is_completed=0)");
}

TEST_F(FarmMapTest, ProgressGroup_OnlyOnTheLastFarmOfAnUnbrokenRunOfVisits) {
    struct Case {
        const char* name;
        std::vector<std::string> visited;
        std::vector<bool> shown;
    };
    // The run is counted from the first farm. Venice, Villa and Harbor give a run that ends at
    // Harbor, so only index 2 shows its group. Villa alone starts no run because Venice is
    // missing, so no tile shows one.
    const Case cases[] = {
        {"first three visited in order", {"Venice", "Villa", "Harbor"}, {false, false, true, false, false}},
        {"a visited farm whose predecessor was never visited", {"Villa"}, {false, false, false, false, false}},
        {"the first farm alone", {"Venice"}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->SetVisitedFarms(c.visited);
        // Harbor gets 2 of 5 tasks, so the tile expected to show its progress in the first case
        // stands for a farm partly done.
        done["Harbor"] = 2;
        FarmsTabController* tab = MakeTab();
        tab->InstantiateFarmsItems();
        std::vector<bool> shown;
        for (const auto& tile : tab->FarmItems()) {
            shown.push_back(tile->IsProgressShown());
        }
        EXPECT_EQ(shown, c.shown);
        // The tab is removed before the next case, so tabs built for other visits do not pile up
        // on the shared canvas.
        Engine::Object::DestroyImmediate(tab->GetGameObject());
    }
}

TEST_F(FarmMapTest, MapShown_CountsAvailableAndCompletedFarmTiles) {
    player->SetFarmCompleted("Venice");
    player->SetFarmCompleted("Villa");
    FarmsTabController* tab = MakeTab();
    // A fresh recorder leaves out anything sent while MakeTab enabled the tab. Both variables must
    // change, because MapShown reads analytics while the tab reports through services.Analytics,
    // and the tab then needs the services handed over again.
    analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    services.Analytics = analytics;
    tab->SetServices(services);
    tab->InstantiateFarmsItems();
    // Comparing the whole list also proves that one build sends exactly one event. Available is 3,
    // one above the completed count and below the five farms listed.
    EXPECT_EQ(MapShown(), (std::vector<std::string>{
                              "map_shown(trigger=lobby_icon_clicked, type=farms, available=3, completed=2)"}));
    // Enabling a tab that is already built reports the map again, this time with the main button
    // as the trigger and the same counts.
    tab->GetGameObject()->SetActive(false);
    tab->GetGameObject()->SetActive(true);
    EXPECT_EQ(MapShown().back(), "map_shown(trigger=main_button_clicked, type=farms, available=3, completed=2)");
}

TEST_F(FarmMapTest, MapShown_NotSentWithoutFarmTiles) {
    FarmsTabController* tab = MakeTab();
    // Without a tile template no farm tile can be made, and the event depends on there being some.
    tab->farmItem.Reset();
    tab->InstantiateFarmsItems();
    EXPECT_TRUE(MapShown().empty());
}

TEST_F(FarmMapTest, Scroll_PlacesTheListByIndexClampedToTheChildCount) {
    contentLimit = "Orchard"; // four farms and the coming-soon tile: five children of height 100
    struct Case {
        bool invert;
        std::int32_t index;
        float y;
    };
    // The expected values match y = 100 * position - 50. Index 7 is clamped to the child count 5,
    // not to the last index 4, which gives 450. Inverted, the position becomes 4 - 5 = -1 and
    // gives -150. Indexes 0 and -3 both end at position 0 and give -50.
    for (const Case c : {Case{false, 7, 450}, Case{true, 7, -150}, Case{false, 0, -50}, Case{false, -3, -50}}) {
        SCOPED_TRACE(testing::Message() << c.invert << " " << c.index);
        FarmsTabController* tab = MakeTab(c.invert);
        tab->InstantiateFarmsItems();
        tab->ScrollToItem(c.index);
        EXPECT_FLOAT_EQ(tab->farmContentParent->AnchoredPosition().y, c.y);
        Engine::Object::DestroyImmediate(tab->GetGameObject());
    }
}

TEST_F(FarmMapTest, Rebuilding_AKeptTabListsEveryFarmOnce) {
    FarmsTabController* tab = MakeTab();
    tab->InstantiateFarmsItems();
    tab->InstantiateFarmsItems();
    Engine::Transform* content = tab->farmContentParent->GetGameObject()->GetTransform();
    // A build that only added tiles would leave twelve children. No frame passes between the build
    // and this check, so the old tiles must have left the parent by the time the call returns.
    EXPECT_EQ(content->ChildCount(), 6u) << "five farms and one coming-soon tile";
    EXPECT_EQ(Ids(*tab).size(), 5u);
}

// The puzzle tile template: a score label, a bar and an enter button.
FarmNavigationPuzzleItemUI* MakePuzzleTileTemplate() {
    // Holds just the parts the puzzle test touches, with the same 600 by 100 size as a farm tile.
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("puzzle tile");
    root->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({600, 100});
    auto* tile = root->AddComponent<FarmNavigationPuzzleItemUI>();
    Engine::GameObject* score = Engine::GameObject::Create("score", root);
    score->AddComponent<Engine::UI::RectTransform>();
    tile->scoreText.Reset(score->AddComponent<Engine::UI::TextLabel>());
    Engine::GameObject* enter = Engine::GameObject::Create("enter", root);
    enter->AddComponent<Engine::UI::RectTransform>();
    enter->AddComponent<Engine::UI::Image>();
    tile->enterButton.Reset(enter->AddComponent<Engine::UI::Button>());
    return tile;
}

// The starter decides the tile; the built (already enabled) tile is handed over, and the way in set then is what
// its enter button takes, after closing the map. No starter, or one that finds no campaign: no tile.
TEST_F(FarmMapTest, PuzzleTile_TakesTheLastOpenedFarmsPlaceAndEntersByTheWaySetAfterItWasBuilt) {
    // With Venice completed, Villa is the last opened farm and therefore the place the puzzle tile
    // takes over.
    player->SetFarmCompleted("Venice");
    FarmsTabController* tab = MakeTab();
    tab->puzzleAdventureItem.Reset(MakePuzzleTileTemplate());
    std::int32_t entered = 0;
    tab->SetPuzzleAdventureStarter([] { return true; },
                                   [&entered](FarmNavigationPuzzleItemUI& tile) {
                                       // The total comes first and the finished count second, so 6
                                       // and 2 are shown as "2/6".
                                       tile.SetupProgress(6, 2);
                                       // Set only after the tile was built and enabled, so the
                                       // button has to look up EnterAdventure when pressed. A copy
                                       // taken while enabling would miss it and entered would stay
                                       // 0.
                                       tile.EnterAdventure = [&entered] { ++entered; };
                                   });
    tab->InstantiateFarmsItems();
    ASSERT_NE(tab->PuzzleItem(), nullptr);
    EXPECT_EQ(Ids(*tab), (std::vector<std::string>{"Venice", "Harbor", "Orchard", "Summit"}))
        << "the tile takes Villa's place, the last opened farm";
    EXPECT_EQ(tab->PuzzleItem()->scoreText->Text(), "2/6");
    // Marks the map popup as open, so that the press has something to close and the empty list
    // below means something.
    popups.open.push_back(Popups::PopupID::farm_navigation);
    tab->PuzzleItem()->enterButton->OnClick().Invoke();
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(popups.open.empty()) << "the map closed first";

    // Here true stands for an empty starter and false for one that declines. Either way no puzzle
    // tile is made and Villa keeps its place, which gives five farm tiles again.
    for (const bool activates : {false, true}) {
        FarmsTabController* other = MakeTab();
        other->puzzleAdventureItem.Reset(MakePuzzleTileTemplate());
        if (activates) {
            other->SetPuzzleAdventureStarter({});
        } else {
            other->SetPuzzleAdventureStarter([] { return false; });
        }
        other->InstantiateFarmsItems();
        EXPECT_EQ(other->PuzzleItem(), nullptr);
        EXPECT_EQ(other->FarmItems().size(), 5u);
    }
}

TEST_F(FarmMapTest, Initialize_BuildsWithThePicturesAndWithoutThemWhenTheirLoadFails) {
    FarmsTabController* tab = MakeTab();
    // The task is already finished when returned, so Initialize can build the tiles before it
    // returns and the checks need no frame in between. The picture is matched to its tile by the
    // farm id Villa.
    tab->SetIconsLoader([](CancellationToken) {
        FarmTransitionImage square;
        square.Shape = "square";
        return Task<std::shared_ptr<const FarmTransitionIconsDataSet_SO>>::FromResult(
            std::make_shared<const FarmTransitionIconsDataSet_SO>(
                std::vector<FarmTransitionIconsDataSet_SO::IconsInfo>{{"Villa", square}}));
    });
    tab->Initialize(1);
    ASSERT_EQ(tab->FarmItems().size(), 5u);
    EXPECT_EQ(tab->FarmItems()[1]->iconImage->Sprite(), "square");
    EXPECT_EQ(tab->FarmItems()[0]->iconImage->Sprite(), "") << "no picture for Venice: the template's stays";

    // A failed load must neither escape from Initialize nor stop the build. Villa's picture from
    // the first round must not linger either, since its tile is made anew from the template.
    tab->SetIconsLoader([](CancellationToken) {
        return Task<std::shared_ptr<const FarmTransitionIconsDataSet_SO>>::FromException(
            std::make_exception_ptr(std::runtime_error("offline")));
    });
    tab->Initialize(0);
    EXPECT_EQ(tab->FarmItems().size(), 5u);
    EXPECT_EQ(tab->FarmItems()[1]->iconImage->Sprite(), "");
}

TEST_F(FarmMapTest, Centring_GrowsTheGlowFadesTheBlockerAndClosesTheGiftOffCentre) {
    Engine::GameObject* go = Engine::GameObject::Create("tile", canvasObject);
    go->SetActive(false);
    auto* tile = go->AddComponent<NavigationFarmItemUI>();
    tile->giftButton.Reset(Engine::GameObject::Create("gift", go)->AddComponent<Engine::UI::Toggle>());
    Engine::GameObject* glow = Engine::GameObject::Create("glow", go);
    // A scale other than 1 shows that the glow grows relative to its own size: half centred gives
    // 2 * 0.5 = 1.
    glow->GetTransform()->SetLocalScale({2, 2, 2});
    auto* blocker = Engine::GameObject::Create("blocker", go)->AddComponent<Engine::UI::CanvasGroup>();
    auto* transition = go->AddComponent<FarmNavigationItemTransition>();
    transition->GlowItem.Reset(glow->GetTransform());
    transition->BlockerButton.Reset(blocker);
    transition->vewUI.Reset(tile);
    go->SetActive(true);
    Frame(0.01f); // Start remembers the glow's scale

    transition->SetCentred(0.5f);
    EXPECT_FLOAT_EQ(glow->GetTransform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(blocker->Alpha(), 0.5f);
    // Near the centre the blocker is switched off as a whole instead of only being faded, since it
    // would otherwise still lie over the tile. At 0.2 it is back on.
    transition->SetCentred(0.95f);
    EXPECT_FALSE(blocker->GetGameObject()->ActiveSelf()) << "a centred tile takes presses";
    // Opened while the tile is centred, so the following move away from the centre is what closes
    // it.
    tile->SetGiftToggle(true);
    transition->SetCentred(0.2f);
    EXPECT_TRUE(blocker->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(tile->giftButton->IsOn()) << "leaving the centre closes the gift tooltip";
}

} // namespace
} // namespace Corvella::Tillora
