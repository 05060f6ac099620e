// A child process breaks piggies by buying them in a loop over real files (the engine's preferences, the billing
// stand-in's ledger, the save file with the coins, the payments and the piggy bank's state) and is killed right
// after each step of a purchase and at random moments. After every restart each charge has broken exactly one
// piggy: the coins are the piggies' coins, and the piggies broken are the charges.

#include "store/engine/PurchaseKillSupport.h"

#include "features/framework/FrameworkTestSupport.h"
#include "rewards/features/PiggyBankFeature.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "support/ScratchFolder.h"

#include "features/config/schema/StoreConfigs.h"
#include "platform/billing/BillingAnswers.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t PiggyOption = 11201;
// Every piggy holds this many coins: the one piggy of the campaign starts at them and repeats.
constexpr std::int64_t PiggyCoins = 100;

// The purchase manager the feature asks: the world's, once the start has made it.
class LaterPurchaseManager final : public IPurchaseManager {
public:
    explicit LaterPurchaseManager(PurchaseWorld& world) : world_(world) {}
    void SetConsumer(std::int32_t, std::weak_ptr<IPurchaseConsumer>) override {}
    Task<PurchaseResult> PurchaseAsync(std::int32_t optionId, std::shared_ptr<const Funnel> funnel,
                                       std::optional<std::string> payload, CancellationToken token) override {
        return world_.manager->PurchaseAsync(optionId, std::move(funnel), std::move(payload), std::move(token));
    }

private:
    PurchaseWorld& world_;
};

// The piggy bank of one start of the game: made over the world's player before the store starts, and the consumer
// of the page type Piggy2, as the game's composition makes it.
class PiggyShop {
public:
    explicit PiggyShop(PurchaseWorld& world) : later(std::make_shared<LaterPurchaseManager>(world)) {
        std::string text = PurchasePagesText();
        text.replace(text.find(R"({"pages":[)"), 10, R"({"pages":[
  {"id":112,"pt":12,"n":"Piggy","ppo":[
     {"id":11201,"gid":1,"s":0,"o":1,"n":"Piggy","up":2.99,"pandroid":"com.pellimoremp.2","pt":0}]},)");
        world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
        world.pages->Reset(world.data->pages.get());

        auto [factory, recorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, world.clock);
        services->Add<Logging::ILoggerFactory>(factory)
            .Add<IObjectSerializer>(
                std::shared_ptr<IObjectSerializer>(std::shared_ptr<void>(), &JsonObjectSerializer::Instance()))
            .Add<IConfiguration>(std::make_shared<Features::Testing::EmptyConfiguration>())
            .Add<Segments::ISegmentQueryable>(std::make_shared<Features::Testing::FakeSegments>())
            .Add<Tillora::IPlayer>(world.players.player)
            .Add<Analytics::IAnalyticsProvider>(std::make_shared<Features::Testing::NoAnalytics>())
            .Add<Assets::IContentProvider>(std::make_shared<Features::Testing::NoContent>())
            .Add<Assets::IAssetProvider>(std::make_shared<Features::Testing::DownloadRecorder>())
            .Add<IPurchaseManager>(later)
            .Add<IClock>(world.clock);
        Tillora::PiggyBankCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.p.emplace();
        Tillora::PiggyBankDto piggy;
        piggy.cap = 500;
        piggy.cl = 100;
        piggy.sc = static_cast<std::int32_t>(PiggyCoins);
        piggy.ppo = PiggyOption;
        campaign.p->push_back(piggy);
        Tillora::PiggyBankConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("piggy_bank", config);

        Tillora::PiggyBankOptions options;
        options.Tag = options.SerializationKey = "PiggyBank";
        options.PaymentPageId = 12;
        options.CoinsSku = static_cast<std::int32_t>(Tillora::SkuId::Coins);
        options.PiggySku = static_cast<std::int32_t>(Tillora::SkuId::Piggy);
        feature = Features::AbstractFeature::Create<Tillora::PiggyBankFeature>(
            std::make_shared<Features::FeatureContext>(
                services, records, std::make_shared<Features::Testing::PassThroughUrls>(),
                std::make_shared<Features::Testing::PassThroughUrls>(), std::make_shared<UtcTimeProvider>(world.clock),
                std::make_shared<StrongReferenceMessenger>()),
            options);
        {
            MainThreadQueue queue;
            SynchronizationContextScope scope(&queue);
            RunUntilComplete(feature->InitializeAsync({}), queue);
        }
        world.beforeInitialize = [this](EnginePurchaseManager& manager) {
            manager.SetConsumer(12, std::weak_ptr<IPurchaseConsumer>(feature));
        };
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<LaterPurchaseManager> later;
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::PiggyBankFeature> feature;
};

struct PiggyGame {
    explicit PiggyGame(const std::filesystem::path& folder)
        : game(folder, FileGameOptions{.featureKeys = {"PiggyBank"},
                                       .beforeStart = [this](PurchaseWorld& world) { shop.emplace(world); }}) {}

