/*
 * Drives the flying gift controller frame by frame against scripted gift sources, a recording view
 * and a hand-moved clock, then checks what it did. The sources, the view and some host callbacks
 * append to one shared log, so a single comparison covers both what happened and in which order. A
 * test adjusts a FlyingGiftBoard, calls Make, starts the controller with RunFlyingGift and lets
 * time pass through Run. The last tests call two free functions directly: the countdown text and
 * the rule that decides whether the level is calm enough for the x2 popup.
 */
#include "events/gifts/screens/InGameFlyingGiftController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// A source whose setup the test sets; it records what the controller told it.
class ScriptedGiftSource final : public IInLevelGiftSource {
public:
    // The log is held by reference, so the vector must outlive the source.
    ScriptedGiftSource(std::string name, FlyGiftType type, std::shared_ptr<ManualClock> clock,
                       std::vector<std::string>& log)
        : name_(std::move(name)), type_(type), clock_(std::move(clock)), log_(log) {}

    FlyGiftType GiftType() const override { return type_; }
    SkuBundle Reward() const override { return SkuBundle(); }
    // Counts the question before answering it, so refused polls show up in `asked` too. The
    // parameters hide the fields of the same name, which is why the fields are reached through
    // `this`.
    bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) override {
        ++asked;
        if (!ready) {
            // A refusal still writes all four outputs, so values from an earlier source do not
            // linger in the caller's variables.
            delay = duration = 0;
            asPopup = isSticky = false;
            return false;
        }
        delay = this->delay;
        duration = this->duration;
        asPopup = this->asPopup;
        isSticky = this->sticky;
        return true;
    }
    // Worked out afresh from the clock at each call, with no memory of an earlier countdown.
    UtcTime GetFinishTime(std::int32_t seconds) override { return clock_->UtcNow() + std::chrono::seconds(seconds); }
    void ItemShown() override { log_.push_back(name_ + " shown"); }
    void ItemSkipped() override { log_.push_back(name_ + " skipped"); }
    void GiftButtonClickHandler() override { log_.push_back(name_ + " clicked"); }
    void BoardCompleteHandler() override { log_.push_back(name_ + " board completed"); }

    // Off by default: a source offers nothing until a test turns it on.
    bool ready = false;
    std::int32_t delay = 0;
    std::int32_t duration = 0;
    bool asPopup = false;
    bool sticky = false;
    int asked = 0;

private:
    std::string name_;
    FlyGiftType type_;
    std::shared_ptr<ManualClock> clock_;
    std::vector<std::string>& log_;
};

// Logs the calls whose order the tests compare and keeps timer texts and gift types in lists of
// their own. Hiding the root, resetting the view and hiding the sticky button leave no trace, so
// expected logs do not mention them.
class RecordingGiftView final : public IFlyingGiftView {
public:
    explicit RecordingGiftView(std::vector<std::string>& log) : log_(log) {}
    void SetRootActive(bool active) override {
        if (active) {
            log_.push_back("root shown");
        }
    }
    void SetTimerActive(bool) override {}
    void SetTimerText(const std::string& text) override { timerTexts.push_back(text); }
    void SetGiftType(FlyGiftType type) override { types.push_back(type); }
    // The cast drops the fraction, so a flight of 2.0 s reads "fly 2".
    void MoveInWave(float duration) override { log_.push_back("fly " + std::to_string(static_cast<int>(duration))); }
    bool IsGiftOnScreen() const override { return onScreen; }
    void ResetView(bool) override {}
    std::optional<float> PlayExplode() override { return explode; }
    void ShowSticky() override { log_.push_back("sticky shown"); }
    void HideSticky() override {}

    // Set by the test and not by MoveInWave: nothing is animated here, so the test decides when
    // the gift has left the screen.
    bool onScreen = false;
    // Empty means there is no explode clip; otherwise this is its length in seconds.
    std::optional<float> explode;
    std::vector<std::string> timerTexts;
    std::vector<FlyGiftType> types;

private:
    std::vector<std::string>& log_;
};

