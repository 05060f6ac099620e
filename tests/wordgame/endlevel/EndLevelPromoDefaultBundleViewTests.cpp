// The strip's payment-option page on the engine: its main button hands the option and its order id to the callback;
// the tooltip button opens the chest's hint and blocks the page until the blocker is pressed, only while the page is
// enabled; the timer counts down to the option's end once a second of game time; the background fades in over a
// second and ends opaque white.

#include "wordgame/endlevel/EndLevelPromoDefaultBundleView.h"

#include "support/ScratchFolder.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Builds the page's object tree by hand, in place of a template, and gives it a time source the
// tests can move. Member initializers run before the constructor body, so the engine runtime
// already exists when the first object is created.
class EndLevelPromoDefaultBundleViewTest : public ::testing::Test {
protected:
    EndLevelPromoDefaultBundleViewTest() {
        root = Engine::GameObject::Create("Page");
        page = root->AddComponent<EndLevelPromoDefaultBundleView>();
        page->_mainButton.Reset(Engine::GameObject::Create("Main", root)->AddComponent<Engine::UI::Button>());
        page->_tooltipButton.Reset(Engine::GameObject::Create("Tooltip", root)->AddComponent<Engine::UI::Button>());
        page->_boxBundleTooltip.Reset(Engine::GameObject::Create("Hint", root)->AddComponent<GenericPrizeTooltip>());
        page->_timer.Reset(Engine::GameObject::Create("Timer", root)->AddComponent<Engine::UI::TextLabel>());
        page->_backgroudImage.Reset(Engine::GameObject::Create("Back", root)->AddComponent<Engine::UI::Image>());
        auto* blocker = Engine::GameObject::Create("Blocker", root);
        page->SetBlockerButton(blocker->AddComponent<Engine::UI::Button>());
        page->BlockPage(false);
        // The page reads the time through this lambda, so a test moves the countdown by changing
        // the field. The formatter turns 90 seconds into "90 left".
        page->SetServices([this] { return now; },
                          [](std::chrono::seconds left) { return std::to_string(left.count()) + " left"; });
        // The listeners are added when the page is enabled, as a page made from a template is.
        root->SetActive(false);
        root->SetActive(true);
    }
    // The objects are destroyed while the engine still runs; the runtime goes next, and the
    // scratch folder it was pointed at goes last, being declared first.
    ~EndLevelPromoDefaultBundleViewTest() override {
        Engine::Object::DestroyImmediate(root);
        runtime.reset();
    }

    // The order id is 4 and the option ends 90 s after the current test time. The option itself
    // may be null because the callback records the order id and ignores the option.
    void SetUpPage(std::shared_ptr<const SkuBundle> chest) {
        page->Setup(
            nullptr, 4, std::move(chest), now + std::chrono::seconds(90),
            [this](std::shared_ptr<const PaymentPageOption>, std::int32_t orderId) { paid.push_back(orderId); });
    }
    static std::shared_ptr<const SkuBundle> Chest() {
        return std::make_shared<SkuBundle>(SkuBundle{SkuItem(1, 500), SkuItem(6, 2)});
    }

    Corvella::Testing::ScratchFolder folder{"promo_default_page"};
    // A manual clock and a fixed seed make runs repeatable. The paths are taken from the folder,
    // which therefore has to be declared above this member.
    std::unique_ptr<Engine::EngineRuntime> runtime = std::make_unique<Engine::EngineRuntime>(
        Engine::EngineRuntimeOptions{.clock = std::make_shared<ManualClock>(),
                                     .random = std::make_shared<SeededRandom>(5),
                                     .persistentDataPath = folder.Path() / "data",
                                     .temporaryCachePath = folder.Path() / "cache",
                                     .streamingAssetsPath = folder.Path()});
    // Plain pointers without ownership: destroying the root object takes the page component and
    // its children with it.
    Engine::GameObject* root = nullptr;
    EndLevelPromoDefaultBundleView* page = nullptr;
    UtcTime now = UtcTime{} + std::chrono::hours(24 * 365 * 56);
    std::vector<std::int32_t> paid;
};