    // Breaks the current piggy by buying it, as the piggy's popup does, and lets the store answer.
    void BreakOne() {
        std::shared_ptr<Tillora::PiggyBank> piggy;
        if (!shop->feature->TryGetPiggy(piggy)) {
            throw std::runtime_error("no piggy");
        }
        game.game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
        static_cast<void>(piggy->PurchaseAsync(game.game.funnel));
        game.game.Advance(StandInGame::AnswerDelay);
        game.Settle();
    }

    std::optional<PiggyShop> shop;
    FileGame game;
};

[[noreturn]] void BreakPiggiesUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt,
                                          int readyFd) {
    try {
        PiggyGame game(folder);
        if (killAt) {
            game.game.world.manager->SetStepHook([killAt](PurchaseStep step) {
                if (step == *killAt) {
                    std::raise(SIGKILL);
                }
            });
        }
        const char ready = 'r';
        if (::write(readyFd, &ready, 1) != 1) {
            ::_exit(2);
        }
        for (;;) {
            game.BreakOne();
        }
    } catch (const std::exception& error) {
        static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

TEST(PiggyBankPurchaseKillTest, KilledAtAnyMomentEveryChargeBreaksOnePiggyAfterTheRestart) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    Corvella::Testing::ScratchFolder folder;
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> delayMicros(0, 20000);

    std::vector<std::optional<PurchaseStep>> rounds;
    for (int step = static_cast<int>(PurchaseStep::PendingWritten); step <= static_cast<int>(PurchaseStep::Completed);
         ++step) {
        rounds.emplace_back(static_cast<PurchaseStep>(step));
    }
    for (int i = 0; i < 12; ++i) {
        rounds.emplace_back(std::nullopt);
    }
    std::size_t chargesAfterTheSteps = 0;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const std::optional<PurchaseStep>& step = rounds[round];
        SCOPED_TRACE("round " + std::to_string(round) +
                     (step ? " at step " + std::to_string(static_cast<int>(*step)) : " at random"));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            BreakPiggiesUntilKilled(folder.Path(), step, fds[1]);
        }
        ::close(fds[1]);
        if (!step) {
            char ready = 0;
            static_cast<void>(::read(fds[0], &ready, 1));
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);

        PiggyGame restarted(folder.Path());
        const SettledPurchases settled = ReadSettled(restarted.game, folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        ASSERT_EQ(settled.coins, PiggyCoins * static_cast<std::int64_t>(settled.charges)) << "one piggy per charge";
        ASSERT_EQ(restarted.shop->feature->NumberOfPurchases(), static_cast<std::int32_t>(settled.charges))
            << "the piggies broken are the charges";
        if (step) {
            chargesAfterTheSteps = settled.charges;
        }
    }
    EXPECT_GE(chargesAfterTheSteps, static_cast<std::size_t>(static_cast<int>(PurchaseStep::Completed) -
                                                             static_cast<int>(PurchaseStep::Delivered) + 1))
        << "the children bought";
    EXPECT_EQ(console->errors, std::vector<std::string>{}) << "the restarts wrote every file";
}

} // namespace
} // namespace Corvella::Store::Testing
