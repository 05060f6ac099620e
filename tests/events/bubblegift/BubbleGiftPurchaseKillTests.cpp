// A child process opens store gifts in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the coins, the payments and the bubble gift's state) and is killed right after each
// step of a purchase and at random moments. After every restart each charge has paid exactly one gift: the
// coins are the gifts' rewards, and the gifts opened are the charges.

#include "BubbleGiftTestSupport.h"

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

constexpr std::int32_t GiftOption = 11101;
constexpr std::int64_t GiftCoins = 75;

// The bubble gift of one start of the game: made over the world's player before the store starts, and the
// consumer of the page type BubbleGift, as the game's composition makes it.
class GiftShop {
public:
    explicit GiftShop(PurchaseWorld& world) {
        std::string text = PurchasePagesText();
        text.replace(text.find(R"({"pages":[)"), 10, R"({"pages":[
  {"id":111,"pt":11,"n":"Bubble gift","ppo":[
     {"id":11101,"gid":1,"s":0,"o":1,"n":"Bubble gift","up":1.99,"pandroid":"com.pellimoremp.2","pt":0}]},)");
        world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
        world.pages->Reset(world.data->pages.get());

        auto [factory, recorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, world.clock);
        records->config = std::make_shared<Tillora::BubbleGiftConfig>();
        auto gift = Tillora::Testing::Gift(1, Tillora::BubbleGiftOpenType::HardCurrency, 2, GiftCoins);
        gift.ppid = GiftOption;
        records->config->c.emplace();
        records->config->c->push_back(Tillora::Testing::GiftCampaign(1, {gift}));
        services->Add<Logging::ILoggerFactory>(factory)
            .Add<Tillora::IPlayer>(world.players.player)
            .Add<Segments::ISegmentQueryable>(segments)
            .Add<Data::IDataProvider>(records)
            .Add<IClock>(world.clock);
        Tillora::BubbleGiftServices giftServices;
        giftServices.Pages = world.pages;
        feature = Tillora::BubbleGiftFeature::Create(std::make_shared<Tillora::FeatureContext>(services), giftServices);
        {
            MainThreadQueue queue;
            SynchronizationContextScope scope(&queue);
            RunUntilComplete(feature->InitializeAsync({}), queue);
        }
        world.beforeInitialize = [gifts = feature](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::PaymentPageTypes::BubbleGift, gifts);
        };
    }

    std::shared_ptr<Tillora::Testing::GiftSegments> segments = std::make_shared<Tillora::Testing::GiftSegments>();
    std::shared_ptr<Tillora::Testing::GiftRecords> records = std::make_shared<Tillora::Testing::GiftRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::BubbleGiftFeature> feature;
};

struct GiftGame {
    explicit GiftGame(const std::filesystem::path& folder)
        : game(folder, FileGameOptions{.featureKeys = {"BubbleGift"},
                                       .beforeStart = [this](PurchaseWorld& world) { shop.emplace(world); }}) {}

    std::optional<GiftShop> shop;
    FileGame game;
};

// The gifts opened so far: the last gift's id stays 1 (it repeats), so they are counted by the coins' side
// channel instead: a gift running now is one not yet paid.
bool GiftRunning(const GiftGame& game) {
    return game.shop->feature->IsButterflyCollected();
}

[[noreturn]] void OpenGiftsUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt,
                                       int readyFd) {
    try {
        GiftGame game(folder);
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
            if (!GiftRunning(game)) {
                game.shop->feature->SetButterflyCollected();
            }
            game.game.BuyOne(GiftOption);
        }
    } catch (const std::exception& error) {
        static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

TEST(BubbleGiftPurchaseKillTest, KilledAtAnyMomentEveryChargePaysOneGiftAfterTheRestart) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    Corvella::Testing::ScratchFolder folder;
    std::mt19937 random(20270101);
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
            OpenGiftsUntilKilled(folder.Path(), step, fds[1]);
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

        GiftGame restarted(folder.Path());
        const SettledPurchases settled = ReadSettled(restarted.game, folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        ASSERT_EQ(settled.coins, GiftCoins * static_cast<std::int64_t>(settled.charges)) << "one gift per charge";
        if (settled.charges > 0) {
            EXPECT_FALSE(GiftRunning(restarted)) << "the gift of the last charge is open";
            EXPECT_TRUE(restarted.shop->feature->IsRewardCollected());
        }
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