TEST_F(EndLevelPromoDefaultBundleViewTest, TheMainButtonHandsTheOptionAndItsOrderIdToTheCallback) {
    SetUpPage(Chest());
    page->_mainButton->OnClick().Invoke();
    // The single entry also shows that one press runs the callback once.
    EXPECT_EQ(paid, std::vector<std::int32_t>{4});
    EXPECT_EQ(page->OrderID(), 4);
}

// Both cases use the same page, so the setup without a chest has to undo the state that the chest
// left behind.
TEST_F(EndLevelPromoDefaultBundleViewTest, TheHintBlocksThePageUntilTheBlockerIsPressedWhileThePageIsEnabled) {
    struct Case {
        const char* name;
        std::shared_ptr<const SkuBundle> chest;
        bool tooltipAfterBlocker;
    };
    const Case cases[] = {{"a chest", Chest(), true}, {"no chest", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPage(c.chest);
        EXPECT_EQ(page->HasChest(), c.chest != nullptr);
        EXPECT_EQ(page->_tooltipButton->GetGameObject()->ActiveSelf(), c.chest != nullptr);
        // Invoking the event directly reaches the listener even when the button's object is
        // inactive, so the hint opens and blocks the page in the second case too.
        page->_tooltipButton->OnClick().Invoke();
        EXPECT_TRUE(page->Blocked()) << "the open hint blocks the page";
        EXPECT_FALSE(page->_boxBundleTooltip->IsAutoClosePending()) << "the hint stays until the blocker";
        page->BlockerButton()->OnClick().Invoke();
        EXPECT_FALSE(page->Blocked());
        // Hiding the button first makes the effect of the next call visible: it comes back with a
        // chest and stays hidden without one.
        page->_tooltipButton->GetGameObject()->SetActive(false);
        page->OnBlockerClicked();
        EXPECT_EQ(page->_tooltipButton->GetGameObject()->ActiveSelf(), c.tooltipAfterBlocker);
    }
    // The page is enabled a second time and then disabled again, so a listener left over from
    // either enabling would block the page on the press below.
    root->SetActive(false);
    root->SetActive(true);
    root->SetActive(false);
    page->_tooltipButton->OnClick().Invoke();
    EXPECT_FALSE(page->Blocked()) << "a disabled page's tooltip button has no listener";
}

// Two times run separately here: the field sets how much is left until the option's end, while the
// frames advance game time, which drives the text refresh and the fade.
TEST_F(EndLevelPromoDefaultBundleViewTest, TheTimerCountsDownOnceASecondAndTheBackgroundFadesIn) {
    SetUpPage(Chest());
    EXPECT_EQ(page->_timer->Text(), "90 left");
    page->FadeIn();
    EXPECT_FLOAT_EQ(page->_backgroudImage->GetColor().a, 0.0f);
    now += std::chrono::seconds(30);
    runtime->RunFrames(5, 0.1f);
    EXPECT_EQ(page->_timer->Text(), "90 left") << "not refreshed within the second";
    // Five frames of 0.1 s are half of the one-second fade; the tolerance absorbs frame rounding.
    EXPECT_NEAR(page->_backgroudImage->GetColor().a, 0.5f, 0.02f);
    // Six more frames bring game time to 1.1 s, past both the refresh and the end of the fade. The
    // text then catches up with the 30 s already gone: 90 - 30 = 60.
    runtime->RunFrames(6, 0.1f);
    EXPECT_EQ(page->_timer->Text(), "60 left");
    EXPECT_EQ(page->_backgroudImage->GetColor(), (Engine::Color{1, 1, 1, 1})) << "ends opaque white";
    // 30 + 61 = 91 s is past the end at 90 s, and eleven frames again cover a refresh, which
    // leaves the text empty instead of showing a negative count.
    now += std::chrono::seconds(61);
    runtime->RunFrames(11, 0.1f);
    EXPECT_EQ(page->_timer->Text(), "") << "over";
}

} // namespace
} // namespace Corvella::Tillora
