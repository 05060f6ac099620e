/*
 * Feeds centring values to navigation item transitions and checks which hooks run and how the item
 * looks. A counting subclass isolates the shared band logic, where a hook runs on crossing the
 * edge and not on every update. The seasonal item is tested fully wired, with probes that record
 * its effects and a fake view that can switch the gift button off. Each test goes through the same
 * SetCentred entry point, after one frame has started the seasonal item.
 */
#include "ui/items/popups/NavigationItemTransitionBase.h"
#include "ui/items/popups/SeasonalNavigationItemTransition.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

// Counts the hook calls and lets a test switch Enabled, so the base class can be observed without
// any visuals.
class CountingTransition : public NavigationItemTransitionBase {
public:
    bool enabled = true;
    int centred = 0;
    int notCentred = 0;
    bool Enabled() const override { return enabled; }
    void Centred() override { ++centred; }
    void NotCentred() override { ++notCentred; }
};

// Keeps the values the glow is played with.
class GlowProbe : public Effects::BaseEffect {
public:
    using BaseEffect::Play;
    // The using declaration above keeps the other Play overloads callable through this class; this
    // override would otherwise hide them.
    void Play(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// offCenter counts the notifications, and giftButton is the condition that decides whether
// centring has any effect.
class FakeSeasonalView final : public SeasonalNavigationItemUI {
public:
    bool giftButton = true;
    int offCenter = 0;
    bool IsGiftButtonEnabled() const override { return giftButton; }
    void OffCenter() override { ++offCenter; }
};

class NavigationTransitionTest : public Effects::Testing::EffectTest {
protected:
    // Has the single animation "idle", the name SeasonalItem passes to the skeleton component.
    static std::shared_ptr<const Engine::SkeletonData> GiftData() {
        return std::make_shared<Engine::SkeletonData>("gift", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 1}},
                                                      std::vector<std::string>{"default"});
    }

    // A seasonal item with a glow at scale 2, a blocker button with its group, a gift toggle and skeleton.
    SeasonalNavigationItemTransition* SeasonalItem() {
        GameObject* item = GameObject::Create("Seasonal", canvasObject);
        auto* transition = item->AddComponent<SeasonalNavigationItemTransition>();
        GameObject* glow = GameObject::Create("Glow", item);
        // A scale other than 1 shows whether the transition multiplies the original scale or
        // overwrites it: 2 * 0.7 = 1.4, not 0.7.
        glow->GetTransform()->SetLocalScale({2, 2, 1});
        transition->glowItem.Reset(glow->GetTransform());
        blocker = GameObject::Create("Blocker", item);
        blocker->AddComponent<Engine::UI::RectTransform>();
        transition->blockerButton.Reset(blocker->AddComponent<Engine::UI::Image>());
        transition->blockerButtonCanvas.Reset(blocker->AddComponent<Engine::UI::CanvasGroup>());
        GameObject* gift = GameObject::Create("Gift", item);
        gift->AddComponent<Engine::UI::RectTransform>();
        toggle = gift->AddComponent<Engine::UI::Toggle>();
        // Switched on first, so that finding it off later proves that the start of the transition
        // did it.
        toggle->SetIsOn(true);
        transition->giftIconButton.Reset(toggle);
        giftSkeleton =
            GameObject::Create("GiftAnim", item)->AddComponent<Engine::SkeletonAnimationComponent>(GiftData(), "idle");
        transition->giftAnim.Reset(giftSkeleton);
        transition->centerEffect.Reset(AddProbe("center", item));
        transition->offCenterEffect.Reset(AddProbe("offCenter", item));
        glowProbe = AddEffect<GlowProbe>("GlowEffect", item);
        transition->playGlowEffect.Reset(glowProbe);
        transition->view = view;
        // The references and the view are set before this frame, because the transition starts in
        // it and already changes the toggle.
        Frame(0.01f);
        return transition;
    }
    // Reads the red channel only, as the measure for the dimming of the whole skeleton.
    float GiftBrightness() const { return giftSkeleton->Skeleton().GetSkeleton()->Color().r; }

    std::shared_ptr<FakeSeasonalView> view = std::make_shared<FakeSeasonalView>();
    GameObject* blocker = nullptr;
    GlowProbe* glowProbe = nullptr;
    Engine::UI::Toggle* toggle = nullptr;
    Engine::SkeletonAnimationComponent* giftSkeleton = nullptr;
};