// The callbacks built in Make capture `this`, so a board must stay at its address while its
// controller lives. Members are initialised in declaration order: the log and the clock come
// before the view and the sources that take them. The controller comes last and is therefore
// destroyed first, while everything it uses still exists.
struct FlyingGiftBoard {
    FlyingGiftBoard() {
        balloon->duration = 20;
        popup->asPopup = true;
        install->duration = 7;
    }
    InGameFlyingGiftController& Make() {
        FlyingGiftHost host;
        // `quiet`, `priority` and `stickyDelay` are read when the controller asks, so a test may
        // change them after Make.
        host.IsBoardQuiet = [this] { return quiet; };
        host.OpenX2Popup = [this](IInLevelGiftSource&) { log.push_back("x2 popup opened"); };
        host.Priority = [this] { return priority; };
        host.SetPriority = [this](std::int32_t value) { priority = value; };
        host.StickyDelay = [this] { return stickyDelay; };
        host.BalloonHidden = [this] { log.push_back("balloon hidden"); };
        controller.emplace(view, clock, host, balloon, popup, install);
        return *controller;
    }
    // `seconds` of frames of a tenth of a second.
    void Run(double seconds) {
        // Rounds to whole frames: 0.1 gives 0.1 * 10 + 0.5 = 1.5, cut to one frame, and 0.5 gives
        // five. Without the added half, a product just below a whole number would lose a frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
            // The clock moves first, so Update already sees the time at the end of its frame.
            clock->Advance(100ms);
            controller->Update(0.1F);
        }
    }

    std::vector<std::string> log;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingGiftView> view = std::make_shared<RecordingGiftView>(log);
    std::shared_ptr<ScriptedGiftSource> balloon =
        std::make_shared<ScriptedGiftSource>("balloon", FlyGiftType::Balloon, clock, log);
    std::shared_ptr<ScriptedGiftSource> popup =
        std::make_shared<ScriptedGiftSource>("popup", FlyGiftType::Popup, clock, log);
    std::shared_ptr<ScriptedGiftSource> install =
        std::make_shared<ScriptedGiftSource>("install", FlyGiftType::Install, clock, log);
    std::int32_t priority = 0;
    std::int64_t stickyDelay = 0;
    bool quiet = true;
    std::optional<InGameFlyingGiftController> controller;
};

// The choice is made inside RunFlyingGift, so no frame is run. With all three ready, preference 1
// picks the install gift and writes back 0, while preference 0 picks the popup over the balloon
// and writes back 1. With the popup refusing, the balloon takes that turn and also writes back 1.
TEST(InGameFlyingGiftControllerTest, ThePreferenceOrdersTheSourcesAndTheShownGiftHandsTheTurnOn) {
    struct Case {
        const char* name;
        std::int32_t priority;
        bool popupReady;
        const char* current;
        std::int32_t priorityAfter;
    };
    for (const Case& c : {Case{"preference 1: the install gift first", 1, true, "install", 0},
                          Case{"preference 0: the x2 popup first", 0, true, "popup", 1},
                          Case{"preference 0 without a popup: the balloon", 0, false, "balloon", 1}}) {
        SCOPED_TRACE(c.name);
        FlyingGiftBoard board;
        board.priority = c.priority;
        board.balloon->ready = board.install->ready = true;
        board.popup->ready = c.popupReady;
        auto& controller = board.Make();
        controller.RunFlyingGift();
        // Turns the pointer into a name, so a failure prints which source was current.
        const std::string name = controller.Current() == board.install.get()   ? "install"
                                 : controller.Current() == board.popup.get()   ? "popup"
                                 : controller.Current() == board.balloon.get() ? "balloon"
                                                                               : "none";
        EXPECT_EQ(name, c.current);
        EXPECT_EQ(board.priority, c.priorityAfter);
    }
}

TEST(InGameFlyingGiftControllerTest, AStickyBalloonShowsItsButtonAfterTheStickyDelayAndRunsNoCountdown) {
    for (const std::int64_t delay : {0, 3}) {
        SCOPED_TRACE(delay);
        FlyingGiftBoard board;
        board.stickyDelay = delay;
        board.balloon->ready = true;
        board.balloon->sticky = true;
        auto& controller = board.Make();
        controller.RunFlyingGift();
        // With a delay of 0 the button appears inside RunFlyingGift itself; with 3 the log must
        // still be empty before the first frame.
        EXPECT_EQ(board.log.empty(), delay != 0);
        // Five seconds outlast the 3 s delay, and an ordinary flight would have logged "root
        // shown" and "fly 20" by then.
        board.Run(5);
        EXPECT_EQ(board.log, std::vector<std::string>{"sticky shown"}) << "no flight, no countdown";
        controller.OnStickyTapped();
        // The second tap must add nothing: the first one used up the offer.
        controller.OnStickyTapped();
        EXPECT_EQ(board.log, (std::vector<std::string>{"sticky shown", "balloon clicked"}));
    }
}

