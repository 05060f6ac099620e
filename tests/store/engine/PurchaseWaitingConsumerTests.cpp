// A purchase whose consumer is a framework feature that has not initialized yet: the manager records, saves and
// confirms nothing until the feature can grant it, then grants it once and answers the caller once. A child
// process that buys while the feature initializes and is killed at each step and at random moments finds, after
// every restart, the goods and the payment both there or neither, and every charge granted once when the
// feature has initialized.

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "support/ScratchFolder.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Store::Testing {
namespace {

// The shop's page (type 12, id 112) sells one option of a registered consumable; the feature consumes the type.
constexpr std::int32_t HeldShopPageType = 12;
constexpr std::int32_t HeldShopOption = 11201;
constexpr const char* HeldShopKey = "HeldShop";
constexpr const char* NotInitializedWarning = "delivered to a feature that is not initialized";

// The goods the feature granted, as its state text in the player's feature store (saved with the payments).
std::int64_t HeldShopGoods(Tillora::IPlayer& player) {
    std::string text;
    return player.Features().TryGetValue(HeldShopKey, text) && !text.empty() ? std::stoll(text) : 0;
}

// A feature whose initialization ends when the test answers its configuration, and whose every purchase adds one
// to its goods at once.
class HeldShopFeature final : public Features::AbstractFeature {
public:
    HeldShopFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions* options)
        : AbstractFeature(std::move(context), options, -1) {}

    TaskCompletionSource<bool> configuration;

protected:
    Task<bool> InitializeConfigurationAsync(CancellationToken) override { return configuration.Task(); }
    void OnPurchase(const Store::PurchaseResult&) override {
        Player()->Features().SetValue(HeldShopKey, std::to_string(HeldShopGoods(*Player()) + 1));
    }
};

// How the feature's initialization ends.
enum class HeldShopEnd { Initializes, SwitchedOff, Fails };

// The feature over the world's player, the consumer of the shop's page type for every manager the world starts.
class HeldShop {
public:
    explicit HeldShop(PurchaseWorld& world, bool disabledByOptions = false) {
        AddFeaturePage(world, R"(
  {"id":112,"pt":12,"n":"Shop","ppo":[
     {"id":11201,"gid":1,"s":0,"o":1,"n":"Crate","up":2.99,"pandroid":"com.pellimoremp.2","pt":0}]})");
        logs = AddFeatureServices(*services, world);
        Features::FeatureOptions options;
        options.Tag = options.SerializationKey = HeldShopKey;
        options.PaymentPageId = HeldShopPageType;
        options.Disabled = disabledByOptions;
        feature = Features::AbstractFeature::Create<HeldShopFeature>(
            FeatureContextOver(services, std::make_shared<Features::Testing::RecordProvider>(), world), &options);
        world.beforeInitialize = [weak = std::weak_ptr<HeldShopFeature>(feature)](EnginePurchaseManager& manager) {
            manager.SetConsumer(HeldShopPageType, std::weak_ptr<IPurchaseConsumer>(weak.lock()));
        };
        initialization = feature->InitializeAsync({});
    }
    // An initialization left waiting ends as a failed one (its completion source would keep the feature alive).
    ~HeldShop() { feature->configuration.TrySetCanceled(); }
    HeldShop(const HeldShop&) = delete;
    HeldShop& operator=(const HeldShop&) = delete;

