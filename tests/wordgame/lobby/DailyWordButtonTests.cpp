// The lobby's daily word puzzle button on a fake clock: its faces, what a press opens, the countdown and the
// lock tooltip.

#include "wordgame/lobby/DailyWordButtonController.h"

#include "dailypuzzle/model/DailyWordItem.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Drives the daily word button's controller and view with fake puzzle and calendar features whose
// fields the tests set directly. MakeButton() wires both objects while they are inactive, wakes
// them and runs a short frame; Face() then reads which parts are active and Press() fires the
// click. The fakes and the service callbacks append to one `seen` list, so clicks reported and
// placements opened are compared in order. The fakes do not announce changed fields, so later
// changes need a Changed event, a message or a countdown frame to reach the face.
class FakeDailyWordFeature final : public IDailyWordFeature {
public:
    bool IsInitializedAndEnabled() const override { return enabled; }
    bool IsPaused() const override { return paused; }
    bool IsRewardClaimed() const override { return !rewardLeft; }
    // The out value is overwritten in both cases: with no item the caller gets false and a null
    // pointer.
    bool TryGetCurrentItem(std::shared_ptr<const DailyWordItem>& current) override {
        current = item;
        return item != nullptr;
    }
    bool TryGetActiveLockCampaign(std::shared_ptr<const DailyWordLockCampaign>& active) override {
        active = lock;
        return lock != nullptr;
    }
    std::shared_ptr<const Funnel> SendIconClicked(std::int32_t) override {
        seen->push_back("icon dailyword");
        // The first argument comes back as the funnel's Source(), which the placement callback
        // prints in brackets. That is how a test sees that this feature's funnel was handed on.
        return Funnel::Create(std::string("dailyword"), std::string("icon_clicked"), std::nullopt);
    }
    Event<>& Changed() override { return changed; }

    bool enabled = true;
    bool paused = false;
    bool rewardLeft = false;
    std::shared_ptr<const DailyWordItem> item;
    std::shared_ptr<const DailyWordLockCampaign> lock;
    // Borrowed from the fixture, which sets it in its constructor; SendIconClicked() needs it.
    std::vector<std::string>* seen = nullptr;
    Event<> changed;
};

class FakeCalendarFeature final : public IDailyWordCalendarFeature {
public:
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::shared_ptr<const Funnel> SendIconClicked(std::int32_t) override {
        seen->push_back("icon dailyword_calendar");
        return Funnel::Create(std::string("dailyword_calendar"), std::string("icon_clicked"), std::nullopt);
    }
    Event<>& Changed() override { return changed; }

    // Off by default, so a test sees the puzzle's faces alone unless it turns the calendar on.
    bool enabled = false;
    std::vector<std::string>* seen = nullptr;
    Event<> changed;
};

class DailyWordButtonTest : public Engine::UI::Testing::UITest {
protected:
    DailyWordButtonTest() {
        feature->seen = &seen;
        calendar->seen = &seen;
    }

    std::int64_t Now() const { return clock->UnixSecondsNow(); }
    // A puzzle from `startIn` to `endIn` seconds from now.
    std::shared_ptr<const DailyWordItem> Puzzle(std::int64_t startIn, std::int64_t endIn) const {
        // Times are fixed from the clock at the call: Puzzle(-60, 3600) began a minute ago and
        // ends in an hour, Puzzle(600, 3600) begins in ten minutes. Advancing the clock later
        // moves the test through that window.
        DailyWordDto record;
        record.id = 1;
        record.st = Now() + startIn;
        record.et = Now() + endIn;
        record.a = 6;
        record.set = std::vector<std::string>{"en", "APPLE"};
        return std::make_shared<DailyWordItem>(record, clock);
    }
    // A part of the button as the scene has it: hidden until a face shows it.
    Engine::GameObject* Part(const char* name, Engine::GameObject* parent) {
        Engine::GameObject* part = Rect(name, parent, {0, 0}, {50, 50})->GetGameObject();
        part->SetActive(false);
        return part;
    }

