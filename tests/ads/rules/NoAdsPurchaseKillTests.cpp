// A child process buys no-ads in a loop through the no-ads feature over real files (the engine's preferences, the
// billing stand-in's ledger, the save file with the coins, the payments and the no-ads item) and is killed right
// after each step of a purchase and at random moments. The feature is the consumer of the no-ads page, as the game
// registers it, so the purchase manager's order holds: the consumer adds the 7 days to the inventory and the
// payment is recorded, the save file is written with both, and only then is the store's transaction closed. After
// every restart the no-ads time is 7 days per charge and each charge is once in the payment history: item and
// payment both there or neither, and never twice.

#include "store/engine/PurchaseKillSupport.h"

#include "ads/rules/NoAdsFeature.h"
#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

#include "features/framework/product/FeatureContext.h"
#include "platform/billing/BillingAnswers.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include <csignal>

namespace Corvella::Store::Testing {
namespace {

using namespace std::chrono_literals;

constexpr std::int32_t NoAdsGroup = 1;
constexpr std::chrono::days NoAdsPerCharge{7};

// The part of the save this test adds: the no-ads time left, in seconds. A start is at the same moment of the
// world's clock each time, so the time left carries the item across the restarts.
class NoAdsSaveable final : public Tillora::Save::ISaveable {
public:
    explicit NoAdsSaveable(std::shared_ptr<Tillora::Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "noAdsItem"; }
    std::any Save(std::any*) override {
        Tillora::JsonTreeMap map;
        map["seconds"] =
            std::chrono::duration_cast<std::chrono::seconds>(player_->Inventory().GetTimer(Tillora::SkuId::NoAds))
                .count();
        return map;
    }
    void Load(const Json::JsonValue& member) {
        const std::int64_t seconds = member.at("seconds").get<std::int64_t>();
        if (seconds > 0) {
            // Whole minutes, rounded up: each restart may add under a minute, far below a charge's 7 days.
            Tillora::Testing::SetBalance(*player_, Tillora::SkuId::NoAds, (seconds + 59) / 60);
        }
    }

private:
    std::shared_ptr<Tillora::Player2> player_;
};

// The no-ads feature of one start of the game, made over the world's player and its pages (page 110 of type
// NoAdsDP, its one option selling 7 days of NoAds), initialized once the purchase manager exists: its
// initialization registers it as the page type's consumer, before the manager's start handles what the store
// holds open.
class NoAdsShop {
public:
    NoAdsShop(PurchaseWorld& world, Tillora::Save::SaveManager& saves) {
        std::string text = PurchasePagesText();
        text.replace(text.find(R"({"pages":[)"), 10, R"({"pages":[
  {"id":110,"pt":10,"n":"No ads","ppo":[
     {"id":11001,"gid":1,"s":0,"o":1,"n":"No ads","up":2.99,"pandroid":"com.pellimoremp.2","pt":0,
      "b":{"skus":[37,10080]}}]},)");
        world.data->pages = Tillora::Testing::ReadPaymentConfig(text);
        world.pages->Reset(world.data->pages.get());

        auto saveable = std::make_shared<NoAdsSaveable>(world.players.player);
        saves.Register(saveable);
        if (const std::optional<Json::JsonValue> member = saves.LoadSave(saveable->SaveId())) {
            saveable->Load(*member);
        }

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
            .Add<Data::IDataProvider>(records)
            .Add<IClock>(world.clock);
        Tillora::NoAdsConfig config;
        config.sg = Segments::LogicGate::And;
        records->Set("noAds", config);
        Tillora::NoAdsServices parts;
        parts.Pages = world.pages;
        feature =
            std::make_shared<Tillora::NoAdsFeature>(std::make_shared<Tillora::FeatureContext>(services), 0, 1.0, parts);
        world.beforeInitialize = [this](EnginePurchaseManager& manager) {
            services->Add<Tillora::IPurchasingApi>(
                std::static_pointer_cast<Tillora::IPurchasingApi>(manager.shared_from_this()));
            MainThreadQueue queue;
            SynchronizationContextScope scope(&queue);
            RunUntilComplete(feature->InitializeAsync({}), queue);
        };
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::NoAdsFeature> feature;
};

struct NoAdsGame {
    explicit NoAdsGame(const std::filesystem::path& folder)
        : game(folder, FileGameOptions{.featureKeys = {}, .beforeStart = [this](PurchaseWorld& world) {
                                           shop.emplace(world, *game.saves);
                                       }}) {}

