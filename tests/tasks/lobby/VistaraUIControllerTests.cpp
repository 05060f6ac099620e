// The farm UI controller: the tasks badge's four terms, the opening screen's fades, the shovel counter, and
// the lobby's farm-map button with its remembered glow.

#include "LobbyTestSupport.h"

#include "tasks/lobby/OpenFarmNavigationPopupButtonComponent.h"
#include "tasks/lobby/VistaraUIController.h"

#include "account/GiftsFeature.h"
#include "store/tiles/TileFeature.h"
#include "tasks/model/TasksUtility.h"
#include "ui/effects/UITextCounterEffect.h"
#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"
#include "wordgame/lobby/IndicatorText.h"

#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Tillora {
namespace {

using Testing::LobbyTest;

class CountedTiles final : public Presentation::TileFeature {
public:
    bool IsInitializedAndEnabled() const override { return true; }
    std::int32_t SelectedTileId() const override { return 0; }
    const Presentation::TileInfo* GetTileByID(std::int32_t) const override { return nullptr; }
    const Presentation::TileInfo& DefaultTile() const override { return tile; }
    bool IsTileAvailable(std::int32_t) const override { return false; }
    std::optional<std::string> SelectedTileEmptyImage() const override { return std::nullopt; }
    void SetSelectedTile(std::int32_t, const std::string&, bool, std::int64_t) override {}
    void SetTileClickedToChangeStyle() override {}
    bool TileWasClickedToChangeStyle() const override { return false; }
    std::int32_t GetCounter() const override { return counter; }
    Presentation::TileInfo tile;
    std::int32_t counter = 0;
};

// A gift built from an empty bundle that can't be collected. The badge tests need it just for how
// many of them GiftsFeature holds.
class PlainGift final : public Gift {
public:
    PlainGift() : Gift(SkuBundle(), "gift", "") {}
    bool TryCollect(std::shared_ptr<const Funnel>) override { return false; }
};

// Builds a controller whose task prices, gifts and tile styles come from fields of the fixture, so
// a test changes a field and asks again.
class FarmUiTest : public LobbyTest {
protected:
    FarmUiTest() {
        services.Costs = &costs;
        // Turns the player's task statuses into infos priced from the prices map. The lookup uses
        // at(), which throws for a name without a price, so open tasks through OpenTask.
        services.Farms.TaskInfos = [this](const std::vector<TaskStatus>& statuses) {
            std::vector<std::shared_ptr<TaskInfo>> out;
            for (const auto& status : statuses) {
                auto task = std::make_shared<TaskInfo>();
                task->name = status.task;
                task->farm = status.farm;
                task->shovels = prices.at(status.task);
                out.push_back(task);
            }
            return out;
        };
        // Returns the address of the fixture's own member at each call, so a test may assign new
        // gifts after the controller has been made. The tile styles work the same way.
        services.Gifts = [this] { return &gifts; };
        services.TileStyles = [this]() -> Presentation::TileFeature* { return &tiles; };
    }

    // The object stays inactive until the badge, the opening screen and the services are in place,
    // so that activation finds them all set. The shovel counter and the stars text are left out,
    // and tests that need them attach them before Init.
    VistaraUIController* MakeController() {
        Engine::GameObject* go = Engine::GameObject::Create("farm ui", canvasObject);
        go->SetActive(false);
        auto* ui = go->AddComponent<VistaraUIController>();
        Engine::GameObject* badgeGo = Engine::GameObject::Create("badge", go);
        badge = badgeGo->AddComponent<Presentation::IndicatorText>();
        badge->text.Reset(badgeGo->AddComponent<Engine::UI::TextLabel>());
        ui->tasksButtonIndicator.Reset(badge);
        Engine::GameObject* opening = Engine::GameObject::Create("opening", go);
        ui->openingImageCanvas.Reset(opening->AddComponent<Engine::UI::CanvasGroup>());
        ui->openingImageText.Reset(opening->AddComponent<Engine::UI::TextLabel>());
        ui->SetServices(services);
        go->SetActive(true);
        return ui;
    }
    // Adds to the balance and doesn't set it: Shovels(4) followed by Shovels(3) leaves 7.
    void Shovels(std::int64_t amount) {
        player->UserInventory().Add(SkuItem{static_cast<std::uint16_t>(SkuId::Shovel), amount}, "test", "test",
                                    Funnel::CreateDefault(), SkuTransactionFlags::None, 0);
    }
    // The price goes in along with the task, because the TaskInfos lookup throws for an open task
    // that has none.
    void OpenTask(const std::string& name, std::int32_t price) {
        prices[name] = price;
        player->AddTaskStatus("group", name, 100, "Venice");
    }

