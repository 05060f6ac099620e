// The shipped definitions popup: its dots and marker over one, two and five entries, paging by buttons and
// swipes, the animator states, and the shown message.

#include "DefinitionsPopupTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

class WordDefinitionPopupTest : public DefinitionsPopupTest {
protected:
    // Shows the popup and runs half a second so that it is fully shown. The checks are EXPECT
    // because ASSERT macros cannot be used in a function that returns a value; the result may
    // therefore be null, and callers that use it assert it first.
    WordDefinitionPopup* Open(Definitions entries) {
        EXPECT_TRUE(manager->Show(Popups::PopupID::word_definition,
                                  std::make_shared<WordDefinitionPopupInData>(std::move(entries))));
        Run(0.5);
        WordDefinitionPopup* popup = Popup();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    // Reads the object's own flag, unlike the fixture's check through the hierarchy. A dot can
    // thus count as active although the container around it is switched off.
    static bool Active(const Engine::Component* component) {
        return component != nullptr && component->GetGameObject()->ActiveSelf();
    }
    // Joins both texts, so one comparison catches a header and a definition that belong to
    // different entries.
    static std::string Page(WordDefinitionPopup& popup) {
        return popup._headerText->Text() + "|" + popup._definitionText->Text();
    }
    static float MarkerAlpha(WordDefinitionPopup& popup) {
        return popup._scrollDot->GetGameObject()->GetComponent<Engine::UI::Image>()->Alpha();
    }
    static std::string CurrentState(WordDefinitionPopup& popup) {
        return popup.GetComponent<Engine::AnimatorComponent>()->GetAnimator().CurrentStateName();
    }
};

// Two entries are the special case: the third dot goes, and the container moves 50 to the right.
// The marker moves along, from -100 to -50. With a single entry the container and the marker are
// hidden, yet the third dot's own flag stays on. From three entries on, the layout no longer
// changes.
TEST_F(WordDefinitionPopupTest, DotsAndButtonsFollowTheNumberOfEntries) {
    struct Case {
        int entries;
        bool dots;
        bool lastDot;
        float containerX;
        float markerX; // the left dot's x (-100) plus the shift
        bool next;
    };
    for (const Case& c : {Case{1, false, true, 0, -100, false}, Case{2, true, false, 50, -50, true},
                          Case{3, true, true, 0, -100, true}, Case{5, true, true, 0, -100, true}}) {
        SCOPED_TRACE(c.entries);
        WordDefinitionPopup* popup = Open(Entries(c.entries));
        ASSERT_NE(popup, nullptr);
        Engine::Transform* container = popup->_dot_0->Parent();
        EXPECT_EQ(Active(container), c.dots);
        EXPECT_EQ(Active(popup->_scrollDot.Get()), c.dots);
        EXPECT_EQ(Active(popup->_dot_2.Get()), c.lastDot);
        EXPECT_FLOAT_EQ(dynamic_cast<Engine::UI::RectTransform*>(container)->AnchoredPosition().x, c.containerX);
        EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), c.markerX);
        // The popup opens on the first entry, so there is nothing to go back to, whatever the
        // count.
        EXPECT_FALSE(Active(popup->_prevButton.Get()));
        EXPECT_EQ(Active(popup->_nextButton.Get()), c.next);
        EXPECT_EQ(Page(*popup), "word1|definition1");
        EXPECT_EQ(popup->ScrollCompensation(), c.entries == 2 ? 50 : 0);
        // The "out" state is entered at once. The half second that follows lets the popup finish
        // hiding before the next case shows it under the same id.
        popup->Hide(true);
        EXPECT_EQ(CurrentState(*popup), "out");
        Run(0.5);
    }
}

// Three dots stand for five entries, so the marker tells the direction of travel rather than the
// index. Entry 3 has the marker on the right when reached by "next", but in the middle when
// reached by going back from entry 4.
TEST_F(WordDefinitionPopupTest, FiveEntriesKeepTheMarkerRightFromTheSecondStepAndOneStepBackIsTheMiddle) {
    WordDefinitionPopup* popup = Open(Entries(5));
    ASSERT_NE(popup, nullptr);
    // The positions are read from the loaded layout, so the expectations hold wherever the dots
    // are placed.
    const float left = X(popup->_dot_0.Get());
    const float middle = X(popup->_dot_1.Get());
    const float right = X(popup->_dot_2.Get());

    // Marker position after each of the four presses, which lead to entries 1 to 4.
    const float expected[] = {middle, right, right, right};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        popup->_nextButton->OnClick().Invoke();
        EXPECT_EQ(CurrentState(*popup), "next");
        EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), expected[step]);
        // The marker has already moved while the index is still the old one. Code that reads the
        // index right after a press gets the entry being left.
        EXPECT_EQ(popup->CurrentIndex(), step) << "the entry changes only after 0.2 s";
        // Waits well past the 0.2-s point, so the new entry is in place and the marker has
        // regained its full alpha.
        Run(0.4);
        EXPECT_EQ(popup->CurrentIndex(), step + 1);
        // The index counts from 0 and the words from 1: after step 0 the index is 1 and the page
        // shows "word2".
        EXPECT_EQ(Page(*popup), "word" + std::to_string(step + 2) + "|definition" + std::to_string(step + 2));
        EXPECT_FLOAT_EQ(MarkerAlpha(*popup), 1);
    }
    EXPECT_FALSE(Active(popup->_nextButton.Get()));
    EXPECT_TRUE(Active(popup->_prevButton.Get()));

    // On the last entry "next" does nothing.
    popup->Next();
    Run(0.4);
    EXPECT_EQ(popup->CurrentIndex(), 4);
    EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), right);

    // From entry 4 back to 3: the marker leaves the right dot at once, and the next button returns
    // because an entry follows again.
    popup->_prevButton->OnClick().Invoke();
    EXPECT_EQ(CurrentState(*popup), "prev");
    Run(0.4);
    EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), middle);
    EXPECT_EQ(popup->CurrentIndex(), 3);
    EXPECT_TRUE(Active(popup->_nextButton.Get()));
    (void)left;
}

