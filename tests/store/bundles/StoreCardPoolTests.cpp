// Cards made ahead of a showing (StoreCardPool) from the shipped composite card: what a round takes is made again
// for the next, a card is handed out once and never comes back, a card from the pool is as fresh as a new copy
// whatever was shown on the cards before it, and its buy button runs its action once per press.

#include "ui/items/bundles/BundleItemTestSupport.h"

#include "store/bundles/NewStoreCompositeBundleView.h"
#include "store/bundles/StoreBundleLayouts.h"
#include "store/bundles/StoreCardPool.h"

#include "platform/engine/GameObject.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// The shipped card is the template that the pool copies. Take() puts a card under list, the part
// on show, and Refill() puts the waiting ones in a hidden holder under templates, so a test can
// tell the two groups apart by their parents. Registering the layouts comes before the template is
// loaded.
class StoreCardPoolTest : public BundleItemTest {
protected:
    StoreCardPoolTest() {
        StoreBundleLayouts::Register(loader, TestSkuAssets());
        card = loader.LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                   "new_store_composite_bundle.json");
        list = Engine::GameObject::Create("List", canvasObject);
        Engine::UI::EnsureRectTransform(*list);
        templates = Engine::GameObject::Create("Templates", canvasObject);
        Engine::UI::EnsureRectTransform(*templates);
    }

    // Takes from the fixture's pool without refilling it, so the cards count towards the current
    // round until the test calls Refill().
    std::vector<Engine::GameObject*> TakeCards(std::size_t count) {
        std::vector<Engine::GameObject*> taken;
        for (std::size_t i = 0; i < count; ++i) {
            taken.push_back(pool.Take(*card, list));
        }
        return taken;
    }
    // The shown item slots of a card, solo slots included.
    static std::size_t ShownSlots(const NewStoreCompositeBundleView& view) {
        // Counts own flags, so it works on a card before its set-up as well. Coins on their line
        // are not counted, as that line is no item slot.
        std::size_t shown = 0;
        for (const auto& slot : view._bundleSkuItemSlots) {
            shown += slot && slot->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        for (const auto* solo : {view._soloSlot.Get(), view._soloSecondSlot.Get()}) {
            shown += solo != nullptr && solo->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    Engine::UI::UILayoutLoader loader;
    Engine::GameObject* card = nullptr;
    Engine::GameObject* list = nullptr;
    Engine::GameObject* templates = nullptr;
    StoreCardPool pool;
};

TEST_F(StoreCardPoolTest, WhatARoundTookIsMadeAheadForTheNextAndEachCardIsHandedOutOnce) {
    struct Round {
        const char* name;
        std::size_t taken;
        // Of the cards taken, those made ahead by the last refill.
        std::size_t fromThePool;
        std::size_t waitingAfterRefill;
    };
    const Round rounds[] = {
        {"the first round makes every card", 3, 0, 3},
        {"a shorter list takes cards made ahead and the refill makes what it took", 2, 2, 2},
        {"a round that takes none keeps those waiting", 0, 0, 2},
        {"a longer list takes those waiting and makes the others", 5, 2, 5},
        {"the cards waiting are capped", 40, 5, StoreCardPool::MaximumWaiting},
    };
    std::vector<Engine::GameObject*> handedOut;
    // The pool carries over from round to round. Refill() tops the waiting cards up to the number
    // the round took: three wait, two are taken, one is left and one more is made, giving 2. A
    // round that takes none removes nothing, so the 2 stay. Taking five then uses those 2 and
    // makes 3, and the refill makes 5. Taking 40 would call for 40, but the cap holds.
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        // Noted before the cards are taken, because Take() moves them out from under their holder.
        // Cards sit two levels down: templates, holder, card.
        std::vector<Engine::GameObject*> waiting;
        for (std::size_t i = 0; i < templates->ChildCount(); ++i) {
            Engine::GameObject* holder = templates->GetChild(i);
            for (std::size_t j = 0; j < holder->ChildCount(); ++j) {
                waiting.push_back(holder->GetChild(j));
            }
        }
        const std::vector<Engine::GameObject*> taken = TakeCards(round.taken);
        std::size_t fromThePool = 0;
        for (Engine::GameObject* go : taken) {
            ASSERT_NE(go->GetComponent<NewStoreCompositeBundleView>(), nullptr);
            EXPECT_EQ(go->Parent(), list);
            // Looks at the parents too: a card that came out of the hidden holder must really be
            // visible in the list.
            EXPECT_TRUE(go->ActiveInHierarchy());
            // No card is destroyed during this test, so an address stands for one card and finding
            // it again would mean a second hand-out.
            EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), go), 0) << "a card is handed out once";
            fromThePool += static_cast<std::size_t>(std::count(waiting.begin(), waiting.end(), go));
        }
        EXPECT_EQ(fromThePool, round.fromThePool);
        handedOut.insert(handedOut.end(), taken.begin(), taken.end());
        pool.Refill(*templates);
        EXPECT_EQ(pool.Waiting(*card), round.waitingAfterRefill);
        for (std::size_t i = 0; i < templates->ChildCount(); ++i) {
            EXPECT_FALSE(templates->GetChild(i)->ActiveSelf()) << "the cards waiting are hidden";
        }
    }
    // Run after the last round, so it also covers cards from the first one: later takes and
    // refills must not have moved them.
    for (Engine::GameObject* go : handedOut) {
        EXPECT_EQ(go->Parent(), list) << "a card handed out stays its owner's";
    }
}