    // Built from empty services and given no cost table, so a task costs the shovels that OpenTask
    // set for it.
    TasksUtility costs{TasksUtilityServices{}};
    std::map<std::string, std::int32_t> prices;
    GiftsFeature gifts;
    CountedTiles tiles;
    // Null until MakeController runs, and pointed at the newest controller's badge by each further
    // call.
    Presentation::IndicatorText* badge = nullptr;
};

// The cheapest price works as a gate for the whole count. With prices 3 and 5, a balance of 3
// counts both tasks although just one can be bought, and a balance of 2 counts neither.
TEST_F(FarmUiTest, TaskTerm_CountsTheOpenTasksWhenTheCheapestIsAffordable) {
    struct Case {
        std::int64_t shovels;
        std::int32_t count;
    };
    for (const Case c : {Case{3, 2}, Case{2, 0}, Case{5, 2}}) {
        SCOPED_TRACE(c.shovels);
        // Tasks and shovels pile up on a player, so each case starts with a new one. Without this
        // the second case would hold 3 + 2 = 5 shovels and count 2 tasks.
        profile.Restart();
        player = std::shared_ptr<Player>(std::move(profile.profile));
        // The player is filled from the profile's record before any task or shovel is added to it.
        player->Initialize(profile.record);
        OpenTask("fence", 3);
        OpenTask("well", 5);
        Shovels(c.shovels);
        VistaraUIController* ui = MakeController();
        EXPECT_EQ(ui->TasksButtonCount(), c.count);
    }
}

// Six open tasks at 1 shovel each and a balance of 1 pass the price gate, and the count then stops
// at 4.
TEST_F(FarmUiTest, TaskTerm_TakesAtMostFourTasks) {
    for (const char* task : {"a", "b", "c", "d", "e", "f"}) {
        OpenTask(task, 1);
    }
    Shovels(1);
    EXPECT_EQ(MakeController()->TasksButtonCount(), 4);
}

TEST_F(FarmUiTest, CharactersGiftsAndTileStyles_AddTheirCountsNeverBelowZero) {
    VistaraUIController* ui = MakeController();
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        player->GetKnownCharacters().Add(name);
    }
    // The characters' term is known minus seen, here 5 - 7 = -2, which is held at 0 so that it
    // can't eat into the other terms.
    player->SetSeenCharacters(7);
    EXPECT_EQ(ui->TasksButtonCount(), 0) << "5 known and 7 seen add nothing";
    // Now 5 - 3 = 2 characters are new. With two gifts and a tile counter of 4 the sum is 8.
    player->SetSeenCharacters(3);
    gifts = GiftsFeature({std::make_shared<PlainGift>(), std::make_shared<PlainGift>()});
    tiles.counter = 4;
    EXPECT_EQ(ui->TasksButtonCount(), 2 + 2 + 4);
    tiles.counter = -3;
    EXPECT_EQ(ui->TasksButtonCount(), 2 + 2) << "a negative tile counter adds nothing";
    // Going offline leaves the characters' term, 5 - 3 = 2, which needs no connection.
    online = false;
    EXPECT_EQ(ui->TasksButtonCount(), 2) << "offline: no gifts, no tile styles";
}

