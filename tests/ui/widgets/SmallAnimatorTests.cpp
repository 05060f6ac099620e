/*
 * Drives small interface widgets (a pulsing glow, a flip book, an effect starter, scroll-linked
 * motion, skeletal progress bars, a button view and a touch filter) on hand-built objects and
 * checks what reaches the screen or the listeners. A typical test builds an object, adds the
 * widget, steps simulated time with Frame or Frames and reads the result back. Start-up order
 * matters: a component on an active object starts working inside AddComponent, so some tests
 * deactivate the object first, fill in references and then activate it.
 */
#include "ui/widgets/BaseEffectAutoStart.h"
#include "ui/widgets/FeatureButtonView.h"
#include "ui/widgets/FirstTouchInputModule.h"
#include "ui/widgets/FlickeringGlow.h"
#include "ui/widgets/ScrollToMove.h"
#include "ui/widgets/SkeletalSlider.h"
#include "ui/widgets/SpriteSheetAnimator.h"

#include "platform/ui/SpriteCatalog.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::Vector2;
using ::testing::ElementsAre;

class SmallAnimatorTest : public Effects::Testing::EffectTest {
protected:
    // The sprite catalog and the touch input are reached through static calls and so outlive a
    // test object. Clearing them here keeps a registered texture or a finger still down from
    // leaking into the next test.
    ~SmallAnimatorTest() override {
        Engine::UI::SpriteCatalog::Clear();
        Engine::UI::TouchInput::Reset();
    }
};

TEST_F(SmallAnimatorTest, GlowSwingsToItsMinimumAndRestartsFromTheCurrentOpacity) {
    Engine::GameObject* go = Rect("glow", nullptr, {0, 0}, {10, 10})->GetGameObject();
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* glow = go->AddComponent<FlickeringGlow>();
    EXPECT_TRUE(glow->Fade().IsActive());
    // Two frames of 0.5 s make one second, the time of a swing from opacity 1 down to 0.5; the
    // next second brings it back to 1.
    Frames(2, 0.5f);
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-4f);
    Frames(2, 0.5f);
    EXPECT_NEAR(image->Alpha(), 1.0f, 1e-4f) << "back as yoyo";
    // Stops in the middle of a swing, so that a jump to either end of the fade on deactivation
    // would show up as a changed opacity.
    Frame(0.5f);
    const float now = image->Alpha();
    go->SetActive(false);
    EXPECT_FALSE(glow->Fade().IsActive());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(image->Alpha(), now) << "killed without completing";
    go->SetActive(true);
    // A frame of zero length lets the restarted fade write its starting value without moving on,
    // so any difference from the stored opacity would come from the restart itself.
    Frame(0.0f);
    EXPECT_NEAR(image->Alpha(), now, 1e-4f) << "from the current opacity";
}

TEST_F(SmallAnimatorTest, FlipBookSlicesRowsFromTheBottomAndLoopsFromSpriteOne) {
    // The size is deliberately not a multiple of the grid: 403 / 4 gives cells 100 wide with 3
    // pixels left over, and 202 / 2 gives cells 101 high.
    Engine::UI::SpriteCatalog::RegisterTexture("fire", 403, 202);
    Engine::GameObject* go = Rect("fire", nullptr, {0, 0}, {10, 10})->GetGameObject();
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* book = go->AddComponent<SpriteSheetAnimator>("fire", 2, 4, 4.0f);
    ASSERT_EQ(book->Sprites().size(), 8u);
    // With four columns, index 5 is row 5 / 4 = 1 and column 5 % 4 = 1, so its cell starts at x =
    // 1 x 100 and y = 1 x 101.
    const auto* sprite5 = Engine::UI::SpriteCatalog::Find(book->Sprites()[5]);
    ASSERT_NE(sprite5, nullptr);
    EXPECT_EQ(sprite5->rect, (Engine::Rect{100, 101, 100, 101})) << "row 1 column 1 of cells 403/4 x 202/2";
    // Taken before any frame has run: the book already shows sprite 1, not sprite 0. At 4 sprites
    // a second each 0.25 s frame advances by one, so nine frames give ten entries, and sprite 0
    // first appears after sprite 7.
    std::vector<std::string> shown{image->Sprite()};
    for (int i = 0; i < 9; ++i) {
        Frame(0.25f);
        shown.push_back(image->Sprite());
    }
    EXPECT_THAT(shown, ElementsAre("fire#1", "fire#2", "fire#3", "fire#4", "fire#5", "fire#6", "fire#7", "fire#0",
                                   "fire#1", "fire#2"));
}