TEST_F(StoreCardPoolTest, ACardFromThePoolIsFreshWhateverTheCardsBeforeItShowedAndBuysOncePerPress) {
    // Six items with coins fill six grid slots, the most a card shows. The pair uses one solo slot
    // and the coins line, so anything left over from the first card would show up in the count.
    const auto six =
        Option(R"({"id":1,"gid":1,"n":"Six","pandroid":"p1","b":{"skus":[1,500,12,2,13,1,14,1,15,1,16,1]}})",
               {{"p1", "$4.99"}});
    const auto pair =
        Option(R"({"id":2,"gid":2,"n":"Pair","pandroid":"p2","b":{"skus":[1,500,12,2]}})", {{"p2", "$1.99"}});
    // The waiting card is made either before or after the first card is filled. Both orders must
    // give an empty card, which shows that the copies come from the template and not from a card
    // in use.
    for (const bool refilledAfterTheSetUp : {false, true}) {
        SCOPED_TRACE(refilledAfterTheSetUp ? "made ahead after the card before was set up" : "made ahead before");
        // A pool for each pass, so that the count of waiting cards starts from zero.
        StoreCardPool ownPool;
        auto* first = ownPool.Take(*card, list)->GetComponent<NewStoreCompositeBundleView>();
        if (!refilledAfterTheSetUp) {
            ownPool.Refill(*templates);
        }
        first->Setup(six, nullptr);
        ASSERT_EQ(ShownSlots(*first), 6u);
        if (refilledAfterTheSetUp) {
            ownPool.Refill(*templates);
        }
        ASSERT_EQ(ownPool.Waiting(*card), 1u);
        auto* next = ownPool.Take(*card, list)->GetComponent<NewStoreCompositeBundleView>();
        ASSERT_NE(next, first);
        // Checked before Setup(), which could otherwise hide slots left on and mask a used card.
        EXPECT_EQ(ShownSlots(*next), 0u) << "no slot of the card before";
        next->Setup(pair, nullptr);
        EXPECT_EQ(ShownSlots(*next), 1u) << "the coins on their line, the booster in the second solo slot";
        EXPECT_TRUE(next->IsCoinsLineShown());
        EXPECT_EQ(next->_titleText->Text(), "Pair");

        int bought = 0;
        next->BuyAction = [&bought] { ++bought; };
        next->_buyButton->OnClick().Invoke();
        EXPECT_EQ(bought, 1);
        // Both cards go at the end of the pass. The second one's action refers to the local
        // counter, so the card must not outlive it.
        Engine::Object::DestroyImmediate(first->GetGameObject());
        Engine::Object::DestroyImmediate(next->GetGameObject());
    }
}

TEST_F(StoreCardPoolTest, ACardDestroyedWhileWaitingIsNeverHandedOut) {
    TakeCards(2);
    pool.Refill(*templates);
    ASSERT_EQ(pool.Waiting(*card), 2u);
    // The owner's tree, and the cards waiting in it, go.
    Engine::Object::DestroyImmediate(templates->GetChild(0));
    // Cards that were destroyed drop out of the count without the pool being told.
    EXPECT_EQ(pool.Waiting(*card), 0u);
    Engine::GameObject* taken = pool.Take(*card, list);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->IsAlive());
    EXPECT_EQ(taken->Parent(), list);
    // A new holder takes the next round's cards.
    pool.Refill(*templates);
    // One card was taken since the last refill, so one is made; the two that were destroyed are
    // not made up for.
    EXPECT_EQ(pool.Waiting(*card), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
