/*
 * Runs both start-level popups through the player's paths: opening, playing, replaying, closing,
 * picking boosters and signing in. Each test sets the mode and the fixture fields, opens a popup,
 * clicks, lets the scene run and compares the recorded strings. Mode numbers appear in those
 * strings as they are cast, so 2 stands for Word. Tables of cases reuse the same popup objects,
 * which also shows that one opening leaves nothing wrong behind for the next. The last test
 * repeats the main path on the shipped templates.
 */
#include "StartLevelPopupTestSupport.h"

#include "wordgame/popups/StartLevelPopupLayouts.h"

#include "platform/frontend/ScreenReader.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// Must equal the text the fixture's hash generator returns. It is a std::string so that the
// expected events can be joined with +.
const std::string Funnel = "0123456789abcdef0123456789abcdef";

// With no level won the first level has an event of its own, without a config id. After 11 wins
// the header and the event both say 12. In the word mode they differ: the header shows level 7
// while the event carries 8.
TEST_F(StartLevelTest, ThePlainPopupShowsTheComingLevelAndStartsItsFunnel) {
    struct Case {
        GameMode mode;
        std::int32_t lastWon;
        std::string header;
        std::string event;
    };
    for (const Case& c : {
             Case{GameMode::Vistara, 0, "Level 1", "level_1_dialog_shown(game_funnel_id=" + Funnel + ")"},
             Case{GameMode::Vistara, 11, "Level 12",
                  "level_x_dialog_shown(level_config_id=12, game_funnel_id=" + Funnel + ")"},
             // Replaying in the word mode: the level being played.
             Case{GameMode::Word, 7, "Level 7",
                  "level_x_dialog_shown(level_config_id=8, game_funnel_id=" + Funnel + ")"},
         }) {
        gameManager->mode = c.mode;
        lastWon = c.lastWon;
        // The previous case left the flag true; reset here, it proves that each opening sets it
        // anew.
        application->external = false;
        OpenPlain(nullptr);
        EXPECT_EQ(plainHeader->Text(), c.header);
        const std::string shown = c.lastWon == 0 ? "level_1_dialog_shown" : "level_x_dialog_shown";
        EXPECT_EQ(Events(shown), std::vector<std::string>{c.event}) << c.header;
        EXPECT_EQ(application->funnelId, Funnel);
        EXPECT_TRUE(application->external);
        CloseAll();
    }
}

TEST_F(StartLevelTest, ABonusStartShowsTheNextBonusLevel) {
    gameManager->mode = GameMode::Vistara;
    // The two counters are far apart on purpose of the check: reading the wrong one would give 21
    // instead of 4.
    lastWon = 20;
    lastBonusWon = 3;
    OpenPlain(std::make_shared<StartLevelPopupInData>(ScreenSource::Lobby, GameMode::Bonus, true));
    EXPECT_EQ(plainHeader->Text(), "Bonus Level 4");
    EXPECT_EQ(plain->ModeToStart(), GameMode::Bonus);
    plainPlay->OnClick().Invoke();
    Run(0.5);
    // This 4 is the number of the Bonus mode and matches the bonus level in the header just by
    // coincidence.
    EXPECT_EQ(switches, std::vector<std::string>{"word game 4"});
}

TEST_F(StartLevelTest, PlayHidesThePopupAndGoesIntoTheWordGame) {
    gameManager->mode = GameMode::Vistara;
    OpenPlain(std::make_shared<StartLevelPopupInData>(ScreenSource::Lobby, GameMode::Word, true));
    plainPlay->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(plain->IsShowing());
    // rfind with position 0 is a test for the beginning of the line, so whatever follows the
    // cancelled flag in the journal does not matter. Starting a level must not count as a
    // cancelled close.
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(),
                            [](const std::string& line) { return line.rfind("closed(cancelled=0", 0) == 0; }));
    EXPECT_EQ(switches, std::vector<std::string>{"word game 2"});
    EXPECT_EQ(Events("level_x_dialog_close"), std::vector<std::string>{"level_x_dialog_close(level_config_id=none)"});
}

