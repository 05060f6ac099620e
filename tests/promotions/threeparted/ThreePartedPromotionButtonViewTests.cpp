// The three-parted lobby button's component as the rules see it: the timer's group is what the timer's visibility
// switches (its label without one), and the button's picture takes a sprite; the parts that are missing are left
// alone.

#include "promotions/popups/ThreePartedPromotionButtonView.h"

#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Builds the component from hand-made objects and sets its references directly, so a test can
// leave some of them out.
class ThreePartedButtonViewTest : public Engine::UI::Testing::UITest {
protected:
    // Without a group the label sits directly under the root, so hiding the timer has to switch
    // the label itself. References that are not asked for stay null.
    ThreePartedPromotionButtonView* MakeView(bool withGroup, bool withImage) {
        Engine::GameObject* host = Engine::GameObject::Create("ThreePartedButton", canvasObject);
        auto* view = host->AddComponent<ThreePartedPromotionButtonView>();
        Engine::GameObject* root = Engine::GameObject::Create("Root", host);
        view->_root.Reset(root);
        Engine::GameObject* timerParent = root;
        if (withGroup) {
            timerParent = Engine::GameObject::Create("TimerGroup", root);
            view->_timerHandler.Reset(timerParent);
        }
        view->_timerText.Reset(Engine::GameObject::Create("Timer", timerParent)->AddComponent<Engine::UI::TextLabel>());
        if (withImage) {
            view->_image.Reset(Engine::GameObject::Create("Picture", root)->AddComponent<Engine::UI::Image>());
        }
        return view;
    }
};

TEST_F(ThreePartedButtonViewTest, TheTimerGroupOrItsLabelFollowsTheTimersVisibility) {
    for (const bool withGroup : {true, false}) {
        SCOPED_TRACE(withGroup ? "with a timer group" : "without a timer group");
        ThreePartedPromotionButtonView* view = MakeView(withGroup, withGroup);
        view->SetTimerText("1:59:59");
        EXPECT_EQ(view->_timerText->Text(), "1:59:59");
        view->SetTimerEnabled(false);
        // Holds in both setups, for different reasons: with a group the label's parent is off,
        // without one the label itself is. The ActiveSelf() checks below confirm the first case,
        // where the label's own flag must stay on.
        EXPECT_FALSE(view->_timerText->GetGameObject()->ActiveInHierarchy()) << "the timer is out of sight";
        if (withGroup) {
            EXPECT_FALSE(view->_timerHandler->ActiveSelf()) << "the whole group goes";
            EXPECT_TRUE(view->_timerText->GetGameObject()->ActiveSelf());
        }
        view->SetTimerEnabled(true);
        EXPECT_TRUE(view->_timerText->GetGameObject()->ActiveInHierarchy());

        // In the second pass there is no image, so this call must return without touching the null
        // reference.
        view->SetImageSprite("three_po_icon");
        if (withGroup) {
            EXPECT_EQ(view->_image->Sprite(), "three_po_icon");
        } else {
            EXPECT_EQ(view->_image.Get(), nullptr) << "no picture, nothing set";
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