    // The button (its view on the root) and its controller beside it, woken.
    void MakeButton() {
        root = Rect("DailyWord", nullptr, {20, 0}, {200, 200})->GetGameObject();
        // Inactive while it is wired, so the components wake only once their references are set.
        // The controller's holder below is handled the same way.
        root->SetActive(false);
        auto* view = root->AddComponent<DailyWordButtonView>();
        view->_dailyWordButton.Reset(root->AddComponent<Engine::UI::Button>());
        view->_timerView.Reset(Part("Timer", root));
        timerText = view->_timerView->AddComponent<Engine::UI::TextLabel>();
        view->_timerText.Reset(timerText);
        view->_playView.Reset(Part("Play", root));
        view->_playViewCalendar.Reset(Part("PlayCalendar", root));
        view->_lockObject.Reset(Part("Lock", root));
        view->_dailyWordIcon.Reset(Part("Icon", root));
        view->_dailyWordCalendarIcon.Reset(Part("CalendarIcon", root));
        view->_offlineView.Reset(Part("Offline", root));
        Engine::GameObject* tooltip = Part("Tooltip", root);
        view->_tooltipRect.Reset(tooltip->GetComponent<Engine::UI::RectTransform>());
        tooltipText = tooltip->AddComponent<Engine::UI::TextLabel>();
        view->_tooltipText.Reset(tooltipText);
        view->_tooltipCloseButton.Reset(Part("Close", tooltip)->AddComponent<Engine::UI::Button>());
        this->view = view;

        Engine::GameObject* holder = Engine::GameObject::Create("DailyWordController");
        holder->SetActive(false);
        controller = holder->AddComponent<DailyWordButtonController>();
        controller->_dailyWordRoot.Reset(root);
        controller->SetView(view);
        DailyWordButtonServices services;
        services.Feature = feature;
        services.Calendar = calendar;
        services.Messenger = messenger;
        // These callbacks read the fixture's fields when called, so a test can change the level or
        // the busy flag after MakeButton() without setting the services again.
        services.PlayerLevel = [this] { return playerLevel; };
        services.IsPlacementBusy = [this] { return busy; };
        services.InvokePlacement = [this](const std::string& placement, std::shared_ptr<const Funnel> funnel) {
            seen.push_back("open " + placement + (funnel ? " (" + funnel->Source().value_or("") + ")" : ""));
        };
        services.ShowNoConnectionPopup = [this](std::shared_ptr<const Funnel>) { seen.push_back("no connection"); };
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s left"; };
        controller->SetServices(services);
        // The root goes first so that the waking controller decides last whether it stays visible.
        // In the other order this call could switch a hidden button back on.
        root->SetActive(true);
        holder->SetActive(true);
        Frame(0.01f);
    }

    // An unset reference counts as not shown.
    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& part) { return part && part->ActiveSelf(); }
    // The face the button shows: "hidden", or its visible parts.
    std::string Face() const {
        // ActiveSelf() is each object's own flag, so parts may still read as active under an
        // inactive root; the root is therefore asked first.
        if (!root->ActiveSelf()) {
            return "hidden";
        }
        std::string face;
        const auto add = [&face](bool shown, const char* name) {
            if (shown) {
                // Names are joined with spaces: play and lock shown together give "play lock". A
                // face that fails to hide another face's part therefore fails the comparison.
                face += face.empty() ? name : std::string(" ") + name;
            }
        };
        add(Shown(view->_playView), "play");
        add(Shown(view->_timerView), "countdown");
        add(Shown(view->_playViewCalendar), "calendar");
        add(Shown(view->_lockObject), "lock");
        add(Shown(view->_offlineView), "offline");
        return face;
    }
    // Invokes the click event directly, so it also works while the root is hidden, as the table's
    // "ended puzzle" row needs.
    void Press() { view->_dailyWordButton->OnClick().Invoke(); }

    std::shared_ptr<FakeDailyWordFeature> feature = std::make_shared<FakeDailyWordFeature>();
    std::shared_ptr<FakeCalendarFeature> calendar = std::make_shared<FakeCalendarFeature>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::int32_t playerLevel = 30;
    bool busy = false;
    std::vector<std::string> seen;
    Engine::GameObject* root = nullptr;
    DailyWordButtonView* view = nullptr;
    DailyWordButtonController* controller = nullptr;
    Engine::UI::TextLabel* timerText = nullptr;
    Engine::UI::TextLabel* tooltipText = nullptr;
};

// Where the puzzle's time window lies relative to now; None means the feature has no item.
enum class PuzzleIs { None, Active, Ended, Coming };

// One table row: the state given to the fakes, the face expected after waking, and the entries a
// press must add to `seen`.
struct Setting {
    const char* name;
    bool enabled;
    bool paused;
    bool rewardLeft;
    bool locked;
    bool calendar;
    PuzzleIs puzzle;
    const char* face;
    std::vector<std::string> press;
};

