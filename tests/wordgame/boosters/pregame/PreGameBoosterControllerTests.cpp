// The pre-game booster controller: what a pick records and which popup it opens, the start of every picked
// booster in load order when the board is ready (none for a restored game or a daily-chase level, none without
// the data holder's links), the count of running boosters, the two unlimited activations, and the woodpecker
// played after bought moves.

#include "PreGameTestSupport.h"

#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "wordgame/hints/WoodpeckerHint.h"

namespace Corvella::Lexiweave::Testing {
namespace {

using namespace std::chrono_literals;

// Takes the controller through the steps of a level: set inventory amounts, pick boosters, start a
// game on the screen, then call GameStartedHandler by hand as the board-ready moment. The fake
// hints write to one shared journal, and popups, messages and log lines are read back from the
// fixture's fakes. A started fake stays counted until the test calls End on it, unless it is told
// to end inside Use. Tests clear the journal after the game has started, so that what they compare
// comes from the call under test alone.
class PreGameBoosterControllerTest : public PreGameTest {
protected:
    // A game of the usual level whose save says it was played before (a restored game).
    std::shared_ptr<WordPuzzle::WordPuzzleGame> MakeRestoredGame() {
        using namespace WordPuzzle::Testing;
        // The two words cross on the t: cat runs across from 0,0 and reaches cell 2,0, where top
        // starts downwards. The wheel below holds the five letters they need.
        auto level = MakeLevel(3, 3, 20, {{"cat", 0, 0, H}, {"top", 2, 0, V}}, {{"act", 0}});
        WordPuzzleLevelConfigPlugin::State config;
        config.lt = LevelType::Main;
        config.cid = 3;
        // The inventory pointer shares ownership of the profile record while pointing at a member
        // of it, so the record lives as long as a plugin holds the pointer.
        std::vector<WordPuzzle::PluginPtr> plugins{
            std::make_shared<WordPuzzleLevelConfigPlugin>(
                std::shared_ptr<IPlayerInventory>(profile.record, &profile.record->Inventory()), config),
            std::make_shared<WordPuzzleLetterWheelPlugin>(
                WordPuzzleLetterWheelPlugin::State{{"c", "a", "t", "o", "p"}}),
            std::make_shared<WordPuzzleGameSavePlugin>(saves, WordPuzzleGameSavePlugin::State{0})};
        return WordPuzzle::WordPuzzleGame::Create(std::move(level), std::move(plugins), "game-1",
                                                  std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
    }

    // Queues the game for the flow to hand out, then starts a level. The start has to complete at
    // once, because nothing here waits for the task. It returns void because the ASSERT macros
    // need that.
    void StartGame(std::shared_ptr<WordPuzzle::WordPuzzleGame> puzzle) {
        flow->games.push_back(std::move(puzzle));
        Task<> start = game->StartLevelAsync(LevelType::Main, 3, true, false);
        ASSERT_TRUE(start.IsCompleted());
        // Steps the screen until the board reports ready, at most ten steps of 0.01, which is 0.1
        // seconds in all.
        for (int i = 0; i < 10 && !board->IsReadyToUse(); ++i) {
            Step(0.01f);
        }
    }

    // Owns one of `sku`, picks it, starts a new level and its picks: one booster left running.
    void PickAndStart(PreGameBoosterController& controller, SkuId sku) {
        // Owning one is enough for the pick to succeed. The amount is set before the pick, since
        // the pick checks it.
        SetAmount(sku, 1);
        bool success = false;
        controller.PreGameBoostersPick(sku, true, success);
        ASSERT_TRUE(success);
        Start();
        controller.GameStartedHandler();
        ASSERT_EQ(controller.ActivePregameBoostersCount(), 1);
    }

    // Names instead of enum values, so that a table row can list them and a failed comparison
    // prints readable text.
    std::vector<std::string> PopupIds() const {
        std::vector<std::string> ids;
        for (const auto& shown : popupShower->shown) {
            ids.push_back(Popups::PopupIDs::ToString(shown.id));
        }
        return ids;
    }
};

// One row sets what the player has and what the shop knows, then states the result. The fields are
// filled by position in the table, so their order must match the rows.
struct PickCase {
    const char* name;
    std::int64_t owned;
    // Minutes on the unlimited SKU's timer; negative: a timer that has run out.
    std::int64_t unlimitedMinutes;
    // False removes the booster's entry from the cost map; the pick then opens no popup and logs
    // an error instead.
    bool hasCost;
    // True makes the purchasing popup take the place of the plain buy popup.
    bool offer;
    bool ignorePopup;
    // Expected.
    bool success;
    // Checked against both the activated flag and the map of picks: a refused pick leaves no entry
    // at all, whereas an un-pick leaves one that is switched off.
    bool picked;
    std::vector<std::string> popups;
    // True expects exactly one such error in the log, false expects none.
    bool skuError;
};

TEST_F(PreGameBoosterControllerTest, APickIsRecordedWhenOwnedOrUnlimitedElseItOpensThePopupAndRecordsNothing) {
    // The ignorePopup row keeps its offer, which shows that the flag silences the offer's popup
    // too. The pick still fails there.
    const PickCase cases[] = {
        {"owned", 1, 0, true, false, false, true, true, {}, false},
        {"unlimited timer running", 0, 30, true, false, false, true, true, {}, false},
        {"unlimited timer run out", 0, -1, true, false, false, false, false, {"booster_buy"}, false},
        {"neither: the buy popup", 0, 0, true, false, false, false, false, {"booster_buy"}, false},
        {"neither with an offer", 0, 0, true, true, false, false, false, {"boostersPurchasing_popup"}, false},
        {"neither, ignorePopup", 0, 0, true, true, true, false, false, {}, false},
        {"neither and no cost entry", 0, 0, false, false, false, false, false, {}, true},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each row, so no pick carries over. Inventory, costs, offers, popups
        // and log belong to the fixture and are set afresh below.
        auto controller = MakeController(AsHints(FourHints()));
        SetAmount(SkuId::Ant, c.owned);
        SetAmount(SkuId::AntUnlimited, c.unlimitedMinutes > 0 ? c.unlimitedMinutes : 0);
        // A run-out timer is made by giving one minute and moving the clock on by two. For the row
        // with -1 the line above has already reset the timer to zero.
        if (c.unlimitedMinutes < 0) {
            SetAmount(SkuId::AntUnlimited, 1);
            profile.clock->Advance(2min);
        }
        // Erased first, so a row without a cost does not inherit the entry made by the constructor
        // or by an earlier row.
        costs.erase(SkuId::Ant);
        if (c.hasCost) {
            costs[SkuId::Ant] = CostOf(SkuId::Ant);
        }
        offers->offers.clear();
        if (c.offer) {
            offers->offers.insert(SkuId::Ant);
        }
        popupShower->shown.clear();
        logs->Clear();

        // Starts as the opposite of the expected value, so the check fails if the call never
        // writes its out parameter.
        bool success = !c.success;
        controller->PreGameBoostersPick(SkuId::Ant, true, success, nullptr, c.ignorePopup);

        EXPECT_EQ(success, c.success);
        EXPECT_EQ(controller->IsPreGameBoosterActivated(SkuId::Ant), c.picked);
        EXPECT_EQ(controller->PickedBoosters().contains(SkuId::Ant), c.picked);
        EXPECT_EQ(PopupIds(), c.popups);
        const auto errors = Logged(Logging::LogLevel::Error);
        // Counts this one message and does not compare the whole list, so other logged errors do
        // not decide the result.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), PreGameBoosterController::SkuNotPresentedError),
                  c.skuError ? 1 : 0);
    }
}

TEST_F(PreGameBoosterControllerTest, AnUnPickReplacesThePickAndAResetForgetsThemAll) {
    auto controller = MakeController(AsHints(FourHints()));
    SetAmount(SkuId::Pecker, 2);
    bool success = false;
    controller->PreGameBoostersPick(SkuId::Pecker, true, success);
    ASSERT_TRUE(success);
    // An un-pick reports false even though two woodpeckers are owned: the flag tells whether the
    // booster is now picked, not whether the call was accepted.
    controller->PreGameBoostersPick(SkuId::Pecker, false, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(controller->IsPreGameBoosterActivated(SkuId::Pecker));
    // The entry stays in the map with its flag off, so contains alone does not tell that a booster
    // is picked; IsPreGameBoosterActivated does.
    ASSERT_TRUE(controller->PickedBoosters().contains(SkuId::Pecker));
    EXPECT_FALSE(controller->PickedBoosters().at(SkuId::Pecker).isCheckedForUse);

    // Picked again first, so that the reset has an active pick to forget and not just the
    // switched-off entry.
    controller->PreGameBoostersPick(SkuId::Pecker, true, success);
    controller->ResetPickedBoosters();
    EXPECT_TRUE(controller->PickedBoosters().empty());
}

TEST_F(PreGameBoosterControllerTest, TheBuyPopupCarriesTheBoosterItsCostAndTheCallbackRunWhenItGoesInactive) {
    auto controller = MakeController(AsHints(FourHints()));
    // With none owned and no timer the pick has to take the buy path, which is where the callback
    // is handed on.
    SetAmount(SkuId::PreGameFireworks, 0);
    int called = 0;
    bool success = true;
    controller->PreGameBoostersPick(SkuId::PreGameFireworks, true, success, [&called] { ++called; });

    ASSERT_EQ(popupShower->shown.size(), 1u);
    const auto& shown = popupShower->shown.front();
    EXPECT_EQ(shown.id, Popups::PopupID::booster_buy);
    EXPECT_EQ(shown.eventData->Name, "booster_buy");
    EXPECT_FALSE(shown.eventData->IsInapp);
    EXPECT_EQ(shown.eventData->TriggerPlace, "PreGameBoostersPick");
    EXPECT_EQ(shown.eventData->Trigger, "icon_clicked");
    // The popup's data travels as a base type; the cast proves that the concrete type is the one
    // for buying with coins.
    auto inData = std::dynamic_pointer_cast<BuyBoostersByCoinsPopupInData>(shown.inData);
    ASSERT_NE(inData, nullptr);
    // Built by the fixture's text lookup, which puts icon_ before the SKU's name.
    EXPECT_EQ(inData->Sprite, "icon_PreGameFireworks");
    EXPECT_EQ(inData->HintData.hintType, SkuId::PreGameFireworks);
    ASSERT_TRUE(inData->SkuCost.has_value());
    EXPECT_EQ(inData->SkuCost->GetSkuId(), SkuId::PreGameFireworks);
    EXPECT_TRUE(inData->Funnel.empty());
    ASSERT_TRUE(inData->Action);
    // The fake shower only records the popup, so the test runs the stored action itself. One run
    // must reach the callback given to the pick exactly once.
    inData->Action();
    EXPECT_EQ(called, 1);
}

TEST_F(PreGameBoosterControllerTest, AtBoardReadyEveryPickedBoosterIsPreparedAndStartedInLoadOrder) {
    auto hints = FourHints();
    // Takes the third place in load order but has no InitBooster, so the journal shows a use line
    // for it without an init line before it.
    auto plain = std::make_shared<PlainPreGameHint>(SkuId::PreGameMagicWand, manager, journal);
    auto controller = MakeController({hints[0], hints[1], plain, hints[3]});
    // Picked in the reverse of load order, so the journal below can only match if the start
    // follows load order. Pecker is loaded but left unpicked and must not appear.
    for (SkuId sku : {SkuId::PreGameFireworks, SkuId::PreGameMagicWand, SkuId::Ant}) {
        SetAmount(sku, 1);
        bool success = false;
        controller->PreGameBoostersPick(sku, true, success);
        ASSERT_TRUE(success);
    }
    std::vector<SkuId> ended;
    auto subscription = controller->PregameBoosterUsed().Subscribe([&ended](SkuId sku) { ended.push_back(sku); });
    Start();
    journal->clear();
    messages->sent.clear();

    controller->GameStartedHandler();

    // Each booster is prepared, used and announced before the next one is touched; a pass that
    // prepared them all first would give another order.
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"init Ant", "use Ant", "BoosterUsedMessage(Ant)", "use PreGameMagicWand",
                                        "BoosterUsedMessage(PreGameMagicWand)", "init PreGameFireworks",
                                        "use PreGameFireworks", "BoosterUsedMessage(PreGameFireworks)"}));
    ASSERT_EQ(hints[0]->holders.size(), 1u);
    EXPECT_EQ(hints[0]->holders[0], holder.Get());
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 3);
    EXPECT_EQ(controller->GetActivePregameBoostersCount(), 3);
    EXPECT_TRUE(controller->HasActivePregameBoosters());

    // Ended in an order other than the starting one. The count falls from 3 to 1 after two ends
    // and reaches 0 with the last, and the ended list keeps the order of the ends.
    hints[3]->End();
    plain->End();
    EXPECT_TRUE(controller->HasActivePregameBoosters());
    hints[0]->End();
    EXPECT_FALSE(controller->HasActivePregameBoosters());
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 0);
    EXPECT_EQ(ended, (std::vector<SkuId>{SkuId::PreGameFireworks, SkuId::PreGameMagicWand, SkuId::Ant}));
    // The picks stay for the next level; the started count is that level's.
    EXPECT_EQ(controller->GetActivePregameBoostersCount(), 3);
}

