// The game's infrastructure services as its start leaves them: the game booted in process as the executable
// boots it (the root over the game's steps, the built-in content), with its log recorded at every level; and
// the desktop's billing stand-in under the purchase manager.

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"

#include "support/BuildPaths.h"

#include "analytics/app/CVEventManager.h"
#include "app/FarmTaskServices.h"
#include "app/GameBoot.h"
#include "app/GamePluginShell.h"
#include "app/GameServices.h"
#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/compose/ISkuPictures.h"
#include "app/features/CollectedFeature.h"
#include "app/features/FeatureComposition.h"
#include "app/infrastructure/FallbackFontSettings.h"
#include "app/infrastructure/FontManager.h"
#include "app/infrastructure/IDeeplinkApi.h"
#include "app/infrastructure/IFontManager.h"
#include "app/infrastructure/InfrastructurePublicApi.h"
#include "app/root/AM.h"
#include "backend/images/ContentImageLoader.h"
#include "backend/images/presentation/ImageLoader.h"
#include "farm/loading/CharacterLoader.h"
#include "features/segments/app/SegmentCollection.h"
#include "store/engine/EnginePurchaseManager.h"

#include "account/GiftsFeature.h"
#include "account/IShareApi.h"
#include "account/LocalizationFeature.h"
#include "account/NotificationsFeature.h"
#include "account/ShareService.h"
#include "ads/IAdsUserConsent.h"
#include "ads/core/IAdProvider.h"
#include "backend/cloud/OfflineFirebaseApi.h"
#include "backend/images/IImageLoader.h"
#include "backend/support/IPlayerCountryCodeUpdater.h"
#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "dailypuzzle/model/DailyWordCalendarFeature.h"
#include "dailypuzzle/model/DailyWordFeature.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/states/StateFactory.h"
#include "placements/PlacementCollection.h"
#include "platform/billing/BillingStandIn.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/FallbackFonts.h"
#include "platform/ui/Image.h"
#include "player/skus/SkuCostProvider.h"
#include "rewards/LocationRewardFeature.h"
#include "rewards/features/LiveDesignPointsFeature.h"
#include "rewards/features/LiveLocationRewardFeature.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "save/SaveManager.h"
#include "store/IPurchaseManager.h"
#include "store/IPurchaseProvider.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "store/engine/PurchaseTestSupport.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "story/data/ICharacterLoader.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/popups/framework/PopupServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <typeindex>
#include <vector>

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/IGamePurchasing.h"

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

// One start of the game on a data folder with an opening link (the root's fallback fonts as the executable's main
// scene reads them, every changed frame saved), run until its start-up has ended; what the test reads is read
// while it is up.
class BootedGame {
public:
    // `shipped`: the shipped folder (empty: the build's).
    BootedGame(const fs::path& folder, const std::string& deeplink, const fs::path& shipped = {})
        : state_(State(deeplink, shipped)), steps_(std::make_shared<Testing::RecordedGameSteps>(state_)),
          boot_(folder, steps_, state_, &Settings) {}

    bool Started() const { return state_->InitializationEnded && AM::Instance() != nullptr; }
    AM& Root() const { return *AM::Instance(); }
    const std::shared_ptr<PlayGame>& Game() const { return steps_->Steps()->Game(); }
    // The messages of that category, in order.
    std::vector<std::string> Messages(const std::string& category) const {
        std::vector<std::string> messages;
        for (const auto& entry : steps_->Log()->Entries()) {
            if (entry.Category == category) {
                messages.push_back(entry.Message);
            }
        }
        return messages;
    }
    std::vector<std::string> AllMessages() const { return steps_->Log()->Messages(); }
    bool RunUntilDone(const Task<>& task) { return boot_.RunUntilDone(task); }

private:
    static std::shared_ptr<PlayState> State(const std::string& deeplink, const fs::path& shipped) {
        auto state = std::make_shared<PlayState>();
        state->ShippedPath = shipped.empty() ? fs::path(TILLORA_SHIPPED_DIR) : shipped;
        state->OpeningDeeplink = deeplink;
        return state;
    }
    // Made in the game's main scene: the fallback fonts are read through the engine.
    static AMSettings Settings() {
        AMSettings settings;
        settings.SaveCooldown = 0;
        auto fonts = GameBoot::FallbackFonts();
        settings.FallbackFontLanguageCodes = std::move(fonts.LanguageCodes);
        settings.FallbackFontReferences = std::move(fonts.References);
        return settings;
    }