TEST(InGameFlyingGiftControllerTest, ATapActsAtOnceWithoutTheExplodeClipAndAfterItWithOne) {
    for (const std::optional<float> clip : {std::optional<float>(), std::optional<float>(0.5F)}) {
        SCOPED_TRACE(clip ? "with the clip" : "without the clip");
        FlyingGiftBoard board;
        board.view->explode = clip;
        board.balloon->ready = true;
        auto& controller = board.Make();
        controller.RunFlyingGift();
        board.Run(1);
        controller.OnGiftTapped();
        const bool clickedAtOnce = !board.log.empty() && board.log.back() == "balloon clicked";
        EXPECT_EQ(clickedAtOnce, !clip);
        // Five frames cover the 0.5 s clip, so the held-back click has arrived. Without a clip it
        // was logged before, and nothing may follow it.
        board.Run(0.5);
        EXPECT_EQ(board.log.back(), "balloon clicked");
        EXPECT_EQ(controller.Current(), nullptr);
        EXPECT_TRUE(controller.IsStarted()) << "polling goes on after a tap";
    }
}

TEST(InGameFlyingGiftControllerTest, ACountdownEndingWhileTheGiftFliesBackKeepsTheTimerUntilItIsHome) {
    FlyingGiftBoard board;
    board.balloon->ready = true;
    board.balloon->delay = 1;
    board.balloon->duration = 2;
    auto& controller = board.Make();
    controller.RunFlyingGift();
    board.view->onScreen = true;
    // Ten frames use up the 1 s delay, and the flight starts with its 2 s countdown.
    board.Run(1);
    EXPECT_EQ(board.log, (std::vector<std::string>{"root shown", "fly 2", "balloon shown"}));
    // The countdown ends halfway through these 4 s, but the view still reports the gift on screen,
    // so neither "balloon hidden" nor "balloon skipped" may appear yet.
    board.Run(4);
    EXPECT_EQ(board.log.size(), 3U) << "still flying home after its 2 s";
    board.view->onScreen = false;
    board.Run(1);
    EXPECT_EQ(board.log,
              (std::vector<std::string>{"root shown", "fly 2", "balloon shown", "balloon hidden", "balloon skipped"}));
    // The text starts at the full duration and ends at zero; it does not go negative during the
    // extra time on screen.
    EXPECT_EQ(board.view->timerTexts.front(), "0:02");
    EXPECT_EQ(board.view->timerTexts.back(), "0:00");
}

TEST(InGameFlyingGiftControllerTest, APopupWaitsItsDelayAndAQuietBoardAndPollingFindsOneAfterATap) {
    FlyingGiftBoard board;
    board.balloon->ready = true;
    auto& controller = board.Make();
    controller.RunFlyingGift();
    board.Run(1);
    controller.OnGiftTapped();
    // Made ready only after the balloon was tapped: at preference 0 a ready popup would have been
    // picked ahead of it.
    board.popup->ready = true;
    board.popup->delay = 2;
    board.quiet = false;
    board.Run(1);
    ASSERT_EQ(controller.Current(), board.popup.get()) << "asked once a second";
    // Four seconds are well past the 2 s delay, so only the busy board can be holding the popup
    // back.
    board.Run(4);
    EXPECT_EQ(board.log.back(), "balloon clicked") << "the board is busy";
    board.quiet = true;
    // One frame is enough once the board is quiet; the delay does not start over.
    board.Run(0.1);
    EXPECT_EQ(board.log.back(), "x2 popup opened");
    EXPECT_EQ(board.priority, 1);
}

TEST(InGameFlyingGiftControllerTest, NothingIsOfferedAfterABoardCompletionOrAClosedX2Popup) {
    struct Case {
        const char* name;
        bool board;
    };
    for (const Case& c : {Case{"board completed", true}, Case{"x2 popup closed", false}}) {
        SCOPED_TRACE(c.name);
        FlyingGiftBoard board;
        board.popup->ready = true;
        auto& controller = board.Make();
        controller.RunFlyingGift();
        board.Run(0.5);
        board.view->onScreen = c.board;
        if (c.board) {
            controller.OnBoardCompleted();
        } else {
            controller.OnX2PopupClosed();
        }
        // Read after the ending, so earlier polls do not count. Were polling still on, five
        // seconds at one question a second would raise it.
        const int asked = board.popup->asked;
        board.Run(5);
        EXPECT_EQ(board.popup->asked, asked) << "no polling";
        EXPECT_FALSE(controller.IsStarted());
        EXPECT_EQ(controller.Current(), nullptr);
        // Completing the board reaches the current source's handler first and hides the gift
        // second; closing the popup logs nothing more.
        const std::vector<std::string> expected =
            c.board ? std::vector<std::string>{"x2 popup opened", "popup board completed", "balloon hidden"}
                    : std::vector<std::string>{"x2 popup opened"};
        EXPECT_EQ(board.log, expected);
    }
}

