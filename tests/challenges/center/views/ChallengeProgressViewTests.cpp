// The daily points bar on a frame clock: its markers along the fill area, the markers a bar set at once completes
// without their animation, and an animated bar that waits its delay, moves for a second, completes what it passed
// with "passed", tells the campaign once, and raises its refresh a second later only while it shows.

#include "challenges/center/views/ChallengeProgressView.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Builds a points bar by hand under the popup canvas and drives it through real frames with Run.
// Tests set the bar through one of its two setup calls, advance the clock, then compare the
// slider's value, per-marker lists and two counters fed by the view's callbacks. Because the
// counters keep adding up within a test, later expectations include earlier events. Times
// accumulate across successive Run calls too, so changing one wait shifts every check after it.
class ChallengeProgressViewTest : public Popups::Testing::PopupTest {
protected:
    ChallengeProgressViewTest() {
        Engine::GameObject* barObject = Engine::GameObject::Create("PointsBar", canvasObject);
        barObject->AddComponent<Engine::UI::RectTransform>();
        view = barObject->AddComponent<ChallengeProgressView>();
        view->_bar.Reset(barObject->AddComponent<Engine::UI::Slider>());
        Engine::GameObject* fill = Engine::GameObject::Create("FillArea", barObject);
        auto* fillRect = fill->AddComponent<Engine::UI::RectTransform>();
        fillRect->SetSizeDelta({600, 20});
        view->_fillArea.Reset(fillRect);
        // The fill area doubles as the marker container, so marker positions share its
        // coordinates.
        view->_markerContainer.Reset(fillRect);
        Engine::GameObject* marker = Engine::GameObject::Create("Marker", barObject);
        marker->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({40, 40});
        auto* item = marker->AddComponent<ChallengeProgressItemView>();
        item->_checkSign.Reset(Engine::GameObject::Create("Check", marker));
        item->_glow.Reset(Engine::GameObject::Create("Glow", marker));
        Engine::GameObject* number = Engine::GameObject::Create("Number", marker);
        number->AddComponent<Engine::UI::RectTransform>();
        item->_numberText.Reset(number->AddComponent<Engine::UI::TextLabel>());
        marker->SetActive(false);
        view->_markerTemplate.Reset(item);
        view->ProgressRefreshed = [this] { ++refreshed; };
        // Comes last, once the slider, fill area, template and refresh callback are in place.
        view->Initialize(3, [this] { ++viewed; });
    }
    std::vector<bool> Completed() const {
        std::vector<bool> done;
        for (const auto& marker : view->Markers()) {
            done.push_back(marker.View->IsItemCompleted());
        }
        return done;
    }
    // Zero for a completed marker means it was completed without playing a state.
    std::vector<std::size_t> PassedPlays() const {
        std::vector<std::size_t> plays;
        for (const auto& marker : view->Markers()) {
            plays.push_back(marker.View->PlayedStates().size());
        }
        return plays;
    }
    float Value() const { return view->_bar->Value(); }

    ChallengeProgressView* view = nullptr;
    int refreshed = 0;
    int viewed = 0;
};

TEST_F(ChallengeProgressViewTest, ThreeMarkersAreNumberedAlongTheFillAreaAtAThirdTwoThirdsAndTheEnd) {
    // Fatal on a mismatch, because the loop below indexes three markers.
    ASSERT_EQ(view->Markers().size(), 3u);
    const float left = view->_fillArea->AnchoredPosition().x + view->_fillArea->GetRect().x;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& marker = view->Markers()[i];
        // 600 units over three points give 200 a step, less half the marker's width of 40: 180,
        // 380 and 580 from the left edge.
        const float expected = left + 200.0f * static_cast<float>(i + 1) - 20;
        EXPECT_NEAR(marker.View->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x,
                    expected, 1e-3)
            << i;
        EXPECT_EQ(marker.View->_numberText->Text(), std::to_string(i + 1));
        EXPECT_TRUE(marker.View->_numberText->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(marker.View->_checkSign->ActiveSelf());
    }
}

TEST_F(ChallengeProgressViewTest,
       SetAtOnceTheMarkersUpToTheValueCompleteWithoutAnimationAndTheRefreshFollowsASecondLater) {
    // Maximum 3, value 2, so the third marker stays open.
    view->SetupProgressStateInstantly(3, 2);
    EXPECT_EQ(Value(), 2);
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(PassedPlays(), (std::vector<std::size_t>{0, 0, 0})) << "set at once: no animation";
    EXPECT_TRUE(view->Markers()[0].View->_checkSign->ActiveSelf());
    EXPECT_FALSE(view->Markers()[0].View->_numberText->GetGameObject()->ActiveSelf());
    // The waits bracket the one-second mark: nothing at 0.8 s, one refresh by 1.1 s, and no repeat
    // by 3.1 s.
    Run(0.8);
    EXPECT_EQ(refreshed, 0);
    Run(0.3);
    EXPECT_EQ(refreshed, 1);
    Run(2.0);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(viewed, 0) << "only an animated bar tells the campaign";

    // A hidden bar raises no refresh; a bar without room completes nothing.
    view->SetActive(false);
    // Set while hidden, so showing the bar straight afterwards brings no refresh; the count stays
    // at the earlier 1.
    view->SetupProgressStateInstantly(3, 3);
    view->SetActive(true);
    Run(2.0);
    EXPECT_EQ(refreshed, 1);
    // Initializing again also clears the three completions left by the previous setup.
    view->Initialize(3, nullptr);
    view->SetupProgressStateInstantly(0, 2);
    EXPECT_EQ(Completed(), (std::vector<bool>{false, false, false}));
}

TEST_F(ChallengeProgressViewTest, AnimatedTheBarWaitsItsDelayMovesForASecondThenCompletesWhatItPassedWithPassed) {
    // From 1 to 3 after 0.5 s: the move spans 0.5 to 1.5 s and the refresh falls due at 2.5 s.
    view->SetupProgressStateAnimated(3, 1, 3, 0.5f);
    EXPECT_EQ(Completed(), (std::vector<bool>{true, false, false})) << "the old value at once";
    EXPECT_EQ(PassedPlays(), (std::vector<std::size_t>{0, 0, 0}));
    Run(0.4);
    EXPECT_FLOAT_EQ(Value(), 1) << "still in its delay";
    Run(0.6);
    // At 1.0 s the bar has covered half of its two points: 1 + 2 × 0.5 = 2.
    EXPECT_NEAR(Value(), 2, 0.05) << "half way through its second";
    EXPECT_EQ(Completed(), (std::vector<bool>{true, false, false})) << "markers wait for the bar's arrival";
    // Now 1.6 s, just past the arrival.
    Run(0.6);
    EXPECT_FLOAT_EQ(Value(), 3);
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, true}));
    // The first marker was already complete at the old value, so only the two newly passed ones
    // play.
    EXPECT_EQ(PassedPlays(), (std::vector<std::size_t>{0, 1, 1}));
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(refreshed, 0);
    // Reaches 2.7 s, past the refresh, while the campaign count must stay at one.
    Run(1.1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(viewed, 1);
}

} // namespace
} // namespace Corvella::Tillora