    std::shared_ptr<PlayState> state_;
    std::shared_ptr<Testing::RecordedGameSteps> steps_;
    Testing::RecordedGameBoot boot_; // last: the game goes before its steps and state
};

class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest()
        : folder_(fs::temp_directory_path() / ("tillora_game_services_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
    }
    ~GameServicesTest() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // The names of the start-up's analytics events ("Analytics <name> ..."), in order.
    static std::vector<std::string> StartupEvents(const BootedGame& game) {
        std::vector<std::string> names;
        for (const auto& message : game.Messages("Analytics")) {
            for (const char* name : {"install", "application_start", "session", "application_loaded"}) {
                if (message == std::string("Analytics ") + name ||
                    message.rfind(std::string("Analytics ") + name + " ", 0) == 0) {
                    names.emplace_back(name);
                }
            }
        }
        return names;
    }
    static std::string EventLine(const BootedGame& game, const std::string& name) {
        for (const auto& message : game.Messages("Analytics")) {
            if (message.rfind("Analytics " + name + " ", 0) == 0) {
                return message;
            }
        }
        return {};
    }

    fs::path folder_;
};

TEST_F(GameServicesTest, TheComposedGameRegistersTheGamesOwnServicesAndStartsWithTheStartupEventsInOrder) {
    const std::string link = "tillora://gift?data=GIFTTOKEN&_p=PASSTOKEN&from=mail";
    {
        BootedGame game(folder_, link);
        ASSERT_TRUE(game.Started()) << "the lobby did not come";
        AM& root = game.Root();
        const auto& played = game.Game();
        ASSERT_NE(played, nullptr);

        // The services' keys the game's start leaves, in the composition's order (other keys between them).
        const std::vector<std::type_index> composed = {typeid(Tillora::IFontManager),
                                                       typeid(States::StateFactory),
                                                       typeid(States::IStateFactory),
                                                       typeid(States::IStateExtensionPoints),
                                                       typeid(Assets::IImageLoader),
                                                       typeid(Tillora::PlacementCollection),
                                                       typeid(Tillora::SkuCostProvider),
                                                       typeid(Tillora::ISkuCostProvider),
                                                       typeid(Segments::SegmentCollection),
                                                       typeid(Tillora::PaymentPageCollection),
                                                       typeid(Tillora::IDeeplinkApi),
                                                       typeid(Tillora::IShareApi),
                                                       typeid(Cloud::IFirebaseApi),
                                                       typeid(ITokenProvider),
                                                       typeid(Cloud::ISignInApi),
                                                       typeid(Cloud::IUserDataAccess),
                                                       typeid(Analytics::IAnalyticsProvider),
                                                       typeid(Tillora::IAdsUserConsent),
                                                       typeid(Ads::IAdProvider),
                                                       typeid(Tillora::IPurchasingApi),
                                                       typeid(Store::IPurchaseManager),
                                                       typeid(Store::IPurchaseProvider),
                                                       typeid(Billing::IStoreService),
                                                       typeid(Story::ICharacterLoader)};
        const auto& keys = root.Services().Keys();
        auto from = keys.begin();
        for (const auto& key : composed) {
            const auto found = std::find(from, keys.end(), key);
            EXPECT_NE(found, keys.end()) << key.name() << " is missing or out of order";
            from = found == keys.end() ? from : found + 1;
        }

        // The root's analytics information reads the game's player (the root's event manager sends it).
        ASSERT_NE(played->Data()->Profile(), nullptr);
        played->Data()->Profile()->SetCurrentFarm("Venice");
        played->Data()->Profile()->SetCurrentTaskCategory("Orchard");
        EXPECT_EQ(root.CurrentFarm(), "Venice");
        EXPECT_EQ(root.CurrentTaskCategory(), "Orchard");
        EXPECT_EQ(root.LastTask(), played->Data()->Profile()->LastTask());

        // The one event manager is the root's; what the game's parts send reaches it (its line).
        const auto manager = root.GetService<Tillora::Infrastructure::CVEventManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(root.GetService<Analytics::IAnalyticsProvider>(), manager);
        EXPECT_EQ(root.EventManager(), manager);
        played->Data()->Analytics()->LogEvent("game_part_event", {{"n", std::int64_t{1}}});
        EXPECT_EQ(EventLine(game, "game_part_event"), "Analytics game_part_event n=1");
        // What the composition registered is the game's own object, built once.
        EXPECT_EQ(root.GetService<Tillora::PlacementCollection>(), played->Data()->Placements());
        EXPECT_EQ(root.GetService<Segments::SegmentCollection>(), played->Data()->Segments());
        ASSERT_NE(FoundPurchaseManager(), nullptr);
        EXPECT_EQ(root.GetService<Tillora::IPurchasingApi>(), FoundPurchaseManager());
        EXPECT_EQ(root.GetService<Store::IPurchaseManager>(), FoundPurchaseManager());
        EXPECT_EQ(root.GetService<Store::IPurchaseProvider>(), FoundPurchaseManager());
        EXPECT_NE(std::dynamic_pointer_cast<Billing::BillingStandIn>(root.GetService<Billing::IStoreService>()),
                  nullptr);
        EXPECT_TRUE(FoundPurchaseManager()->IsInitialized()) << "the billing stand-in has started by the lobby";
        EXPECT_NE(root.GetService<Tillora::SkuCostProvider>(), nullptr);
        EXPECT_NE(root.GetService<Tillora::PaymentPageCollection>(), nullptr);
        EXPECT_NE(root.GetService<Tillora::IFontManager>(), nullptr);
        EXPECT_NE(root.GetService<Ads::IAdProvider>(), nullptr);
        // One story characters' loader: the composition's, whose downloads the farm's task services run.
        ASSERT_NE(FoundFarmTasks(), nullptr);
        ASSERT_NE(FoundFarmTasks()->Characters(), nullptr);
        EXPECT_EQ(root.GetService<Story::ICharacterLoader>(),
                  std::static_pointer_cast<Story::ICharacterLoader>(FoundFarmTasks()->Characters()));
        // The game has no services address: nobody is asked for the player's country.
        EXPECT_EQ(root.GetService<Support::IPlayerCountryCodeUpdater>(), nullptr);
        const auto app = game.Messages("App");
        EXPECT_NE(std::find(app.begin(), app.end(), "No country code updates: the services address is empty"),
                  app.end());
        // One state factory under both keys, the one the feature composition registered its states into (the
        // composed features found it there and built no second one); the image loader the features read is the
        // game's, which loads the content pictures from the offline copy of the content server.
        const auto states = root.GetService<States::StateFactory>();
        ASSERT_NE(states, nullptr);
        EXPECT_EQ(root.GetService<States::IStateFactory>(), std::static_pointer_cast<States::IStateFactory>(states));
        EXPECT_NE(root.GetService<States::IStateExtensionPoints>(), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<Assets::ContentImageLoader>(root.GetService<Assets::IImageLoader>()),
                  nullptr);
        // One cloud client under its four keys: the offline one, which signed nobody in at the start.
        const auto cloud = std::dynamic_pointer_cast<Cloud::OfflineFirebaseApi>(root.GetService<Cloud::IFirebaseApi>());
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(root.GetService<Cloud::ISignInApi>(), std::static_pointer_cast<Cloud::ISignInApi>(cloud));
        EXPECT_EQ(root.GetService<Cloud::IUserDataAccess>(), std::static_pointer_cast<Cloud::IUserDataAccess>(cloud));
        EXPECT_EQ(root.GetService<ITokenProvider>(), std::static_pointer_cast<ITokenProvider>(cloud));
        EXPECT_FALSE(cloud->IsSignedIn());
        for (const auto& message : game.Messages("Analytics")) {
            EXPECT_EQ(message.find("app_errors code=7 "), std::string::npos)
                << "the start-up's sign-in failed: " << message;
        }

        // The opening link reached the deep-link service whole; the log writes it with its gift tokens masked.
        const auto links = root.GetService<Tillora::IDeeplinkApi>();
        ASSERT_NE(links, nullptr);
        ASSERT_NE(links->GetLastDeeplink(), nullptr);
        EXPECT_EQ(links->GetLastDeeplink()->Url(), link);
        const auto deeplinks = game.Messages("Deeplinks");
        EXPECT_NE(std::find(deeplinks.begin(), deeplinks.end(),
                            "[Deeplinks] Deepling received: tillora://gift?data=***&_p=***&from=mail"),
                  deeplinks.end());
        for (const auto& message : game.AllMessages()) {
            EXPECT_EQ(message.find("GIFTTOKEN"), std::string::npos) << message;
            EXPECT_EQ(message.find("PASSTOKEN"), std::string::npos) << message;
        }

        EXPECT_EQ(StartupEvents(game),
                  (std::vector<std::string>{"install", "application_start", "session", "application_loaded"}));
        EXPECT_NE(EventLine(game, "application_start").find("deep_link=tillora://gift?data=***&_p=***&from=mail"),
                  std::string::npos)
            << EventLine(game, "application_start");
        const std::string loaded = EventLine(game, "application_loaded");
        EXPECT_NE(loaded.find("iap_initialized=True"), std::string::npos) << loaded;
        EXPECT_NE(loaded.find("is_default_configs=True"), std::string::npos) << loaded;
    }
    {
        // A later start on the same data folder: no "install", and no link this time.
        BootedGame game(folder_, "");
        ASSERT_TRUE(game.Started()) << "the lobby did not come again";
        EXPECT_EQ(StartupEvents(game),
                  (std::vector<std::string>{"application_start", "session", "application_loaded"}));
        EXPECT_EQ(game.Root().GetService<Tillora::IDeeplinkApi>()->GetLastDeeplink(), nullptr);
    }
}