TEST_F(PreGameBoosterControllerTest, ABoosterEndingInsideItsUseLeavesNothingCounted) {
    auto hints = FourHints();
    // The end is then reported before Use has returned, so the controller must cope with an end
    // that arrives in the middle of its own start loop.
    hints[2]->endsInUse = true;
    auto controller = MakeController(AsHints(hints));
    SetAmount(SkuId::PreGameMagicWand, 1);
    bool success = false;
    controller->PreGameBoostersPick(SkuId::PreGameMagicWand, true, success);
    Start();

    controller->GameStartedHandler();

    EXPECT_EQ(JournalWith("use "), std::vector<std::string>{"use PreGameMagicWand"});
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 0);
    EXPECT_FALSE(controller->HasActivePregameBoosters());
}

TEST_F(PreGameBoosterControllerTest, APickWhoseUnlimitedTimerRanOutBeforeTheLevelIsNotStartedOrCounted) {
    auto hints = FourHints();
    auto controller = MakeController(AsHints(hints));
    // No Ant is given, just one minute on its timer. That suffices for the pick, but two minutes
    // pass before the level starts, so ownership has to be checked again at the start.
    SetAmount(SkuId::AntUnlimited, 1);
    bool success = false;
    controller->PreGameBoostersPick(SkuId::Ant, true, success);
    ASSERT_TRUE(success);
    profile.clock->Advance(2min);
    Start();
    journal->clear();
    messages->sent.clear();

    controller->GameStartedHandler();

    EXPECT_TRUE(JournalWith("use ").empty());
    EXPECT_TRUE(messages->sent.empty());
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 0);
    EXPECT_FALSE(controller->HasActivePregameBoosters()) << "the bar is not refused for the level";
}