TEST(InGameFlyingGiftControllerTest, EachSourceFliesWithItsOwnSetupAndTheStickyButtonKeepsItsOwnFlag) {
    FlyingGiftBoard board;
    board.priority = 1;
    board.install->ready = true;
    // The two setups differ in both numbers, 1 and 7 against 9 and 3, so a mix-up would show as
    // "fly 3" or as no flight within the first second.
    board.install->delay = 1;
    board.install->duration = 7;
    board.balloon->ready = true;
    board.balloon->sticky = true;
    board.balloon->delay = 9;
    board.balloon->duration = 3;
    board.stickyDelay = 0;
    auto& controller = board.Make();
    controller.RunFlyingGift();
    board.Run(1);
    EXPECT_EQ(board.log, (std::vector<std::string>{"sticky shown", "root shown", "fly 7", "install shown"}))
        << "the install gift flies for its own 7 s though a sticky balloon is offered";
    // The tap ends the install gift only. The balloon's sticky offer has to survive the polling
    // that follows and still lead to the balloon's own click.
    controller.OnGiftTapped();
    board.Run(3);
    EXPECT_GE(board.popup->asked, 3) << "polling ran";
    EXPECT_TRUE(controller.IsStickyOffered());
    controller.OnStickyTapped();
    EXPECT_EQ(board.log.back(), "balloon clicked");
}

TEST(InGameFlyingGiftControllerTest, TheTimerReadsMinutesAndSeconds) {
    struct Case {
        std::chrono::seconds left;
        const char* text;
    };
    // 125 s is 2 * 60 + 5 and reads "2:05": seconds take two digits, minutes are not padded, and a
    // time already past reads "0:00".
    for (const Case& c : {Case{19s, "0:19"}, Case{0s, "0:00"}, Case{-3s, "0:00"}, Case{125s, "2:05"}}) {
        EXPECT_EQ(FlyingGiftTimerText(c.left), c.text);
    }
}

// A calm level: in progress, nothing dragged or aimed, no popup, the last touch 2.5 s ago.
BoardQuietFacts CalmLevel() {
    BoardQuietFacts facts;
    facts.LevelInProgress = true;
    facts.SecondsSinceLastTouch = 2.5;
    return facts;
}

TEST(FlyingGiftBoardQuiet, EveryConditionOfTheLevelHoldsTheX2PopupBack) {
    struct Case {
        const char* name;
        void (*change)(BoardQuietFacts&);
        bool quiet;
    };
    // Apart from the first, each case changes one fact of the calm level, so a failure points at
    // that fact. The touch limit is exclusive: 2.0 s is still busy, 2.5 s is calm. With no time
    // since the last touch at all, the touch rule does not hold the popup back.
    const Case cases[] = {
        {"a calm level", [](BoardQuietFacts&) {}, true},
        {"no touch tracker", [](BoardQuietFacts& f) { f.SecondsSinceLastTouch.reset(); }, true},
        {"no level in progress", [](BoardQuietFacts& f) { f.LevelInProgress = false; }, false},
        {"the wheel dragged", [](BoardQuietFacts& f) { f.WheelDragged = true; }, false},
        {"touched 1 s ago", [](BoardQuietFacts& f) { f.SecondsSinceLastTouch = 1.0; }, false},
        {"touched exactly 2 s ago", [](BoardQuietFacts& f) { f.SecondsSinceLastTouch = 2.0; }, false},
        {"the hammer aimed", [](BoardQuietFacts& f) { f.HintAimed = true; }, false},
        {"a popup open", [](BoardQuietFacts& f) { f.PopupOpen = true; }, false},
    };
    for (const Case& c : cases) {
        BoardQuietFacts facts = CalmLevel();
        c.change(facts);
        EXPECT_EQ(IsBoardQuiet(facts), c.quiet) << c.name;
    }
}

} // namespace
} // namespace Corvella::Tillora
