/*
 * Drives the overlay that counts coins and shovels up after a reward, using a fake balance store
 * and reading the text its counters draw. The first fixture wires one overlay to that store and to
 * probe effects; its tests show the overlay, play counts or raise awards, advance time with RunFor
 * and compare the text. The second fixture puts the same overlay behind the reward action, whose
 * task has to end when the overlay closes. An expectation placed ahead of a RunFor call sees the
 * state before that time has passed.
 */
#include "ui/items/rewards/FakeBalanceOverride.h"

#include "framework/common/Funnel.h"
#include "player/skus/SkusExtensions.h"
#include "rewards/RewardPresentationAction.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Effects::UITextCounterEffect;
using Engine::GameObject;

class FakeBalances final : public IRewardBalance {
public:
    std::map<SkuId, std::int64_t> held;
    Event<SkuId, std::int64_t> awarded;

    std::int64_t Balance(SkuId sku) const override {
        auto it = held.find(sku);
        return it == held.end() ? 0 : it->second;
    }
    Event<SkuId, std::int64_t>& ItemAwarded() override { return awarded; }
    // Adds to the balance first, as the inventory does, then announces the award.
    void Award(SkuId sku, std::int64_t amount) {
        // The index operator creates a missing entry at 0, so 2 Lives awarded to a player with
        // none gives 2. A handler that asks for the balance during the event already reads the new
        // total.
        held[sku] += amount;
        awarded.Raise(sku, amount);
    }
};

class FakeBalanceOverrideTest : public Effects::Testing::EffectTest {
protected:
    FakeBalanceOverrideTest() {
        GameObject* go = GameObject::Create("FakeBalance", canvasObject);
        overlay = go->AddComponent<FakeBalanceOverride>();
        overlay->coinsBalanceEffect.Reset(Counter("Coins", go));
        overlay->shovelsBalanceEffect.Reset(Counter("Shovels", go));
        overlay->onShowEffect.Reset(AddProbe("show", go));
        overlay->onHideEffect.Reset(AddProbe("hide", go));
        overlay->balances = balances;
        balances->held = {{SkuId::Coins, 1050}, {SkuId::Shovel, 3}};
    }
    UITextCounterEffect* Counter(const std::string& name, GameObject* parent) {
        auto* counter = AddEffect<UITextCounterEffect>(name + "Counter", parent);
        GameObject* label = GameObject::Create(name + "Label", parent);
        label->AddComponent<Engine::UI::RectTransform>();
        counter->labelText.Reset(label->AddComponent<Engine::UI::TextLabel>());
        return counter;
    }
    std::string Shown(UITextCounterEffect* counter) const { return counter->labelText->Text(); }
    std::string Coins() const { return Shown(overlay->coinsBalanceEffect.Get()); }
    std::string Shovels() const { return Shown(overlay->shovelsBalanceEffect.Get()); }

    // Initialised before the constructor body runs, although declared below it, so the body can
    // already hand the store to the overlay.
    std::shared_ptr<FakeBalances> balances = std::make_shared<FakeBalances>();
    FakeBalanceOverride* overlay = nullptr;
};

TEST_F(FakeBalanceOverrideTest, TheCoinCounterStartsAtTheOldBalanceAndCountsUpByTheAward) {
    struct Case {
        std::int32_t oldValue;
        std::int32_t added;
        const char* start;
        const char* end;
    };
    // An old value of 0 counts as not given: the start is then the held balance less the award,
    // 1050 - 50 = 1000. With 500 given, the count runs from 500 to 550 whatever is held.
    for (const Case c : {Case{0, 50, "1000", "1050"}, Case{500, 50, "500", "550"}}) {
        FakeBalanceOverride::FakeBalanceInData in;
        in.coin_old_value = c.oldValue;
        in.coin_add_value = c.added;
        in.lives_old_value = 4;
        in.lives_add_value = 1;
        overlay->OnShowing(&in);
        EXPECT_EQ(Coins(), c.start) << c.oldValue;
        EXPECT_EQ(Shovels(), "3");
        overlay->PlayCoinBalance(0.5f, 0.6f);
        RunFor(1.2);
        EXPECT_EQ(Coins(), c.end) << c.oldValue;
        // The field holds the number the count ends on, 1050 or 550, and not the 50 added.
        EXPECT_EQ(overlay->coin_current_award, std::stoi(c.end));
        EXPECT_EQ(overlay->PresentText(), (std::vector<std::string>{std::string("Coins ") + c.end, "Shovels 3"}));
        overlay->Hide(false);
    }
}

TEST_F(FakeBalanceOverrideTest, ShovelsFromTheInDataCountUpWhenPlayed) {
    FakeBalanceOverride::FakeBalanceInData in;
    in.shovels_old_value = 1;
    in.shovels_add_value = 2;
    overlay->SetBalance(&in);
    EXPECT_EQ(Shovels(), "1");
    overlay->PlayShovelsBalance(0, 0.5f);
    RunFor(0.6);
    EXPECT_EQ(Shovels(), "3");
    EXPECT_EQ(overlay->shovels_current_award, 3);
}

