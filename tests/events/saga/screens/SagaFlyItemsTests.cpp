// The saga map's flying reward items on their objects: three made at once and more only for a larger bundle, each
// scaling in at its turn with its line, flying to the coins or the default target on SagaRewardFlight's timing, and
// back among the idle ones (hidden) once landed, to be taken again by the next reward.

#include "events/saga/SagaTestSupport.h"

#include "events/saga/screens/SagaFlyItems.h"
#include "events/saga/screens/SagaRewardFlight.h"

#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::SagaTesting {
namespace {

constexpr float FlyFrame = 1.0F / 60;
constexpr float FlyDuration = 0.6F;
// The two targets share their height and differ in X, so it is X that tells in the landing check
// which one an item flew to.
constexpr SagaMapPoint FlyCoinsAt{-200, 760};
constexpr SagaMapPoint FlyOthersAt{350, 760};

SkuItem FlyItemOf(SkuId sku, std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(sku), amount);
}

class SagaFlyItemsTest : public ::testing::Test, public SagaWorld {
public:
    // Builds a small window by hand: a 1000 x 1900 root, the item template with its label, and the
    // coins object. Root and template are anchored at the centre, so an item's position counts
    // from the window's middle. SagaFlyItems is made last because its parts refer to these
    // objects.
    SagaFlyItemsTest() {
        root = Engine::GameObject::Create("Window");
        auto* rootRect = root->AddComponent<Engine::UI::RectTransform>();
        rootRect->SetPlacement({0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {1000, 1900});
        Engine::GameObject* item = Engine::GameObject::Create("FlyItem", root);
        item->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {170, 90});
        Engine::GameObject* label = Engine::GameObject::Create("Label", item);
        label->AddComponent<Engine::UI::RectTransform>()->Stretch();
        label->AddComponent<Engine::UI::TextLabel>();
        coins = Engine::GameObject::Create("Coins", root);
        coins->AddComponent<Engine::UI::RectTransform>();
        SagaFlyItemsParts parts;
        parts.itemTemplate.Reset(item);
        parts.root.Reset(rootRect);
        parts.coinsTarget = FlyCoinsAt;
        parts.defaultTarget = FlyOthersAt;
        parts.coinsTargetObject.Reset(coins);
        items = std::make_unique<SagaFlyItems>(parts, FlyDuration);
    }
    ~SagaFlyItemsTest() override {
        // The items go while the objects they were given still exist. This body runs before the
        // members are destroyed, so the runtime is still there for both steps.
        items.reset();
        Engine::Object::DestroyImmediate(root);
    }

    // Runs to the moment `at` after the play.
    void RunTo(float at) {
        // Steps whole frames until elapsed is within half a frame of `at`; 0.1 s takes 6 frames. A
        // moment already passed runs nothing, so callers must ask for times in rising order.
        for (; elapsed + FlyFrame / 2 < at; elapsed += FlyFrame) {
            items->Advance(FlyFrame);
        }
    }
    Engine::Vector2 At(std::size_t item) const {
        return items->ObjectOf(item)->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    }
    float ScaleOf(std::size_t item) const { return items->ObjectOf(item)->GetTransform()->LocalScale().x; }
    std::string LineOf(std::size_t item) const {
        return items->ObjectOf(item)->GetComponentInChildren<Engine::UI::TextLabel>(true)->Text();
    }

    // Declared before the runtime, whose options read its path. Members are destroyed in reverse
    // order, so the folder also outlives the runtime.
    Corvella::Testing::ScratchFolder folder{"saga_fly_items"};
    Engine::EngineRuntime runtime{Engine::EngineRuntimeOptions{.clock = clock,
                                                               .random = std::make_shared<SeededRandom>(3),
                                                               .persistentDataPath = folder.Path() / "data",
                                                               .temporaryCachePath = folder.Path() / "cache",
                                                               .streamingAssetsPath = folder.Path()}};
    Engine::GameObject* root = nullptr;
    Engine::GameObject* coins = nullptr;
    std::unique_ptr<SagaFlyItems> items;
    // Time since the last Play. The test sets it to 0 before each Play, because RunTo measures
    // from there.
    float elapsed = 0;
};