TEST_F(NavigationTransitionTest, EnteringAndLeavingTheCentreBandCallEachHookOnce) {
    struct Case {
        bool enabled;
        int centred;
        int notCentred;
    };
    for (const Case c : {Case{true, 1, 1}, Case{false, 0, 1}}) {
        auto* transition = GameObject::Create("Item", canvasObject)->AddComponent<CountingTransition>();
        transition->enabled = c.enabled;
        transition->SetCentred(0.95f);
        transition->SetCentred(0.97f);
        EXPECT_EQ(transition->centred, c.centred) << c.enabled;
        // Holds for the disabled case as well: the position is tracked even when the Centred hook
        // is held back.
        EXPECT_TRUE(transition->IsCentred());
        transition->SetCentred(0.5f);
        transition->SetCentred(0.4f);
        EXPECT_EQ(transition->centred, c.centred) << c.enabled;
        EXPECT_EQ(transition->notCentred, c.notCentred) << c.enabled;
        EXPECT_FALSE(transition->IsCentred());
    }
}

// The band runs from 0.9 to 1.0 with both ends inside. A value above it, such as 1.01, counts as
// leaving just like one below.
TEST_F(NavigationTransitionTest, TheBandIncludesItsBounds) {
    auto* transition = GameObject::Create("Item", canvasObject)->AddComponent<CountingTransition>();
    transition->SetCentred(0.9f);
    EXPECT_EQ(transition->centred, 1);
    transition->SetCentred(1.0f);
    EXPECT_EQ(transition->centred, 1);
    transition->SetCentred(1.01f);
    EXPECT_EQ(transition->notCentred, 1);
}

TEST_F(NavigationTransitionTest, StartSwitchesTheGiftToggleOffAndLocksIt) {
    SeasonalItem();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->Interactable());
}

// At 0.2 the brightness is 0.3 and the glow factor 0.7, both above the input, so neither fades out
// fully. The blocker's alpha is the complement, 1 - 0.2 = 0.8. Depth scale stays at 1.
TEST_F(NavigationTransitionTest, TheSeasonalItemDimsTheGiftAndShrinksTheGlowFarFromTheCentre) {
    auto* item = SeasonalItem();
    item->SetCentred(0.2f);
    EXPECT_FLOAT_EQ(GiftBrightness(), 0.3f);
    EXPECT_FLOAT_EQ(item->glowItem->LocalScale().x, 2 * 0.7f);
    EXPECT_FLOAT_EQ(item->glowItem->LocalScale().z, 1.0f);
    EXPECT_FLOAT_EQ(item->blockerButtonCanvas->Alpha(), 0.8f);
    // The glow effect receives the raw value, not the brightness or scale derived from it.
    EXPECT_EQ(glowProbe->values, (std::vector<float>{0.2f}));

    item->SetCentred(1.0f);
    EXPECT_FLOAT_EQ(GiftBrightness(), 1.0f);
    // Back to exactly 2 after having been 1.4, so the factor applies to the original scale and
    // does not build up over calls.
    EXPECT_FLOAT_EQ(item->glowItem->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(item->blockerButtonCanvas->Alpha(), 0.0f);
}

// Centring plays its effect, removes the blocker and unlocks the toggle. Leaving notifies the
// view, plays the other effect and restores the blocker.
TEST_F(NavigationTransitionTest, CentringFreesTheGiftAndLeavingBringsTheBlockerBack) {
    auto* item = SeasonalItem();
    item->SetCentred(1.0f);
    EXPECT_EQ(CountOf("center", "Play"), 1u);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(toggle->Interactable());

    item->SetCentred(0.3f);
    EXPECT_EQ(view->offCenter, 1);
    EXPECT_EQ(CountOf("offCenter", "Play"), 1u);
    EXPECT_TRUE(blocker->ActiveSelf());
}

// With the gift button off the blocker stays and the toggle remains locked, yet the view is still
// told on leaving. Code behind OffCenter must therefore cope with a call that had no visible
// centring before it.
TEST_F(NavigationTransitionTest, WithTheGiftButtonOffCentringDoesNothingButLeavingStillNotifies) {
    view->giftButton = false;
    auto* item = SeasonalItem();
    item->SetCentred(1.0f);
    EXPECT_EQ(CountOf("center", "Play"), 0u);
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_FALSE(toggle->Interactable());
    item->SetCentred(0.0f);
    EXPECT_EQ(view->offCenter, 1);
}

} // namespace
} // namespace Corvella::Tillora