TEST_F(FakeBalanceOverrideTest, CoinAndShovelAwardsWhileShownCountUpInOneSecondAndOthersAreIgnored) {
    overlay->OnShowing(nullptr);
    EXPECT_EQ(Coins(), "1050");
    balances->Award(SkuId::Coins, 20);
    EXPECT_EQ(Coins(), "1050");
    // Half way through, the text must be at neither end, which tells a running count from a jump;
    // 0.5 + 0.55 = 1.05 seconds then passes the end.
    RunFor(0.5);
    EXPECT_NE(Coins(), "1050");
    EXPECT_NE(Coins(), "1070");
    RunFor(0.55);
    EXPECT_EQ(Coins(), "1070");

    balances->Award(SkuId::Lives, 2);
    balances->Award(SkuId::Shovel, 2);
    RunFor(1.05);
    EXPECT_EQ(Coins(), "1070");
    EXPECT_EQ(Shovels(), "5");
}

// Balances beyond 32 bits show what the level screen's coin counter shows: the counter's largest number, never
// a negative one; one just inside counts its award up as usual.
TEST_F(FakeBalanceOverrideTest, ABalanceBeyondThirtyTwoBitsShowsTheCountersLargestNumber) {
    // Both amounts exceed 2,147,483,647, the largest signed 32-bit number; simply narrowing
    // 3,000,000,000 would come out negative.
    balances->held = {{SkuId::Coins, 3'000'000'000}, {SkuId::Shovel, 5'000'000'000}};
    overlay->OnShowing(nullptr);
    EXPECT_EQ(Coins(), "2147483647");
    EXPECT_EQ(Shovels(), "2147483647");
    EXPECT_EQ(overlay->coin_current_award, INT32_MAX);
    overlay->Hide(false);
    EXPECT_EQ(Coins(), "2147483647");

    balances->held[SkuId::Coins] = 2'147'483'630;
    overlay->OnShowing(nullptr);
    balances->Award(SkuId::Coins, 10);
    RunFor(1.1);
    EXPECT_EQ(Coins(), "2147483640");
}

TEST_F(FakeBalanceOverrideTest, HidingTwiceStopsFollowingAndSnapsToTheRealBalanceEachTime) {
    overlay->OnShowing(nullptr);
    ASSERT_TRUE(overlay->IsFollowingAwards());
    // Moves the counter off the real balance, so the 1050 read after Hide shows the snap.
    overlay->CoinSetBalance(10, 5);
    overlay->Hide(false);
    EXPECT_FALSE(overlay->IsFollowingAwards());
    EXPECT_EQ(Coins(), "1050");
    // Written without an event, so the 1200 has to come from the second Hide reading the balance
    // again.
    balances->held[SkuId::Coins] = 1200;
    overlay->Hide(true);
    EXPECT_EQ(Coins(), "1200");
    EXPECT_EQ(CountOf("hide", "Play"), 2u);
    balances->Award(SkuId::Coins, 30);
    RunFor(1.1);
    EXPECT_EQ(Coins(), "1200");
}

TEST_F(FakeBalanceOverrideTest, TheOverlayShowsWhileShownAndGoesWhenItsHideEffectEnds) {
    GameObject* go = overlay->GetGameObject();
    go->SetActive(false);
    overlay->OnShowing(nullptr);
    EXPECT_TRUE(go->ActiveSelf());
    overlay->onHideEffect->duration = 0.3f;
    overlay->Hide(false);
    EXPECT_TRUE(go->ActiveSelf());
    RunFor(0.35);
    EXPECT_FALSE(go->ActiveSelf());

    // Shown again before the hide effect ends: it stays.
    overlay->OnShowing(nullptr);
    overlay->Hide(false);
    // Has to cancel the pending switch-off, or the object would go inactive once the 0.3 seconds
    // of the earlier Hide run out.
    overlay->OnShowing(nullptr);
    RunFor(0.35);
    EXPECT_TRUE(go->ActiveSelf());

    overlay->onHideEffect.Reset(nullptr);
    overlay->Hide(false);
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(FakeBalanceOverrideTest, WithoutACoinCounterTheErrorIsLoggedAndTheShovelsStillShow) {
    overlay->coinsBalanceEffect.Reset(nullptr);
    overlay->OnShowing(nullptr);
    // Neither showing nor playing may stop at the missing counter: the shovels are still set, and
    // the coin number is kept at 1050 though nothing draws it.
    overlay->PlayCoinBalance(0, 1);
    EXPECT_EQ(Shovels(), "3");
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "_coinsBalanceEffect is null at 'FakeBalance'"));
    EXPECT_EQ(overlay->coin_current_award, 1050);
}

