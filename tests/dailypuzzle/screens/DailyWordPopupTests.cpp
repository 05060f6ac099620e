// The daily word popup and its controller on the headless UI: a puzzle played from the keyboard to its
// claim, paid once; a loss with the extra row; the opening when the popup goes during the font lock; the
// next puzzle after a loss; the interstitial countdown.

#include "dailypuzzle/screens/DailyWordPopupController.h"
#include "dailypuzzle/screens/DailyWordScreensLayouts.h"

#include "DailyWordSupport.h"

#include "player/state/PlayerTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/frontend/ScreenReader.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Tillora::Testing::DailyWordRecord;
using Tillora::Testing::SetBalance;

// Font lock whose completion a test decides. With hold off, a lock is done at once; with hold on,
// the caller gets the task of pending and stays suspended until the test calls
// pending.SetResult(). Both lists keep the language codes in call order, so comparing a whole list
// also proves the number of calls.
class HeldFonts final : public IDailyWordFontLock {
public:
    Task<> LockFontAsync(std::string languageCode, CancellationToken) override {
        // Recorded before hold is looked at, so a lock that is still pending already shows in
        // locked.
        locked.push_back(languageCode);
        if (!hold) {
            return Task<>::CompletedTask();
        }
        // The cancellation token is ignored: closing the popup does not end this task, so a test
        // can let the lock finish after the popup has gone.
        return pending.Task();
    }
    void UnlockFont(const std::string& languageCode) override { unlocked.push_back(languageCode); }

    bool hold = false;
    TaskCompletionSource<> pending;
    std::vector<std::string> locked;
    std::vector<std::string> unlocked;
};

// Fixture for a popup assembled by hand. The order is Configure, MakePopup, Open: Configure
// creates the feature, MakePopup copies that pointer into the services, and Open shows the popup.
// World state such as balances is set after Configure has started the world.
class DailyWordPopupTest : public Popups::Testing::PopupTest {
protected:
    // The scene goes in this destructor's body, while world, feature and fonts still exist. The
    // service callbacks capture this fixture, and a base destructor would run after these members
    // were destroyed.
    ~DailyWordPopupTest() override { ReleaseScene(); }

