#include "PopupTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// A popup asked to hide again while its hide animation still runs (a reward presentation hidden by its own
// timer and by the code that closes every popup, two buttons in one frame): the second hide changes nothing,
// the popup stays hiding until its animation ends and then ends hidden and inactive. A show that comes in
// between ends the hide for good: the popup is shown, and the end of the old animation leaves it alone.

namespace Corvella::Popups::Testing {
namespace {

struct HidingKind {
    AnimType type;
    bool withContainer;
    friend void PrintTo(const HidingKind& value, std::ostream* out) {
        *out << "animType " << static_cast<int>(value.type) << (value.withContainer ? " with" : " without")
             << " container";
    }
};

class PopupHideWhileHidingTest : public PopupTest, public ::testing::WithParamInterface<HidingKind> {
protected:
    JournalPopup* ShownPopup() {
        const HidingKind kind = GetParam();
        JournalPopup* popup = ScenePopup(PopupID::settings, kind.type);
        popup->reverseAnimDuration = 0.5f;
        if (kind.withContainer) {
            popup->animContainer.Reset(Rect("Panel", popup->GetGameObject(), {0, 50}, {400, 300}));
        }
        // The manager's entry holds the instance, as for a loaded template (it is not released: no template).
        Entry().popInstance.Reset(popup->GetGameObject());
        EXPECT_TRUE(
            manager->Show(PopupID::settings, std::make_shared<TestInData>("first"), Closed(), CloseCompleted()));
        Run(0.5);
        return popup;
    }

    PopupInfo& Entry() {
        return *std::find_if(manager->popupInfos.begin(), manager->popupInfos.end(),
                             [](const PopupInfo& entry) { return entry.popupId == PopupID::settings; });
    }

    static long Count(const Journal& journal, const std::string& prefix) {
        return std::count_if(journal.begin(), journal.end(),
                             [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
};

TEST_P(PopupHideWhileHidingTest, ASecondHideLeavesThePopupHidingUntilItsAnimationEndsThenHiddenAndInactive) {
    JournalPopup* popup = ShownPopup();
    popup->Hide(false);
    Run(0.2);
    popup->Hide(true);

    EXPECT_TRUE(popup->IsInProcessOfHiding()) << "the first hide still runs";
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Entry().IsActive()) << "a popup fading out is not an active popup";
    EXPECT_TRUE(manager->Show(PopupID::settings, std::make_shared<TestInData>("late"), Closed("late")));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Trying to show popup more than once HIDING IS ON"))
        << "the manager does not show a popup again while it fades out";

    Run(1.0);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsInProcessOfHiding());
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(manager->HasActivePopups());
    const Journal journal = TakeJournal();
    EXPECT_EQ(Count(journal, "popup:OnShowing"), 1) << ::testing::PrintToString(journal);
    EXPECT_EQ(Count(journal, "closed("), 1) << ::testing::PrintToString(journal);
    EXPECT_EQ(Count(journal, "late(cancelled=1"), 1) << "the refused request ends as cancelled";
    EXPECT_EQ(Count(journal, "closeCompleted(cancelled=0,popup=1,active=0)"), 1)
        << "the first hide's flag, once, after the deactivation: " << ::testing::PrintToString(journal);

    // Hidden for good: the next request shows it as any hidden popup.
    ASSERT_TRUE(manager->Show(PopupID::settings, std::make_shared<TestInData>("next"), Closed("next")));
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(Entry().IsActive());
}

TEST_P(PopupHideWhileHidingTest, AShowWhileHidingShowsThePopupAndTheOldHideDoesNotEndIt) {
    JournalPopup* popup = ShownPopup();
    auto presented = popup->Presented().Subscribe([this] { journal.push_back("Presented"); });
    popup->Hide(false);
    Run(0.2);
    TakeJournal();
    popup->Show(std::make_shared<TestInData>("again"), Closed("again"), CloseCompleted("againDone"), nullptr, nullptr,
                nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{"popup:OnShowing(again)", "Presented"}));
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->IsInProcessOfHiding()) << "a show ends the hide in progress";
    EXPECT_TRUE(Entry().IsActive()) << "the manager sees the shown popup as shown";

    Run(1.0);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf()) << "the old hide's end leaves the shown popup alone";
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(TakeJournal(), Journal{}) << "no close-completed callback for the abandoned hide";

    // Hiding it twice now ends as above: hidden, inactive, its callbacks once.
    popup->Hide(true);
    Run(0.2);
    popup->Hide(false);
    EXPECT_TRUE(popup->IsInProcessOfHiding());
    Run(1.0);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsInProcessOfHiding());
    EXPECT_EQ(TakeJournal(), (Journal{"again(cancelled=1,onStack=0)", "againDone(cancelled=1,popup=1,active=0)"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PopupHideWhileHidingTest,
                         ::testing::Values(HidingKind{AnimType::Fade, false}, HidingKind{AnimType::Zoom, true},
                                           HidingKind{AnimType::MoveFromTop, true},
                                           HidingKind{AnimType::MoveFromSide, true},
                                           HidingKind{AnimType::Custom, false}));

} // namespace
} // namespace Corvella::Popups::Testing