TEST_F(SagaFlyItemsTest, EachItemScalesInAtItsTurnFliesToItsTargetAndReturnsToTheIdleOnes) {
    struct Case {
        const char* name;
        std::vector<SkuItem> bundle;
        std::size_t made;
    };
    // The cases share one SagaFlyItems and depend on their order: the count of made items grows
    // from 3 to 4 in the third case and stays 4 in the last, though that one needs only two.
    const std::vector<Case> cases = {
        {"coins", {FlyItemOf(SkuId::Coins, 100)}, 3},
        {"coins and shovels", {FlyItemOf(SkuId::Coins, 100), FlyItemOf(SkuId::Shovel, 2)}, 3},
        {"four items: one more made",
         {FlyItemOf(SkuId::Coins, 100), FlyItemOf(SkuId::Shovel, 2), FlyItemOf(SkuId::Brilliance, 30),
          FlyItemOf(SkuId::Hammer, 1)},
         4},
        {"taken again afterwards", {FlyItemOf(SkuId::Shovel, 1), FlyItemOf(SkuId::Coins, 20)}, 4},
    };
    EXPECT_EQ(items->Made(), SagaFlyItems::MadeAtOnce) << "made at once";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkuBundle bundle;
        for (const SkuItem item : c.bundle) {
            bundle.Add(item);
        }
        elapsed = 0;
        items->Play(bundle);
        ASSERT_EQ(items->Made(), c.made);
        // The bundle's items in its own order, and the item showing each, by its line.
        std::vector<SkuItem> order;
        // Turn, place in the row and target below all go by the index in this list, so it is read
        // from the bundle itself and not from the case.
        for (const SkuItem item : bundle) {
            order.push_back(item);
        }
        // Must be filled right after Play, while the bundle's items are still coming in. The lines
        // within a case have to differ: two items with the same line would each match twice and
        // break the count below.
        std::vector<std::size_t> taken;
        for (const SkuItem item : order) {
            for (std::size_t i = 0; i < items->Made(); ++i) {
                if (items->StateOf(i) == SagaFlyItems::ItemState::ComingIn && LineOf(i) == SagaFlyItems::LineOf(item)) {
                    taken.push_back(i);
                }
            }
        }
        ASSERT_EQ(taken.size(), c.bundle.size());
        const auto n = static_cast<float>(c.bundle.size());
        // Each item's turn: still at scale 0 just before it, the one before it already growing.
        const auto turnOf = [](std::size_t i) {
            return SagaRewardFlight::FirstDelay + SagaRewardFlight::ItemDelay * static_cast<float>(i);
        };
        for (std::size_t i = 0; i < taken.size(); ++i) {
            // RunTo overshoots by at most half a frame, about 0.008 s, so stopping 0.02 s early is
            // still before the turn.
            RunTo(turnOf(i) - 0.02F);
            EXPECT_EQ(ScaleOf(taken[i]), 0) << i << " not before its turn";
            if (i > 0) {
                EXPECT_GT(ScaleOf(taken[i - 1]), 0) << i - 1 << " scaling in at its turn";
            }
        }
        // The last item to start is the last to reach full size; three frames (0.05 s) more absorb
        // the rounding to whole frames.
        RunTo(turnOf(taken.size() - 1) + SagaFlyItems::ScaleIn + 3 * FlyFrame);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(items->StateOf(taken[i]), SagaFlyItems::ItemState::Shown) << i;
            EXPECT_FLOAT_EQ(ScaleOf(taken[i]), 1);
            // The row is centred on 0: one item stands at 0, two at -0.5 and 0.5 spacings, four at
            // -1.5, -0.5, 0.5 and 1.5.
            EXPECT_FLOAT_EQ(At(taken[i]).x, (static_cast<float>(i) - (n - 1) / 2) * SagaFlyItems::Spacing);
        }
        // Counts n delays, not n - 1: one more ItemDelay passes after the last item's turn before
        // the time for showing them begins.
        const float sendAt =
            SagaRewardFlight::FirstDelay + SagaRewardFlight::ItemDelay * n + SagaRewardFlight::ShownFor;
        // Goes through the items in landing order, since time only runs forward. Each one leaves
        // an ItemDelay after the one before and flies for 0.6 s; it is checked 0.1 s before
        // landing and three frames after.
        for (std::size_t j = 0; j < taken.size(); ++j) {
            const float lands = sendAt + SagaRewardFlight::ItemDelay * static_cast<float>(j) + FlyDuration;
            RunTo(lands - 0.1F);
            EXPECT_EQ(items->StateOf(taken[j]), SagaFlyItems::ItemState::Flying) << j;
            RunTo(lands + 3 * FlyFrame);
            EXPECT_EQ(items->StateOf(taken[j]), SagaFlyItems::ItemState::Leaving) << j;
            const SagaMapPoint target =
                order[j].Sku == static_cast<std::uint16_t>(SkuId::Coins) ? FlyCoinsAt : FlyOthersAt;
            EXPECT_NEAR(At(taken[j]).x, target.X, 0.5F) << j;
            EXPECT_NEAR(At(taken[j]).y, target.Y, 0.5F) << j;
        }
        // The last item lands n - 1 delays after the first is sent, then still has to scale out.
        RunTo(sendAt + SagaRewardFlight::ItemDelay * (n - 1) + FlyDuration + SagaFlyItems::ScaleOut + 5 * FlyFrame);
        // Covers all made items and not just the taken ones, so spares that this bundle left
        // unused must be hidden too.
        for (std::size_t i = 0; i < items->Made(); ++i) {
            EXPECT_EQ(items->StateOf(i), SagaFlyItems::ItemState::Idle) << i;
            EXPECT_FALSE(items->ObjectOf(i)->ActiveSelf()) << i;
        }
        EXPECT_FLOAT_EQ(coins->GetTransform()->LocalScale().x, 1) << "the coins target's bounce is over";
    }
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