    Engine::GameObject* Part(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    Engine::UI::Button* ButtonPart(const std::string& name, Engine::GameObject* parent) {
        return Part(name, parent)->AddComponent<Engine::UI::Button>();
    }
    Engine::UI::TextLabel* LabelPart(const std::string& name, Engine::GameObject* parent) {
        return Part(name, parent)->AddComponent<Engine::UI::TextLabel>();
    }

    // Replaces the configured puzzle list, then starts the world, so the feature starts with the
    // records in place. The records are taken by value and moved out one by one.
    void Configure(std::vector<DailyWordDto> records) {
        world.records->config->c.emplace();
        for (auto& r : records) {
            world.records->config->c->push_back(std::move(r));
        }
        feature = world.Start();
    }

    void MakePopup() {
        popup = ScenePopup<DailyWordPopup>(Popups::PopupID::dailyword_popup);
        Engine::GameObject* root = popup->GetGameObject();
        Engine::GameObject* templates = Part("Templates", root);
        // The cell and key templates hang under an inactive parent, so the originals are not
        // active in the scene themselves.
        templates->SetActive(false);

        Engine::GameObject* cell = Part("Cell", templates);
        auto* cellView = cell->AddComponent<DailyWordWordCellView>();
        cellView->_background.Reset(cell->AddComponent<Engine::UI::Image>());
        cellView->_label.Reset(LabelPart("Letter", cell));
        cellView->_button.Reset(cell->AddComponent<Engine::UI::Button>());
        cellView->_cover.Reset(Part("Cover", cell));
        cellView->_initialSprite = "initial";
        cellView->_existInThisPlaceSprite = "green";
        Engine::GameObject* key = Part("Key", templates);
        auto* keyView = key->AddComponent<DailyWordWordKeyView>();
        keyView->_fill.Reset(key->AddComponent<Engine::UI::Image>());
        keyView->_label.Reset(LabelPart("Letter", key));
        keyView->_button.Reset(key->AddComponent<Engine::UI::Button>());

        Engine::GameObject* board = Part("Board", root);
        popup->_board.Reset(board);
        popup->_cellTemplate.Reset(cell);
        popup->_keyTemplate.Reset(key);
        popup->_cellsAnchor.Reset(Part("Cells", board));
        popup->_cellsPool.Reset(Part("CellPool", root));
        popup->_keysPool.Reset(Part("KeyPool", root));
        popup->_keyboardRows.Reset(Part("Keyboard", board));
        popup->_lastRowAnchor.Reset(Part("LastRow", Part("LastRowHolder", popup->_keyboardRows.Get())));
        popup->_cellsFieldSettings = {{5, 800, 960, 150, 150}, {6, 900, 960, 140, 140}};
        popup->_checkButton.Reset(ButtonPart("Check", root));
        popup->_checkText.Reset(LabelPart("CheckText", popup->_checkButton->GetGameObject()));
        popup->_backspaceButton.Reset(ButtonPart("Delete", root));
        popup->_hammerUseButton.Reset(ButtonPart("Hammer", root));
        popup->_hammerBuyButton.Reset(ButtonPart("BuyHammer", root));
        popup->_maxHammersText.Reset(LabelPart("MaxHammers", root));
        popup->_hammersLeftText.Reset(LabelPart("HammersLeft", root));
        popup->_rewardEffect.Reset(Part("Reward", root));
        // This effect, the timer and both once-more panels start hidden, so when a test later
        // finds one active, something in the popup's flow must have shown it.
        popup->_rewardEffect->SetActive(false);
        popup->_claimButton.Reset(ButtonPart("Claim", popup->_rewardEffect.Get()));
        popup->_timer.Reset(Part("Timer", root));
        popup->_timer->SetActive(false);
        popup->_timerText.Reset(LabelPart("TimerText", popup->_timer.Get()));
        popup->_durationTimerView.Reset(Part("AdIn", root));
        popup->_durationTimer.Reset(LabelPart("AdInText", popup->_durationTimerView.Get()));
        popup->_tryOnceMoreButtonPanel.Reset(Part("OnceMoreOffer", root));
        popup->_tryOnceMoreButtonPanel->SetActive(false);
        popup->_tryOnceMoreButton.Reset(ButtonPart("OneMoreTry", popup->_tryOnceMoreButtonPanel.Get()));
        popup->_tryOnceMorePanel.Reset(Part("OnceMore", root));
        popup->_tryOnceMorePanel->SetActive(false);
        popup->_coinsOnceMoreButton.Reset(ButtonPart("Coins", popup->_tryOnceMorePanel.Get()));
        popup->_rvOnceMoreButton.Reset(ButtonPart("Video", popup->_tryOnceMorePanel.Get()));
        popup->_coinsText.Reset(LabelPart("Balance", popup->_tryOnceMorePanel.Get()));
        popup->_priceText.Reset(LabelPart("Price", popup->_tryOnceMorePanel.Get()));
        popup->_calendarButton.Reset(ButtonPart("Calendar", root));
        popup->_closeButton.Reset(ButtonPart("Close", root));

        controller = root->AddComponent<DailyWordPopupController>();
        DailyWordPopupServices s;
        // The feature and font pointers are copied here, so a later change of those members would
        // not reach the controller. The callbacks below read the fixture's flags at each call,
        // which lets a test change videoRewards after the popup is made.
        s.Feature = feature;
        s.IsCalendarEnabled = [this] { return calendarEnabled; };
        s.Fonts = fonts;
        // The video ends inside the call: the reward first, then ended(true). With videoRewards
        // off, ended(false) comes alone. A press on the video button therefore needs no Run before
        // its result is checked.
        s.ShowRewardedVideo = [this](std::function<void()> reward, std::function<void(bool)> ended) {
            ++videos;
            if (videoRewards) {
                reward();
            }
            ended(videoRewards);
        };
        s.CanShowInterstitial = [this] { return interstitialsAllowed; };
        s.ShowInterstitial = [this](std::function<void()> done) {
            ++interstitials;
            done();
        };
        // Plain seconds, so 11 seconds left reads "11s" and a test can compare the text exactly.
        s.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        s.Clock = world.clock;
        // Attached last, when the popup's references and the services are all filled in.
        controller->Attach(*popup, s);
    }

    // Shows the popup and lets 0.3 s pass for the opening. The returned task is kept in closed and
    // not awaited, since it belongs to the whole showing and not to the opening alone.
    void Open() {
        closed = popup->ShowAsync(std::make_shared<DailyWordPopupInData>());
        Run(0.3);
    }
    // Enters letters through the board's text command, not through the key buttons. ASSERT_TRUE
    // leaves this helper alone, not the test that called it: a refused command is recorded as a
    // failure and the test goes on.
    void Type(const std::string& letters) {
        auto* text = popup->_board->GetComponent<DailyWordBoardText>();
        ASSERT_TRUE(text->TakesTextCommand(letters)) << letters;
        text->RunTextCommand(letters);
    }
    void Press(const Engine::ObjectPtr<Engine::UI::Button>& button) { button->OnClick().Invoke(); }
    std::vector<std::string> Board() const { return popup->BoardLines(); }

    // Declared before the feature and the fonts, so it is destroyed after them.
    Tillora::Testing::DailyWordWorld world;
    std::shared_ptr<DailyWordFeature> feature;
    std::shared_ptr<HeldFonts> fonts = std::make_shared<HeldFonts>();
    DailyWordPopup* popup = nullptr;
    DailyWordPopupController* controller = nullptr;
    std::optional<Task<std::shared_ptr<DailyWordPopupOutData>>> closed;
    bool calendarEnabled = false;
    bool videoRewards = true;
    bool interstitialsAllowed = false;
    int videos = 0;
    int interstitials = 0;
};

TEST_F(DailyWordPopupTest, APuzzleIsPlayedFromTheKeyboardToItsClaimAndPaidOnce) {
    // The window runs from an hour ago to an hour ahead, so the puzzle is open for the whole test.
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE")});
    SetBalance(*world.player, SkuId::Hammer, 1);
    MakePopup();
    Open();
    // 6 tries of 5 letters make 30 cells.
    ASSERT_EQ(popup->Cells().size(), 30U);
    EXPECT_EQ(popup->Keys().size(), 26U);
    EXPECT_EQ(popup->KeyboardRowObjects(), 2) << "the third line uses the last-row anchor";
    // The two escaped bytes are the UTF-8 middle dot. The space after them matters, because a hex
    // digit there would be read as part of the escape. "2/2" is not the balance, which was set to
    // 1 above.
    EXPECT_EQ(Board().front(), "Daily puzzle \xC2\xB7 6 tries \xC2\xB7 Hammers 2/2");

    Type("PAPER");
    Press(popup->_checkButton);
    // PAPER against APPLE: the third letter P is in place, so G. The first P matches the answer's
    // other P, and A and E stand elsewhere, so y. R is not in the word.
    EXPECT_EQ(Board()[1], "PAPER  y y G y .");
    // P was marked y in the first cell and G in the third; its key keeps the better mark.
    EXPECT_EQ(Board().back(), "E:y R:. P:G A:y") << "in keyboard order";
    // Checked before it shows: the row is in the save.
    EXPECT_NE(world.SavedState().find("PAPER"), std::string::npos);

    // Five letters fill the row, so the check button already says the word is not valid before it
    // is pressed. The press then empties the row without using up a try: the same row is played on
    // below.
    Type("XYZZY");
    EXPECT_EQ(popup->_checkText->Text(), DailyWordPopup::NotValidText);
    Press(popup->_checkButton);
    EXPECT_EQ(popup->_checkText->Text(), DailyWordPopup::CheckText);
    EXPECT_EQ(Board()[2], "_____") << "a non-word is emptied";

    Press(popup->_hammerUseButton);
    ASSERT_TRUE(controller->IsHammerSelectionActive());
    // Cells are numbered from 0 across the rows, 5 to a row, so index 5 is the first cell of the
    // second row. The hammer puts the answer's A there.
    popup->Cells()[5]->_button->OnClick().Invoke();
    EXPECT_EQ(world.Balance(SkuId::Hammer), 0);
    EXPECT_EQ(Board()[2], "A____");
    // Four letters are enough: typing goes on after the revealed A and the row reads APPLE.
    Type("PPLE");
    // Read before the winning check, so the sum compared after the claim would also show coins
    // paid by either press of the check button.
    const std::int64_t coins = world.Balance(SkuId::Coins);
    Press(popup->_checkButton);
    // A second press straight after the winning one must change nothing.
    Press(popup->_checkButton);
    EXPECT_TRUE(popup->OutData()->GoToCalendar);
    EXPECT_FALSE(popup->_rewardEffect->ActiveSelf());
    // The reward appears some time after the win, not with the press; 2.2 s is enough to cover
    // that wait.
    Run(2.2);
    ASSERT_TRUE(popup->_rewardEffect->ActiveSelf());
    Press(popup->_claimButton);
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 50);
    ASSERT_TRUE(popup->OutData()->Reward);
    EXPECT_TRUE(feature->IsRewardClaimed());
}