TEST_F(PreGameBoosterControllerTest, ARestoredGameStartsNoneAndClearsTheCount) {
    auto hints = FourHints();
    auto controller = MakeController(AsHints(hints));
    // Leaves a count of 1 from a new level, so the 0 expected below proves that the handler
    // cleared it.
    PickAndStart(*controller, SkuId::Ant);

    StartGame(MakeRestoredGame());
    journal->clear();
    controller->GameStartedHandler();

    EXPECT_TRUE(JournalWith("use ").empty());
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 0);
    // Still picked for a later new level.
    EXPECT_TRUE(controller->IsPreGameBoosterActivated(SkuId::Ant));
}

TEST_F(PreGameBoosterControllerTest, ADailyChaseLevelRecordsNoPickAndStartsNothing) {
    auto controller = MakeController(AsHints(FourHints()));
    PickAndStart(*controller, SkuId::Ant);
    SetAmount(SkuId::Pecker, 1);

    // The controller reads this flag through a callback, so the change reaches the controller made
    // earlier. Pecker is owned at this point, so only the daily chase can refuse the pick.
    gameManager->dailyChase = true;
    bool success = true;
    controller->PreGameBoostersPick(SkuId::Pecker, true, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(controller->PickedBoosters().contains(SkuId::Pecker));
    journal->clear();
    controller->GameStartedHandler();
    EXPECT_TRUE(JournalWith("use ").empty());
    // Not touched.
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 1);
}