    // Buys no-ads as the level's button does (the feature's purchase of its option) and lets the store answer.
    void BuyOne() {
        game.game.store->AddAnswers(Billing::BillingAnswers::Parse("buy"));
        purchase = shop->feature->PurchaseAsync(NoAdsGroup, game.game.funnel);
        game.game.Advance(StandInGame::AnswerDelay);
        game.Settle();
    }

    std::chrono::seconds NoAdsLeft() const {
        return std::chrono::duration_cast<std::chrono::seconds>(
            game.world.players.player->Inventory().GetTimer(Tillora::SkuId::NoAds));
    }

    std::optional<NoAdsShop> shop;
    FileGame game;
    Task<std::optional<Tillora::PurchaseResult>> purchase;
};

[[noreturn]] void BuyNoAdsUntilKilled(const std::filesystem::path& folder, std::optional<PurchaseStep> killAt,
                                      int reportFd) {
    try {
        NoAdsGame game(folder);
        if (killAt) {
            game.game.world.manager->SetStepHook([killAt](PurchaseStep step) {
                if (step == *killAt) {
                    std::raise(SIGKILL);
                }
            });
        }
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;;) {
            game.BuyOne();
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        ::_exit(3);
    } catch (...) {
        ::_exit(3);
    }
}

// The seed of the random moments: TILLORA_KILL_SEED when set (to replay a failure), else a fixed one.
std::uint32_t KillSeed() {
    if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    return 20270102u;
}

TEST(NoAdsPurchaseKillTest, KilledAtAnyMomentTheNoAdsItemAndItsPaymentAreBothThereOrNeitherAfterTheRestart) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    Corvella::Testing::ScratchFolder folder;
    const std::uint32_t seed = KillSeed();
    std::cout << "random kill moments from seed " << seed << " (TILLORA_KILL_SEED replays it)\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);

    std::vector<std::optional<PurchaseStep>> rounds;
    for (int step = static_cast<int>(PurchaseStep::PendingWritten); step <= static_cast<int>(PurchaseStep::Completed);
         ++step) {
        rounds.emplace_back(static_cast<PurchaseStep>(step));
    }
    for (int i = 0; i < 24; ++i) {
        rounds.emplace_back(std::nullopt);
    }
    std::size_t chargesAfterTheSteps = 0;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const std::optional<PurchaseStep>& step = rounds[round];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                     (step ? " at step " + std::to_string(static_cast<int>(*step)) : " at random"));
        const auto child = Corvella::Testing::KilledChild::Run(
            [&](int reportFd) { BuyNoAdsUntilKilled(folder.Path(), step, reportFd); },
            step ? std::nullopt : std::optional<std::chrono::microseconds>(delayMicros(random)));
        ASSERT_TRUE(child.killed) << "the child ended on its own";

        NoAdsGame restarted(folder.Path());
        const SettledPurchases settled = ReadSettled(restarted.game, folder.Path());
        ASSERT_EQ(settled.open, 0u) << "a charge is still open";
        ASSERT_EQ(settled.payments, settled.charged) << "each charged transaction once in the payment history";
        const auto charges = static_cast<std::int64_t>(settled.charges);
        const std::chrono::seconds expected = NoAdsPerCharge * charges;
        const std::chrono::seconds left = restarted.NoAdsLeft();
        // The restarts' rounding adds under a minute each, the children's buying takes a few seconds of the clock.
        ASSERT_LT(std::chrono::abs(left - expected), std::chrono::hours(1))
            << "7 days of no-ads per charge: " << left.count() << " s left after " << charges << " charges";
        EXPECT_EQ(settled.coins, 0) << "the no-ads option pays no coins";
        EXPECT_EQ(restarted.shop->feature->IsNoAdsActive(), charges > 0);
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