// "application_loaded" says what the configuration's own marker says (here a configuration that is not the
// default one), and the start ends with the contact-support settings refreshed, after the ANR supervisor.
TEST_F(GameServicesTest, TheLoadingEventReadsTheConfigurationsMarkerAndTheStartEndsWithTheSupportRefresh) {
    Testing::WriteShippedFolder(folder_ / "shipped", [](const std::string& file, std::string& text) {
        if (file == "gc.json") {
            const std::string marker = "\"is_this_sheet_default_configs\", \"True\"";
            const auto at = text.find(marker);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, marker.size(), "\"is_this_sheet_default_configs\", \"False\"");
        }
    });
    BootedGame game(folder_, "", folder_ / "shipped");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    const std::string loaded = EventLine(game, "application_loaded");
    EXPECT_NE(loaded.find("is_default_configs=False"), std::string::npos) << loaded;
    const auto app = game.Messages("App");
    const auto anr = std::find(app.begin(), app.end(), "InitAnrSuperviser");
    const auto refresh = std::find(app.begin(), app.end(), "RefreshCustomerSupport");
    ASSERT_NE(refresh, app.end());
    EXPECT_LT(anr, refresh);
    EXPECT_NE(
        std::find_if(refresh, app.end(),
                     [](const std::string& m) { return m.starts_with("The contact-support settings are refreshed"); }),
        app.end());
}