TEST_F(PreGameBoosterControllerTest, MissingHolderLinksStartNothingAndKeepTheCount) {
    auto controller = MakeController(AsHints(FourHints()));
    PickAndStart(*controller, SkuId::Ant);

    // One missing link is enough to stop the whole start. The count of 1 from the earlier level
    // stays, unlike for a restored game, where it is cleared.
    holder->woodpeckerBoosterGO.Reset(nullptr);
    journal->clear();
    logs->Clear();
    controller->GameStartedHandler();

    EXPECT_TRUE(JournalWith("use ").empty());
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 1);
    // Two errors in this order: the holder names its damaged links, then the controller reports
    // that it cannot use the holder.
    EXPECT_EQ(Logged(Logging::LogLevel::Error),
              (std::vector<std::string>{PreGameBoostersDataHolderComponent::LinksDamagedError,
                                        PreGameBoosterController::LinksHolderError}));
}

TEST_F(PreGameBoosterControllerTest, TheHolderNeedsEveryLinkButTheBeetlesParent) {
    // Establishes that the full set passes, so each failure below comes from the one link taken
    // away.
    ASSERT_TRUE(holder->CheckAllLinks(logger.get()));
    using Link = Engine::ObjectPtr<Engine::UI::RectTransform> PreGameBoostersDataHolderComponent::*;
    using ObjectLink = Engine::ObjectPtr<Engine::GameObject> PreGameBoostersDataHolderComponent::*;
    // Members are walked through pointers to members, in two loops because the link types differ.
    // Each link is put back before the next is removed, so exactly one is missing at a time.
    for (Link link :
         {&PreGameBoostersDataHolderComponent::leftSpawnPoint, &PreGameBoostersDataHolderComponent::rightSpawnPoint,
          &PreGameBoostersDataHolderComponent::topSpawnPoint, &PreGameBoostersDataHolderComponent::bottomSpawnPoint,
          &PreGameBoostersDataHolderComponent::antsParent}) {
        auto kept = ((*holder).*link);
        ((*holder).*link).Reset(nullptr);
        EXPECT_FALSE(holder->CheckAllLinks(nullptr));
        ((*holder).*link) = kept;
    }
    for (ObjectLink link : {&PreGameBoostersDataHolderComponent::pregameBoostersField,
                            &PreGameBoostersDataHolderComponent::woodpeckerBoosterGO,
                            &PreGameBoostersDataHolderComponent::pregameBoostersBlocker}) {
        auto kept = ((*holder).*link);
        ((*holder).*link).Reset(nullptr);
        EXPECT_FALSE(holder->CheckAllLinks(nullptr));
        ((*holder).*link) = kept;
    }
    // The fixture leaves this link unset, so the check passes with it null.
    EXPECT_EQ(holder->Beetle(), nullptr);
    EXPECT_TRUE(holder->CheckAllLinks(nullptr));
}