TEST_F(SmallAnimatorTest, AutoStartPlaysEachTimeTheObjectIsShown) {
    auto* probe = AddProbe("fx");
    Engine::GameObject* go = Engine::GameObject::Create("auto", canvasObject);
    // Hidden before the component is added, because mainFX is assigned only afterwards; on an
    // active object the component would be enabled while the reference is still empty.
    go->SetActive(false);
    go->AddComponent<BaseEffectAutoStart>()->mainFX.Reset(probe);
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // Exactly two calls: one for each activation, and none recorded for the deactivation between
    // them.
    EXPECT_THAT(Calls("fx"), ElementsAre("Play", "Play"));
}

TEST_F(SmallAnimatorTest, ElementRisesWhileTheListMovesUpAndReturnsOtherwise) {
    auto* viewport = Rect("view", nullptr, {0, 0}, {300, 300});
    auto* scroll = viewport->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    // Content of 3000 units in a view of 300 leaves 2700 units of travel, so the normalized
    // positions set below are large moves in a clear direction.
    auto* content = Rect("content", viewport->GetGameObject(), {0, 0}, {300, 3000}, {0.5f, 1}, {0.5f, 1});
    scroll->SetContent(content);
    auto* element = Rect("badge", nullptr, {0, 40}, {10, 10});
    auto* mover = Engine::GameObject::Create("mover", canvasObject)->AddComponent<ScrollToMove>();
    mover->scrollRect.Reset(scroll);
    mover->rectTransform.Reset(element);
    // The references are assigned after the component exists, so a frame has to pass before the
    // resting height of the element can be checked. That height, 40, is the base of the positions
    // below.
    Frame();
    EXPECT_FLOAT_EQ(mover->StartPosY(), 40);

    scroll->SetVerticalNormalizedPosition(0.5f); // the content moves up
    Frames(2, 0.5f);
    // 40 + 100: the element is fully raised within the one second that the two frames cover.
    EXPECT_NEAR(element->AnchoredPosition().y, 140, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.8f); // and down
    Frames(2, 0.5f);
    // Moving from 0.5 to 0.8 brings the element back to its starting height, not 100 units below
    // it.
    EXPECT_NEAR(element->AnchoredPosition().y, 40, 1e-3f);

    // Neither reference is set here. The error has been logged without any frame having run, and
    // it names the object that carries the component.
    auto* broken = Engine::GameObject::Create("broken", canvasObject)->AddComponent<ScrollToMove>();
    EXPECT_FALSE(broken->IsValid());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "_scrollRect or _rectTransform is NULL in: broken"));
}

TEST_F(SmallAnimatorTest, SkeletalBarPlacesTheFillAnimationAtItsProgress) {
    auto data = std::make_shared<Engine::SkeletonData>(
        "bar", std::vector<Engine::SkeletonAnimationInfo>{{"fill", 2.0f}}, std::vector<std::string>{"default"});
    Engine::GameObject* go = Engine::GameObject::Create("bar", canvasObject);
    auto* skeleton = go->AddComponent<Engine::SkeletonAnimationComponent>(data, "fill", false);
    // Otherwise the 0.1 s frame below could add its own time to the track and hide where the bar
    // placed it.
    skeleton->Skeleton().SetTimeScale(0); // only the bar moves the track
    auto* bar = go->AddComponent<SkeletalSlider>();
    bar->SetSkeletonGraphic(skeleton);
    bar->fillAnimationName = "fill";
    bar->SetProgress(0.25f);
    Frame(0.1f);
    ASSERT_NE(bar->FillAnimation(), nullptr);
    // The animation lasts 2 s, so a progress of 0.25 means 0.25 x 2 = 0.5 s on track 0.
    EXPECT_NEAR(skeleton->Skeleton().AnimationState()->GetCurrent(0)->trackTime, 0.5, 1e-4);

    // Shares the skeleton with the first bar. The skeleton does have a "fill" animation, but
    // without a name this bar must not pick one by itself.
    auto* unnamed = go->AddComponent<SpriteSkeletalSlider>(0.5f);
    unnamed->SetSkeletonAnimation(skeleton);
    Frame(0.1f);
    EXPECT_EQ(unnamed->FillAnimation(), nullptr) << "nothing without a fill animation name";
}