// The effects play their sounds on the game's one audio controller and follow the root's degraded mode.
TEST_F(GameServicesTest, TheEffectsReachTheGamesAudioControllerAndTheRootsDegradedMode) {
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    const Effects::EffectServices* effects = Effects::EffectEnvironment::Current();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(FoundAudioController(), nullptr);
    EXPECT_EQ(effects->audioController.Get(), FoundAudioController());
    ASSERT_NE(effects->degradedMode, nullptr);
    EXPECT_EQ(effects->IsDegradedMode(), game.Root().IsDegradedMode());
}

// Compose, never copy: each object behind a seam the game reads is one, made through the feature composition,
// held by the root's collection and read by the game's screens; the content limit is the composition's, which
// the collection started.
TEST_F(GameServicesTest, TheGamesFeaturesAreTheComposedOnesAndTheRootHandsThemOut) {
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    AM& root = game.Root();
    PlayGame& played = *game.Game();
    const auto& features = played.Features()->ComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto collected = [&root](auto seam) -> const void* {
        using Seam = typename decltype(seam)::element_type;
        const auto held = root.GetService<CollectedFeature<Seam>>();
        return held ? held->Seam().get() : nullptr;
    };
    const std::vector<std::tuple<const char*, const void*, const void*, const void*>> objects = {
        {"gifts", features->GiftManager().get(), FoundGifts().get(), collected(features->GiftManager())},
        {"localization", features->LocalizationFeature().get(), FoundLanguageFeature().get(),
         collected(features->LocalizationFeature())},
        // The booster purchases are a feature of the collection, registered by their installer.
        {"boosters purchasing", features->BoostersPurchasingFeature().get(),
         dynamic_cast<const Tillora::BoostersPurchasingFeature*>(played.Features()->BoostersPurchasing().get()),
         root.GetService<Tillora::BoostersPurchasingFeature>().get()},
        // The location reward is a feature of the collection itself, held under its class.
        {"location reward", features->LocationRewardFeature().get(), FoundLocationReward().get(),
         static_cast<const Tillora::LocationRewardFeature*>(
             root.GetService<Tillora::LiveLocationRewardFeature>().get())},
        // The daily word puzzle is a feature of the collection itself, held under its class.
        {"daily word", features->DailyWordFeature().get(), FoundDailyWord().get(),
         static_cast<const Tillora::IDailyWordFeature*>(root.GetService<Tillora::DailyWordFeature>().get())},
        {"daily word calendar", features->DailyWordCalendarFeature().get(), FoundDailyWordCalendar().get(),
         static_cast<const Tillora::IDailyWordCalendarFeature*>(
             root.GetService<Tillora::DailyWordCalendarFeature>().get())},
    };
    for (const auto& [name, composed, screens, held] : objects) {
        SCOPED_TRACE(name);
        ASSERT_NE(composed, nullptr);
        EXPECT_EQ(screens, composed);
        EXPECT_EQ(held, composed);
    }
    ASSERT_NE(features->NotificationsFeature(), nullptr);
    EXPECT_EQ(FoundNotifications(),
              std::static_pointer_cast<Tillora::NotificationsFeature>(features->NotificationsFeature()));
    const auto limit =
        std::dynamic_pointer_cast<Tillora::VistaraContentAvailabilityFeature>(features->VistaraContentAvailability());
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit.get(), &FoundFarmTasks()->ContentLimit());
    EXPECT_TRUE(limit->IsInitializedAndEnabled()) << "the collection started it";
}

