/*
 * Pins down the order in which a popup's callbacks, events and completion object run from show to
 * hide. The callbacks and probes write lines to a shared journal, and TakeJournal returns what has
 * gathered since the last call and empties it, so each comparison covers one phase. Frame and Run
 * move time on, which separates what happens inside a Show or Hide call from what waits for a load
 * or an animation. The later tests cover repeated shows, hides that have nothing to end, tasks and
 * the periodic tick.
 */
#include "PopupTestSupport.h"

#include "platform/engine/Time.h"

#include <gtest/gtest.h>

namespace Corvella::Popups::Testing {
namespace {

class PopupCallbackOrderTest : public PopupTest {};

TEST_F(PopupCallbackOrderTest, ShowAndHideRunTheirCallbacksAndEventsInOneFixedOrder) {
    TemplatePopup(PopupID::level_failed, "journal_popup", JournalLayout());
    auto completion = std::make_shared<CompletionProbe>(journal);
    auto eventData = std::make_shared<PopupEventData>();
    eventData->Name = "level_failed";
    // Returns true although no popup exists yet: the request has been accepted and waits for its
    // template.
    ASSERT_TRUE(manager->Show(PopupID::level_failed, std::make_shared<TestInData>("first"), Closed(), CloseCompleted(),
                              Showing(), completion, eventData));
    // The template arrives in the next frame; the show runs then.
    EXPECT_EQ(TakeJournal(), Journal{});
    Frame();
    // The popup's own step comes first, so the view is filled before the opening event is sent and
    // the caller's showing callback runs. By then the popup is already on the manager's stack.
    EXPECT_EQ(TakeJournal(),
              (Journal{"popup:OnShowing(first)", "popup_opened", "showing(onStack=1)", "PopUpShowEvent:level_failed"}));
    auto* popup = dynamic_cast<JournalPopup*>(manager->GetPopupByIdIfLoaded(PopupID::level_failed));
    ASSERT_NE(popup, nullptr);
    auto presented = popup->Presented().Subscribe([this] { journal.push_back("Presented"); });
    auto dismissed = popup->Dismissed().Subscribe([this] { journal.push_back("Dismissed"); });
    Run(0.3);

    popup->Hide(false, std::make_shared<TestOutData>(5), [this](APopup*, bool, PopupDataPtr, PopupDataPtr) {
        // The lookup gives null once the manager has let go of the instance, so released=1 proves
        // that the custom callback runs after the release.
        journal.push_back(
            "custom(released=" + std::to_string(manager->GetPopupByIdIfLoaded(PopupID::level_failed) == nullptr) + ")");
    });
    // No frame has passed since Hide, so these four run inside the call itself. The closed
    // callback still finds the popup on the stack; whatever needs the popup inactive waits for the
    // animation.
    EXPECT_EQ(TakeJournal(), (Journal{"closed(cancelled=0,out=5,onStack=1)", "PopUpClosed:level_failed", "popup_closed",
                                      "Dismissed"}));
    // The default hide duration (-1) ends the fade in the first frame.
    Frame();
    EXPECT_EQ(TakeJournal(),
              (Journal{"closeCompleted(cancelled=0,popup=1,active=0)", "custom(released=1)", "SetCompleted"}));
    EXPECT_FALSE(manager->HasActivePopups());
    EXPECT_EQ(addressables->ReferenceCount("journal_popup"), 0);
}

TEST_F(PopupCallbackOrderTest, PresentedIsRaisedAfterTheShowingCallback) {
    // A scene popup needs no load, so the whole show runs inside the Show call. The subscription
    // has to come before it, or Presented would be missed.
    JournalPopup* popup = ScenePopup(PopupID::settings);
    auto presented = popup->Presented().Subscribe([this] { journal.push_back("Presented"); });
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, nullptr, nullptr, Showing()));
    EXPECT_EQ(TakeJournal(),
              (Journal{"popup:OnShowing(none)", "showing(onStack=1)", "Presented", "PopUpShowEvent:settings"}));
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::popup_opening), 1);
}

