/*
 * Checks how raised placements turn into queued store offers, and what becomes of an offer that is
 * found while a level is played. A test configures offers through Register, which starts the
 * feature and hooks it to the placements, and only then raises placements with Raise or lowers the
 * coin balance with SpendTo. The outcome is read from the drained queue as text such as "1@0". The
 * mode of the fake game manager and the static SessionStartedFromLevel flag also steer the result,
 * so tests set them explicitly.
 */
#include "store/offers/StoreOfferTestSupport.h"

#include "placements/PlacementTestSupport.h"
#include "store/actions/StoreOfferAction.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/PlayerInventory.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora::Testing {
namespace {

using Popups::Testing::FakeGameManager;

// Joins the offer fixture with a set of placements and a popup environment whose game manager is a
// fake. Setting gameManager->mode moves a test between a level (Word) and the farm (Vistara).
class StoreOfferActionTest : public StoreOfferTest, protected PlacementFixture {
protected:
    StoreOfferActionTest() {
        auto services = std::make_shared<Popups::PopupServices>();
        services->gameManager = gameManager;
        // The scope is optional because it can be opened only once the services have their game
        // manager, which happens in this body.
        scope.emplace(services);
        // The flag is static and would leak from one test into the next, so it is cleared here and
        // again in the destructor.
        StoreOfferAction::SessionStartedFromLevel = false;
    }
    ~StoreOfferActionTest() override { StoreOfferAction::SessionStartedFromLevel = false; }

    void Register(const std::vector<OfferRecord>& offers) {
        Configure(offers);
        feature = Start();
        // The inventory pointer shares ownership of the player it lives in, so whoever keeps it
        // keeps the player alive as well.
        StoreOfferAction::RegisterPlacements(*placements, feature,
                                             std::shared_ptr<PlayerInventory>(player, &player->Inventory()));
    }
    // Raises the placement; what its listeners queued as "<offer id>@<priority>", and the queue is emptied.
    std::vector<std::string> Raise(const std::string& placement, std::int32_t intParam = 0) {
        placements->Invoke(placement, std::make_shared<PlacementArgs>(intParam, Funnel::CreateDefault()));
        return Drain();
    }
    std::vector<std::string> Drain() {
        std::vector<std::string> queued;
        for (const auto& item : *placements->DefaultQueue()) {
            // An action of another type shows up as "other" and fails the comparison instead of
            // being passed over.
            const auto* action = dynamic_cast<const StoreOfferAction*>(item.Action.get());
            queued.push_back(
                action ? std::to_string(action->InData()->Offer->Id()) + "@" + std::to_string(item.Priority) : "other");
        }
        placements->DefaultQueue()->Clear();
        // The run of the placement ends with its empty queue.
        placements->Update();
        return queued;
    }
    // Spends coins until the balance is `left`.
    void SpendTo(std::int64_t left) {
        auto& inventory = player->Inventory();
        // Adding 200 first makes every call a real spend, even when the balance is already at the
        // target: from 40, SpendTo(40) goes up to 240 and consumes 200. The target must stay below
        // the raised balance.
        inventory.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 200), SkuTransactionContext("T", "T", nullptr));
        inventory.Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), inventory.GetAmount(SkuId::Coins) - left),
                          SkuTransactionContext("T", "T", Funnel::CreateDefault()));
    }
    static std::int32_t Coins() { return static_cast<std::int32_t>(SkuId::Coins); }

    std::shared_ptr<FakeGameManager> gameManager = std::make_shared<FakeGameManager>();
    std::optional<Popups::PopupEnvironmentScope> scope;
    std::shared_ptr<StoreOfferFeature> feature;
};

TEST_F(StoreOfferActionTest, EachPlacementAsksItsTriggerAndQueuesTheOffer) {
    struct Case {
        const char* placement;
        std::int32_t intParam;
        const char* trigger;
        GameMode mode;
        std::vector<std::string> queued;
    };
    // LevelCompleted queues with 2147483647, the largest 32-bit value, and the other placements
    // with 0. StoreClosed is ignored for parameter 1 only among the three tried, and Purchase
    // queues nothing in a level. The last two rows pair a placement with a trigger it does not ask
    // here.
    const Case cases[] = {
        {"AppLoaded", 0, "LOGIN", GameMode::Vistara, {"1@0"}},
        {"StoreClosed", 0, "CLOSE_PP", GameMode::Vistara, {"1@0"}},
        {"StoreClosed", 2, "CLOSE_PP", GameMode::Vistara, {"1@0"}},
        {"StoreClosed", 1, "CLOSE_PP", GameMode::Vistara, {}},
        {"BackToLobby", 0, "BACK_TO_LOBBY", GameMode::Vistara, {"1@0"}},
        {"LevelCompleted", 0, "AFTER_LEVEL_X", GameMode::Word, {"1@2147483647"}},
        {"LevelCompleted", 0, "EVERY_X_LEVELS", GameMode::Word, {"1@2147483647"}},
        {"InterstitialAdsClosed", 0, "AFTER_X_INTERSTITIAL_ADS_CLOSED", GameMode::Vistara, {"1@0"}},
        {"Purchase", 0, "AFTER_PURCHASE", GameMode::Vistara, {"1@0"}},
        {"Purchase", 0, "AFTER_PURCHASE", GameMode::Word, {}},
        {"LevelStarted", 0, "LOGIN", GameMode::Word, {}},
        {"BackToLobby", 0, "CLOSE_PP", GameMode::Vistara, {}},
    };
    for (const Case& c : cases) {
        // Each case gets new placements, so that listeners registered by the case before cannot
        // queue an offer into this one.
        PlacementFixture fresh;
        placements = fresh.placements;
        player->SetLevel(1);
        context.reset();
        gameManager->mode = c.mode;
        Register({{.id = 1, .trigger = c.trigger, .xi = std::string(c.trigger) == "AFTER_LEVEL_X" ? 1 : 0}});
        // This trigger is tested across a change of level: the feature is started again at level 0
        // with xi 1, and the player reaches level 1 before LevelCompleted is raised.
        if (std::string(c.trigger) == "AFTER_LEVEL_X") {
            player->SetLevel(0);
            Register({{.id = 1, .trigger = c.trigger, .xi = 1}});
            player->SetLevel(1);
        }
        EXPECT_EQ(Raise(c.placement, c.intParam), c.queued) << c.placement << " " << c.intParam << " " << c.trigger;
        // The feature is released before the next turn replaces the context and the placements it
        // was made with.
        feature.reset();
    }
}