TEST_F(PreGameBoosterControllerTest, UnlimitedActivationsPickTheUnlimitedOnesOrAlsoTheOwnedOnes) {
    // Fireworks unlimited and none owned; two woodpeckers owned; nothing else.
    SetAmount(SkuId::PreGameFireworksUnlimited, 60);
    SetAmount(SkuId::Pecker, 2);

    // Picks are held by the controller, so the second controller below starts with none while
    // reading the same inventory.
    auto unlimitedOnly = MakeController(AsHints(FourHints()));
    unlimitedOnly->ActivateUnlimitedBoosters();
    EXPECT_TRUE(unlimitedOnly->IsPreGameBoosterActivated(SkuId::PreGameFireworks));
    EXPECT_FALSE(unlimitedOnly->IsPreGameBoosterActivated(SkuId::Pecker));
    // Boosters without a running timer get no entry here, whereas the other activation records all
    // four.
    EXPECT_EQ(unlimitedOnly->PickedBoosters().size(), 1u);

    auto withOwned = MakeController(AsHints(FourHints()));
    withOwned->ActivateUnlimitedPregameBoosters();
    EXPECT_TRUE(withOwned->IsPreGameBoosterActivated(SkuId::PreGameFireworks));
    EXPECT_TRUE(withOwned->IsPreGameBoosterActivated(SkuId::Pecker));
    EXPECT_FALSE(withOwned->IsPreGameBoosterActivated(SkuId::Ant));
    EXPECT_FALSE(withOwned->IsPreGameBoosterActivated(SkuId::PreGameMagicWand));
    // The others are recorded as un-picked, without a popup.
    EXPECT_EQ(withOwned->PickedBoosters().size(), 4u);
    EXPECT_TRUE(popupShower->shown.empty());
}