// The design points and the seasonal rooms are features of the collection themselves, started by it over the
// built-in records: the design points' campaign runs with its first window open, and the seasonal rooms' active
// room is the built-in one, the object the rooms' screens read.
TEST_F(GameServicesTest, TheDesignPointsAndTheSeasonalRoomsAreTheCollectionsOwnFeaturesOverTheBuiltInRecords) {
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    AM& root = game.Root();
    const auto& features = game.Game()->Features()->ComposedFeatures();
    ASSERT_NE(features, nullptr);

    const auto points = root.GetService<Tillora::LiveDesignPointsFeature>();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(static_cast<Tillora::DesignPointsFeature*>(points.get()), features->DesignPointsFeature().get());
    EXPECT_TRUE(points->IsInitializedAndEnabled());
    ASSERT_NE(points->CurrentCampaign(), nullptr);
    EXPECT_EQ(points->CurrentCampaign()->MaxPoints, 1200);
    EXPECT_GT(points->TimeLeft(), std::chrono::seconds(0));

    const auto rooms = root.GetService<Tillora::LiveSeasonalRoomsFeature>();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(static_cast<Tillora::SeasonalRoomsFeature*>(rooms.get()), features->SeasonalRoomManager().get());
    const auto seams = FindSeasonalRooms();
    ASSERT_NE(seams, nullptr);
    EXPECT_EQ(seams->Feature().get(), features->SeasonalRoomManager().get());
    ASSERT_NE(rooms->ActiveSeasonalRoom(), nullptr);
    EXPECT_EQ(rooms->ActiveSeasonalRoom()->FarmId(), "SpringGarden");
}