// A count of 0 hides the badge's whole object, not just its text. A failure while counting must
// neither escape the update nor change what the badge showed before.
TEST_F(FarmUiTest, Badge_ShowsOnlyAPositiveCountAndKeepsItsLookWhenCountingFails) {
    VistaraUIController* ui = MakeController();
    ui->UpdateTasksButtonIndicator();
    EXPECT_FALSE(badge->GetGameObject()->ActiveSelf());
    player->GetKnownCharacters().Add("mila");
    ui->UpdateTasksButtonIndicator();
    EXPECT_TRUE(badge->GetGameObject()->ActiveSelf());
    EXPECT_EQ(badge->text->Text(), "1");

    // Gives the count an open task to look up, so that the throwing TaskInfos below is reached.
    OpenTask("fence", 1);
    services.Farms.TaskInfos = [](const std::vector<TaskStatus>&) -> std::vector<std::shared_ptr<TaskInfo>> {
        throw std::runtime_error("no tasks");
    };
    // The services are handed over again after the change so that the controller works with the
    // throwing lookup.
    ui->SetServices(services);
    ui->UpdateTasksButtonIndicator();
    EXPECT_TRUE(badge->GetGameObject()->ActiveSelf());
    EXPECT_EQ(badge->text->Text(), "1");
}