TEST_F(DailyWordPopupTest, ALossOffersTheExtraRowAndAVideoWithoutItsRewardGivesTheButtonsBack) {
    // The last argument is the number of tries: with 1, a single wrong row loses the puzzle. Left
    // out, the puzzle has 6.
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE", 1)});
    SetBalance(*world.player, SkuId::Coins, 150);
    MakePopup();
    Open();
    Type("PAPER");
    Press(popup->_checkButton);
    // The board still accepts the command, or Type would fail, but the letters go nowhere.
    Type("CRANE");
    EXPECT_EQ(Board()[1], "PAPER  y y G y .") << "no typing after the loss";
    Run(2.2);
    ASSERT_TRUE(popup->_tryOnceMoreButtonPanel->ActiveSelf());
    Press(popup->_tryOnceMoreButton);
    ASSERT_TRUE(popup->_tryOnceMorePanel->ActiveSelf());
    EXPECT_EQ(popup->_priceText->Text(), "100");

    // From here the video ends without its reward. Both buttons must come back, or the player
    // could no longer buy the row with coins.
    videoRewards = false;
    Press(popup->_rvOnceMoreButton);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(popup->_coinsOnceMoreButton->Interactable()) << "the video gave nothing";
    EXPECT_TRUE(popup->_rvOnceMoreButton->Interactable());

    // 150 coins less the price of 100 leave 50. The extra row is open as soon as the press
    // returns, so the typing below needs no Run.
    Press(popup->_coinsOnceMoreButton);
    EXPECT_EQ(world.Balance(SkuId::Coins), 50);
    EXPECT_FALSE(popup->_tryOnceMorePanel->ActiveSelf());
    Type("APPLE");
    Press(popup->_checkButton);
    Run(2.2);
    EXPECT_TRUE(popup->_rewardEffect->ActiveSelf()) << "the lost puzzle is won on its extra row";
}

