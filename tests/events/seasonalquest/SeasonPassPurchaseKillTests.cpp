// A child process buys the season pass in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the coins, the payments and the pass's feature state) and is killed right after each
// step of a purchase and at random moments. After every restart each charge has paid its goods once, and the pass
// is on exactly when something was charged: the flag is saved with the goods, in the purchase manager's change.

#include "SeasonalQuestTestSupport.h"

#include "store/engine/PurchaseKillSupport.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "support/ScratchFolder.h"

#include "framework/core/TaskUtilities.h"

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

constexpr std::int32_t PassOption = 10401;
constexpr std::int64_t PassCoins = 500;

// The pass feature of one start of the game, made over the world's player before the store starts, and the
// consumer of the page type Pass, as the game's composition makes it.
class PassShop {
public:
    explicit PassShop(PurchaseWorld& world) {
        std::string text = PurchasePagesText();
        text.replace(text.find(R"({"pages":[)"), 10, R"({"pages":[
  {"id":104,"pt":4,"n":"Season pass","ppo":[
     {"id":10401,"gid":1,"s":0,"o":1,"n":"Season pass","up":4.99,"pandroid":"com.pellimoremp.2","pt":0,
      "b":{"skus":[32,1,1,500]}}]},)");
        world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
        world.pages->Reset(world.data->pages.get());

        auto [factory, recorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, world.clock);
        services->Add<Logging::ILoggerFactory>(factory)
            .Add<Tillora::IPlayer>(world.players.player)
            .Add<Segments::ISegmentQueryable>(segments)
            .Add<Data::IDataProvider>(records)
            .Add<IClock>(world.clock);
        pass = std::make_shared<Tillora::BramwellsPassFeature>(std::make_shared<Tillora::FeatureContext>(services));
        {
            MainThreadQueue queue;
            SynchronizationContextScope scope(&queue);
            RunUntilComplete(pass->InitializeAsync({}), queue);
        }
        world.beforeInitialize = [consumer = pass](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::PaymentPageTypes::Pass, consumer);
        };
    }

    std::shared_ptr<Tillora::Testing::QuestSegments> segments = std::make_shared<Tillora::Testing::QuestSegments>();
    std::shared_ptr<Tillora::Testing::QuestRecords> records = std::make_shared<Tillora::Testing::QuestRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::BramwellsPassFeature> pass;
};

struct PassGame {
    explicit PassGame(const std::filesystem::path& folder)
        : game(folder, FileGameOptions{.featureKeys = {"BramwellsPass"},
                                       .beforeStart = [this](PurchaseWorld& world) { shop.emplace(world); }}) {}

    std::optional<PassShop> shop;
    FileGame game;
};

[[noreturn]] void BuyPassesUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt,
                                       int readyFd) {
    try {
        PassGame game(folder);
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
            game.game.BuyOne(PassOption);
        }
    } catch (const std::exception& error) {
        static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

TEST(SeasonPassPurchaseKillTest, KilledAtAnyMomentEveryChargePaysOnceAndThePassComesWithTheGoods) {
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
            BuyPassesUntilKilled(folder.Path(), step, fds[1]);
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

        PassGame restarted(folder.Path());
        const SettledPurchases settled = ReadSettled(restarted.game, folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        ASSERT_EQ(settled.coins, PassCoins * static_cast<std::int64_t>(settled.charges)) << "one pass per charge";
        EXPECT_EQ(restarted.shop->pass->IsPass(), settled.charges > 0) << "the pass is saved with its goods";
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
