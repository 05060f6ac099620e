/*
 * Checks two views on real UI objects, with delays held in fake timers: the booster tip with its
 * two steps, and the bonus words tooltip. The booster tests build a view per case and look at the
 * object tree by path, while button lifts are recorded as strings. The tooltip tests share one
 * tooltip made by the fixture and look at its active state and the sounds played. In both, a test
 * shows or hides something, checks the immediate state, then advances time to see what the delayed
 * callback does.
 */
#include "wordgame/tutorials/BonusWordsTutorialTooltip.h"
#include "wordgame/tutorials/BoostersTutorialView.h"

#include "LevelTutorialsTestSupport.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UITestSupport.h"
#include "wordgame/screen/ISoundPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the sound ids in the order they were played and drops the other arguments, so the tests
// check which sound came when, but not how it was played.
class RecordingSounds final : public Presentation::ISoundPlayer {
public:
    std::vector<Audio::AudioIndex> played;
    void PlaySound(Audio::AudioIndex id, bool, float, std::int32_t) override { played.push_back(id); }
};

// Returns null when the path leads nowhere. Tests that dereference the result directly depend on
// the view having built that exact path.
Engine::GameObject* Child(Engine::GameObject& parent, const std::string& path) {
    Engine::Transform* found = parent.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

std::string TextOf(Engine::GameObject& parent, const std::string& path) {
    Engine::GameObject* go = Child(parent, path);
    auto* label = go ? go->GetComponent<Engine::UI::TextLabel>() : nullptr;
    return label ? label->Text() : "<none>";
}

class BoostersTutorialViewTest : public Engine::UI::Testing::UITest {
protected:
    // Just the bomb's name has a translation; other keys return the fallback passed in by the
    // view. One run can therefore show both that the localizer is asked and what the built-in
    // texts are. The callbacks capture the fixture, so the view must not be used after it.
    std::shared_ptr<BoostersTutorialView> Make() {
        auto view = std::make_shared<BoostersTutorialView>(
            canvasObject,
            BoostersTutorialView::Services{
                .Localized =
                    [](const std::string& key, const std::string& fallback) {
                        return key == "word_game_boosters_tutorial.bomb.description_name" ? std::string("BOOM")
                                                                                          : fallback;
                    },
                .CallAfter = [this](float seconds,
                                    std::function<void()> callback) { timers.CallAfter(seconds, std::move(callback)); },
                .LiftButton =
                    [this](const BoosterTutorialButton& button, bool lift) {
                        lifts.push_back((lift ? "lift " : "drop ") + button.Target.SortingName);
                    }});
        return view;
    }
    static BoosterTutorialButton Button(SkuId sku, bool right) {
        return BoosterTutorialButton{.Sku = sku, .Target = {"booster_" + ToString(sku), {}}, .RightSide = right};
    }

    FakeTimers timers;
    std::vector<std::string> lifts;
};

// A button on the right puts the tip at x = -600 with the right pointer on, and one on the left
// puts it at 110 with the left pointer on. Bomb proves that the translated name is used,
// InGamePecker that the shown name can differ from the identifier, and Coins that a sku without a
// booster name yields the error text rather than a blank.
TEST_F(BoostersTutorialViewTest, Show_PutsTheTipBesideTheButtonWithItsTexts) {
    struct Row {
        SkuId sku;
        bool right;
        float tipX;
        bool leftPointer;
        std::string name;
    };
    for (const Row& row : {Row{SkuId::Hammer, true, -600, false, "Hammer"}, Row{SkuId::Bomb, false, 110, true, "BOOM"},
                           Row{SkuId::InGamePecker, false, 110, true, "Woodpecker"},
                           Row{SkuId::Coins, true, -600, false, "ERROR: BOOSTERS_DESCRIPTION_STRING_NOT_EXIST"}}) {
        const auto view = Make();
        view->ShowBoosterTutorial(Button(row.sku, row.right), 0);
        Engine::GameObject& root = *view->Root();
        EXPECT_TRUE(root.ActiveSelf());
        EXPECT_EQ(TextOf(root, "Tip/TipMover/Description"), "If you get stuck, try tapping the booster");
        EXPECT_EQ(TextOf(root, "Tip/TipMover/BoosterName"), row.name);
        EXPECT_EQ(Child(root, "Tip/TipMover")->GetTransform()->LocalPosition().x, row.tipX);
        EXPECT_EQ(Child(root, "Tip/TipMover/PointerLeft")->ActiveSelf(), row.leftPointer);
        EXPECT_EQ(Child(root, "Tip/TipMover/PointerRight")->ActiveSelf(), !row.leftPointer);
        EXPECT_TRUE(view->IsTutorialActive());
    }
}

TEST_F(BoostersTutorialViewTest, TipButton_ShowsAfterTheFadeAndPassesTheFirstStep) {
    const auto view = Make();
    int passed = 0;
    // Counts the events, so that the check after the press would also catch a step reported twice.
    auto subscription = view->FirstTutorialStepPassed().Subscribe([&passed] { ++passed; });
    view->ShowBoosterTutorial(Button(SkuId::Hammer, true), 0);
    Engine::GameObject* tipButton = Child(*view->Root(), "Tip/TipMover/TipButton");
    EXPECT_FALSE(tipButton->ActiveSelf());
    EXPECT_THAT(lifts, ElementsAre("lift booster_Hammer"));

    timers.Advance(0.66f);
    ASSERT_TRUE(tipButton->ActiveSelf());
    tipButton->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(passed, 1);

    // The press reports the first step as passed; the test then asks for the second step itself.
    // That step swaps the tip for the central text, puts the finger at the given position and
    // leaves the booster button dropped.
    view->EnableSecondStep({120, 340, 0});
    Engine::GameObject& root = *view->Root();
    EXPECT_FALSE(Child(root, "Tip")->ActiveSelf());
    EXPECT_EQ(TextOf(root, "CentralTip/Text"), "Tap to reveal a letter");
    EXPECT_EQ(Child(root, "Finger")->GetTransform()->Position().x, 120);
    EXPECT_THAT(lifts, ElementsAre("lift booster_Hammer", "drop booster_Hammer"));

    // The finger goes at once, whereas the root is checked after another 0.66 seconds, when the
    // fade out is over.
    view->Hide();
    EXPECT_FALSE(Child(root, "Finger")->ActiveSelf());
    timers.Advance(0.66f);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_TRUE(view->IsTutorialActive()) << "the view has played once and stays so";
}

TEST_F(BoostersTutorialViewTest, Hide_BeforeTheFadeEndsKeepsTheTipButtonHidden) {
    const auto view = Make();
    view->ShowBoosterTutorial(Button(SkuId::Fireworks, false), 0);
    view->Hide();
    // Two seconds is well past the 0.66 at which the button appears in the test above, so the
    // reveal scheduled by the show call has had its chance and must have no effect. The second
    // step never ran here, so the drop recorded below comes from hiding.
    timers.Advance(2.0f);
    EXPECT_FALSE(Child(*view->Root(), "Tip/TipMover/TipButton")->ActiveSelf());
    EXPECT_THAT(lifts, ElementsAre("lift booster_Fireworks", "drop booster_Fireworks"));
}

class BonusWordsTutorialTooltipTest : public Engine::UI::Testing::UITest {
protected:
    // The tooltip object starts inactive, which is the closed state the tests begin from. With no
    // hide effect given, tooltipHideDuration alone sets the delay. Awake is called by hand after
    // the parts are in place; from then on a press on the close button closes the tooltip.
    BonusWordsTutorialTooltipTest() {
        tooltipObject = Rect("Tooltip", nullptr, {0, 0}, {200, 80})->GetGameObject();
        tooltipObject->SetActive(false);
        closeButton =
            Rect("Close", tooltipObject, {0, 0}, {40, 40})->GetGameObject()->AddComponent<Engine::UI::Button>();
        tooltip = std::make_shared<BonusWordsTutorialTooltip>(
            BonusWordsTutorialTooltip::Parts{.tooltipGO = tooltipObject,
                                             .tooltipHideEffect = nullptr,
                                             .tooltipHideDuration = 0.25f,
                                             .tooltipCloseButton = closeButton,
                                             .tooltipShowAudio = Audio::AudioIndex::appearing_egg,
                                             .tooltipCloseAudio = Audio::AudioIndex::common_button},
            sounds,
            [this](float seconds, std::function<void()> callback) { timers.CallAfter(seconds, std::move(callback)); });
        tooltip->Awake();
    }

    FakeTimers timers;
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    Engine::GameObject* tooltipObject = nullptr;
    Engine::UI::Button* closeButton = nullptr;
    std::shared_ptr<BonusWordsTutorialTooltip> tooltip;
};

TEST_F(BonusWordsTutorialTooltipTest, OpensWithItsSoundAndClosesAfterTheHideDuration) {
    tooltip->SetTooltipActivate(true);
    EXPECT_TRUE(tooltipObject->ActiveSelf());
    EXPECT_THAT(sounds->played, ElementsAre(Audio::AudioIndex::appearing_egg));

    closeButton->Press();
    EXPECT_TRUE(tooltipObject->ActiveSelf()) << "shown until the hide effect has run";
    timers.Advance(0.25f);
    EXPECT_FALSE(tooltipObject->ActiveSelf());
    EXPECT_THAT(sounds->played, ElementsAre(Audio::AudioIndex::appearing_egg, Audio::AudioIndex::common_button));
}

// An empty timer queue matters as much as the silence: a hide scheduled for a closed tooltip could
// later switch off one opened in the meantime.
TEST_F(BonusWordsTutorialTooltipTest, ClosingAClosedTooltipDoesNothing) {
    tooltip->SetTooltipActivate(false);
    timers.Advance(1.0f);
    EXPECT_THAT(sounds->played, IsEmpty());
    EXPECT_EQ(timers.Pending(), 0u);
}

// The close in the middle leaves a hide due after 0.25 seconds. Advancing by 1.0 passes that
// moment, so the test fails if the old hide still switches off the reopened tooltip.
TEST_F(BonusWordsTutorialTooltipTest, ReopeningWhileItClosesKeepsItShown) {
    tooltip->SetTooltipActivate(true);
    tooltip->SetTooltipActivate(false);
    tooltip->SetTooltipActivate(true);
    timers.Advance(1.0f);
    EXPECT_TRUE(tooltipObject->ActiveSelf());
    EXPECT_TRUE(tooltip->IsOpen());
}

} // namespace
} // namespace Corvella::Tillora
