// The pre-game popup's tooltip (placement over each booster's button, its bubble side, its pop in and out) and
// the woodpecker's look (mirrored right of its parent's origin, its texture, its late animation).

#include "PreGameHintTestSupport.h"

#include "wordgame/hints/pregame/PreGameBoosterFXWoodpacker.h"
#include "wordgame/hints/pregame/PreGameHintsTooltipView.h"

#include "backend/localization/DictionaryLocalizationProvider.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Builds the tooltip by hand: a root with the view, a bubble under it, a right and a left side
// inside the bubble, each with its own label, and a button as the hint zone. The view's references
// are filled straight into its fields, so a new reference that the view reads must be set here
// too.
class PreGameTooltipTest : public PreGameHintTest {
protected:
    PreGameTooltipTest() {
        Engine::UI::RectTransform* root = Rect("Tooltip", nullptr, {0, 0}, {1000, 300});
        view = root->GetGameObject()->AddComponent<PreGameHintsTooltipView>();
        // The bubble starts at x 10, which none of the placement cases expects, so an untouched
        // position can be told from a placed one. Its y of 40 has to survive placement, since only
        // x depends on the booster.
        Engine::UI::RectTransform* bubble = Rect("Bubble", root->GetGameObject(), {10, 40}, {300, 120});
        // Zero scale is the hidden state that the pop-in grows from; a test that expects no pop
        // reads the same zero back.
        bubble->SetLocalScale({0, 0, 0});
        view->_tooltipRect.Reset(bubble);
        right = Rect("Right", bubble->GetGameObject(), {0, 0}, {300, 120})->GetGameObject();
        left = Rect("Left", bubble->GetGameObject(), {0, 0}, {300, 120})->GetGameObject();
        view->_tooltipTextR.Reset(
            Rect("Text", right, {0, 0}, {280, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        view->_tooltipTextL.Reset(
            Rect("Text", left, {0, 0}, {280, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        zone = Rect("Zone", root->GetGameObject(), {0, 0}, {1000, 300})
                   ->GetGameObject()
                   ->AddComponent<Engine::UI::Button>();
        view->_selectedHintZoneButton.Reset(zone);
        auto texts = std::make_shared<Localization::DictionaryLocalizationProvider>(Globalization::Culture::Get("en"));
        // The dictionary knows this one key, so a request with another key has to end in the
        // fallback text.
        texts->TryAdd("tip_ants", "Ants open a word");
        view->Localization = texts;
    }

    float Scale() const { return view->_tooltipRect->LocalScale().x; }

    PreGameHintsTooltipView* view = nullptr;
    Engine::GameObject* right = nullptr;
    Engine::GameObject* left = nullptr;
    Engine::UI::Button* zone = nullptr;
};

TEST_F(PreGameTooltipTest, SitsOverTheButtonOfItsBoosterInTheBubbleOfThatSide) {
    struct Case {
        SkuId type;
        float x;
        bool rightHand;
    };
    // The two boosters with a negative x open the right-hand bubble, and the two with a positive x
    // the left-hand one.
    const Case cases[] = {
        {SkuId::Ant, -94, true},
        {SkuId::Pecker, -280, true},
        {SkuId::PreGameMagicWand, 278, false},
        {SkuId::PreGameFireworks, 92, false},
    };
    // One view goes through all four cases without a hide in between, so from the second case on
    // this also shows that position and side are refreshed while the tooltip is already visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        view->ShowTooltip(c.type, "default", c.type == SkuId::Ant ? "tip_ants" : "tip_missing");
        EXPECT_EQ(view->_tooltipRect->AnchoredPosition(), (Engine::Vector2{c.x, 40}));
        EXPECT_EQ(right->ActiveSelf(), c.rightHand);
        EXPECT_EQ(left->ActiveSelf(), !c.rightHand);
        // The right-hand label is written even when the left-hand bubble is the one switched on.
        EXPECT_EQ(view->_tooltipTextR->Text(), c.type == SkuId::Ant ? "Ants open a word" : "default");
        EXPECT_EQ(view->_tooltipTextL->Text(), "") << "the left bubble's text is the popup's own";
        EXPECT_TRUE(view->Visible());
    }
}

TEST_F(PreGameTooltipTest, AnotherBoosterShowsNothing) {
    view->ShowTooltip(SkuId::Hammer, "default", "");
    // Half a second is longer than the whole pop-in, 0.24 + 0.18 = 0.42 s, so a pop started by
    // mistake would have left the scale at 1 instead of 0.
    StepFor(0.5f, 0.02f);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(view->_tooltipRect->AnchoredPosition(), (Engine::Vector2{10, 40}));
    EXPECT_EQ(view->_tooltipTextR->Text(), "");
}

TEST_F(PreGameTooltipTest, PopsInAndOutOnceWhateverTheRepeatedRequests) {
    view->ShowTooltip(SkuId::Pecker, "Peck", "");
    StepFor(0.24f, 0.02f);
    // The pop overshoots: 1.1 after 0.24 s, then back to 1 during the next 0.18 s.
    EXPECT_NEAR(Scale(), 1.1f, 0.01f);
    StepFor(0.18f, 0.02f);
    EXPECT_NEAR(Scale(), 1.0f, 0.001f);

    // A second show while shown does not animate again.
    view->_tooltipRect->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The scale was forced to 0.5, where no finished pop ends, so a restarted animation would give
    // itself away by moving it.
    view->ShowTooltip(SkuId::Pecker, "Peck", "");
    StepFor(0.5f, 0.02f);
    EXPECT_EQ(Scale(), 0.5f);
    view->_tooltipRect->SetLocalScale({1, 1, 1});

    int clicks = 0;
    // Added after the last show and just before the hide, so a count of zero can only come from
    // the hide having removed it.
    zone->OnClick().AddListener([&] { ++clicks; });
    view->HideTooltip();
    // Visibility flips as soon as the hide is asked for, while the bubble is still at full size.
    EXPECT_FALSE(view->Visible());
    StepFor(0.16f, 0.02f);
    // The way out swells to 1.1 first, at 0.16 s, and reaches zero at 0.16 + 0.26 = 0.42 s.
    EXPECT_NEAR(Scale(), 1.1f, 0.01f);
    StepFor(0.26f, 0.02f);
    EXPECT_NEAR(Scale(), 0.0f, 0.001f);
    zone->OnClick().Invoke();
    EXPECT_EQ(clicks, 0) << "hiding drops the zone's handlers";

    view->HideTooltip();
    view->_tooltipRect->SetLocalScale({0.3f, 0.3f, 0.3f});
    StepFor(0.5f, 0.02f);
    EXPECT_EQ(Scale(), 0.3f) << "a second hide does not animate again";
}

class WoodpeckerLookTest : public PreGameHintTest {
protected:
    // The look under a parent, switched off until placed.
    PreGameBoosterFXWoodpacker* MakeLook(float startDelay = 0) {
        Engine::GameObject* parentObject = Rect("Holder", nullptr, {0, 0}, {1000, 2000})->GetGameObject();
        Engine::GameObject* object = Rect("Woodpecker", parentObject, {0, 0}, {100, 100})->GetGameObject();
        // Switched off before the component is added, so that the animator, the delay and whatever
        // else a test assigns are in place before activation.
        object->SetActive(false);
        auto* look = object->AddComponent<PreGameBoosterFXWoodpacker>();
        // The fixture's field follows the look made last; a second call leaves the earlier look's
        // animator out of reach here.
        animator = object->AddComponent<Engine::AnimatorComponent>();
        look->_mainAnimator.Reset(animator);
        look->_startDelay = startDelay;
        return look;
    }

    Engine::AnimatorComponent* animator = nullptr;
};

TEST_F(WoodpeckerLookTest, FacesTheBoardFromTheSideItWasPlacedOnOnce) {
    struct Case {
        const char* name;
        float x;
        float scaleX;
    };
    for (const Case c : {Case{"right of the origin", 120, -1}, Case{"left of the origin", -120, 1}}) {
        SCOPED_TRACE(c.name);
        PreGameBoosterFXWoodpacker* look = MakeLook();
        look->GetGameObject()->SetActive(true);
        // A scale of 2 separates the two states: it stays 2 while undecided and becomes 1 or -1
        // once the side is known, which also shows that the scale is replaced, not multiplied.
        look->GetTransform()->SetLocalScale({2, 2, 2});
        Step(0.02f);
        EXPECT_FALSE(look->Initialized()) << "still at the origin";
        EXPECT_EQ(look->GetTransform()->LocalScale().x, 2.0f);

        look->GetTransform()->SetLocalPosition({c.x, 30, 0});
        Step(0.02f);
        EXPECT_TRUE(look->Initialized());
        EXPECT_EQ(look->GetTransform()->LocalScale(), (Engine::Vector3{c.scaleX, 1, 1}));

        // Moves the look across the origin; if the side were worked out again, the sign of the x
        // scale would flip.
        look->GetTransform()->SetLocalPosition({-c.x, 30, 0});
        Step(0.02f);
        EXPECT_EQ(look->GetTransform()->LocalScale(), (Engine::Vector3{c.scaleX, 1, 1})) << "decided once";
    }
}

TEST_F(WoodpeckerLookTest, WearsItsTextureAndStartsItsAnimationLate) {
    PreGameBoosterFXWoodpacker* look = MakeLook(0.5f);
    look->_peckerMat = std::make_shared<Engine::Material>();
    look->_texture = Engine::Texture2D::Create(4, 4, Engine::TextureFormat::RGBA32, false);
    look->GetGameObject()->SetActive(true);
    // The animator is already off right after activation, before a single step has run.
    EXPECT_FALSE(animator->Enabled());
    Step(0.02f);
    EXPECT_EQ(look->_peckerMat->MainTexture(), look->_texture);
    // Total time here is 0.02 + 0.44 = 0.46 s, just short of the 0.5 s delay; the next 0.1 s
    // brings it to 0.56 s, past it.
    StepFor(0.44f, 0.02f);
    EXPECT_FALSE(animator->Enabled());
    StepFor(0.1f, 0.02f);
    EXPECT_TRUE(animator->Enabled());
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
