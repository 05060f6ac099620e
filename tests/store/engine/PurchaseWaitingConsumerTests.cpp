// A purchase whose consumer is a framework feature that has not initialized yet: the manager records, saves and
// confirms nothing until the feature can grant it, then grants it once and answers the caller once. A child
// process that buys while the feature initializes and is killed at each step and at random moments finds, after
// every restart, the goods and the payment both there or neither, and every charge granted once when the
// feature has initialized.

#include "store/engine/PurchaseKillSupport.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

#include "platform/billing/BillingAnswers.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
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
        std::string text = PurchasePagesText();
        text.replace(text.find(R"({"pages":[)"), 10, R"({"pages":[
  {"id":112,"pt":12,"n":"Shop","ppo":[
     {"id":11201,"gid":1,"s":0,"o":1,"n":"Crate","up":2.99,"pandroid":"com.pellimoremp.2","pt":0}]},)");
        world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
        world.pages->Reset(world.data->pages.get());

        auto [factory, recorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, world.clock);
        logs = recorder;
        services->Add<Logging::ILoggerFactory>(factory)
            .Add<IObjectSerializer>(
                std::shared_ptr<IObjectSerializer>(std::shared_ptr<void>(), &JsonObjectSerializer::Instance()))
            .Add<IConfiguration>(std::make_shared<Features::Testing::EmptyConfiguration>())
            .Add<Segments::ISegmentQueryable>(std::make_shared<Features::Testing::FakeSegments>())
            .Add<Tillora::IPlayer>(world.players.player)
            .Add<Analytics::IAnalyticsProvider>(std::make_shared<Features::Testing::NoAnalytics>())
            .Add<Assets::IContentProvider>(std::make_shared<Features::Testing::NoContent>())
            .Add<Assets::IAssetProvider>(std::make_shared<Features::Testing::DownloadRecorder>())
            .Add<IClock>(world.clock);
        Features::FeatureOptions options;
        options.Tag = options.SerializationKey = HeldShopKey;
        options.PaymentPageId = HeldShopPageType;
        options.Disabled = disabledByOptions;
        feature = Features::AbstractFeature::Create<HeldShopFeature>(
            std::make_shared<Features::FeatureContext>(services, std::make_shared<Features::Testing::RecordProvider>(),
                                                       std::make_shared<Features::Testing::PassThroughUrls>(),
                                                       std::make_shared<Features::Testing::PassThroughUrls>(),
                                                       std::make_shared<UtcTimeProvider>(world.clock),
                                                       std::make_shared<StrongReferenceMessenger>()),
            &options);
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

// One start of the game over real files with the shop: its feature still initializes when the start has
// handled what the store held open.
struct HeldShopFileGame {
    explicit HeldShopFileGame(const std::filesystem::path& folder)
        : game(folder, FileGameOptions{.featureKeys = {HeldShopKey},
                                       .beforeStart = [this](PurchaseWorld& world) { shop.emplace(world); }}) {}

    std::int64_t Goods() const { return HeldShopGoods(*game.world.players.player); }
    void Initialize() {
        shop->End(HeldShopEnd::Initializes);
        game.Settle();
    }

    std::optional<HeldShop> shop;
    FileGame game;
};

// Starts, buys while the feature initializes, lets it initialize, and again, until killed.
[[noreturn]] void BuyWhileInitializingUntilKilled(const std::filesystem::path& folder,
                                                  std::optional<PurchaseStep> killAt, int reportFd) {
    try {
        for (std::int32_t round = 1;; ++round) {
            HeldShopFileGame g(folder);
            if (killAt) {
                g.game.world.manager->SetStepHook([killAt](PurchaseStep step) {
                    if (step == *killAt) {
                        std::raise(SIGKILL);
                    }
                });
            }
            if (round == 1) {
                Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
            }
            g.game.BuyOne(HeldShopOption);
            g.Initialize();
            Corvella::Testing::KilledChild::Report(reportFd, round);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    } catch (...) {
    }
    ::_exit(3);
}

TEST(PurchaseWaitingConsumerKill, KilledWhileTheFeatureInitializesTheGoodsAndThePaymentAreBothThereOrNeither) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    Corvella::Testing::ScratchFolder folder;
    constexpr std::uint32_t seed = 20270102;
    std::cout << "kill seed " << seed << '\n';
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 30000);

    std::vector<std::optional<PurchaseStep>> rounds;
    for (int step = static_cast<int>(PurchaseStep::PendingWritten); step <= static_cast<int>(PurchaseStep::Completed);
         ++step) {
        rounds.emplace_back(static_cast<PurchaseStep>(step));
    }
    for (int i = 0; i < 24; ++i) {
        rounds.emplace_back(std::nullopt);
    }
    // A kill at a step from the delivery on comes after the store charged: each such round adds a charge.
    const auto chargedSteps = static_cast<std::size_t>(static_cast<int>(PurchaseStep::Completed) -
                                                       static_cast<int>(PurchaseStep::Delivered) + 1);
    std::size_t chargesAfterTheSteps = 0;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const std::optional<PurchaseStep>& step = rounds[round];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                     (step ? " at step " + std::to_string(static_cast<int>(*step)) : " at random"));
        const std::optional<std::chrono::microseconds> delay =
            step ? std::nullopt : std::optional(std::chrono::microseconds(delayMicros(random)));
        const Corvella::Testing::KilledChild child = Corvella::Testing::KilledChild::Run(
            [&](int fd) { BuyWhileInitializingUntilKilled(folder.Path(), step, fd); }, delay);
        ASSERT_TRUE(child.killed) << "the child ended on its own";

        HeldShopFileGame restart(folder.Path());
        const SettledPurchases started = ReadSettled(restart.game, folder.Path());
        ASSERT_EQ(restart.Goods(), static_cast<std::int64_t>(started.payments.size()))
            << "the goods and the payment, both or neither, before the feature initializes";
        ASSERT_EQ(started.open + started.payments.size(), started.charges) << "what is not granted is still open";

        restart.Initialize();
        const SettledPurchases settled = ReadSettled(restart.game, folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(restart.Goods(), static_cast<std::int64_t>(settled.charges)) << "each charge granted once";
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        if (step) {
            chargesAfterTheSteps = settled.charges;
        }
    }
    EXPECT_GE(chargesAfterTheSteps, chargedSteps) << "the children bought";
    EXPECT_EQ(console->errors, std::vector<std::string>{}) << "the restarts wrote every file";
}

} // namespace
} // namespace Corvella::Store::Testing