struct HideKind {
    AnimType type;
    bool withContainer;
    friend void PrintTo(const HideKind& value, std::ostream* out) {
        *out << "animType " << static_cast<int>(value.type) << (value.withContainer ? " with" : " without")
             << " container";
    }
};

class EveryHideKindTest : public PopupCallbackOrderTest, public ::testing::WithParamInterface<HideKind> {};

TEST_P(EveryHideKindTest, DeactivatesAndCompletesEverything) {
    const HideKind kind = GetParam();
    JournalPopup* popup = ScenePopup(PopupID::settings, kind.type);
    // Gives the hide a length of its own, well under the 1.0 s that is run after it below.
    popup->reverseAnimDuration = 0.3f;
    Engine::UI::RectTransform* panel = nullptr;
    if (kind.withContainer) {
        panel = Rect("Panel", popup->GetGameObject(), {0, 50}, {400, 300});
        popup->animContainer.Reset(panel);
    }
    auto completion = std::make_shared<CompletionProbe>(journal);
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, Closed(), CloseCompleted(), nullptr, completion));
    // Looked at before any frame has passed: the show must move the panel to its start position at
    // once, or it would flash at its rest position.
    if (panel != nullptr && kind.type == AnimType::MoveFromTop) {
        EXPECT_GT(panel->AnchoredPosition().y, 1000.0f) << "starts above the screen";
    }
    Run(0.5);
    if (panel != nullptr) {
        EXPECT_NEAR(panel->AnchoredPosition().y, 50.0f, 0.01f);
    }
    // Drops the lines of the show, so that the comparison below holds the hide alone.
    TakeJournal();

    popup->Hide(true, [this](APopup*, bool cancelled, PopupDataPtr, PopupDataPtr) {
        journal.push_back("custom(cancelled=" + std::to_string(cancelled) + ")");
    });
    Run(1.0);
    // The cancelled flag given to Hide reaches all three callbacks, and the completion object is
    // told last, when the popup is already inactive.
    EXPECT_EQ(TakeJournal(),
              (Journal{"closed(cancelled=1,onStack=1)", "PopUpClosed:settings",
                       "closeCompleted(cancelled=1,popup=1,active=0)", "custom(cancelled=1)", "SetCompleted"}));
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsInProcessOfHiding());
    if (panel != nullptr) {
        EXPECT_NEAR(panel->AnchoredPosition().y, 50.0f, 0.01f) << "back at its rest position";
    }
}

// The move kinds also run without a container: with nothing to move, the hide must still end and
// run its callbacks.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryHideKindTest,
                         ::testing::Values(HideKind{AnimType::Fade, false}, HideKind{AnimType::Zoom, true},
                                           HideKind{AnimType::MoveFromTop, true},
                                           HideKind{AnimType::MoveFromSide, true},
                                           HideKind{AnimType::MoveFromBottom, true},
                                           HideKind{AnimType::MoveFromTop, false},
                                           HideKind{AnimType::MoveFromSide, false}, HideKind{AnimType::Custom, false}));

TEST_F(PopupCallbackOrderTest, AMoveHideTakesTheShowDurationWhenItHasNoneOfItsOwnAndIgnoresTheTimeScale) {
    JournalPopup* popup = ScenePopup(PopupID::settings, AnimType::MoveFromBottom);
    // The hide duration keeps its default here. A fade would then end in its first frame, but a
    // move takes this value instead.
    popup->animDuration = 0.5f;
    popup->animContainer.Reset(Rect("Panel", popup->GetGameObject(), {0, 0}, {400, 300}));
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, nullptr, CloseCompleted()));
    Run(0.6);
    // Stops scaled time, so the hide below can end just because it runs on unscaled time.
    Engine::Time::SetTimeScale(0);
    popup->Hide(false);
    // After 0.3 s the 0.5 s hide is still under way; the second run brings it to 0.6 s, past the
    // end.
    Run(0.3);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf()) << "the hide lasts the show's 0.5 s";
    Run(0.3);
    EXPECT_EQ(TakeJournal().back(), "closeCompleted(cancelled=0,popup=1,active=0)");
}