    void End(HeldShopEnd end) {
        switch (end) {
        case HeldShopEnd::Initializes:
            feature->configuration.TrySetResult(true);
            break;
        case HeldShopEnd::SwitchedOff:
            feature->configuration.TrySetResult(false);
            break;
        case HeldShopEnd::Fails:
            feature->configuration.TrySetException(std::make_exception_ptr(InvalidDataException("broken record")));
            break;
        }
    }
    bool Warned() const {
        for (const auto& entry : logs->Entries()) {
            if (entry.Message.find(NotInitializedWarning) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<HeldShopFeature> feature;
    Task<> initialization;
};

// "succeeded <transaction>", "running", or "failed".
std::string HeldOutcome(const Task<Tillora::PurchaseResult>& task) {
    if (!task.IsCompleted()) {
        return "running";
    }
    return task.IsCompletedSuccessfully() ? "succeeded " + task.Result().TransactionId() : "failed";
}

// One game over the billing stand-in with the shop; the shop goes first, while the manager it calls still lives.
struct HeldShopGame {
    explicit HeldShopGame(bool disabledByOptions = false) {
        shop = std::make_unique<HeldShop>(world, disabledByOptions);
        game.Start();
        completions = world.manager->PurchaseCompleted().Subscribe(
            [this](const Tillora::PurchaseCompletedEventArgs&) { ++completed; });
    }
    void Restart() {
        shop = std::make_unique<HeldShop>(world);
        game.Start();
        completions = world.manager->PurchaseCompleted().Subscribe(
            [this](const Tillora::PurchaseCompletedEventArgs&) { ++completed; });
    }
    std::int64_t Goods() const { return HeldShopGoods(*world.players.player); }
    std::vector<std::string> Charged() const {
        std::vector<std::string> ids;
        for (const Billing::LedgerTransaction& t : Billing::StoreLedger::Load(game.ledgerFile).Transactions) {
            ids.push_back(t.Id);
        }
        return ids;
    }

    Corvella::Testing::ScratchFolder folder;
    PurchaseWorld world;
    StandInGame game{world, folder / Billing::StoreLedger::FileName};
    int completed = 0;
    EventSubscription completions;
    std::unique_ptr<HeldShop> shop;
};

TEST(PurchaseWaitingConsumer, APurchaseIsGrantedRecordedAndConfirmedOnlyOnceItsFeatureCanGrantIt) {
    const struct {
        const char* name;
        bool disabledByOptions;
        // Ended before the purchase, or after it (the grant waits meanwhile); none for a feature off by its options.
        std::optional<HeldShopEnd> before;
        std::optional<HeldShopEnd> after;
        bool warned;
    } cases[] = {
        {"initialized before", false, HeldShopEnd::Initializes, std::nullopt, false},
        {"never initializes: off by its options", true, std::nullopt, std::nullopt, true},
        {"initialized after", false, std::nullopt, HeldShopEnd::Initializes, false},
        {"switched off by its configuration after", false, std::nullopt, HeldShopEnd::SwitchedOff, true},
        {"its initialization fails after", false, std::nullopt, HeldShopEnd::Fails, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldShopGame g(c.disabledByOptions);
        if (c.before) {
            g.shop->End(*c.before);
        }
        const Task<Tillora::PurchaseResult> purchase = g.game.Buy(HeldShopOption, "buy");
        ASSERT_EQ(g.Charged().size(), 1u);
        const std::string transaction = g.Charged().front();
        if (c.after) {
            EXPECT_EQ(g.Goods(), 0);
            EXPECT_EQ(g.world.PaymentIds(), std::vector<std::string>{}) << "no payment before the goods";
            EXPECT_EQ(g.world.saves->saves, 0);
            EXPECT_EQ(g.game.OpenTransactions(), 1u) << "the store still holds it";
            EXPECT_EQ(g.world.manager->HeldTransactionIds(), std::vector<std::string>{transaction});
            EXPECT_EQ(HeldOutcome(purchase), "running");
            EXPECT_EQ(g.completed, 0);
            EXPECT_TRUE(g.world.manager->IsBusy()) << "the purchase in flight waits for its grant";
            g.shop->End(*c.after);
        }
        EXPECT_EQ(g.Goods(), 1);
        EXPECT_EQ(g.world.PaymentIds(), std::vector<std::string>{transaction});
        EXPECT_EQ(g.game.OpenTransactions(), 0u);
        EXPECT_GE(g.world.saves->saves, 1);
        EXPECT_EQ(HeldOutcome(purchase), "succeeded " + transaction);
        EXPECT_EQ(g.completed, 1);
        EXPECT_FALSE(g.world.manager->IsBusy());
        EXPECT_EQ(g.world.manager->HeldTransactionIds(), std::vector<std::string>{});
        EXPECT_EQ(g.shop->Warned(), c.warned);
    }
}

TEST(PurchaseWaitingConsumer, TheCallerHearsOnceAfterTheGrantAlsoWhenTheStoreDeliversTheWaitingTransactionAgain) {
    PurchaseWorld world;
    HeldShop shop(world);
    const auto store = std::make_shared<ManualStore>();
    world.Start(store);
    int heard = 0;
    std::string heardTransaction;
    world.manager->Purchase(world.Option(HeldShopOption), nullptr, {},
                            [&](const Tillora::PurchaseCompletedEventArgs& e) {
                                ++heard;
                                heardTransaction = e.Result() ? e.Result()->TransactionId() : "";
                            });
    EXPECT_EQ(store->Deliver(EmptyProduct, "t-1"), Billing::ProcessingResult::Pending);
    EXPECT_EQ(store->Deliver(EmptyProduct, "t-1"), Billing::ProcessingResult::Pending) << "the store repeats it";
    EXPECT_EQ(world.manager->HeldTransactionIds(), std::vector<std::string>{"t-1"}) << "held once";
    EXPECT_EQ(heard, 0);

    shop.End(HeldShopEnd::Initializes);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardTransaction, "t-1");
    EXPECT_EQ(HeldShopGoods(*world.players.player), 1);
    EXPECT_EQ(store->confirmed, std::vector<std::string>{"t-1"});

    EXPECT_EQ(store->Deliver(EmptyProduct, "t-1"), Billing::ProcessingResult::Complete) << "granted already";
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(HeldShopGoods(*world.players.player), 1);
    EXPECT_EQ(world.PaymentIds(), std::vector<std::string>{"t-1"});
}

TEST(PurchaseWaitingConsumer, AGrantStillWaitingAtTheGameEndIsGrantedOnceAtTheNextStart) {
    HeldShopGame g;
    const Task<Tillora::PurchaseResult> purchase = g.game.Buy(HeldShopOption, "buy");
    ASSERT_EQ(g.game.OpenTransactions(), 1u);
    const std::weak_ptr<EnginePurchaseManager> ended = g.world.manager;
    const std::unique_ptr<HeldShop> endedShop = std::move(g.shop);

    // The next start: the store delivers the open transaction again while the new feature initializes.
    g.Restart();
    EXPECT_TRUE(ended.expired()) << "the ended game's manager is gone";
    EXPECT_EQ(g.world.manager->HeldTransactionIds(), g.Charged());
    endedShop->End(HeldShopEnd::Initializes);
    EXPECT_EQ(g.Goods(), 0) << "the ended game's feature grants nothing";
    EXPECT_EQ(g.world.PaymentIds(), std::vector<std::string>{});

    g.shop->End(HeldShopEnd::Initializes);
    EXPECT_EQ(g.Goods(), 1);
    EXPECT_EQ(g.world.PaymentIds(), g.Charged());
    EXPECT_EQ(g.game.OpenTransactions(), 0u);
    EXPECT_EQ(g.completed, 1);
    EXPECT_EQ(HeldOutcome(purchase), "running") << "the ended game's caller is not answered by another game";
}

// --- killed ---

using HeldShopFileGame = ShopGame<HeldShop>;

// The feature initializes, and the start hands it what waited.
void InitializeHeldShop(HeldShopFileGame& g) {
    g.shop->End(HeldShopEnd::Initializes);
    g.game.Settle();
}

// A child starts, buys while the feature initializes, lets it initialize, and starts again, until killed; a
// restart finds the goods and the payment both there or neither while the feature initializes, and every charge
// granted once when it has.
TEST(PurchaseWaitingConsumerKill, KilledWhileTheFeatureInitializesTheGoodsAndThePaymentAreBothThereOrNeither) {
    PurchaseKillTest<HeldShop>{
        .featureKeys = {HeldShopKey},
        .seed = 20270102,
        .randomRounds = 24,
        .randomUpTo = std::chrono::milliseconds(30),
        .startPerPurchase = true,
        .buyOne =
            [](HeldShopFileGame& g) {
                g.game.BuyOne(HeldShopOption);
                InitializeHeldShop(g);
            },
        .checkStarted =
            [](const HeldShopFileGame& restart, const SettledPurchases& started) {
                ASSERT_EQ(HeldShopGoods(*restart.game.world.players.player),
                          static_cast<std::int64_t>(started.payments.size()))
                    << "the goods and the payment, both or neither, before the feature initializes";
                ASSERT_EQ(started.open + started.payments.size(), started.charges)
                    << "what is not granted is still open";
            },
        .finishStart = InitializeHeldShop,
        .checkRestart =
            [](const HeldShopFileGame& restart, const SettledPurchases& settled) {
                ASSERT_EQ(HeldShopGoods(*restart.game.world.players.player), static_cast<std::int64_t>(settled.charges))
                    << "each charge granted once";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