TEST_F(DailyWordPopupTest, AnOpeningStopsWhenThePopupGoesDuringTheFontLock) {
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE")});
    // Set before Open, because LockFontAsync looks at hold when it is called.
    fonts->hold = true;
    MakePopup();
    Open();
    EXPECT_EQ(fonts->locked, std::vector<std::string>{"en"});
    Press(popup->_closeButton);
    Run(0.5);
    // The lock completes only now, after the popup was closed, so the opening resumes with its
    // popup gone. It must build no cells and still give the font back, once and for the same
    // language.
    fonts->pending.SetResult();
    Run(0.3);
    EXPECT_TRUE(popup->Cells().empty()) << "no grid built for a dismissed popup";
    EXPECT_EQ(fonts->unlocked, std::vector<std::string>{"en"});
}

TEST_F(DailyWordPopupTest, TheNextPuzzleAfterALossLeavesTheLostOnesRows) {
    // The second puzzle starts at the very second the first one ends, 60 s from now, so after the
    // loss there is a wait to show.
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 60, "APPLE", 1),
               DailyWordRecord(2, world.Now() + 60, world.Now() + 86400, "ROBOT")});
    SetBalance(*world.player, SkuId::Coins, 500);
    MakePopup();
    Open();
    Type("PAPER");
    Press(popup->_checkButton);
    Run(2.2);
    Press(popup->_tryOnceMoreButton);
    // The extra row is bought and lost too, because the popup moves on to the next puzzle after
    // that second loss.
    Press(popup->_coinsOnceMoreButton);
    Type("CRANE");
    Press(popup->_checkButton);
    Run(2.2);
    ASSERT_EQ(controller->CurrentPuzzle()->Id(), 2) << "the next puzzle waits for its start";
    EXPECT_TRUE(popup->_timer->ActiveSelf());
    std::shared_ptr<DailyWordItem> lost;
    ASSERT_TRUE(feature->TryGetDailyWordItemById(1, lost));
    // Changes the old puzzle while the popup already shows the next one. If the controller still
    // listened to the old one, this could give it an open row before puzzle 2 has started.
    lost->TryOnceMore();
    EXPECT_FALSE(controller->OpenRow()) << "the lost puzzle's renumbering reaches no one";
    // One second past the start at 60 s. The timer goes and the second puzzle opens with its own 6
    // tries, not the first one's single try.
    world.clock->Advance(std::chrono::seconds(61));
    Run(0.3);
    ASSERT_TRUE(controller->OpenRow());
    EXPECT_FALSE(popup->_timer->ActiveSelf());
    EXPECT_EQ(Board().front(), "Daily puzzle \xC2\xB7 6 tries \xC2\xB7 Hammers 2/2");
}