TEST_F(WordDefinitionPopupTest, TwoEntriesPageBetweenTheShiftedDotsAndSwipesTurnPages) {
    WordDefinitionPopup* popup = Open(Entries(2));
    ASSERT_NE(popup, nullptr);
    // The swipe events are raised directly on the detector, so this covers what the popup does
    // with a swipe, not how a gesture is recognised.
    Presentation::HorizontalSwipeDetector* swipes = popup->_swipeDetector.Get();
    ASSERT_NE(swipes, nullptr);

    // A right swipe on the first entry goes nowhere.
    swipes->SwipedRight().Raise(swipes, {});
    Run(0.4);
    EXPECT_EQ(popup->CurrentIndex(), 0);

    // A left swipe moves forward and a right swipe moves back, the same as the next and previous
    // buttons.
    swipes->SwipedLeft().Raise(swipes, {});
    Run(0.4);
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_EQ(Page(*popup), "word2|definition2");
    EXPECT_EQ(popup->Dots().y, 1);
    // The dot's own position does not include the container's shift, so the 50 has to be added to
    // compare it with the marker.
    EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), X(popup->_dot_1.Get()) + 50);
    EXPECT_FALSE(Active(popup->_nextButton.Get()));

    swipes->SwipedRight().Raise(swipes, {});
    Run(0.4);
    EXPECT_EQ(popup->CurrentIndex(), 0);
    EXPECT_EQ(popup->Dots().x, 1);
    EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), X(popup->_dot_0.Get()) + 50);
}

// The second press arrives before the first has changed the index, so a bounds check on the
// current index alone would let it through. With two entries it would send the marker to the third
// dot, which is hidden.
TEST_F(WordDefinitionPopupTest, QuickPressesNeverTurnPastTheLastEntry) {
    WordDefinitionPopup* popup = Open(Entries(2));
    ASSERT_NE(popup, nullptr);
    popup->Next();
    popup->Next();
    Run(0.4);
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_EQ(popup->Dots().y, 1) << "the marker stays off the hidden third dot";
    EXPECT_FLOAT_EQ(X(popup->_scrollDot.Get()), X(popup->_dot_1.Get()) + 50);

    // A step back and a step forward within the same 0.2 s cancel out: the popup ends on the
    // second entry, with texts and index in agreement.
    popup->Prev();
    popup->Next();
    Run(0.4);
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_EQ(Page(*popup), "word2|definition2");
}

TEST_F(WordDefinitionPopupTest, ShowingEntriesSendsTheMessageAndAnEmptyPopupSendsNone) {
    // The empty popup comes first, while the record is still blank, so a message sent for it could
    // not be mistaken for the later one.
    Open({});
    EXPECT_TRUE(showed.empty());
    // The popup has to be gone before the same id is shown again with entries.
    Popup()->Hide(true);
    Run(0.5);

    const Definitions entries = {{"sun", "the star we orbit"}, {"moon", "what orbits us"}};
    Open(entries);
    // Matches one record only, so sending the message twice for one showing would fail as well.
    EXPECT_THAT(showed, ElementsAre(entries));
}

TEST_F(WordDefinitionPopupTest, AShortEntryKeepsTheTextsAndAnIndexOutsideIsIgnored) {
    // The second entry has a word but no definition.
    WordDefinitionPopup* popup = Open({{"sun", "the star"}, {"lonely"}});
    ASSERT_NE(popup, nullptr);
    // The index moves on although the entry is too short to show, so the texts on screen still
    // belong to the entry before it.
    popup->SetDefinitionByIndex(1);
    EXPECT_EQ(Page(*popup), "sun|the star");
    EXPECT_EQ(popup->CurrentIndex(), 1);
    // With two entries, 2 is just past the end and -1 just before the start; both leave the index
    // at 1.
    popup->SetDefinitionByIndex(2);
    popup->SetDefinitionByIndex(-1);
    EXPECT_EQ(popup->CurrentIndex(), 1);
}

} // namespace
} // namespace Corvella::Tillora::Testing