TEST_F(PopupCallbackOrderTest, AShowWhileShowingReplacesTheCallbacksAndStartsNothing) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    // With showOnce left on, the manager would cancel the second request instead of passing it to
    // the popup.
    popup->showOnce = false;
    ASSERT_TRUE(manager->Show(PopupID::settings, std::make_shared<TestInData>("a"), Closed("first"),
                              CloseCompleted("firstDone")));
    Run(0.3);
    ASSERT_TRUE(manager->Show(PopupID::settings, std::make_shared<TestInData>("b"), Closed("second")));
    // The new data is in place although OnShowing does not run again: the journal below has
    // OnShowing(a) and no line for b.
    EXPECT_EQ(popup->Data()->text, "b");
    EXPECT_EQ(manager->ActivePopupsCount(), 2);
    popup->Hide(false);
    Frame();
    // The closed callback is the second one; the first close-completed one stays, as none replaced it.
    EXPECT_EQ(TakeJournal(), (Journal{"popup:OnShowing(a)", "PopUpShowEvent:settings", "PopUpShowEvent:settings",
                                      "second(cancelled=0,onStack=1)", "PopUpClosed:settings",
                                      "firstDone(cancelled=0,popup=1,active=0)"}));
    EXPECT_EQ(manager->ActivePopupsCount(), 1) << "one hide takes one entry off the stack";
}

TEST_F(PopupCallbackOrderTest, AHideWhileNotShowingOnlyRaisesDismissed) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    auto dismissed = popup->Dismissed().Subscribe([this] { journal.push_back("Dismissed"); });
    popup->Hide(false);
    // Neither a closed callback nor PopUpClosed: there was no show to end.
    EXPECT_EQ(TakeJournal(), Journal{"Dismissed"});
    EXPECT_FALSE(popup->IsInProcessOfHiding());
}

TEST_F(PopupCallbackOrderTest, OutDataOfTheWrongTypeKeepsThePopupShown) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    ASSERT_TRUE(manager->Show(PopupID::settings, nullptr, Closed()));
    TakeJournal();
    // The popup's out data type is TestOutData. The mismatch is found before anything changes, so
    // the popup stays on the stack and its closed callback does not run.
    popup->Hide(false, std::make_shared<OtherData>(), PopupCloseCompleted());
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(manager->HasActivePopup(PopupID::settings));
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "[GENERIC POPUP HIDE]</b></color> out data for popup"));
}

TEST_F(PopupCallbackOrderTest, ShowAsyncEndsWithTheOutDataOrCancelled) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    Task<std::shared_ptr<TestOutData>> shown = popup->ShowAsync(std::make_shared<TestInData>());
    EXPECT_FALSE(shown.IsCompleted());
    popup->Hide(false, std::make_shared<TestOutData>(3), PopupCloseCompleted());
    // Checked without a frame in between: the task ends inside Hide and does not wait for the
    // animation.
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result()->value, 3);
    EXPECT_FALSE(manager->HasActivePopups()) << "a show of its own is not on the manager's stack";

    Run(0.3);
    Task<std::shared_ptr<TestOutData>> cancelled = popup->ShowAsync(nullptr);
    popup->Hide(true);
    // The cancelled flag turns into a cancelled task, so a caller has no result to read in this
    // case.
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(PopupCallbackOrderTest, TheTickCatchesUpOneCallPerFrameAfterThePopupWasInactive) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    ASSERT_TRUE(manager->Show(PopupID::settings));
    Run(2.0);
    const int ticksWhileShown = popup->ticks;
    // A range, because the exact count depends on how the frames fall.
    EXPECT_GE(ticksWhileShown, 2);
    EXPECT_LE(ticksWhileShown, 3);
    popup->Hide(false);
    // Long enough that more ticks are owed than the five frames checked below. They are paid back
    // one per frame and not in a burst, so each frame adds exactly one.
    Run(10.0);
    EXPECT_EQ(popup->ticks, ticksWhileShown) << "no tick while inactive";
    ASSERT_TRUE(manager->Show(PopupID::settings));
    const int before = popup->ticks;
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(popup->ticks, before + frame);
    }
}

} // namespace
} // namespace Corvella::Popups::Testing