TEST_F(FakeBalanceOverrideTest, WithoutAPlayerTheBalancesReadZeroAndNoAwardIsFollowed) {
    overlay->balances = nullptr;
    overlay->OnShowing(nullptr);
    EXPECT_FALSE(overlay->IsFollowingAwards());
    EXPECT_EQ(Coins(), "0");
    overlay->Hide(false);
}

class RewardPresentationTest : public FakeBalanceOverrideTest {
protected:
    RewardPresentationTest() {
        if (!SkuCatalog::Default()) {
            SkusExtensions::CreateCatalog(true);
        }
        presentation = FakeBalanceOverride::Presentation(Engine::ObjectPtr<FakeBalanceOverride>(overlay));
    }
    // The gift row's award: a bundle already in the inventory, presented through the game's presentation.
    Task<> Present(bool autoCollect, float delay) {
        // The held balances are not changed here because they already include the reward, so the
        // overlay starts at 1050 - 50 = 1000 coins and 3 - 2 = 1 shovel. The hammer has no counter
        // on the overlay.
        const SkuBundle reward{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50),
                               SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), 2),
                               SkuItem(static_cast<std::uint16_t>(SkuId::Hammer), 1)};
        action = std::make_shared<RewardPresentationAction>(reward, nullptr, Funnel::CreateDefault(), "From a friend",
                                                            autoCollect, delay, presentation);
        return action->InvokeAsync(CancellationToken());
    }
    std::shared_ptr<IRewardPresentation> presentation;
    // Keeps the latest action alive after Present returns, while its task is pending; the next
    // Present replaces it.
    std::shared_ptr<RewardPresentationAction> action;
};

TEST_F(RewardPresentationTest, AnAwardedBundleCountsUpOnTheOverlayAndItsActionEndsWhenTheOverlayHidesItself) {
    struct Case {
        bool autoCollect;
        float delay;
        double closesAfter;
    };
    // The overlay closes after the one second of the count, or after the delay if that is longer
    // and autoCollect is set: 3.0 gives 3 seconds with it and 1 without, and 0.2 still gives 1.
    for (const Case c :
         {Case{false, 0.0f, 1.0}, Case{true, 3.0f, 3.0}, Case{false, 3.0f, 1.0}, Case{true, 0.2f, 1.0}}) {
        overlay->OnShowing(nullptr);
        // Without a hide effect Hide deactivates the object at once, so the pass starts from an
        // inactive overlay.
        overlay->onHideEffect.Reset(nullptr);
        overlay->Hide(false);
        GameObject* go = overlay->GetGameObject();
        ASSERT_FALSE(go->ActiveSelf());
        Task<> done = Present(c.autoCollect, c.delay);
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(Coins(), "1000") << c.delay;
        EXPECT_EQ(Shovels(), "1") << c.delay;
        RunFor(0.5);
        EXPECT_NE(Coins(), "1000");
        EXPECT_NE(Coins(), "1050");
        // Stops 0.05 seconds short of closing, for example at 0.5 + 2.45 = 2.95 of 3.0; the next
        // 0.1 ends 0.05 past it.
        RunFor(c.closesAfter - 0.55);
        EXPECT_FALSE(done.IsCompleted()) << c.autoCollect << " " << c.delay;
        RunFor(0.1);
        EXPECT_TRUE(done.IsCompletedSuccessfully()) << c.autoCollect << " " << c.delay;
        EXPECT_EQ(overlay->PresentText(), (std::vector<std::string>{"Coins 1050", "Shovels 3"}));
        EXPECT_FALSE(overlay->IsShown());
        EXPECT_FALSE(go->ActiveSelf());
    }
}

TEST_F(RewardPresentationTest, ARewardClosesWithTheOverlayWhenItIsHiddenOrGoneFirst) {
    Task<> hidden = Present(true, 10.0f);
    RunFor(0.5);
    overlay->Hide(true);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_FALSE(overlay->IsPresentingReward());

    // A reward shown while another is up does not cut the earlier one's time, and both close together.
    Task<> first = Present(true, 3.0f);
    // Alone, this one would close after 1 second. Both are still open at 2.0 because the earlier
    // reward's 3 seconds decide.
    Task<> second = Present(false, 0.0f);
    RunFor(2.0);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    RunFor(1.05);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());

    Task<> destroyed = Present(true, 10.0f);
    Engine::Object::DestroyImmediate(overlay->GetGameObject());
    // The component went with its game object, so the raw pointer is cleared before anything can
    // follow it.
    overlay = nullptr;
    EXPECT_TRUE(destroyed.IsCompletedSuccessfully());
    // The presentation outlives the overlay: later rewards end at once.
    EXPECT_TRUE(Present(false, 0.0f).IsCompletedSuccessfully());
}

} // namespace
} // namespace Corvella::Tillora