class DailyWordSettings : public DailyWordButtonTest {
protected:
    // Raises no Changed event, so it must run before MakeButton().
    void Apply(const Setting& s) {
        feature->enabled = s.enabled;
        feature->paused = s.paused;
        feature->rewardLeft = s.rewardLeft;
        // The second number is the unlock level. The fixture's player is at level 30, below 40, so
        // the lock holds.
        feature->lock = s.locked ? std::make_shared<DailyWordLockCampaign>(1, 40) : nullptr;
        calendar->enabled = s.calendar;
        switch (s.puzzle) {
        case PuzzleIs::None:
            feature->item = nullptr;
            break;
        case PuzzleIs::Active:
            feature->item = Puzzle(-60, 3600);
            break;
        case PuzzleIs::Ended:
            feature->item = Puzzle(-3600, -60);
            break;
        case PuzzleIs::Coming:
            feature->item = Puzzle(600, 3600);
            break;
        }
    }
};

TEST_F(DailyWordSettings, TheFaceAndThePressFollowTheFeatures) {
    using V = std::vector<std::string>;
    const std::string play = "open DailyWord (dailyword)";
    const std::string cal = "open DailyWordCalendar (dailyword_calendar)";
    // The rows fix which state wins. Paused beats a reward left, and a lock beats the play face; a
    // calendar beats the countdown of a coming puzzle. Face and press are separate results: with a
    // reward left the locked face still opens the puzzle, and an ended puzzle is hidden although
    // its press would open it.
    const Setting settings[] = {
        {"feature off", false, false, false, false, false, PuzzleIs::Active, "hidden", {}},
        {"nothing to show", true, false, false, false, false, PuzzleIs::None, "hidden", {}},
        {"active puzzle", true, false, false, false, false, PuzzleIs::Active, "play", {"icon dailyword", play}},
        {"locked", true, false, false, true, false, PuzzleIs::Active, "lock", {}},
        {"paused", true, true, false, false, false, PuzzleIs::Active, "offline", {"icon dailyword", "no connection"}},
        {"reward left", true, false, true, false, false, PuzzleIs::None, "play", {"icon dailyword", play}},
        {"reward left, locked", true, false, true, true, false, PuzzleIs::Active, "lock", {"icon dailyword", play}},
        {"reward left, paused",
         true,
         true,
         true,
         false,
         false,
         PuzzleIs::Active,
         "offline",
         {"icon dailyword", "no connection"}},
        {"calendar, no puzzle", true, false, false, false, true, PuzzleIs::None, "calendar",
         V{"icon dailyword_calendar", cal}},
        {"calendar, puzzle to come", true, false, false, false, true, PuzzleIs::Coming, "calendar",
         V{"icon dailyword_calendar", cal}},
        {"puzzle to come", true, false, false, false, false, PuzzleIs::Coming, "countdown", {"icon dailyword", play}},
        {"ended puzzle", true, false, false, false, false, PuzzleIs::Ended, "hidden", {"icon dailyword", play}},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        Apply(s);
        MakeButton();
        EXPECT_EQ(Face(), s.face);
        // Drops whatever waking recorded, so only the press is compared.
        seen.clear();
        Press();
        EXPECT_EQ(seen, s.press);
        // Destroyed at once because the next row builds its own button in the same test, with the
        // same fakes and messenger. The controller goes before the root it refers to.
        Engine::Object::DestroyImmediate(controller->GetGameObject());
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(DailyWordSettings, ABusyPlacementOpensNothing) {
    // The expected press is left empty because Apply() does not read it; the test compares `seen`
    // itself.
    Apply({"active puzzle", true, false, false, false, false, PuzzleIs::Active, "play", {}});
    MakeButton();
    busy = true;
    Press();
    EXPECT_EQ(seen, std::vector<std::string>{"icon dailyword"}) << "the click is reported, nothing opens";
}

TEST_F(DailyWordButtonTest, TheFacesPutTheButtonAtTheirHeightKeepingItsPlace) {
    calendar->enabled = true;
    MakeButton();
    auto* rect = root->GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(rect->LocalPosition().y, DailyWordButtonView::CalendarButtonY);
    EXPECT_TRUE(Shown(view->_dailyWordCalendarIcon));
    EXPECT_FALSE(Shown(view->_dailyWordIcon));
    // Taken before the face changes, to show that only the height is moved.
    const float x = rect->LocalPosition().x;
    feature->item = Puzzle(-60, 3600);
    // No frame runs before the next check, so the face must be refreshed during the event itself.
    feature->changed.Raise();
    EXPECT_EQ(Face(), "play");
    EXPECT_FLOAT_EQ(rect->LocalPosition().y, DailyWordButtonView::PlayButtonY);
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, x);
    EXPECT_TRUE(Shown(view->_dailyWordIcon));
}

TEST_F(DailyWordButtonTest, TheCountdownRunsUntilTheStartThenThePlayFaceShows) {
    feature->item = Puzzle(90, 3600);
    MakeButton();
    EXPECT_EQ(Face(), "countdown");
    EXPECT_TRUE(controller->CountdownRunning());
    Frame(1.0f);
    // The puzzle was 90 s away and the frame took one second; the 0.01 s frame in MakeButton()
    // does not cost a further one.
    EXPECT_EQ(timerText->Text(), "89s left");
    // Moves past the start but stays far before the end at 3600 s, so the puzzle is active and the
    // countdown has to stop.
    clock->Advance(std::chrono::seconds(90));
    Frame(0.01f);
    EXPECT_EQ(Face(), "play");
    EXPECT_FALSE(controller->CountdownRunning());
}

TEST_F(DailyWordButtonTest, ALevelUpPastTheLockAndACalendarChangeRefreshTheFace) {
    feature->item = Puzzle(-60, 3600);
    // The player is at level 30 as well, and the face is still locked: the lock ends above its
    // level, so 31 is the first level that opens it.
    feature->lock = std::make_shared<DailyWordLockCampaign>(1, 30);
    MakeButton();
    EXPECT_EQ(Face(), "lock");
    // Set before the message, because the face is refreshed while it is being sent and the
    // PlayerLevel service returns this field.
    playerLevel = 31;
    MessengerExtensions::Send(*messenger, PlayerLevelUpMessage(31));
    EXPECT_EQ(Face(), "play");

    // With neither a puzzle nor a reward left, the calendar is the only thing to show.
    feature->item = nullptr;
    feature->rewardLeft = false;
    calendar->enabled = true;
    calendar->changed.Raise();
    EXPECT_EQ(Face(), "calendar");
}

TEST_F(DailyWordButtonTest, ALockedPressShowsTheUnlockLevelInATooltipThatOpensAndFolds) {
    feature->item = Puzzle(-60, 3600);
    feature->lock = std::make_shared<DailyWordLockCampaign>(5, 40);
    MakeButton();
    Press();
    EXPECT_TRUE(seen.empty()) << "nothing opens";
    Engine::GameObject* tooltip = view->_tooltipRect->GetGameObject();
    ASSERT_TRUE(tooltip->ActiveSelf());
    EXPECT_EQ(tooltipText->Text(), "Unlocks after level 40");
    // The press only starts the opening: the tooltip is active but still at scale zero, and its
    // close button waits until it has grown.
    EXPECT_FLOAT_EQ(view->_tooltipRect->LocalScale().x, 0.0f);
    EXPECT_FALSE(view->_tooltipCloseButton->GetGameObject()->ActiveSelf());
    // After 0.3 s the scale has overshot to 1.1; the next 0.14 s bring it back to 1.0, and the
    // close button appears.
    Frames(3, 0.1f);
    EXPECT_NEAR(view->_tooltipRect->LocalScale().x, 1.1f, 1e-3f);
    Frames(2, 0.07f);
    EXPECT_NEAR(view->_tooltipRect->LocalScale().x, 1.0f, 1e-3f);
    ASSERT_TRUE(view->_tooltipCloseButton->GetGameObject()->ActiveSelf());

    // A second press must not start the opening again from zero.
    Press();
    EXPECT_NEAR(view->_tooltipRect->LocalScale().x, 1.0f, 1e-3f) << "an open tooltip stays as it is";

    // The close button disappears at once, while the tooltip stays active until its folding has
    // run through the frames below.
    view->_tooltipCloseButton->OnClick().Invoke();
    EXPECT_FALSE(view->_tooltipCloseButton->GetGameObject()->ActiveSelf());
    Frames(3, 0.1f);
    EXPECT_FALSE(tooltip->ActiveSelf());
    EXPECT_FALSE(view->IsTooltipShown());
}

TEST_F(DailyWordButtonTest, TheTooltipTextIsLocalized) {
    feature->item = Puzzle(-60, 3600);
    feature->lock = std::make_shared<DailyWordLockCampaign>(1, 12);
    MakeButton();
    DailyWordButtonServices services;
    services.Feature = feature;
    // The fixture's level 30 would be past the lock at 12, and no tooltip would show.
    services.PlayerLevel = [] { return 3; };
    services.Localize = [](const std::string& key, const std::string& fallback) {
        // Only the tooltip's key is translated. The placeholder {0} takes the unlock level, so 12
        // gives "Ab Level 12 frei".
        return key == DailyWordButtonController::LockedTooltipKey ? std::string("Ab Level {0} frei") : fallback;
    };
    // Replaces all services, leaving the messenger, calendar and placement callbacks empty; a
    // locked press uses none of them.
    controller->SetServices(services);
    controller->OnDailyWordButton();
    EXPECT_EQ(tooltipText->Text(), "Ab Level 12 frei");
}

} // namespace
} // namespace Corvella::Tillora::Presentation