TEST_F(StoreOfferActionTest, AnOfferFoundInALevelWaitsForTheLevelsEndAndComesFirst) {
    gameManager->mode = GameMode::Word;
    Register({{.id = 1, .trigger = "LESS_X_SKU_Y", .xi = 100, .yi = Coins()},
              {.id = 2, .trigger = "EVERY_X_LEVELS", .ppo = 104},
              {.id = 3, .trigger = "LESS_X_SKU_Y", .xi = 100, .yi = Coins(), .ppo = 105}});
    SpendTo(40);
    EXPECT_TRUE(Drain().empty()) << "kept, not queued";
    // The balance falls below 100 a second time, yet the offer kept first stays: the level's end
    // brings 1 and not 3. Once 1 is taken nothing is kept, so the second LevelCompleted asks the
    // level trigger and gets 2.
    SpendTo(30);
    EXPECT_EQ(Raise("LevelCompleted"), (std::vector<std::string>{"1@2147483647"})) << "no level trigger is asked";
    EXPECT_EQ(Raise("LevelCompleted"), (std::vector<std::string>{"2@2147483647"}));
}

TEST_F(StoreOfferActionTest, TheKeptOfferIsDroppedByAPurchaseInTheLevelAndByTheNextLevel) {
    gameManager->mode = GameMode::Word;
    Register({{.id = 1, .trigger = "LESS_X_SKU_Y", .xi = 100, .yi = Coins()}});
    SpendTo(40);
    EXPECT_TRUE(Raise("Purchase").empty());
    EXPECT_TRUE(Raise("LevelCompleted").empty());
    // Keeping and dropping an offer does not use it up: the next spend below 100 finds offer 1
    // again. The test relies on this three times, once for each way the kept offer can leave.
    SpendTo(40);
    EXPECT_TRUE(Raise("LevelStarted").empty());
    EXPECT_TRUE(Raise("LevelCompleted").empty());
    SpendTo(40);
    EXPECT_EQ(Raise("BackToLobby"), (std::vector<std::string>{"1@0"}));
    EXPECT_TRUE(Raise("BackToLobby").empty()) << "taken by the return to the lobby";
}

TEST_F(StoreOfferActionTest, OnTheFarmAnOfferOfALowBalanceGoesToThePlacementsAtOnce) {
    gameManager->mode = GameMode::Vistara;
    Register({{.id = 1, .trigger = "LESS_X_SKU_Y", .xi = 100, .yi = Coins()}});
    SpendTo(40);
    // No placement is raised here; the spend itself has queued the offer, where in a level it
    // would have been kept.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"1@0"}));
}

TEST_F(StoreOfferActionTest, AnAfterPurchaseOfferFoundInALevelStaysEligible) {
    gameManager->mode = GameMode::Word;
    Register({{.id = 1, .trigger = "AFTER_PURCHASE"}});
    EXPECT_TRUE(Raise("Purchase").empty());
    gameManager->mode = GameMode::Vistara;
    // The Purchase in the level queued nothing and did not use the offer up, so the same placement
    // finds it on the farm.
    EXPECT_EQ(Raise("Purchase"), (std::vector<std::string>{"1@0"}));
}

TEST_F(StoreOfferActionTest, ASessionStartedInALevelGetsTheLoginOfferAtTheFirstLevelStart) {
    Register({{.id = 1, .trigger = "LOGIN"}});
    EXPECT_EQ(Raise("AppLoaded"), (std::vector<std::string>{"1@0"}));
    EXPECT_TRUE(Raise("LevelStarted").empty()) << "the session did not start in a level";
    StoreOfferAction::SessionStartedFromLevel = true;
    // Offer 1 can come a second time because Raise only drains the queue: the action from
    // AppLoaded was never invoked and the offer never started. This LevelStarted also clears the
    // flag, so the next one finds nothing.
    EXPECT_EQ(Raise("LevelStarted"), (std::vector<std::string>{"1@0"}));
    EXPECT_FALSE(StoreOfferAction::SessionStartedFromLevel);
    EXPECT_TRUE(Raise("LevelStarted").empty());
}

TEST_F(StoreOfferActionTest, AnActionWhoseOfferCannotStartShowsNothing) {
    Register({{.id = 1}});
    StoreOfferFeature::OfferPtr offer;
    ASSERT_TRUE(feature->TryGetOfferByTrigger("CLOSE_PP", nullptr, offer));
    ASSERT_TRUE(feature->TryActivateOffer(offer, nullptr));
    // The offer is already running, so the action cannot start it. A task that is complete without
    // any pumping shows that no popup is being waited for.
    StoreOfferAction again(feature, offer, nullptr, nullptr, true);
    const Task<> run = again.InvokeAsync({});
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(feature->ActiveOffers().size(), 1U);
}

} // namespace
} // namespace Corvella::Tillora::Testing