TEST_F(StartLevelTest, PlayWithTheNextLevelNotDownloadedShowsTheLoadingErrorAndDownloadsAgain) {
    nextLevelLoaded = false;
    gameManager->mode = GameMode::Vistara;
    OpenPlain(nullptr);
    plainPlay->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(errors->events, std::vector<std::string>{"14:Level not loaded yet"});
    EXPECT_TRUE(message->IsShowing());
    // Play does three things when the level is not there: it logs the error, shows the message and
    // asks for the download again. It must not switch the mode.
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(switches.empty());

    // Cleared by hand, because opening a popup empties the journal and the analytics but not the
    // errors. The retries are left to run on, hence 2 at the end.
    errors->events.clear();
    CloseAll();
    OpenBoosters();
    boostersPlay->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(errors->events, std::vector<std::string>{"14:Level not loaded yet"});
    EXPECT_EQ(retries, 2);
    EXPECT_TRUE(switches.empty());
}

TEST_F(StartLevelTest, ReplayingInALevelSendsTheRestartAndPlaysAgain) {
    gameManager->mode = GameMode::Word;
    lastWon = 7;
    OpenPlain(nullptr);
    plainPlay->OnClick().Invoke();
    Run(0.5);
    // The restart event takes its figures from the level screen (57, lvl-57), not from the count
    // of won levels.
    EXPECT_EQ(
        Events("level_restarted"),
        std::vector<std::string>{"level_restarted(level_config_id=57, level_id=lvl-57, game_funnel_id=game-funnel)"});

    CloseAll();
    // Opened from the game, the number depends on whether the running level is done: with 7 won it
    // is still 7 during the level and becomes 8 once the level is completed.
    OpenBoosters(ScreenSource::Game);
    EXPECT_EQ(boostersHeader->Text(), "Level 7");
    CloseAll();
    levelCompleted = true;
    OpenBoosters(ScreenSource::Game);
    EXPECT_EQ(boostersHeader->Text(), "Level 8");
    // Drops whatever the replay from the plain popup recorded, leaving just the switch made by
    // this click.
    switches.clear();
    boostersPlay->OnClick().Invoke();
    Run(0.5);
    // Not forced: a forced switch to the word mode starts no level.
    EXPECT_EQ(switches, std::vector<std::string>{"transition 2"});
}

// Out of a level, the plain popup makes a forced switch to 1 even when the player came from the
// season room. The booster popup makes an unforced one that follows the previous mode: 1 for
// Vistara, 16 for SeasonRoom. Outside the word mode neither popup switches anything.
TEST_F(StartLevelTest, ClosingDuringALevelReturnsToTheLobby) {
    struct Case {
        const char* name;
        bool boosterPopup;
        GameMode mode;
        GameMode previous;
        std::vector<std::string> switches;
    };
    for (const Case& c : {
             Case{"plain in a level", false, GameMode::Word, GameMode::SeasonRoom, {"transition 1 forced"}},
             Case{"plain in the farm", false, GameMode::Vistara, GameMode::Word, {}},
             Case{"boosters in a level", true, GameMode::Word, GameMode::Vistara, {"transition 1"}},
             Case{"boosters in a level from the room", true, GameMode::Word, GameMode::SeasonRoom, {"transition 16"}},
             Case{"boosters in the farm", true, GameMode::Vistara, GameMode::Word, {}},
             Case{"boosters in the room", true, GameMode::SeasonRoom, GameMode::Vistara, {}},
         }) {
        gameManager->mode = c.mode;
        gameManager->previous = c.previous;
        switches.clear();
        if (c.boosterPopup) {
            OpenBoosters();
            boostersClose->OnClick().Invoke();
        } else {
            OpenPlain(std::make_shared<StartLevelPopupInData>(ScreenSource::Lobby, GameMode::Word, true));
            plainClose->OnClick().Invoke();
        }
        Run(0.5);
        EXPECT_EQ(switches, c.switches) << c.name;
        // Opening empties the analytics, so a count of 1 means that this close was reported
        // exactly once.
        EXPECT_EQ(Events("level_x_dialog_close").size(), 1u) << c.name;
        // These openings come from the lobby; leaving for a scene is reserved for popups opened
        // from the level screen.
        EXPECT_TRUE(navigation->scenes.empty()) << c.name;
        CloseAll();
    }
}