TEST_F(SmallAnimatorTest, FeatureButtonRaisesPressedAndShowsThroughItsObject) {
    Engine::GameObject* go = Rect("feature", nullptr, {0, 0}, {100, 100})->GetGameObject();
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* label = Engine::GameObject::Create("caption", go)->AddComponent<Engine::UI::TextLabel>();
    // The view needs its button and label when it wakes, so the object stays inactive until both
    // references are set.
    go->SetActive(false);
    auto* view = go->AddComponent<FeatureButtonView>();
    view->button.Reset(button);
    view->text.Reset(label);
    go->SetActive(true); // wakes: the click is wired now
    std::vector<IFeatureButtonView*> senders;
    auto sub = view->Pressed().Subscribe([&](IFeatureButtonView* sender) { senders.push_back(sender); });
    button->Press();
    // One press yields one notification, and its sender is the view itself, so a listener shared
    // by several buttons can tell them apart.
    EXPECT_THAT(senders, ElementsAre(view));
    view->SetText("Daily chase");
    EXPECT_EQ(view->Text(), "Daily chase");
    EXPECT_EQ(view->Sprite(), "");
    view->SetSprite("ignored");
    // Called through the interface, whose SetEnabled switches the whole game object off and not
    // just this component; the checks below read the object's own active flag as well as the
    // view's answer.
    static_cast<IFeatureButtonView*>(view)->SetEnabled(false);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_FALSE(view->Enabled());
}

// Receives presses per pointer id.
class PressRecorder : public Engine::Behaviour, public Engine::UI::IPointerDownHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& data) override { pointers.push_back(data.pointerId); }
    // In order of arrival and never cleared, so later expectations include the presses of earlier
    // frames.
    std::vector<std::int32_t> pointers;
};

TEST_F(SmallAnimatorTest, SecondFingerDoesNotReachTheUiWhileATouchIsOnIt) {
    using Engine::UI::Touch;
    using Engine::UI::TouchInput;
    using Engine::UI::TouchPhase;
    Engine::GameObject* buttonObject = Rect("button", nullptr, {0, 0}, {400, 400})->GetGameObject();
    buttonObject->AddComponent<Engine::UI::Image>();
    auto* recorder = buttonObject->AddComponent<PressRecorder>();
    // Touches set through TouchInput take effect when the next Frame runs, which is why each
    // SetTouches is followed by one.
    Engine::GameObject::Create("input")->AddComponent<FirstTouchInputModule>();
    const Vector2 onButton{500, 1000};
    const Vector2 elsewhere{5, 5};
    // No pointer has hit anything yet: every touch is processed.
    TouchInput::SetTouches({Touch{0, elsewhere, TouchPhase::Began}, Touch{1, onButton, TouchPhase::Began}});
    Frame();
    EXPECT_THAT(recorder->pointers, ElementsAre(1));
    // Lifting both fingers lets the touches that follow count as new presses.
    TouchInput::SetTouches({Touch{0, elsewhere, TouchPhase::Ended}, Touch{1, onButton, TouchPhase::Ended}});
    Frame();
    // Pointer 1 was last over the button: with two fingers down only the first touch reaches the UI.
    TouchInput::SetTouches({Touch{0, onButton, TouchPhase::Began}, Touch{1, onButton, TouchPhase::Began}});
    Frame();
    // The 1 is left from the first round and only the 0 is new. Had the second finger got through
    // as well, another 1 would be recorded.
    EXPECT_THAT(recorder->pointers, ElementsAre(1, 0));
}

} // namespace
} // namespace Corvella::Widgets
