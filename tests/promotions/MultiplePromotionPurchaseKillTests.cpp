// A child process buys a paid promotion offer in a loop over real files (the engine's preferences, the billing
// stand-in's ledger, the save file with the coins, the payments and the promotion's state) and is killed right after
// each step of a purchase and at random moments. After every restart each charge has paid the option's coins once
// and recorded one stage of the offer.

#include "MultiplePromotionTestSupport.h"

#include "store/engine/PurchaseKillSupport.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "platform/billing/BillingAnswers.h"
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

constexpr std::int32_t PromotionOption = 10501;
constexpr std::int64_t PromotionCoins = 75;
constexpr std::int32_t PaidOffer = 3;

// The promotion of one start of the game: made over the world's player before the store starts, and the consumer
// of the page type Promotion, as the game's composition makes it.
class PromotionShop {
public:
    explicit PromotionShop(PurchaseWorld& world) {
        std::string text = PurchasePagesText();
        text.replace(text.find(R"({"pages":[)"), 10, R"({"pages":[
  {"id":105,"pt":5,"n":"Promotion","ppo":[
     {"id":10501,"gid":103,"s":0,"o":1,"n":"Promotion chest","up":4.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,75]}}]},)");
        world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
        world.pages->Reset(world.data->pages.get());

        auto [factory, recorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning, world.clock);
        records->config = std::make_shared<Tillora::MultiplePromotionConfig>();
        auto paid = Tillora::Testing::PromotionOffer(PaidOffer, Tillora::MultiPromotionOfferType::Hard, 1000000);
        paid.BundleId = 103;
        auto promotion = Tillora::Testing::Promotion(7, {Tillora::Testing::PromotionOffer(1), paid});
        promotion.StartDate = 0;
        promotion.EndDate = 4102444800;
        records->config->Promotions = std::vector<Tillora::MultiplePromotionData>{promotion};
        services->Add<Logging::ILoggerFactory>(factory)
            .Add<Tillora::IPlayer>(world.players.player)
            .Add<Segments::ISegmentQueryable>(segments)
            .Add<Data::IDataProvider>(records)
            .Add<IClock>(world.clock);
        feature = std::make_shared<Tillora::MultiplePromotionFeature>(
            std::make_shared<Tillora::FeatureContext>(services), Tillora::MultiplePromotionServices{});
        {
            MainThreadQueue queue;
            SynchronizationContextScope scope(&queue);
            RunUntilComplete(feature->InitializeAsync({}), queue);
        }
        world.beforeInitialize = [promotions = feature](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::PaymentPageTypes::Promotion, promotions);
        };
    }

    // The offer's stages recorded so far.
    std::int64_t Stages() const {
        const auto* record = feature->CurrentMultiPromotionSave();
        const auto* entry = record ? record->Find(PaidOffer) : nullptr;
        return entry ? entry->CompletedStageCount : 0;
    }

    std::shared_ptr<Tillora::Testing::PromotionSegments> segments =
        std::make_shared<Tillora::Testing::PromotionSegments>();
    std::shared_ptr<Tillora::Testing::PromotionRecords> records =
        std::make_shared<Tillora::Testing::PromotionRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::MultiplePromotionFeature> feature;
};

struct PromotionGame {
    explicit PromotionGame(const std::filesystem::path& folder)
        : game(folder, FileGameOptions{.featureKeys = {"MultiplePromotion"},
                                       .beforeStart = [this](PurchaseWorld& world) { shop.emplace(world); }}) {}

    // One purchase of the paid offer, its payload naming the promotion and the offer, answered and settled.
    void BuyOffer() {
        game.game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
        const Tillora::MultiplePromotionPayload payload{7, PaidOffer};
        Task<Tillora::PurchaseResult> purchase = game.world.manager->PurchaseAsync(
            game.world.Option(PromotionOption), game.game.funnel, std::any(payload.ToText()));
        game.game.Advance(StandInGame::AnswerDelay);
        game.Settle();
    }

    std::optional<PromotionShop> shop;
    FileGame game;
};

[[noreturn]] void BuyOffersUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt,
                                       int readyFd) {
    try {
        PromotionGame game(folder);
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
            game.BuyOffer();
        }
    } catch (const std::exception& error) {
        static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

TEST(MultiplePromotionPurchaseKillTest, KilledAtAnyMomentEveryChargePaysOneStageAfterTheRestart) {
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
            BuyOffersUntilKilled(folder.Path(), step, fds[1]);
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

        PromotionGame restarted(folder.Path());
        const SettledPurchases settled = ReadSettled(restarted.game, folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        ASSERT_EQ(settled.coins, PromotionCoins * static_cast<std::int64_t>(settled.charges)) << "one grant per charge";
        ASSERT_EQ(restarted.shop->Stages(), static_cast<std::int64_t>(settled.charges)) << "one stage per charge";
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
