// A claimed reward's collection on a frame clock: the pool of three fly items, the items popping up one after
// another, coins landing on the counter and the rest on the common target, every item back in the pool, and the
// locker and the canvas held until the last item has landed, also when the pool has no idle item left.

#include "challenges/center/views/ChallengesRewardView.h"

#include "challenges/center/views/ChallengesRewardTimings.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

SkuItem RewardViewItem(SkuId sku, std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(sku), amount);
}

class ChallengesRewardViewTest : public Popups::Testing::PopupTest {
protected:
    ChallengesRewardViewTest() {
        Engine::GameObject* root = Engine::GameObject::Create("RewardView", canvasObject);
        root->AddComponent<Engine::UI::RectTransform>();
        auto* canvas = root->AddComponent<Engine::UI::CanvasGroup>();
        canvas->SetAlpha(0);
        Engine::GameObject* locker = Engine::GameObject::Create("Locker", root);
        locker->SetActive(false);
        Engine::GameObject* slots = Engine::GameObject::Create("Slots", root);
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject::Create("Slot" + std::to_string(i), slots)
                ->AddComponent<Engine::UI::RectTransform>()
                ->SetAnchoredPosition({100.0f * static_cast<float>(i), 0});
        }
        coinTarget = Engine::GameObject::Create("CoinsCounter", root);
        coinTarget->AddComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({-400, 600});
        Engine::GameObject* common = Engine::GameObject::Create("Common", root);
        common->AddComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({400, 600});
        Engine::GameObject* pool = Engine::GameObject::Create("Pool", root);
        Engine::GameObject* flyTemplate = Engine::GameObject::Create("FlyItem", root);
        flyTemplate->AddComponent<Engine::UI::RectTransform>();
        auto* fly = flyTemplate->AddComponent<ChallengesFlyItem>();
        flyTemplate->SetActive(false);

        // Built inactive so that its wake-up sees its references.
        Engine::GameObject* holder = Engine::GameObject::Create("View", root);
        holder->SetActive(false);
        view = holder->AddComponent<ChallengesRewardView>();
        view->_canvas.Reset(canvas);
        view->_locker.Reset(locker);
        view->_slots.Reset(slots);
        view->_coinTarget.Reset(coinTarget);
        view->_defaultTarget.Reset(common);
        view->_poolRoot.Reset(pool);
        view->_flyTemplate.Reset(fly);
        view->flySeconds = 0.5f;
        view->RewardCollected = [this](std::int32_t id) { collected.push_back(id); };
        view->RefreshCoinsCounter = [this](std::int32_t amount) { counted.push_back(amount); };
        holder->SetActive(true);
    }

    ChallengesRewardView* view = nullptr;
    Engine::GameObject* coinTarget = nullptr;
    std::vector<std::int32_t> collected;
    std::vector<std::int32_t> counted;
};

TEST_F(ChallengesRewardViewTest, CoinsFlyToTheCounterAndTheLockerLiftsOnlyOnceTheItemHasLanded) {
    EXPECT_EQ(view->AvailableCount(), 3u) << "the pool starts with three";
    view->CollectRewardAnimation(7, SkuBundle{RewardViewItem(SkuId::Coins, 30)}, true);
    EXPECT_TRUE(view->IsLocked());
    Run(0.5);
    EXPECT_NEAR(view->_canvas->Alpha(), 1, 1e-3) << "faded in over 0.44 s";
    // Flights start at 0.3 + 0.15 + 1.4 = 1.85 s; one used, two idle: the wait is 0.15 + 2 x 0.5 + 0.33 = 1.48 s.
    Run(1.3);
    EXPECT_TRUE(counted.empty());
    EXPECT_EQ(view->UsedCount(), 1u);
    Run(0.7);
    EXPECT_EQ(counted, std::vector<std::int32_t>{30}) << "landed on the counter at 2.35 s";
    EXPECT_TRUE(view->IsLocked());
    Run(0.5);
    EXPECT_EQ(view->AvailableCount(), 3u) << "shrunk and back in the pool";
    EXPECT_TRUE(collected.empty()) << "the wait is the Part's longer one: it ends at 3.33 s";
    Run(0.4);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(collected, std::vector<std::int32_t>{7});
    // The fade out began at 1.85 + 0.9 x 1.48 s and lasts 0.44 s.
    Run(0.3);
    EXPECT_NEAR(view->_canvas->Alpha(), 0, 1e-3);
}

TEST_F(ChallengesRewardViewTest, WithNoIdleItemTheFadeStillWaitsForTheLastFlightAndTheOthersLandOnTheCommonTarget) {
    const SkuBundle bundle{RewardViewItem(SkuId::Coins, 10), RewardViewItem(SkuId::Hammer, 2),
                           RewardViewItem(SkuId::Bomb, 1)};
    view->CollectRewardAnimation(3, bundle, true);
    EXPECT_EQ(view->AvailableCount(), 0u);
    const float flyStart = ChallengesRewardTimings::FlyStart(3);
    // The last item starts 0.3 s after the first and lands 0.5 s later; its landing then takes 0.33 s.
    const float lastLanded = flyStart + 0.3f + 0.5f + ChallengesRewardTimings::LandingSeconds;
    Run(flyStart + 0.3f + 0.5f + 0.05f);
    EXPECT_EQ(counted, std::vector<std::int32_t>{10}) << "only the coins count on the counter";
    EXPECT_TRUE(view->IsLocked()) << "the wait without idle items (0.45 + 0.33 s) would have ended already";
    Run(lastLanded - (flyStart + 0.85f) + 0.2f);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(collected, std::vector<std::int32_t>{3});
    EXPECT_EQ(view->AvailableCount(), 3u);

    // A fourth item makes a fifth pool object only when needed; without the callback nothing is told.
    view->CollectRewardAnimation(4,
                                 SkuBundle{RewardViewItem(SkuId::Coins, 1), RewardViewItem(SkuId::Hammer, 1),
                                           RewardViewItem(SkuId::Bomb, 1), RewardViewItem(SkuId::Fireworks, 1)},
                                 false);
    EXPECT_EQ(view->UsedCount(), 4u);
    Run(6.0);
    EXPECT_EQ(collected, std::vector<std::int32_t>{3});
    EXPECT_EQ(view->AvailableCount(), 4u);
    EXPECT_FALSE(view->IsLocked());
}

} // namespace
} // namespace Corvella::Tillora