TEST_F(GameServicesTest, TheComposedShareSheetSharesNothingAndALanguageOfTheRootsListLocksItsFallbackFont) {
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    AM& root = game.Root();

    // The desktop has no share sheet: a share ends at once, without an error, and the log says so.
    const auto share = root.GetService<Tillora::IShareApi>();
    ASSERT_NE(share, nullptr);
    Task<> shared = share->ShareAsync(std::nullopt, "Join me, my id is {uid}", nullptr, {});
    ASSERT_TRUE(game.RunUntilDone(shared)) << "the share never ended";
    EXPECT_TRUE(shared.IsCompletedSuccessfully());
    const auto shares = game.Messages(Tillora::ShareService::TagName);
    EXPECT_TRUE(std::any_of(shares.begin(), shares.end(),
                            [](const std::string& m) { return m.find("not shared") != std::string::npos; }));

    // The game's texts are "en", which the game's fonts draw; "he" of the root's list loads its font through the
    // fonts' catalogue into the labels' fallback fonts while it is locked.
    const auto fonts = std::dynamic_pointer_cast<Tillora::FontManager>(root.GetService<Tillora::IFontManager>());
    ASSERT_NE(fonts, nullptr);
    ASSERT_NE(fonts->Entry("he"), nullptr);
    Engine::FallbackFonts& fallback = Engine::FallbackFonts::Global();
    const std::size_t before = fallback.Fonts().size();
    EXPECT_TRUE(fonts->LockFontAsync("en", {}).IsCompleted());
    EXPECT_EQ(fallback.Fonts().size(), before);

    Task<> locked = fonts->LockFontAsync("he", {});
    ASSERT_TRUE(game.RunUntilDone(locked)) << "the font's load never ended";
    EXPECT_TRUE(locked.IsCompletedSuccessfully());
    EXPECT_EQ(fonts->Entry("he")->LockCount(), 1);
    ASSERT_EQ(fallback.Fonts().size(), before + 1) << "the Hebrew font is not among the fallback fonts";
    const auto added = fallback.Fonts().back();
    const auto messages = game.Messages("FontManager");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "[FontManager] fallback font he added"), messages.end());

    fonts->UnlockFont("he");
    EXPECT_FALSE(fallback.Contains(added));
    EXPECT_EQ(fallback.Fonts().size(), before);
    const auto released = game.Messages("FontManager");
    EXPECT_NE(std::find(released.begin(), released.end(), "[FontManager] fallback font he released"), released.end());
}