// The names describe the scene, not the image: FadeOut raises the image's alpha to 1 and covers
// the scene, while FadeIn lowers it to 0 and uncovers it.
TEST_F(FarmUiTest, OpeningScreen_FadesOutAndInAndRunsTheCallbackWhenDone) {
    VistaraUIController* ui = MakeController();
    auto* group = ui->openingImageCanvas.Get();
    group->SetAlpha(0);
    ui->SetFadeText("Venice");
    ui->FadeOut(0.5f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    bool done = false;
    // The two runs of 0.3 seconds lie on either side of the 0.5 second fade: at 0.3 the callback
    // must not have run, at 0.6 it must have.
    ui->FadeIn(0.5f, [&] { done = true; });
    RunFor(0.3);
    EXPECT_FALSE(done);
    RunFor(0.3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // Switches the image's object off and also clears the text, so that "Venice" isn't left for
    // the next time the screen opens.
    ui->DisableOpeningScreen();
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ui->openingImageText->Text(), "");
}

// Init takes the balance of 4 as the number last shown. After 3 more shovels the animated update
// starts its label at 4, reaches 7 within the counter's one second, and OldShovel moves on to 7.
TEST_F(FarmUiTest, ShovelCounter_CountsFromTheLastShownBalance) {
    Shovels(4);
    VistaraUIController* ui = MakeController();
    Engine::GameObject* go = Engine::GameObject::Create("shovels", canvasObject);
    auto* counter = go->AddComponent<Effects::UITextCounterEffect>();
    counter->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
    counter->duration = 1;
    ui->shovelTextAnimated.Reset(counter);
    ui->Init();
    EXPECT_EQ(ui->OldShovel(), 4);
    Shovels(3);
    ui->UpdateShovelText(true);
    EXPECT_EQ(counter->labelText->Text(), "4");
    RunFor(1.2);
    EXPECT_EQ(counter->labelText->Text(), "7");
    EXPECT_EQ(ui->OldShovel(), 7);
    // Writes the given number as it is, whatever the balance: the player holds 7 here and the
    // label reads 12.
    ui->SetShovelsText(12);
    EXPECT_EQ(counter->labelText->Text(), "12");
}

TEST_F(FarmUiTest, StarsTextOnTheShovelCounter_ShowsASpendAtOnceAndTheNextCountStartsFromIt) {
    Shovels(4);
    VistaraUIController* ui = MakeController();
    Engine::GameObject* go = Engine::GameObject::Create("shovels", canvasObject);
    auto* counter = go->AddComponent<Effects::UITextCounterEffect>();
    counter->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
    counter->duration = 1;
    ui->shovelTextAnimated.Reset(counter);
    // Both fields point at one label. That sharing is what makes UpdateStarsText move OldShovel
    // too, as a later count would otherwise start from a number the label no longer shows.
    ui->starsText.Reset(counter->labelText.Get());
    ui->Init();
    ui->UpdateShovelText(false);
    ASSERT_EQ(counter->labelText->Text(), "4");

    // A task bought for 3 shovels.
    player->UserInventory().Consume(SkuItem{static_cast<std::uint16_t>(SkuId::Shovel), 3}, "UsageInVistaraTasks",
                                    "VistaraController", nullptr, SkuTransactionFlags::None);
    // The spend leaves 4 - 3 = 1, written with no time run in between.
    ui->UpdateStarsText();
    EXPECT_EQ(counter->labelText->Text(), "1") << "at once, without a count";
    EXPECT_EQ(ui->OldShovel(), 1);

    // A level won later counts from what the label showed.
    Shovels(2);
    // Counts from 1, the number after the spend, and not from the 4 that Init saw, so the label
    // never jumps back up.
    ui->UpdateShovelText(true);
    EXPECT_EQ(counter->labelText->Text(), "1");
    RunFor(1.2);
    EXPECT_EQ(counter->labelText->Text(), "3");
}

TEST_F(FarmUiTest, ShovelCounter_FollowsAGrantWhileTheLobbyShowsAndCountsOneMadeWhileHiddenWhenItShowsAgain) {
    Shovels(0);
    VistaraUIController* ui = MakeController();
    // The counter sits under the controller's object here, so switching the lobby off below hides
    // the counter as well.
    Engine::GameObject* go = Engine::GameObject::Create("shovels", ui->GetGameObject());
    auto* counter = go->AddComponent<Effects::UITextCounterEffect>();
    counter->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
    counter->duration = 1;
    ui->shovelTextAnimated.Reset(counter);
    ui->starsText.Reset(counter->labelText.Get());
    ui->Init();
    ui->UpdateShovelText(false);
    ASSERT_EQ(counter->labelText->Text(), "0");

    // A location's reward granted in the lobby, with nothing else refreshing the counter.
    Shovels(2);
    // No update method is called after the grant: the controller has to notice the change in the
    // balance and start the count itself.
    RunFor(1.2);
    EXPECT_EQ(counter->labelText->Text(), "2") << "the lobby's counter shows the balance after a reward";
    EXPECT_EQ(ui->OldShovel(), 2);

    // A refresh in the middle of a count lets it end on the balance.
    Shovels(3);
    RunFor(0.5);
    const std::string midway = counter->labelText->Text();
    // A refresh must not restart a running count. The count from 2 to 5 has run 0.5 of its 1
    // second and gets 0.7 more, enough to finish; started afresh here, it would stop short of 5.
    ui->UpdateShovelText(true);
    EXPECT_EQ(counter->labelText->Text(), midway);
    RunFor(0.7);
    EXPECT_EQ(counter->labelText->Text(), "5");

    // Shovels won in a level, with the lobby hidden: counted once the lobby shows again.
    ui->GetGameObject()->SetActive(false);
    Shovels(4);
    // Showing the lobby again leaves the label at 5, and so does the refresh that follows. The
    // count to 5 + 4 = 9 needs time to run, so the player sees the gain.
    ui->GetGameObject()->SetActive(true);
    EXPECT_EQ(counter->labelText->Text(), "5");
    ui->UpdateShovelText(true);
    EXPECT_EQ(counter->labelText->Text(), "5");
    RunFor(1.2);
    EXPECT_EQ(counter->labelText->Text(), "9");
}

// With a label of its own the stars text shows 4 + 2 = 6 at once, while OldShovel stays at 4, so
// the shovel counter can still count the gain later. No animated counter is attached, and Init has
// to manage without one.
TEST_F(FarmUiTest, StarsTextOfItsOwn_ShowsTheBalanceAndLeavesTheCounter) {
    Shovels(4);
    VistaraUIController* ui = MakeController();
    ui->starsText.Reset(Engine::GameObject::Create("stars", canvasObject)->AddComponent<Engine::UI::TextLabel>());
    ui->Init();
    Shovels(2);
    ui->UpdateStarsText();
    EXPECT_EQ(ui->starsText->Text(), "6");
    EXPECT_EQ(ui->OldShovel(), 4);
}

// Adds an active farm, a settable answer from progress tracking and a record of the farms whose
// complete story was asked about.
class MapButtonTest : public FarmUiTest {
protected:
    MapButtonTest() {
        // Stored preferences can outlast a single test, so they are wiped to keep one test's state
        // from reaching the next.
        Engine::PlayerPrefs::DeleteAll();
        farm = Farm("Venice");
        services.Farms.ActiveFarmData = [this] { return farm; };
        // True means that tracking the progress has started the farm-complete tutorial, in which
        // case a click must not open the map.
        services.Farms.TrackProgress = [this] { return farmCompleteTutorial; };
        services.Farms.IsFarmCompleteStory = [this](const std::string& id) { completeStory.push_back(id); };
    }
    // As in MakeController, the object is activated once the button, image, highlight and services
    // are all there.
    OpenFarmNavigationPopupButtonComponent* MakeButton() {
        Engine::GameObject* go = Engine::GameObject::Create("map button", canvasObject);
        go->SetActive(false);
        go->AddComponent<Engine::UI::Button>();
        go->AddComponent<Engine::UI::Image>();
        highlight = go->AddComponent<Highlightable>();
        auto* button = go->AddComponent<OpenFarmNavigationPopupButtonComponent>();
        button->SetServices(services);
        go->SetActive(true);
        return button;
    }
    FarmDataPtr farm;
    bool farmCompleteTutorial = false;
    std::vector<std::string> completeStory;
    Highlightable* highlight = nullptr;
};

// Each condition is met in turn and the glow appears when the last one holds. The complete story
// is asked about once in three updates, so the two refused updates stop before that call.
TEST_F(MapButtonTest, Highlight_OnlyForADevelopedCompletedFarmWhileTheNextFarmIsStillNew) {
    OpenFarmNavigationPopupButtonComponent* button = MakeButton();
    button->UpdateHighlight();
    EXPECT_FALSE(button->IsHighlighted()) << "the farm is not completed";
    player->SetFarmCompleted("Venice");
    farm->SetIsFarmDeveloped(false);
    button->UpdateHighlight();
    EXPECT_FALSE(button->IsHighlighted()) << "not developed";
    farm->SetIsFarmDeveloped(true);
    button->UpdateHighlight();
    EXPECT_TRUE(button->IsHighlighted()) << "never moved between farms";
    EXPECT_EQ(completeStory, (std::vector<std::string>{"Venice"}));
    // The glow is stored as well as shown, which lets it be remembered after this button is gone.
    EXPECT_TRUE(Presentation::ChangeVistaraHighlightChecker::IsStoredHighlighted());
}

TEST_F(MapButtonTest, Click_SwitchesTheGlowOffAndOpensTheMapUnlessTheFarmTutorialStarts) {
    OpenFarmNavigationPopupButtonComponent* button = MakeButton();
    // Starts from a stored glow, as the switch to off couldn't be seen otherwise.
    Presentation::ChangeVistaraHighlightChecker::SaveButtonState(true);
    farmCompleteTutorial = true;
    // The glow goes off even though the tutorial takes over and no map opens.
    button->OnClicked();
    EXPECT_FALSE(Presentation::ChangeVistaraHighlightChecker::IsStoredHighlighted());
    EXPECT_TRUE(popups.journal.empty()) << "tracking the progress started the farm-complete tutorial";
    farmCompleteTutorial = false;
    button->OnClicked();
    EXPECT_EQ(popups.journal, (std::vector<std::string>{"show 11 FarmNavigationButton icon_clicked"}));
    // Two clicks have left one event, so the click that the tutorial stopped isn't reported.
    EXPECT_EQ(analytics->EventTexts(), (std::vector<std::string>{"icon_clicked(type=map, source=lobby)"}));
    services.Farms.RechoiceOpen = [] { return true; };
    button->SetServices(services);
    // With a re-choice open the click adds no popup, and the journal keeps its one entry from the
    // click before.
    button->OnClicked();
    EXPECT_EQ(popups.journal.size(), 1u) << "a re-choice is open";
}

} // namespace
} // namespace Corvella::Tillora
