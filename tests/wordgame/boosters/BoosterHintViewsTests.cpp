// The views with animations of their own hand the reveal back when their animation lands (the magic wand at
// once without cells, after its flight with cells; the fireworks after the volley, the button freed at the
// end), and a booster bought in the boosters-purchasing popup is used at once.

#include "BoosterBarTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "wordgame/boosters/BoosterHintViews.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// Checks when the booster views call back while their animations play, by stepping time to just
// before and just after the expected moment and counting the calls. The wand and fireworks views
// are first driven directly through OnAnimStarted, then the fireworks through a button press in a
// running level. Other cases destroy a view in mid-animation, or send a purchase message and look
// at the hint controller's state.
class BoosterHintViewsTest : public BoosterBarTest {};

TEST_F(BoosterHintViewsTest, TheMagicWandHandsTheRevealBackAtOnceWithoutCellsAndAfterItsFlightWithCells) {
    auto* wand = dynamic_cast<UIMagicWandHint*>(View(SkuId::MagicWand));
    ASSERT_NE(wand, nullptr);
    int landed = 0;
    // With no cells the callback runs inside the call itself, so the count is checked without
    // stepping time.
    wand->OnAnimStarted([&landed] { ++landed; }, {});
    EXPECT_EQ(landed, 1);

    StartLevel();
    wand->OnAnimStarted([&landed] { ++landed; }, {CellView(0, 0)});
    // The landing is bracketed: this stops 0.2 s before the flight's end, and the next 0.4 s ends
    // 0.2 s after it.
    StepFor(wand->_wandFlyDuration - 0.2f);
    EXPECT_EQ(landed, 1);
    StepFor(0.4f);
    EXPECT_EQ(landed, 2);

    // A cancel drops the flight.
    wand->OnAnimStarted([&landed] { ++landed; }, {CellView(0, 0)});
    wand->KillAndClear();
    // Steps half a second past a full flight, so a landing that was merely late would show as a
    // count of 3.
    StepFor(wand->_wandFlyDuration + 0.5f);
    EXPECT_EQ(landed, 2);
}

TEST_F(BoosterHintViewsTest, TheFireworksRevealAfterTheVolleyAndFreeTheButtonAtTheEnd) {
    auto* fireworks = dynamic_cast<UIFireworksHint*>(View(SkuId::Fireworks));
    ASSERT_NE(fireworks, nullptr);
    StartLevel();
    int revealed = 0;
    fireworks->OnAnimStarted([&revealed] { ++revealed; });
    EXPECT_FALSE(fireworks->UseButton()->Enabled());
    // A frame divided by FrameRate gives seconds. This stops 0.1 s before the reveal frame, and
    // the next step ends 0.1 s after it.
    StepFor(UIFireworksHint::RevealFrame / UIFireworksHint::FrameRate - 0.1f, 0.02f);
    EXPECT_EQ(revealed, 0);
    StepFor(0.2f, 0.02f);
    EXPECT_EQ(revealed, 1);
    // The reveal does not free the button; that happens later, at the end frame.
    EXPECT_FALSE(fireworks->UseButton()->Enabled());
    // Time already stands 0.1 s past the reveal, so adding the whole span from reveal to end
    // finishes 0.1 s past the end frame.
    StepFor((UIFireworksHint::EndFrame - UIFireworksHint::RevealFrame) / UIFireworksHint::FrameRate, 0.02f);
    EXPECT_TRUE(fireworks->UseButton()->Enabled());
    EXPECT_EQ(revealed, 1);
}

// A view that goes during its animation (its level screen closed) takes the animation with it: nothing lands.
class BoosterViewGone : public BoosterBarTest, public ::testing::WithParamInterface<SkuId> {};

TEST_P(BoosterViewGone, AViewDestroyedDuringItsAnimationLandsNothing) {
    // The booster is unlocked, owned and in a started level, so its view is active and the
    // animation can really run before it is destroyed.
    campaign->Unlock(GetParam());
    Give(GetParam(), 1);
    Begin();
    UIHint* view = View(GetParam());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetGameObject()->ActiveInHierarchy()) << "the booster's button shows in the level";
    int landed = 0;
    if (auto* fireworks = dynamic_cast<UIFireworksHint*>(view)) {
        fireworks->OnAnimStarted([&landed] { ++landed; });
    } else {
        // The suite runs only for the fireworks and the magic wand, so a view that is not the
        // fireworks is the wand. Another sku in the list below needs a branch of its own here.
        dynamic_cast<UIMagicWandHint*>(view)->OnAnimStarted([&landed] { ++landed; }, {CellView(0, 0)});
    }
    StepFor(0.2f, 0.02f);
    // DestroyImmediate removes the object now, 0.2 s into the animation, not at the end of a
    // frame.
    Engine::Object::DestroyImmediate(view->GetGameObject());
    StepFor(3.0f, 0.02f);
    EXPECT_EQ(landed, 0);
}

// The lambda gives each case a readable name suffix, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Views, BoosterViewGone, ::testing::Values(SkuId::Fireworks, SkuId::MagicWand),
                         [](const auto& info) { return info.param == SkuId::Fireworks ? "Fireworks" : "MagicWand"; });

TEST_F(BoosterHintViewsTest, FireworksPressedInALevelRevealTheirCellsWhenTheVolleyLands) {
    campaign->Unlock(SkuId::Fireworks);
    Give(SkuId::Fireworks, 2);
    Begin();
    int landed = 0;
    auto ended = View(SkuId::Fireworks)->Hint()->HintEnded().Subscribe([&landed](SkuId) { ++landed; });

    Press(SkuId::Fireworks);
    // The volley is bracketed again: nothing at 0.5 s, exactly one landing by 1.5 s.
    StepFor(0.5f, 0.02f);
    EXPECT_EQ(landed, 0) << "landed before the volley";
    StepFor(1.0f, 0.02f);
    EXPECT_EQ(landed, 1);
}

TEST_F(BoosterHintViewsTest, ABoosterBoughtInTheBoostersPurchasingPopupIsUsedAtOnce) {
    auto messenger = std::make_shared<StrongReferenceMessenger>();
    auto services = game->Services();
    services.Messenger = messenger;
    game->SetServices(services);
    campaign->Unlock(SkuId::Hammer);
    Give(SkuId::Hammer, 1);
    Begin();

    // The bomb is neither unlocked nor owned here, and its message must not start the hammer. Only
    // the message with the hammer's own sku does.
    MessengerExtensions::Send(*messenger, Tillora::BoostersPurchasingReceivedMessage(SkuId::Bomb));
    EXPECT_FALSE(controller->PlayerSelectingHammerHint());
    MessengerExtensions::Send(*messenger, Tillora::BoostersPurchasingReceivedMessage(SkuId::Hammer));
    EXPECT_TRUE(controller->PlayerSelectingHammerHint());
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