TEST_F(DailyWordPopupTest, TheInterstitialCountdownRunsItsDelayThenShowsTheAd) {
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE")});
    interstitialsAllowed = true;
    MakePopup();
    Open();
    // The play started now: its last interstitial is now. 595 s later 5 s are left of the 600.
    world.clock->Advance(std::chrono::seconds(595));
    Run(0.2);
    EXPECT_EQ(popup->_durationTimer->Text(), "11s");
    EXPECT_TRUE(popup->_durationTimerView->ActiveSelf());
    // The countdown follows the clock: 11 s less 10 leave 1 s and no ad yet. One more second
    // brings the ad, 595 + 10 + 1 = 606 s after the start, and hides the countdown.
    world.clock->Advance(std::chrono::seconds(10));
    Run(0.2);
    EXPECT_EQ(popup->_durationTimer->Text(), "1s");
    EXPECT_EQ(interstitials, 0);
    world.clock->Advance(std::chrono::seconds(1));
    Run(0.2);
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(popup->_durationTimerView->ActiveSelf());
}

TEST_F(DailyWordPopupTest, ARowCompletedWhileTheListLoadsIsTestedAgainWhenItArrives) {
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE")});
    // Held before the popup opens, so the word list is still on its way when the row is filled.
    world.texts->hold = true;
    MakePopup();
    Open();
    Type("PAPER");
    EXPECT_EQ(popup->_checkText->Text(), DailyWordPopup::NotValidText) << "no list yet: only the word passes";
    // Lets the held load finish, then pumps the queue to deliver it. No key is pressed in between,
    // so the change of the button's text comes from the list's arrival alone.
    world.texts->FinishNext();
    world.queue.Pump();
    Run(0.2);
    EXPECT_EQ(popup->_checkText->Text(), DailyWordPopup::CheckText);
    ASSERT_TRUE(controller->OpenRow());
    EXPECT_TRUE(controller->OpenRow()->IsWord);
}