TEST_F(PreGameBoosterControllerTest, TheActiveCountCountsOnlyLoadedPickedBoosters) {
    auto hints = FourHints();
    // Loads only Ant and Pecker. Two boosters are picked below, yet the count is 1, because
    // Fireworks has no loaded logic to start.
    auto controller = MakeController({hints[0], hints[1]});
    SetAmount(SkuId::Ant, 1);
    SetAmount(SkuId::PreGameFireworks, 1);
    bool success = false;
    controller->PreGameBoostersPick(SkuId::Ant, true, success);
    // Owned, so recorded, but no logic object is loaded for it.
    controller->PreGameBoostersPick(SkuId::PreGameFireworks, true, success);
    EXPECT_EQ(controller->GetActivePregameBoostersCount(), 1);
}

TEST_F(PreGameBoosterControllerTest, TheWoodpeckerAfterBoughtMovesPlaysOnceWithoutTouchingTheCount) {
    auto hints = FourHints();
    auto controller = MakeController(AsHints(hints));
    PickAndStart(*controller, SkuId::Ant);
    journal->clear();

    // Pecker was never picked here, so this path does not depend on the picks. The journal shows
    // its preparation and use but no used message.
    controller->WoodpeckerUsedOutOfMoves();

    EXPECT_TRUE(holder->WoodpeckerBoosterGO()->ActiveSelf());
    EXPECT_EQ(*journal, (std::vector<std::string>{"init Pecker", "use Pecker"}));
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 1);
    // Its end is no pre-game run's end.
    hints[1]->End();
    // The count of 1 belongs to Ant, which is still running. Had the woodpecker's end been
    // subtracted, the count would be 0 and the bar would look free too early.
    EXPECT_EQ(controller->ActivePregameBoostersCount(), 1);
    EXPECT_TRUE(controller->HasActivePregameBoosters());
}