TEST_F(GameServicesTest, AStartWithTheLanguageSetToHebrewLocksItsFallbackFontAtOnce) {
    {
        // The language setting of this game is English only: the player's language is set on the record.
        BootedGame game(folder_, "");
        ASSERT_TRUE(game.Started()) << "the lobby did not come";
        const auto fonts =
            std::dynamic_pointer_cast<Tillora::FontManager>(game.Root().GetService<Tillora::IFontManager>());
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->Entry("he")->LockCount(), 0) << "English needs no fallback font";
        game.Game()->Data()->Record()->SetLanguage("he");
        game.Game()->Data()->SaveNow();
    }
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come again";
    ASSERT_EQ(game.Game()->Data()->Record()->Language(), "he");
    const auto fonts = std::dynamic_pointer_cast<Tillora::FontManager>(game.Root().GetService<Tillora::IFontManager>());
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->Entry("he")->LockCount(), 1);
    const auto messages = game.Messages("FontManager");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "[FontManager] fallback font he added"), messages.end())
        << "the Hebrew font was not loaded by the time the lobby came";
    const auto loaded =
        std::dynamic_pointer_cast<const Engine::FontAsset>(fonts->Entry("he")->Reference().LoadedAsset());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(Engine::FallbackFonts::Global().Contains(loaded));
}

// The save manager and the level plugins hold the game's shell, not the game: a save manager kept past the game's
// end keeps no game alive, and the shell it calls then answers nothing (no inventory, an adopted save waits for the
// next start) instead of reaching a game that is gone.
TEST_F(GameServicesTest, ASaveManagerKeptPastTheGameKeepsNoGameAndItsShellAnswersNothing) {
    std::weak_ptr<PlayGame> gone;
    std::shared_ptr<Tillora::Save::SaveManager> saves;
    std::shared_ptr<GamePluginShell> shell;
    {
        BootedGame game(folder_, "");
        ASSERT_TRUE(game.Started()) << "the lobby did not come";
        gone = game.Game();
        saves = game.Game()->Data()->Saves();
        shell = game.Game()->Shell();
        ASSERT_NE(saves, nullptr);
        ASSERT_NE(shell->PlayerInventory(), nullptr) << "while the game lives its shell reads the player";
    }
    EXPECT_TRUE(gone.expired()) << "the kept save manager kept the game alive";
    EXPECT_EQ(shell->PlayerInventory(), nullptr);
    shell->ReinitObjects();
    shell->ReloadVistara();
}

// The shipped SKU icon table is read once for the whole game: every part that shows SKU pictures (the reward
// popups, the puzzle adventure's grid, the challenge center's rows) asks the root's one table, which answers the
// same pictures each time.
TEST_F(GameServicesTest, TheShippedSkuPicturesAreOneTableTheRootHandsEveryPart) {
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    const auto pictures = game.Root().GetService<ISkuPictures>();
    ASSERT_NE(pictures, nullptr);
    const auto assets = pictures->Assets();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(pictures->Assets(), assets) << "a second ask read the table again";
    EXPECT_NE(assets->GetAsset(Tillora::SkuId::Coins), nullptr);
}

// A layout's picture whose view hands it only an address (no loader of its own) loads through the game's image
// loader.
TEST_F(GameServicesTest, APictureWithoutALoaderOfItsOwnLoadsThroughTheGames) {
    const auto startsALoad = [] {
        auto* picture = Engine::GameObject::Create("picture")
                            ->AddComponent<Engine::UI::Image>()
                            ->GetGameObject()
                            ->AddComponent<Tillora::Presentation::ImageLoader>();
        int answers = 0;
        const auto loaded = picture->ImageLoaded().Subscribe([&answers](auto&) { ++answers; });
        const auto failed = picture->ImageLoadFailed().Subscribe([&answers](auto&) { ++answers; });
        picture->SetImageUrl("/badges/spring.png");
        const bool started = picture->IsBusy() || answers > 0;
        Engine::Object::DestroyImmediate(picture->GetGameObject());
        return started;
    };
    BootedGame game(folder_, "");
    ASSERT_TRUE(game.Started()) << "the lobby did not come";
    EXPECT_TRUE(startsALoad()) << "the picture found no loader";
}

} // namespace
} // namespace Corvella::App