TEST_F(StartLevelTest, ACancelledHideOpenedFromTheLevelScreenLeavesForItsSceneAfterTheAnimation) {
    gameManager->mode = GameMode::Word;
    OpenBoosters(ScreenSource::Game);
    boostersClose->OnClick().Invoke();
    // Checked before any time passes: the scene must not be left while the popup is still on its
    // way out.
    EXPECT_TRUE(navigation->scenes.empty());
    Run(0.5);
    EXPECT_EQ(navigation->scenes, std::vector<std::string>{"Vistara1"});
}

TEST_F(StartLevelTest, ClosureNotAllowedHidesTheCloseButtons) {
    // The third argument forbids closing. It has to take away the button and also the popup's
    // dismissable flag, or the popup could be closed by another way.
    OpenPlain(std::make_shared<StartLevelPopupInData>(ScreenSource::Lobby, GameMode::Word, false));
    EXPECT_FALSE(plainClose->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(plain->isDissmissable);
}

TEST_F(StartLevelTest, TheBadgeShowsTheDifficultyOfTheNextLevel) {
    struct Case {
        WordGameLevelDifficultyStates difficulty;
        bool hard;
        bool tough;
    };
    // Hard lights one badge, Extreme the other and Normal neither. The order matters: Extreme
    // after Hard and Normal after Extreme show that the badge of the previous opening is switched
    // off again.
    for (const Case& c : {Case{WordGameLevelDifficultyStates::Hard, true, false},
                          Case{WordGameLevelDifficultyStates::Extreme, false, true},
                          Case{WordGameLevelDifficultyStates::Normal, false, false}}) {
        difficulty = c.difficulty;
        OpenBoosters();
        EXPECT_EQ(hard->ActiveSelf(), c.hard) << ToString(c.difficulty);
        EXPECT_EQ(tough->ActiveSelf(), c.tough) << ToString(c.difficulty);
        CloseAll();
    }
}

TEST_F(StartLevelTest, BoostersWithoutACoinCostHaveNoButton) {
    // The popup hides the object of the booster and keeps the others, so one missing price does
    // not affect the rest.
    unpriced = SkuId::PreGameFireworks;
    OpenBoosters();
    EXPECT_FALSE(hints[SkuId::PreGameFireworks]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(hints[SkuId::Ant]->GetGameObject()->ActiveSelf());
}

TEST_F(StartLevelTest, AnUnlimitedWoodpeckerIsPickedAndLockedUnlessItsActivationIsManual) {
    // Without the manual segment, running unlimited time picks the booster on opening and locks
    // the button, so the player cannot take it off. Ants have no such time and stay free to tap.
    Give(SkuId::PeckerUnlimited, 60);
    OpenBoosters();
    Lexiweave::HintButton* pecker = hints[SkuId::Pecker];
    EXPECT_TRUE(pecker->Picked);
    EXPECT_TRUE(Picked(SkuId::Pecker));
    EXPECT_FALSE(pecker->MainButton()->IsInteractable());
    EXPECT_FALSE(hints[SkuId::Ant]->Picked);
    EXPECT_TRUE(hints[SkuId::Ant]->MainButton()->IsInteractable());
    CloseAll();

    // Membership in this segment unlocks the button and hands the choice to the stored preference.
    segments.insert("manual_unlimited_boosters_segments");
    OpenBoosters();
    EXPECT_TRUE(pecker->Picked) << "by its preference, on when absent";
    EXPECT_TRUE(pecker->MainButton()->IsInteractable());
    pecker->MainButton()->OnClick().Invoke();
    EXPECT_FALSE(pecker->Picked);
    EXPECT_FALSE(Picked(SkuId::Pecker));
    // The fallback of -1 tells a stored 0 from a missing key, so this proves that the tap was
    // written down.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PeckerUnlimited", -1), 0);
    CloseAll();

    // A fresh opening reads the stored 0 and leaves the booster off in spite of its running time;
    // the next tap stores 1 again.
    OpenBoosters();
    EXPECT_FALSE(pecker->Picked);
    pecker->MainButton()->OnClick().Invoke();
    EXPECT_TRUE(pecker->Picked);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PeckerUnlimited", -1), 1);
}

TEST_F(StartLevelTest, TheActivationTipShowsAtMostThreeTimes) {
    Give(SkuId::PeckerUnlimited, 60);
    segments.insert("manual_unlimited_boosters_segments");
    // The tip is meant for a player whose unlimited booster is running but switched off, so the
    // preference is set to off here.
    Engine::PlayerPrefs::SetInt("PeckerUnlimited", 0);
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        OpenBoosters();
        shown.push_back(tip->Visible());
        CloseAll();
    }
    // Five openings show the tip three times. The stored counter stops at 3 and does not go on
    // counting the openings without a tip.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("pregame_boosters_tip_shown", 0), 3);
    EXPECT_EQ(tipText->Text(), "Tap the booster to activate");
}

TEST_F(StartLevelTest, AnOwnedBoosterIsPickedByATapAndShowsItsAmount) {
    Give(SkuId::Ant, 2);
    OpenBoosters();
    Lexiweave::HintButton* ants = hints[SkuId::Ant];
    // Owning two is not enough to be picked: unlike unlimited time, a counted booster waits for
    // the tap.
    EXPECT_FALSE(ants->Picked);
    EXPECT_EQ(ants->Amount(), 2);
    ants->MainButton()->OnClick().Invoke();
    EXPECT_TRUE(ants->Picked);
    EXPECT_TRUE(Picked(SkuId::Ant));
    // No unlimited time runs: nothing to keep switched on.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("AntUnlimited", -1), 0);
}

TEST_F(StartLevelTest, ABoosterAwardedWhileThePopupIsOpenShowsItsNewAmount) {
    OpenBoosters();
    // No reopening in between: the popup hears of the award and updates the one button concerned,
    // while the woodpecker stays at 0.
    Give(SkuId::Ant, 3);
    EXPECT_EQ(hints[SkuId::Ant]->Amount(), 3);
    EXPECT_EQ(hints[SkuId::Pecker]->Amount(), 0);
    CloseAll();
    // A closed popup follows nothing.
    Give(SkuId::Ant, 1);
    // The inventory now holds 4, but the closed popup has stopped listening and its button keeps
    // the 3.
    EXPECT_EQ(hints[SkuId::Ant]->Amount(), 3);
}

TEST_F(StartLevelTest, SignInButtonsShowOnlyWhenOfferedAndBlockInputUntilTheSignInEnds) {
    OpenBoosters();
    EXPECT_FALSE(loginHolder->ActiveSelf()) << "nothing offered";
    EXPECT_FALSE(apple->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(google->GetGameObject()->ActiveSelf());
    CloseAll();

    // Changed while the popup is closed, as the offered sign-ins are asked for again on the next
    // opening.
    login->states.google = true;
    OpenBoosters();
    EXPECT_TRUE(loginHolder->ActiveSelf());
    EXPECT_FALSE(apple->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(google->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(rewardOffered->ActiveSelf()) << "no sign-in reward given yet";
    google->OnClick().Invoke();
    EXPECT_EQ(login->started, std::vector<std::string>{"google"});
    // The blocker covers the popup from the click until the callback given to the login is run by
    // Finish, so no second sign-in can be tapped meanwhile.
    EXPECT_TRUE(blocker->ActiveSelf());
    login->Finish();
    EXPECT_FALSE(blocker->ActiveSelf());
}

TEST_F(StartLevelTest, WhileOpenTheBoosterPopupFollowsTheCloudSignInAndRefreshesItsButtonsBehindTheCoinShop) {
    Give(SkuId::Ant, 3);
    OpenBoosters();
    EXPECT_FALSE(google->GetGameObject()->ActiveSelf());
    login->states.google = true;
    // Stands for a sign-in completed elsewhere; it makes the open popup ask for the button states
    // again.
    signInCompleted.Raise();
    EXPECT_TRUE(google->GetGameObject()->ActiveSelf()) << "asked again after a sign-in";

    // Spent in the coin shop's flow (no award to follow): the buttons refresh once the queue gets past the shop.
    profile.record->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Ant), 1), "Test", "test", nullptr,
                                        SkuTransactionFlags::None);
    // Confirms that spending alone leaves the button at the old 3, so the 2 checked below must
    // come from the placement.
    ASSERT_EQ(hints[SkuId::Ant]->Amount(), 3);
    placements->Invoke("OutOfCoins");
    // The placement queue moves on by updates, so a few of them are run to get it past the invoked
    // entry.
    for (int i = 0; i < 3; ++i) {
        placements->Update();
    }
    EXPECT_EQ(hints[SkuId::Ant]->Amount(), 2);

    // Closed, it follows neither.
    CloseAll();
    std::shared_ptr<Placement> outOfCoins;
    ASSERT_TRUE(placements->TryGetPlacement("OutOfCoins", outOfCoins));
    EXPECT_EQ(outOfCoins->ListenerCount(), 0u);
    // Turned off so that a popup still subscribed would hide the Google button on the next event;
    // the button staying active shows that it no longer reacts. ActiveSelf looks at the button's
    // own flag, whatever the state of its parents.
    login->states.google = false;
    signInCompleted.Raise();
    EXPECT_TRUE(google->GetGameObject()->ActiveSelf());
}

TEST_F(StartLevelTest, TheShippedTemplatesReadAsTheLevelItsBoostersAndTheirButtons) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    StartLevelPopupLayouts::Register(*loader, nullptr, [this] { return Services(); });
    manager->SetLayoutLoader(loader);
    // Makes the manager forget the hand-built popups, so that both ids are served by the templates
    // registered next.
    manager->popupInfos.clear();
    ShippedTemplate(PopupID::start_game, "start_game_popup.json");
    ShippedTemplate(PopupID::play_game_pboosters, "play_game_pboosters_popup.json");
    gameManager->mode = GameMode::Vistara;
    lastWon = 11;
    Give(SkuId::Ant, 2);

    ASSERT_TRUE(manager->Show(PopupID::start_game,
                              std::make_shared<StartLevelPopupInData>(ScreenSource::Lobby, GameMode::Word, true)));
    Run(1);
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (std::vector<std::string>{"Level 12", "[1] Play", "[2] Close"}));
    CloseAll();

    ASSERT_TRUE(manager->Show(PopupID::play_game_pboosters, std::make_shared<StartLevelPreGameBoosterPopupInData>(
                                                                ScreenSource::Lobby, true, 1, false)));
    Run(1);
    // The two ants given above show as an amount, while boosters the player has none of show a
    // plus. The numbers follow the order of the buttons on the screen, boosters before Play and
    // Close.
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (std::vector<std::string>{"Level 12", "[1] Ants 2", "[2] Woodpecker +", "[3] Magic wand +",
                                        "[4] Fireworks +", "[5] Play", "[6] Close"}));
    auto* shipped =
        dynamic_cast<StartLevelPreGameBoostersPopup*>(manager->GetPopupByIdIfLoaded(PopupID::play_game_pboosters));
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(shipped->hintButtons.size(), 4u);
    // Index 0 is the ants button, the first in the template's list just as in the text read above.
    shipped->hintButtons[0]->MainButton()->OnClick().Invoke();
    EXPECT_TRUE(Picked(SkuId::Ant));
    shipped->_playGameButton->OnClick().Invoke();
    Run(1);
    EXPECT_EQ(switches, std::vector<std::string>{"word game 2"});

    // Its activation tip comes up over a running unlimited woodpecker left off, with manual activation.
    Give(SkuId::PeckerUnlimited, 60);
    segments.insert(StartLevelPreGameBoostersPopup::ManualUnlimitedKey);
    // All three conditions are needed for the tip: running unlimited time, the manual segment and
    // a preference stored as off.
    Engine::PlayerPrefs::SetInt("PeckerUnlimited", 0);
    ASSERT_TRUE(manager->Show(PopupID::play_game_pboosters, std::make_shared<StartLevelPreGameBoosterPopupInData>(
                                                                ScreenSource::Lobby, true, 1, false)));
    Run(1);
    // Looked up again by id, so the check does not rely on the object from the first showing
    // having survived its close.
    shipped =
        dynamic_cast<StartLevelPreGameBoostersPopup*>(manager->GetPopupByIdIfLoaded(PopupID::play_game_pboosters));
    ASSERT_NE(shipped->_pregameBoosterActivateTip.Get(), nullptr);
    EXPECT_TRUE(shipped->_pregameBoosterActivateTip->Visible());
    const std::vector<std::string> lines = Engine::Frontend::ScreenReader::Read(*ui).lines;
    // Searches for the one line instead of comparing the full screen, which keeps this check
    // independent of the booster amounts shown beside the tip.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Tap the booster to activate"), lines.end());
}

} // namespace
} // namespace Corvella::Tillora::Testing