TEST_F(PreGameBoosterControllerTest, TheWoodpeckerAfterBoughtMovesNeedsAWoodpecker) {
    // It carries the Pecker SKU but lacks the preparation interface, so matching the SKU alone is
    // not enough to play it.
    auto notAPecker = std::make_shared<PlainPreGameHint>(SkuId::Pecker, manager, journal);
    auto controller = MakeController({notAPecker});
    controller->WoodpeckerUsedOutOfMoves();
    EXPECT_TRUE(JournalWith("use ").empty());
    EXPECT_FALSE(holder->WoodpeckerBoosterGO()->ActiveSelf());

    // A real woodpecker writes nothing to the journal, so its run is seen by the holder's object
    // turning active; the check above showed it inactive until then.
    auto pecker = std::make_shared<WoodpeckerHint>(manager, true);
    auto real = MakeController({pecker});
    real->WoodpeckerUsedOutOfMoves();
    EXPECT_TRUE(holder->WoodpeckerBoosterGO()->ActiveSelf());
}

TEST_F(PreGameBoosterControllerTest, ThePickIsOfferedToThePlayersOfTheConfiguredSegments) {
    // Segment 5 appears in both lists, and only the one that adds 0 passes, so 0 is the player's
    // segment and one match in the list is enough.
    const struct {
        const char* name;
        std::optional<std::string> setting;
        bool ready;
    } cases[] = {
        {"no setting", std::nullopt, false},
        {"empty", "", false},
        {"another segment", "5,7", false},
        {"one of the player's", "5,0", true},
    };
    auto controller = MakeController(AsHints(FourHints()));
    // One controller serves all rows, so the setting must be read on each call and not remembered
    // from the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preGameConfiguration->values.clear();
        if (c.setting) {
            preGameConfiguration->values["pre_game_boosters_segments"] = *c.setting;
        }
        EXPECT_EQ(controller->IsPreGameBoostersReady(), c.ready);
    }
}

TEST_F(PreGameBoosterControllerTest, InitLoadsOnceAndReinitDropsThePicks) {
    int loads = 0;
    auto hint = std::make_shared<FakePreGameHint>(SkuId::Ant, manager, journal);
    PreGameBoosterAssets assets;
    // Three loaders: one gives a hint, one gives null and one throws. Only the first may end up in
    // the list, and the throw must not escape from Init.
    assets.PreGameBoosters = {[&loads, hint] {
                                  ++loads;
                                  return std::shared_ptr<AHint>(hint);
                              },
                              [] { return std::shared_ptr<AHint>(); },
                              []() -> std::shared_ptr<AHint> { throw std::runtime_error("broken asset"); }};
    assets.AnimationSpeed = 1.5f;
    PreGameBoosterControllerServices s;
    // An owner-less pointer: it refers to the fixture's profile without keeping it alive, so the
    // controller must not outlive the fixture. The other services stay empty, as loading and
    // picking an owned booster work without them.
    s.Player = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
    s.Logger = logger;
    PreGameBoosterController controller(std::move(assets), std::move(s));
    controller.Init();
    // A second Init must not run the loaders again; the counter stays at 1.
    controller.Init();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(controller.IsInited());
    ASSERT_EQ(controller.PreGameBoostersStrategyList().size(), 1u);
    EXPECT_FLOAT_EQ(hint->Speed(), 1.5f);
    SetAmount(SkuId::Ant, 1);
    bool success = false;
    controller.PreGameBoostersPick(SkuId::Ant, true, success);

    // Unlike Init, this loads again. The loader returns the same hint object, so a subscription
    // kept from the first load would make one End arrive twice.
    controller.Reinit();
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(controller.PickedBoosters().empty());
    // One subscription per load: a single end is one decrement, not two.
    std::vector<SkuId> ended;
    auto subscription = controller.PregameBoosterUsed().Subscribe([&ended](SkuId sku) { ended.push_back(sku); });
    hint->End();
    EXPECT_EQ(ended.size(), 1u);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