// The popup made from the shipped layout, shown over the feature's current puzzle.
class DailyWordShippedPopupTest : public DailyWordPopupTest {
protected:
    // Shows the popup through the manager and returns it, or null if it did not load. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value, so callers
    // assert on the pointer. The fixture's own popup and controller stay null here: Type and Board
    // would dereference null, and these tests work on the returned popup instead.
    DailyWordPopup* ShowShipped() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        DailyWordScreensLayouts::Register(*loader, [this] {
            // Only the feature, the calendar switch and the clock are given; fonts, videos and
            // interstitials keep their defaults. The feature is read when this callback runs, so
            // Configure must come before the popup is shown.
            DailyWordPopupServices s;
            s.Feature = feature;
            s.IsCalendarEnabled = [] { return false; };
            s.Clock = world.clock;
            return s;
        });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::dailyword_popup, "dailyword_popup.json");
        EXPECT_TRUE(manager->Show(Popups::PopupID::dailyword_popup, std::make_shared<DailyWordPopupInData>(), nullptr));
        Run(1.0);
        auto* shipped = dynamic_cast<DailyWordPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::dailyword_popup));
        EXPECT_TRUE(shipped != nullptr && shipped->IsShowing());
        return shipped;
    }
    // The numbered buttons of the text screen whose label starts with `prefix`.
    std::vector<Engine::Frontend::ScreenAction> Actions(const std::string& prefix) const {
        std::vector<Engine::Frontend::ScreenAction> found;
        // The screen is read afresh at each call, so the result shows the buttons as they are now.
        for (const auto& action : Engine::Frontend::ScreenReader::Read(*ui).actions) {
            // A search limited to position 0, so this matches a label that starts with the prefix
            // and not one that merely contains it.
            if (action.text.rfind(prefix, 0) == 0) {
                found.push_back(action);
            }
        }
        return found;
    }
};

TEST_F(DailyWordShippedPopupTest, TheShippedTemplatePlaysAndReadsOnTheTextScreen) {
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE")});
    DailyWordPopup* shipped = ShowShipped();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->Cells().size(), 30U);
    auto* board = shipped->_board->GetComponent<DailyWordBoardText>();
    ASSERT_NE(board, nullptr);
    board->RunTextCommand("PAPER");
    shipped->_checkButton->OnClick().Invoke();
    Run(0.3);
    const auto lines = Engine::Frontend::ScreenReader::Read(*ui).lines;
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Daily puzzle \xC2\xB7 6 tries \xC2\xB7 Hammers 2/2")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("PAPER  y y G y ."));
    EXPECT_TRUE(has("G right place \xC2\xB7 y in the word, elsewhere \xC2\xB7 . not in it"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        // The size is tested first: for a shorter line the unsigned subtraction would wrap and
        // substr would throw. The line's beginning is left open, so its button number does not
        // matter.
        return l.size() > 6 && l.substr(l.size() - 6) == " Check";
    })) << ::testing::PrintToString(lines);
}

// While a hammer picks, the text screen numbers a button per empty cell of the open row ("Cell 3", 1 the row's
// first); the one pressed takes the hammer and shows the word's letter there, and the buttons go.
TEST_F(DailyWordShippedPopupTest, AHammerListsTheOpenRowsEmptyCellsAsButtonsAndRevealsThePressedOne) {
    Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE")});
    SetBalance(*world.player, SkuId::Hammer, 1);
    DailyWordPopup* shipped = ShowShipped();
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(Actions("Cell ").empty()) << "no picks before the hammer";
    // Fills the row's first cell, so the picks start at "Cell 2".
    shipped->_board->GetComponent<DailyWordBoardText>()->RunTextCommand("A");
    shipped->_hammerUseButton->OnClick().Invoke();
    Run(0.1);
    std::vector<std::string> picks;
    for (const auto& action : Actions("Cell ")) {
        picks.push_back(action.text);
    }
    EXPECT_EQ(picks, (std::vector<std::string>{"Cell 2", "Cell 3", "Cell 4", "Cell 5"}));

    const auto third = Actions("Cell 3");
    // Actions matches by prefix, so the count also makes sure that no other label begins with
    // "Cell 3".
    ASSERT_EQ(third.size(), 1U);
    ASSERT_NE(third.front().widget.Get(), nullptr);
    // The cast is unchecked and relies on these actions belonging to buttons.
    static_cast<Engine::UI::Button*>(third.front().widget.Get())->OnClick().Invoke();
    Run(0.1);
    EXPECT_EQ(world.Balance(SkuId::Hammer), 0);
    // The third letter of APPLE is P. The second cell stays empty, as a hammer reveals the picked
    // cell and not the next free one.
    EXPECT_EQ(shipped->BoardLines()[1], "A_P__");
    EXPECT_TRUE(Actions("Cell ").empty()) << "the picks go with the hammer's pick";
}

} // namespace
} // namespace Corvella::Tillora::Presentation
