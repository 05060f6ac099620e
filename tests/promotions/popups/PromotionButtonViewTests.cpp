// The steps the promotions' lobby buttons share as components, seen through the three-parted one: a press reaches
// the rules (and its Pressed event) once, and only while the component is enabled and has rules; the rules hide the
// button at once when they are set, and refresh once a second of frames while the component is enabled.

#include "promotions/popups/ThreePartedPromotionButtonView.h"

#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Tillora::Testing {
namespace {

class PromotionButtonViewTest : public Engine::UI::Testing::UITest {
protected:
    PromotionButtonViewTest() {
        Engine::GameObject* host = Engine::GameObject::Create("PromotionButton", canvasObject);
        view = host->AddComponent<ThreePartedPromotionButtonView>();
        Engine::GameObject* root = Engine::GameObject::Create("Root", host);
        view->_root.Reset(root);
        view->_timerText.Reset(Engine::GameObject::Create("Timer", root)->AddComponent<Engine::UI::TextLabel>());
        button = Engine::GameObject::Create("Button", host)->AddComponent<Engine::UI::Button>();
        view->_button.Reset(button);
        pressedSubscription = view->Pressed().Subscribe([this](ThreePartedPromotionButtonView&) { ++pressed; });
    }

    // Rules whose feature is none (the button hidden), counting how often they ask for it.
    void SetRules() {
        ThreePartedPromotionButtonServices services;
        services.Feature = [this]() -> std::shared_ptr<ThreePartedPromotionFeature> {
            ++featureAsked;
            return nullptr;
        };
        view->SetServices(ThreePartedPromotionButton::Kind::Default, std::move(services));
    }

    ThreePartedPromotionButtonView* view = nullptr;
    Engine::UI::Button* button = nullptr;
    EventSubscription pressedSubscription;
    int pressed = 0;
    int featureAsked = 0;
};

TEST_F(PromotionButtonViewTest, APressReachesTheRulesOnceOnlyWhileTheComponentIsEnabledWithRules) {
    Frame();
    button->Press();
    EXPECT_EQ(pressed, 0) << "no rules yet";
    SetRules();
    button->Press();
    EXPECT_EQ(pressed, 1);
    view->SetEnabled(false);
    button->Press();
    EXPECT_EQ(pressed, 1) << "a disabled component does not listen";
    view->SetEnabled(true);
    button->Press();
    EXPECT_EQ(pressed, 2) << "enabled again it listens once, not twice";
}

TEST_F(PromotionButtonViewTest, TheRulesHideTheButtonAtOnceAndRefreshOnceASecondWhileEnabled) {
    Frame();
    ASSERT_TRUE(view->_root->ActiveSelf());
    SetRules();
    EXPECT_FALSE(view->_root->ActiveSelf()) << "the rules run as soon as they are set";
    const int set = featureAsked;
    EXPECT_GE(set, 1);
    Frames(8, 0.25f);
    EXPECT_EQ(featureAsked - set, 2) << "two seconds of frames, two refreshes";
    view->SetEnabled(false);
    const int disabled = featureAsked;
    Frames(8, 0.25f);
    EXPECT_EQ(featureAsked, disabled) << "no refresh while disabled";
}

} // namespace
} // namespace Corvella::Tillora::Testing
