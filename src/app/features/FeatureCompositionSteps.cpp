// Steps 1 to 41 of the feature composition.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/features/FeatureComposition.h"

#include "backend/images/IImageLoader.h"
#include "features/framework/FeatureCollection.h"
#include "framework/core/Exceptions.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "player/profile/Player.h"
#include "player/record/PlayerTime.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include "account/GiftsFeature.h"
#include "account/InAppMessagesFeature.h"
#include "account/LocalizationFeature.h"
#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "dailypuzzle/model/DailyWordCalendarFeature.h"
#include "dailypuzzle/model/DailyWordFeature.h"
#include "promotions/rolling/RollingInappsChallengeFeature.h"
#include "puzzle/game/WordGameFeature.h"
#include "rewards/DesignPointsFeature.h"
#include "rewards/SeasonalRoomsFeature.h"
#include "rewards/features/HourlyBonusAnalytics.h"
#include "rewards/features/HourlyBonusRewardModifier.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "store/features/PiggyBankAnalytics.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/tiles/StoreTileFeature.h"

namespace Corvella::App {

namespace {

// Fills the three options most framework features differ in and leaves the rest at their defaults,
// so a caller that needs more sets it on the result, as step 5 does with Required.
// Options("TeamsTournaments", "TeamsTournament") gives that tag and content key with payment page
// 0. The strings come by value and are moved in.
Features::FeatureOptions Options(std::string tag, std::string contentKey = {}, std::int32_t paymentPage = 0) {
    Features::FeatureOptions options;
    options.Tag = std::move(tag);
    options.ContentKey = std::move(contentKey);
    options.PaymentPageId = paymentPage;
    return options;
}

// The ad provider of the ads feature on a root without the advertising service: no units of any format.
class NoAdUnitsProvider final : public Ads::IAdProvider {
public:
    // Returns a reference to the member, which nothing here ever fills; it stays good only as long
    // as the provider lives.
    const std::vector<std::shared_ptr<Ads::IAdUnit>>& AdUnits() const override { return units_; }
    // The out parameter is left as the caller passed it, so only the false result may be relied
    // on.
    bool TryGetAdUnitsByName(std::string_view, std::shared_ptr<Ads::IAdUnitGroup>&) const override { return false; }
    // Nothing to load, so a caller that awaits the provider goes on at once.
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void Dispose() override {}
    const std::string& ProviderId() const override { return id_; }
    // The version is the same "None" text as the id, since there is no real provider to name.
    const std::string& ProviderVersionStr() const override { return id_; }

private:
    std::vector<std::shared_ptr<Ads::IAdUnit>> units_;
    std::string id_ = "None";
};

} // namespace

// Gathers what the ads feature asks of the game as callbacks. None of them captures the
// composition itself: those that reach the root check the alive token first, and those that read
// the player hold the record weakly. The feature may therefore call them late and gets a neutral
// answer: null, false, 0 or none.
Tillora::AdsFeatureServices FeatureComposition::AdsServices() const {
    Tillora::AdsFeatureServices services;
    std::weak_ptr<char> alive = alive_;
    // A plain pointer that keeps nothing alive, so each lambda must test the token before it
    // touches the root.
    AM* root = &root_;
    // Asked at each check: the configuration the root holds then (a refreshed one replaces it there).
    services.GameConfig = [alive, root]() -> const IReadOnlyKeyValueStorage* {
        // The raw pointer owns nothing. It is good while the root keeps that configuration, so a
        // caller should ask again rather than store it across a refresh.
        return alive.expired() ? nullptr : root->GetService<IConfiguration>().get();
    };
    services.LocalOffset = Tillora::LocalDay::SystemOffset;
    // The token is tested first and the && stops there, so an expired composition reads as not in
    // a level without touching the root.
    services.IsInLevel = [alive, root] { return !alive.expired() && root->IsInLevel(); };
    // Looked up once, unlike the configuration above: a player registered in the root later is not
    // seen by the two callbacks below. If there is no player, or it is not a Player2, the weak
    // pointer is empty and they answer 0 and none.
    std::weak_ptr<Tillora::Player2> record =
        std::dynamic_pointer_cast<Tillora::Player2>(root_.GetService<Tillora::IPlayer>());
    services.LevelsPassedToday = [record] {
        const auto held = record.lock();
        return held ? held->LevelsPassedToday() : 0;
    };
    // The run before this one; a player who never ran before has none.
    services.LastRunTime = [record]() -> std::optional<UtcTime> {
        const auto held = record.lock();
        // The comparison includes equality, so a record still holding exactly MinDate counts as
        // never run and yields none instead of a very old date that would look like a long
        // absence.
        if (!held || held->LastRunTime() <= Tillora::PlayerTime::MinDate()) {
            return std::nullopt;
        }
        return held->LastRunTime();
    };
    // Both hooks are handed over as they are, so an empty one reaches the feature empty and is the
    // feature's to check.
    services.SaveNow = setup_.SaveNow;
    services.VideoService = setup_.AdsVideoService;
    return services;
}

// Builds the first twenty features in a fixed order, because some steps read what earlier ones
// left. Step 7 looks up the messages holder in the root after step 6, and step 17 takes the pass
// of step 9 and the collectables of step 16. Moving a step means checking which members and root
// services it reads.
void FeatureComposition::Steps1To20() {
    RunStep(1, [&] {
        // Announced before any member is set, so when the hook throws, ads_ stays unassigned and
        // nothing is added.
        Building("AdsFeature");
        // Over the root's ad provider (the services' advertising step); without one no video is ever available.
        std::shared_ptr<Ads::IAdProvider> provider = root_.GetService<Ads::IAdProvider>();
        if (!provider) {
            // The feature then has a provider to ask in every case, one that simply offers no
            // units.
            provider = std::make_shared<NoAdUnitsProvider>();
        }
        std::weak_ptr<char> alive = alive_;
        Tillora::AdsFeature::VideoDelegate video = setup_.PresentVideo;
        if (!video) {
            // Calling an empty std::function would throw, so a missing presenter becomes one whose
            // video ends at once.
            video = [] { return Task<>::CompletedTask(); };
        }
        // The provider and the presenter are moved in and must not be used below this call. The
        // two reward callbacks capture this, so they test the alive token first; once it has
        // expired, a reward action is just a completed task and does nothing.
        ads_ = std::make_shared<Tillora::AdsFeature>(
            product_, std::move(provider), root_.Placements(), std::move(video), setup_.ForceAdsEnabled,
            [this, alive] { return alive.expired() ? Task<>::CompletedTask() : RunAdsRewardAction(); },
            [this, alive](std::int32_t id) {
                return alive.expired() ? Task<>::CompletedTask() : RunAdsInAppAction(id);
            },
            AdsServices());
        // Set before the feature is added, so the collection never holds it without this check.
        // The VIP state is worked out at each call, so a change during play counts at the next
        // one.
        ads_->SetHasVipNoAds([this, alive] { return !alive.expired() && HasVipNoAds(); });
        Add(ads_);
    });
    RunStep(2, [&] {
        Building("VistaraContentAvailabilityFeature");
        // content_ stays null when the hook is empty or makes nothing, even though the collection
        // still gets a placeholder below. Code that reads content_ must allow for that.
        content_ =
            setup_.ContentAvailability ? setup_.ContentAvailability(framework_, setup_.ForceOutOfContent) : nullptr;
        // The name is passed along because the added object may be the real feature or a
        // placeholder holding null, and both must go by the same name.
        Add(content_
                ? content_
                : std::make_shared<CollectedFeature<Tillora::VistaraContentAvailabilityFeature>>(product_, nullptr),
            "VistaraContentAvailabilityFeature");
    });
    RunStep(3, [&] {
        Building("BundlesFeature");
        bundles_ = setup_.Bundles ? setup_.Bundles(product_) : nullptr;
        if (!bundles_) {
            // Reached both for an empty hook and for a hook that returned null, so bundles_ is set
            // once this step succeeds. Steps 13, 14, 19, 34 and 36 fall back in the same way.
            bundles_ = std::make_shared<Tillora::BundlesFeature>(product_, nullptr);
        }
        Add(bundles_);
    });
    RunStep(4, [&] { gifts_ = Collect("GiftsFeature", setup_.Gifts, 22); });
    RunStep(5, [&] {
        Building("StoreFeature");
        auto options = Options("Store", {}, 0);
        // Options has no argument for this flag, so it is set on the result, and before Create
        // receives the options.
        options.Required = true;
        store_ = Features::AbstractFeature::Create<Tillora::StoreFeature>(framework_, options, 3);
        Add(store_);
    });
    RunStep(6, [&] {
        // A maker in the setup wins outright: the return skips the game's own messages, so the two
        // are never both built.
        if (setup_.InAppMessages) {
            inApps_ = Collect("InAppMessagesFeature", setup_.InAppMessages, 45);
            return;
        }
        // The game's own messages over the configuration record "inapps"; their popup is set by the game once the
        // screens stand (a message asked for before shows nothing).
        Building("InAppMessagesFeature");
        auto messages = Features::AbstractFeature::Create<Tillora::InAppMessagesFeature>(
            framework_, Tillora::InAppMessagesFeature::DefaultOptions(),
            static_cast<const IAppInfo&>(root_).VersionCode(), nullptr);
        Add(messages);
        // The same object seen through its interface. The holder and the root registration below
        // share this pointer, so the badges and the screens ask the very feature that the
        // collection runs.
        inApps_ = messages;
        // The seam's holder the badges' step finds the messages by; the collection runs the feature itself.
        root_.Register<CollectedFeature<States::IInAppMessagesFeature>>(
            std::make_shared<CollectedFeature<States::IInAppMessagesFeature>>(product_, inApps_, 45));
        // The screens' in-app message state asks the root for the messages.
        if (!root_.GetService<States::IInAppMessagesFeature>()) {
            // Registered only when the root has none, so an implementation put there earlier keeps
            // its place.
            root_.Register<States::IInAppMessagesFeature>(inApps_);
        }
    });
    RunStep(7, [&] {
        Building("InAppBadgesFeature");
        // This is why step 6 must come first. Without a holder in the root the throw fails this
        // step before badges_ is set.
        auto inApps = root_.GetService<CollectedFeature<States::IInAppMessagesFeature>>();
        if (!inApps) {
            throw InvalidOperationException("Required service of type InAppMessagesFeature does not exist");
        }
        auto images = root_.GetService<Assets::IImageLoader>();
        if (!images) {
            throw InvalidOperationException("Required service of type IImageLoader does not exist");
        }
        // Held weakly so that the badges' callback does not keep the messages alive.
        std::weak_ptr<States::IInAppMessagesFeature> seam = inApps->Seam();
        // The game's in-app messages initialize first, so that the badges choose their campaigns over the messages
        // loaded; a seam of another kind is asked live.
        badges_ = Features::AbstractFeature::Create<Tillora::Badges::InAppBadgesFeature>(
            framework_, std::dynamic_pointer_cast<Features::IFeatureDependency>(inApps->Seam()),
            Tillora::Badges::InAppBadgesFeature::DefaultOptions(), images, [seam](std::int32_t id) {
                // With the messages gone, or a holder around null, the answer is false for every
                // id, so no badge counts on a message that cannot be shown.
                auto messages = seam.lock();
                return messages && messages->HasInAppMessage(id);
            });
        Add(badges_);
    });
    RunStep(8, [&] {
        Building("TilloraPiggyBankFeature");
        Tillora::PiggyBankOptions options = Tillora::TilloraPiggyBankFeature::DefaultOptions();
        // No content key yet: the piggy's art is built in code, and a key the catalogue lacks fails the start.
        options.ContentKey.clear();
        // Its analytics over the root's event manager and application information; a piggy's option is read from
        // the payment pages the feature context serves at each event.
        std::weak_ptr<Features::IFeatureContext> pages = framework_;
        // The application information is passed as a shared pointer with an empty owner: it points
        // at the root but counts no reference and never deletes it. It tests as non-null yet does
        // not keep the root alive, so the root must outlive these analytics. Step 10 does the
        // same.
        auto analytics = std::make_shared<Tillora::PiggyBankAnalytics>(
            root_.EventManager(),
            std::shared_ptr<const IAppInfo>(std::shared_ptr<void>(), &static_cast<const IAppInfo&>(root_)),
            [pages](std::int32_t optionId) -> Tillora::PaymentPage::OptionPtr {
                // The context hands the service out untyped, so the type in the cast must match
                // the one in typeid; nothing checks it at run time. A lost context or a missing
                // collection gives a null option.
                const auto context = pages.lock();
                const auto collection = context ? std::static_pointer_cast<const Tillora::PaymentPageCollection>(
                                                      context->GetService(typeid(Tillora::PaymentPageCollection)))
                                                : nullptr;
                return collection ? collection->GetPaymentOption(optionId) : nullptr;
            });
        piggy_ = Features::AbstractFeature::Create<Tillora::TilloraPiggyBankFeature>(framework_, options, analytics);
        Add(piggy_);
    });
    RunStep(9, [&] {
        Building("BramwellsPassFeature");
        // Step 17 passes this same object to the seasonal quest, so it has to be built before that
        // step.
        pass_ = std::make_shared<Tillora::BramwellsPassFeature>(product_);
        Add(pass_);
    });
    RunStep(10, [&] {
        Building("HourlyBonusFeature");
        Features::FeatureOptions options;
        options.AnalyticsTag = "hourly_bonus";
        // Its analytics over the root's application information and event manager; its modifier over the player
        // the feature context reaches at each collection.
        hourly_ = Features::AbstractFeature::Create<Tillora::HourlyBonusFeature>(
            framework_, options,
            std::make_shared<Tillora::HourlyBonusAnalytics>(
                std::shared_ptr<const IAppInfo>(std::shared_ptr<void>(), &static_cast<const IAppInfo&>(root_)),
                root_.EventManager()));
        std::weak_ptr<Features::IFeatureContext> context = framework_;
        // Set before the feature is added, so no collection can start without it. The inventory
        // pointer belongs to the player and is asked for anew each time; it is null when the
        // context is gone or has no player.
        hourly_->SetRewardModifier(
            std::make_shared<Tillora::HourlyBonusRewardModifier>([context]() -> Tillora::IPlayerInventory* {
                const auto held = context.lock();
                const auto player = held ? held->Player() : nullptr;
                return player ? &player->Inventory() : nullptr;
            }));
        Add(hourly_);
    });
    RunStep(11, [&] {
        Building("WelcomeBonusFeature");
        // The bonus goes with a new player record: the record's first save holds both.
        const std::weak_ptr<Tillora::Player2> record = std::dynamic_pointer_cast<Tillora::Player2>(PlayerRecord());
        welcome_ = std::make_shared<Tillora::WelcomeBonusFeature>(product_, 49, [record] {
            const auto held = record.lock();
            return held && held->IsFirstRun();
        });
        Add(welcome_);
    });
    RunStep(12, [&] {
        Building("WelcomeBackGiftFeature");
        welcomeBack_ = std::make_shared<Tillora::WelcomeBackGiftFeature>(product_, 49);
        Add(welcomeBack_);
    });
    RunStep(13, [&] {
        Building("MultiplePromotionFeature");
        multiple_ = setup_.MultiplePromotion ? setup_.MultiplePromotion(product_) : nullptr;
        if (!multiple_) {
            multiple_ = std::make_shared<Tillora::MultiplePromotionFeature>(product_);
        }
        Add(multiple_);
    });
    RunStep(14, [&] {
        Building("ThreePartedPromotionFeature");
        threePo_ = setup_.ThreePartedPromotion ? setup_.ThreePartedPromotion(framework_) : nullptr;
        if (!threePo_) {
            // The fallback gets empty services in place of a store and a payment page.
            threePo_ = Features::AbstractFeature::Create<Tillora::ThreePartedPromotionFeature>(
                framework_, Tillora::ThreePartedPromotionFeature::DefaultOptions(),
                Tillora::ThreePartedPromotionServices{}, nullptr);
        }
        Add(threePo_);
    });
    RunStep(15, [&] { localization_ = Collect("LocalizationFeature", setup_.Localization); });
    RunStep(16, [&] {
        Building("InGameCollectableItemsFeature");
        collectables_ = std::make_shared<Tillora::InGameCollectableItemsFeature>(product_);
        Add(collectables_);
    });
    RunStep(17, [&] {
        Building("SeasonalQuestFeature");
        // Shares the collectables and the pass with the features already in the collection, so the
        // quest works on the same objects as they do and not on copies.
        quest_ = std::make_shared<Tillora::SeasonalQuestFeature>(product_, collectables_, pass_);
        // Hooked up before the feature is added, so the check is in place by the time the
        // collection can initialize it. Steps 21, 23 and 31 keep the same order.
        AfterInitialization(quest_->Initialized(), quest_);
        Add(quest_);
    });
    RunStep(18, [&] {
        Building("SeasonalRoomsFeature");
        rooms_ = setup_.SeasonalRooms ? setup_.SeasonalRooms(product_) : nullptr;
        // The object's own type decides. Rooms that are also an IFeature join the collection
        // directly; any others, and null, come out null from the cast and go in wrapped. Step 30
        // does the same for the design points.
        auto own = std::dynamic_pointer_cast<Features::IFeature>(rooms_);
        Add(own ? own : std::make_shared<CollectedFeature<Tillora::SeasonalRoomsFeature>>(product_, rooms_),
            "SeasonalRoomsFeature");
    });
    RunStep(19, [&] {
        Building("PersonalOfferFeature");
        personalOffer_ = setup_.PersonalOffer ? setup_.PersonalOffer(framework_) : nullptr;
        if (!personalOffer_) {
            personalOffer_ = Features::AbstractFeature::Create<Tillora::PersonalOfferFeature>(
                framework_, Tillora::PersonalOfferFeature::DefaultOptions(), Tillora::PersonalOfferServices{}, nullptr);
        }
        Add(personalOffer_);
    });
    RunStep(20, [&] {
        Building("TileFeature");
        std::weak_ptr<char> alive = alive_;
        // The older state is not read here but through the callback, when the tiles ask for it. An
        // expired composition answers none, the same as a save without such state.
        tiles_ = setup_.Tiles ? setup_.Tiles(product_,
                                             [this, alive]() -> std::optional<Tillora::TileFeatureState> {
                                                 // Asked while the collection fetches, which the composition outlives.
                                                 return alive.expired() ? std::nullopt : TileLegacyState();
                                             })
                              : nullptr;
        // No run-time test is needed as in step 18, because a TileFeature is a feature by its
        // type. The cast gives both arms a common pointer type.
        Add(tiles_ ? std::static_pointer_cast<Features::IFeature>(tiles_)
                   : std::make_shared<CollectedFeature<Tillora::TileFeature>>(product_, nullptr),
            "TileFeature");
    });
}

// Builds the rest, again in an order later steps rely on: the team tournaments take teams_, the
// calendar takes dailyWord_, the level rush takes both kinds of tournaments and the adventure
// collection takes adventure_.
void FeatureComposition::Steps21To41() {
    RunStep(21, [&] { Tournaments(); });
    RunStep(22, [&] { Teams(); });
    RunStep(23, [&] { TeamsTournaments(); });
    RunStep(24, [&] { Leaderboards(); });
    RunStep(25, [&] {
        Building("StampCardFeature");
        stampCard_ = std::make_shared<Tillora::StampCardFeature>(product_, root_.Placements());
        Add(stampCard_);
    });
    RunStep(26, [&] {
        Building("UserAccountService");
        // A service and not a feature, so it is only kept here and never added to the collection.
        // Its type is erased to void, and null is a normal value.
        userAccount_ = setup_.UserAccount ? setup_.UserAccount() : nullptr;
    });
    RunStep(27, [&] {
        Building("InGameRewardsFeature");
        inGameRewards_ = std::make_shared<Tillora::InGameRewardsFeature>(product_);
        Add(inGameRewards_);
    });
    RunStep(28, [&] {
        Building("RollingInappsChallengeFeature");
        // Two members record the outcome: rollingInapps_ holds whichever challenge was built,
        // while composedRollingInapps_ is set only when the hook made one. A null there means that
        // the dormant challenge is in use.
        composedRollingInapps_ = setup_.RollingInappsChallenge ? setup_.RollingInappsChallenge(product_) : nullptr;
        if (composedRollingInapps_) {
            rollingInapps_ = composedRollingInapps_;
            Add(composedRollingInapps_);
            return;
        }
        auto dormant = std::make_shared<Tillora::RollingInappsChallengeFeature>(product_);
        rollingInapps_ = dormant;
        Add(dormant);
    });
    RunStep(29, [&] {
        Building("EndLevelRewardFeature");
        endLevelReward_ = std::make_shared<Tillora::EndLevelRewardFeature>(product_);
        Add(endLevelReward_);
    });
    RunStep(30, [&] {
        Building("DesignPointsFeature");
        design_ = setup_.DesignPoints ? setup_.DesignPoints(product_) : nullptr;
        auto own = std::dynamic_pointer_cast<Features::IFeature>(design_);
        Add(own ? own : std::make_shared<CollectedFeature<Tillora::DesignPointsFeature>>(product_, design_),
            "DesignPointsFeature");
    });
    RunStep(31, [&] {
        Building("DailyWordFeature");
        // When the hook makes a puzzle, the return below leaves the DailyWord maker uncalled, so
        // only one daily word object exists.
        if (auto puzzle = setup_.DailyWordPuzzle ? setup_.DailyWordPuzzle(product_) : nullptr) {
            dailyWord_ = puzzle;
            AfterInitialization(puzzle->Initialized(), puzzle);
            Add(puzzle, "DailyWordFeature");
            return;
        }
        dailyWord_ = setup_.DailyWord ? setup_.DailyWord() : nullptr;
        auto feature = std::make_shared<CollectedFeature<Tillora::IDailyWordFeature>>(product_, dailyWord_);
        // The check goes on the wrapper and not on dailyWord_, which may be null here; the wrapper
        // exists either way.
        AfterInitialization(feature->Initialized(), feature);
        Add(feature, "DailyWordFeature");
    });
    RunStep(32, [&] {
        // Asks what kind of object step 31 left, not which way it was made. The cast gives null
        // for a null dailyWord_ or another implementation of the interface.
        auto puzzle = std::dynamic_pointer_cast<Tillora::DailyWordFeature>(dailyWord_);
        // The && binds before the conditional, so the hook is called only when there is a puzzle
        // and the hook is set. It therefore never receives a null puzzle.
        if (auto calendar =
                puzzle && setup_.DailyWordCalendarPuzzle ? setup_.DailyWordCalendarPuzzle(product_, puzzle) : nullptr) {
            Building("DailyWordCalendarFeature");
            calendar_ = calendar;
            Add(calendar, "DailyWordCalendarFeature");
            return;
        }
        calendar_ = Collect("DailyWordCalendarFeature", setup_.DailyWordCalendar);
    });
    RunStep(33, [&] {
        Building("ExcellentWordFeature");
        excellent_ = std::make_shared<Tillora::ExcellentWordFeature>(product_);
        Add(excellent_);
    });
    RunStep(34, [&] {
        Building("BoostersPurchasingFeature");
        boostersPurchasing_ = setup_.BoostersPurchasing ? setup_.BoostersPurchasing(product_) : nullptr;
        if (!boostersPurchasing_) {
            boostersPurchasing_ = std::make_shared<Tillora::BoostersPurchasingFeature>(product_, nullptr, nullptr);
        }
        Add(boostersPurchasing_);
    });
    RunStep(35, [&] {
        Building("LevelRushFeature");
        // Takes the results of steps 21 and 23, so it has to follow them. Reachability is
        // deliberately named and null.
        levelRush_ = Features::AbstractFeature::Create<Tillora::LevelRushFeature>(
            framework_, Features::FeatureOptions{},
            Tillora::LevelRushFeaturesByType{
                .Tournament = tournaments_, .TeamTournament = teamsTournaments_, .Reachability = nullptr});
        // Copied so that the subscription needs neither this nor the setup when the event comes.
        auto hook = setup_.LevelRushInitialized;
        // Subscribed before the feature is added, so its initialization cannot slip by unheard.
        // The subscription is stored with the composition's others so that it outlives this step.
        subscriptions_.push_back(levelRush_->Initialized().Subscribe([hook] {
            if (hook) {
                hook();
            }
        }));
        Add(levelRush_);
    });
    RunStep(36, [&] {
        Building("WeeklyBonusFeature");
        weekly_ = setup_.WeeklyBonus ? setup_.WeeklyBonus(product_) : nullptr;
        if (!weekly_) {
            weekly_ = std::make_shared<Tillora::WeeklyBonusFeature>(product_);
        }
        Add(weekly_);
    });
    RunStep(37, [&] {
        Building("PregameBoostersFeature");
        pregame_ = std::make_shared<Tillora::PregameBoostersFeature>(product_);
        Add(pregame_);
    });
    RunStep(38, [&] { wordGame_ = Collect("WordGameFeature", setup_.WordGame); });
    RunStep(39, [&] {
        Building("NoAdsFeature");
        noAds_ = std::make_shared<Tillora::NoAdsFeature>(product_, 0, 1.0);
        Add(noAds_);
    });
    RunStep(40, [&] {
        Building("PuzzleAdventureFeature");
        adventure_ = std::make_shared<Tillora::PuzzleAdventureFeature>(product_);
        Add(adventure_);
    });
    RunStep(41, [&] {
        Building("PuzzleAdventureCollectionFeature");
        // Built over the adventure of step 40, so the two share one object and the order of the
        // steps matters.
        adventureCollection_ = std::make_shared<Tillora::PuzzleAdventureCollectionFeature>(product_, adventure_);
        Add(adventureCollection_);
    });
}

// --- steps 21 to 24: the online services ---------------------------------------------------------------------

void FeatureComposition::Tournaments() {
    // The service comes first, since the feature is created over it, and the member keeps it as
    // well. The service address is chosen from the configuration key given here.
    Building("TournamentsFeature");
    Tillora::RestServiceOptions options{.ServiceUrl = ChooseServiceUrl("tournaments_url")};
    std::string name;
    if (auto profile = root_.GetService<Tillora::Player>()) {
        // Read once at this step. Without a profile the service starts with an empty name, and
        // this code does not pass on a later change of name.
        name = profile->UserName();
    }
    tournamentService_ = std::make_shared<Tillora::RestTournamentService>(std::move(options), name, 0, 14);
    auto feature = Features::AbstractFeature::Create<Tillora::TournamentsFeature>(framework_, tournamentService_,
                                                                                  Options({}, "Tournaments"));
    tournaments_ = feature;
    AfterInitialization(feature->Initialized(), feature);
    Add(feature);
}

void FeatureComposition::Teams() {
    Building("TeamsFeature");
    // One object fills both service parameters of the feature below, so the two roles share its
    // state. No member keeps it, unlike the tournament services.
    auto service = std::make_shared<Tillora::RestTeamsService>(
        Tillora::RestTeamsServiceOptions{.ServiceUrl = ChooseServiceUrl("teams_url")});
    teams_ =
        Features::AbstractFeature::Create<Tillora::TeamsFeature>(framework_, service, service, Options({}, "Teams"));
    Add(teams_);
}

void FeatureComposition::TeamsTournaments() {
    Building("TeamsTournamentsFeature");
    // Uses the same address key as the single-player tournaments but a service object of its own,
    // so the two share a server setting and no client state.
    teamsTournamentService_ = std::make_shared<Tillora::TeamsTournamentsRestService>(
        Tillora::RestServiceOptions{.ServiceUrl = ChooseServiceUrl("tournaments_url")});
    // Needs teams_ from step 22, which is why the teams are built first.
    teamsTournaments_ = Features::AbstractFeature::Create<Tillora::TeamsTournamentsFeature>(
        framework_, teams_, teamsTournamentService_, Options("TeamsTournaments", "TeamsTournament"));
    AfterInitialization(teamsTournaments_->Initialized(), teamsTournaments_);
    Add(teamsTournaments_);
}

void FeatureComposition::Leaderboards() {
    Building("LeaderboardFeature");
    leaderboardService_ = std::make_shared<Tillora::LeaderboardRestService>(
        Tillora::RestServiceOptions{.ServiceUrl = ChooseServiceUrl("leaderboards_url")});
    Tillora::LeaderboardFeatureOptions options;
    // Stands when the configuration has no refresh time at all.
    options.RefreshTime = 240;
    if (auto text = ConfigValue("leaderboards_refresh_time")) {
        try {
            // Takes the number at the start of the text: "300" gives 300, and so does "300s".
            options.RefreshTime = std::stoi(*text);
        } catch (const std::exception&) {
            // Text without a number, such as "soon", and a number too large for an int both throw
            // and land here. They are caught so that a bad configuration value costs only the
            // setting and not the whole leaderboard step.
            options.RefreshTime = 240;
        }
    }
    options.ContentKey = "Leaderboard";
    leaderboard_ =
        Features::AbstractFeature::Create<Tillora::LeaderboardFeature>(framework_, leaderboardService_, options);
    Add(leaderboard_);
}

} // namespace Corvella::App
