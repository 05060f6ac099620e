// The hourly bonus button's collected animation: the HUD's coins count up (their trigger for the sender
// "HourlyBonus") once the coin effect has played, at once without one, and once per collection.

#include "RewardPopupsTestSupport.h"

#include "rewards/popups/HourlyBonusButtonView.h"

#include "platform/ui/RectTransform.h"
#include "ui/effects/BaseEffect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::HourlyBonusButtonView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HourlyBonusButtonViewTest : public RewardPopupsTest {
protected:
    HourlyBonusButtonViewTest() {
        Engine::GameObject* go = Engine::GameObject::Create("HourlyBonusButton", canvasObject);
        go->AddComponent<Engine::UI::RectTransform>();
        view = go->AddComponent<HourlyBonusButtonView>();
        view->Messenger = messenger;
        view->_durationCollected = 2.0f;
    }
    Effects::BaseEffect* CoinEffect(float duration) {
        Engine::GameObject* go = Engine::GameObject::Create("Coin", view->GetGameObject());
        go->AddComponent<Engine::UI::RectTransform>();
        auto* effect = go->AddComponent<Effects::BaseEffect>();
        effect->duration = duration;
        return effect;
    }

    HourlyBonusButtonView* view = nullptr;
};

TEST_F(HourlyBonusButtonViewTest, TheCoinsCountUpOnceTheCoinEffectHasPlayedAndAtOnceWithoutOne) {
    view->PlayCollectAnimation(SkuBundle{Item(SkuId::Coins, 50)});
    EXPECT_THAT(TriggeredSkus(), ElementsAre(SkuId::Coins)) << "without an effect";
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].sender, "HourlyBonus");

    triggers.clear();
    view->_coinAnimation.Reset(CoinEffect(0.8f));
    RunFor(2.5);
    view->PlayCollectAnimation(SkuBundle{Item(SkuId::Coins, 50)});
    RunFor(0.5);
    EXPECT_THAT(triggers, IsEmpty()) << "the coin is still on its way";
    RunFor(0.6);
    EXPECT_THAT(TriggeredSkus(), ElementsAre(SkuId::Coins));

    // The next collection counts up once more, not twice.
    RunFor(2.5);
    view->PlayCollectAnimation(SkuBundle{Item(SkuId::Coins, 50)});
    RunFor(1.5);
    EXPECT_THAT(TriggeredSkus(), ElementsAre(SkuId::Coins, SkuId::Coins));
}

} // namespace
} // namespace Corvella::Tillora::Testing
