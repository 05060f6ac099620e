// Steps 42 to 67 of the feature composition.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/features/FeatureComposition.h"
#include "app/infrastructure/UpdateProfileService.h"
#include "backend/http/HttpConnectionStatus.h"
#include "challenges/center/ChallengeCenterAnalytics.h"
#include "challenges/collections/CollectionsAnalytics.h"
#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/TilloraCollectionEventsFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "player/state/Player2.h"
#include "player/state/PlayerInventory.h"
#include "promotions/banners/RollingBannerTargets.h"
#include "promotions/rolling/RollingPuzzleFeature.h"
#include "promotions/rolling/RollingShopFeature.h"
#include "rewards/DesignPointsFeature.h"
#include "rewards/SeasonalRoomsFeature.h"
#include "store/tiles/StoreTileFeature.h"

#include "platform/engine/EngineRuntime.h"

#include "backend/cloud/IFirebaseApi.h"
#include "backend/images/IImageLoader.h"
#include "features/framework/FeatureCollection.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/device/AppUtility.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "platform/engine/PlayerPrefs.h"
#include "ui/popups/framework/PopupServices.h"

#include "ads/LowEcpmRVFeature.h"
#include "ads/rules/LowEcpmRVFeature.h"
#include "challenges/InGameBoostersFeature.h"
#include "challenges/center/ChallengeCenterEntries.h"
#include "events/IBrillianceProgress.h"
#include "events/bonuswords/BonusWordsFeature.h"
#include "player/state/PlayerInventory.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "rewards/LocationRewardFeature.h"
#include "rewards/features/CalendarAnalytics.h"
#include "store/features/VipBenefitsAnalytics.h"
#include "store/offers/StoreOfferAnalytics.h"
#include "store/pages/PaymentPageCollection.h"

#include <chrono>
#include <ctime>

namespace Corvella::App {

namespace {

// Arguments go by position: tag, content key, serialization key. A caller that wants no tag passes
// {} first, so Keys({}, "DailyBonus", "SevenDaysBonus") leaves Tag empty and fills the other two.
// The remaining options, such as AnalyticsTag and PaymentPageId, keep their defaults and are set
// by the caller afterwards.
Features::FeatureOptions Keys(std::string tag, std::string contentKey, std::string serializationKey = {}) {
    Features::FeatureOptions options;
    options.Tag = std::move(tag);
    options.ContentKey = std::move(contentKey);
    options.SerializationKey = std::move(serializationKey);
    return options;
}

// The field as it is when the challenge is made; null once the composition is gone.
template <typename T>
Tillora::ChallengeCenterSources::Source From(const std::shared_ptr<T>& field, std::weak_ptr<char> alive) {
    // The pointer field itself is captured by reference, not copied, so a feature assigned after
    // this call is still found. That reference dangles once the composition is destroyed, which is
    // why `alive` travels along as a weak pointer and is tested before the field is read.
    return [&field, alive]() -> std::shared_ptr<void> {
        // The type is erased here: whoever receives the pointer has to cast it back to exactly T,
        // the field's declared type, and not to a base or derived class. A field still unset gives
        // null, just like an expired `alive`.
        return alive.expired() ? nullptr : std::static_pointer_cast<void>(field);
    };
}

// Whether the field's feature is on (initialized and enabled) and `more` holds of it, when a challenge asks; off
// once the composition is gone.
template <typename T>
Tillora::ChallengeCenterGates::Gate On(const std::shared_ptr<T>& field, std::weak_ptr<char> alive,
                                       std::function<bool(T&)> more = {}) {
    // The order of the tests matters: `alive` guards the reference, the null test guards the call
    // on the feature, and `more` runs last, so it can rely on a feature that exists and is
    // enabled. An empty `more` counts as holding.
    return [&field, alive, more = std::move(more)] {
        return !alive.expired() && field && field->IsInitializedAndEnabled() && (!more || more(*field));
    };
}

} // namespace

// The rolling banners' offers, in their fixed order. The in-app messages answer through their seam; another
// feature that answers no banner (no IRollingBannersOffer) registers its type without a target, so its banners are
// never available.
void FeatureComposition::RollingBanners() {
    Building("RollingBannersFeature");
    // The default folder replaces only an absent setting; a value that is present is used as it
    // stands, even when empty.
    auto options = Tillora::Banners::RollingBannersFeature::DefaultOptions(
        ConfigValue("rolling_banners_offers_img_folder").value_or(DefaultBannersFolderUrl));
    banners_ = Features::AbstractFeature::Create<Tillora::Banners::RollingBannersFeature>(
        framework_, options, std::make_shared<Tillora::Banners::RollingBannersAnalytics>(root_.EventManager()));
    using Type = Tillora::RollingBannersCTAType;
    // The cast gives null both for a field that is unset and for a feature without the interface,
    // and either way the type is registered. Unlike the challenge center's sources, the fields are
    // read right now, so a feature created in a step after this one would be registered as null.
    const auto target = [](const auto& feature) {
        return std::dynamic_pointer_cast<Tillora::IRollingBannersOffer>(feature);
    };
    // Held weakly, so the registered offer does not keep the messages feature alive; once it is
    // gone the answer is that no message exists.
    std::weak_ptr<States::IInAppMessagesFeature> inApps = inApps_;
    banners_->RegisterCtaOffer(
        Type::Inapp, inApps_ ? std::make_shared<Tillora::Banners::AnsweringBannerOffer>([inApps](std::int32_t id) {
            const auto messages = inApps.lock();
            return messages && messages->HasInAppMessage(id);
        })
                             : nullptr);
    banners_->RegisterCtaOffer(Type::Po, target(personalOffer_));
    banners_->RegisterCtaOffer(Type::Mp, target(multiple_));
    banners_->RegisterCtaOffer(Type::ThreePo, target(threePo_));
    banners_->RegisterCtaOffer(Type::LevelReward, target(levelReward_));
    banners_->RegisterCtaOffer(Type::DailyWord, target(dailyWord_));
    banners_->RegisterCtaOffer(Type::SeasonalQuest, target(quest_));
    banners_->RegisterCtaOffer(Type::PiggyBank, target(piggy_));
    banners_->RegisterCtaOffer(Type::Store, target(store_));
    // Takes the same object twice: as a plain feature for the enabled and paused questions, and
    // under its own type for TryGetTournament. The answers hold shared pointers and so keep the
    // feature alive. For a null feature all three answer false.
    const auto source = [](std::shared_ptr<Features::AbstractFeature> feature, auto tournaments) {
        Tillora::Banners::TournamentBannerSource answers;
        answers.InitializedAndEnabled = [feature] { return feature && feature->IsInitializedAndEnabled(); };
        // Only whether a tournament was found counts; the tournament itself is dropped when the
        // answer returns.
        answers.HasCurrentTournament = [tournaments] {
            std::shared_ptr<Tillora::ITournament> tournament;
            return tournaments && tournaments->TryGetTournament(tournament);
        };
        answers.Paused = [feature] { return feature && feature->IsPaused(); };
        return answers;
    };
    banners_->RegisterCtaOffer(Type::Tournament, std::make_shared<Tillora::Banners::TournamentRollingBannerOffer>(
                                                     source(tournaments_, tournaments_)));
    // Teams tournaments also depend on whether the player has no-ads active. An unset or destroyed
    // feature reads as not active.
    std::weak_ptr<Tillora::NoAdsFeature> noAds = noAds_;
    banners_->RegisterCtaOffer(Type::TeamsTournament,
                               std::make_shared<Tillora::Banners::TeamsTournamentRollingBannerOffer>(
                                   source(teamsTournaments_, teamsTournaments_), [noAds] {
                                       const auto owned = noAds.lock();
                                       return owned && owned->IsNoAdsActive();
                                   }));
    // Added only after its offers are registered, so the collection receives the banners feature
    // complete.
    Add(banners_);
}

// The collections, their events and wild cards, the helper over the three and their one analytics adapter. The
// helper settles an event found over at the events' start and turns the milestone-item SKU into event items.
void FeatureComposition::Collections() {
    // A root without an event manager sends no analytics.
    std::shared_ptr<Tillora::CollectionsAnalytics> analytics;
    if (const auto events = root_.EventManager()) {
        analytics = std::make_shared<Tillora::CollectionsAnalytics>(events, PlayerRecord());
    }
    // Stays null when no engine runtime is current, and is then handed to the collections feature
    // as null.
    std::shared_ptr<IRandom> random;
    if (const Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        random = runtime->Options().random;
    }
    Building("CollectionsFeature");
    // Created first of the three because the events and the wild cards take collections_ in their
    // constructors. All three use the content key "Collections"; only the events feature has a tag
    // of its own.
    collections_ = Features::AbstractFeature::Create<Tillora::CollectionsFeature>(framework_, Keys({}, "Collections"),
                                                                                  analytics, random);
    AfterInitialization(collections_->Initialized(), collections_);
    Add(collections_);
    auto triggers = std::make_shared<Tillora::CollectionEventsTriggerFactory>(triggers_, PlayerRecord());
    Building("TilloraCollectionEventsFeature");
    collectionEvents_ = Features::AbstractFeature::Create<Tillora::TilloraCollectionEventsFeature>(
        framework_, collections_, root_.GetService<Assets::IImageLoader>(), triggers,
        Keys("CollectionEvents", "Collections"), analytics);
    AfterInitialization(collectionEvents_->Initialized(), collectionEvents_);
    Add(collectionEvents_);
    Building("CollectionsWildCardsFeature");
    wildCards_ = Features::AbstractFeature::Create<Tillora::CollectionsWildCardsFeature>(
        framework_, collections_, Keys({}, "Collections"), analytics);
    AfterInitialization(wildCards_->Initialized(), wildCards_);
    // The helper needs all three features, so it is built after the last of them and started
    // before the wild cards are added.
    collectionsHelper_ =
        std::make_shared<Tillora::CollectionsHelper>(collections_, collectionEvents_, wildCards_, PlayerRecord());
    collectionsHelper_->Start();
    // The analytics adapter goes into the constructors of the events and the wild cards, so it
    // exists before either of them. These setters close the circle afterwards; until they run, the
    // adapter has not been given the two features.
    if (analytics) {
        analytics->SetWildCardsFeature(wildCards_);
        analytics->SetCollectionEventsFeature(collectionEvents_);
    }
    Add(wildCards_);
}

// Creates the VIP feature, whose vip_ field the BrilliancePoints step hands on, and tells it when
// the store has finished initializing. Both callbacks hold weak pointers, so neither the context
// nor the feature is kept alive by them.
void FeatureComposition::VipBenefits() {
    Building("VipBenefitsFeature");
    // No content key yet: the offer's art comes with its popup, and a key the catalogue lacks fails the start.
    auto options = Keys({}, {});
    options.PaymentPageId = Tillora::VipBenefitsFeature::PaymentPage;
    // The payment pages the feature context serves, looked up at each event: they are loaded after this step.
    std::weak_ptr<Features::IFeatureContext> context = framework_;
    auto analytics = std::make_shared<Tillora::VipBenefitsAnalytics>(
        root_.EventManager(), [context]() -> std::shared_ptr<const Tillora::PaymentPageCollection> {
            const auto served = context.lock();
            // The service comes back untyped. The static cast is right only because the lookup
            // uses the typeid of the very type it casts to; change both together. A context that
            // is gone gives null, so the analytics must expect no pages.
            return served ? std::static_pointer_cast<const Tillora::PaymentPageCollection>(
                                served->GetService(typeid(Tillora::PaymentPageCollection)))
                          : nullptr;
        });
    vip_ = Features::AbstractFeature::Create<Tillora::VipBenefitsFeature>(framework_, analytics, nullptr, options);
    Add(vip_);
    // Purchasing is optional: without the service nothing is subscribed, and OnStoreInitialized is
    // not called from here.
    if (auto purchasing = root_.GetService<Tillora::IPurchasingApi>()) {
        std::weak_ptr<Tillora::VipBenefitsFeature> vip = vip_;
        // The event's arguments are not read: the feature is told at each completion, whatever
        // they hold. A feature destroyed before then is skipped.
        subscriptions_.push_back(
            purchasing->InitializeCompleted().Subscribe([vip](const Tillora::AsyncCompletedEventArgs&) {
                if (auto feature = vip.lock()) {
                    feature->OnStoreInitialized();
                }
            }));
    }
}

// Daily bonus and monthly rewards share the content key "DailyBonus" and differ in their
// serialization keys, "SevenDaysBonus" and "WeeklyRewards". Keep those two distinct. The monthly
// feature takes dailyBonus_, so the order of creation is fixed.
void FeatureComposition::DailyBonuses() {
    Building("DailyBonusFeature");
    // One analytics adapter over the root's event manager serves both.
    const auto analytics = std::make_shared<Tillora::DailyBonusAnalytics>(root_.EventManager());
    dailyBonus_ = Features::AbstractFeature::Create<Tillora::DailyBonusFeature>(
        framework_, Keys({}, "DailyBonus", "SevenDaysBonus"), analytics);
    Add(dailyBonus_);
    Building("MonthlyRewardsFeature");
    monthly_ = Features::AbstractFeature::Create<Tillora::MonthlyRewardsFeature>(
        framework_, dailyBonus_, Keys({}, "DailyBonus", "WeeklyRewards"), analytics);
    Add(monthly_);
}

// Gathers what the challenges may ask for, registers the challenges in the factory, then creates
// the feature around that factory. Features are reached through From and On, which look at the
// fields late; notifications_, for one, is only assigned in step 65, after this method has run.
void FeatureComposition::ChallengeCenter() {
    Building("ChallengeCenterFeature");
    auto factory = std::make_shared<Tillora::ChallengeCenterFactory>(root_.GetService<Segments::ISegmentQueryable>());
    Tillora::ChallengeCenterSources sources;
    // The entries read the fields when a challenge is made, after the whole composition has run.
    // The root's services stay for the process: they are taken now.
    auto player = PlayerRecord();
    // An aliasing pointer: it points at the inventory but shares ownership of the player, so the
    // inventory cannot outlive its owner or be deleted by itself. The player must not be null
    // here, since it is dereferenced at once.
    std::shared_ptr<void> inventory(player, &player->Inventory());
    auto updates = root_.GetService(typeid(IUpdateProvider));
    auto segments = root_.GetService(typeid(Segments::ISegmentQueryable));
    sources.Player = [player] { return std::static_pointer_cast<void>(player); };
    sources.Inventory = [inventory] { return inventory; };
    sources.UpdateDispatcher = [updates] { return updates; };
    sources.Segments = [segments] { return segments; };
    // From here on the sources refer to the composition's own fields, each guarded by alive_. A
    // field that is null when asked gives a null source, so a feature that was not composed needs
    // no special case here.
    sources.SeasonalRooms = From(rooms_, alive_);
    sources.DailyChase = From(dailyChase_, alive_);
    sources.Gifts = From(gifts_, alive_);
    sources.DailyBonus = From(dailyBonus_, alive_);
    sources.Notifications = From(notifications_, alive_);
    sources.Teams = From(teams_, alive_);
    sources.PiggyBank = From(piggy_, alive_);
    sources.Tiles = From(tiles_, alive_);
    sources.SeasonalQuest = From(quest_, alive_);
    sources.DesignPoints = From(design_, alive_);
    sources.DailyWord = From(dailyWord_, alive_);
    sources.Collections = From(collections_, alive_);
    sources.CollectionEvents = From(collectionEvents_, alive_);
    sources.Leaderboard = From(leaderboard_, alive_);
    sources.Tournaments = From(tournaments_, alive_);
    // The inventory's awards, which the challenges adding up a SKU's awards hear.
    const std::weak_ptr<Tillora::IPlayer> weakPlayer = player;
    sources.SkuAwards =
        [weakPlayer](std::function<void(Tillora::SkuId, std::int64_t, const std::shared_ptr<const Funnel>&)> handler) {
            // This local hides the untyped `inventory` above and is looked up again at each
            // subscription. If the player is gone, or its inventory is of another class, the
            // caller gets an empty subscription and its handler is not called.
            const auto held = weakPlayer.lock();
            auto* inventory = held ? dynamic_cast<Tillora::PlayerInventory*>(&held->Inventory()) : nullptr;
            if (inventory == nullptr) {
                return EventSubscription();
            }
            // The caller owns the returned subscription. The handler is called without a test, so
            // it must not be empty: calling an empty std::function throws.
            return inventory->ItemAwarded().Subscribe(
                [handler = std::move(handler)](Tillora::PlayerInventory&,
                                               const Tillora::SkuItemAwardedEventArgs& args) {
                    handler(args.Sku(), args.SkuAmount(), args.Funnel());
                });
        };
    // The stars the player gave in the rate-us popup: the rate-us challenge is offered only before any.
    sources.RateUsStars = [weakPlayer] {
        // A player that is gone, or is not a Player2, reads as 0 stars, the same as one who has
        // not rated. The dynamic cast accepts the null pointer that a failed lock gives.
        const auto held = weakPlayer.lock();
        const auto* profile = dynamic_cast<const Tillora::Player2*>(held.get());
        return profile != nullptr ? profile->RateUsStars() : 0;
    };
    // The features the challenge types need on to be offered. Where nothing in the game could finish the challenge
    // the gate stays off: no tournament or leaderboard runs, nobody joins a team, no invited friend's gift arrives
    // and the stand-in of the device's notifications never switches them on.
    Tillora::ChallengeCenterGates& gates = sources.Gates;
    // The type is spelled out because a lambda does not let the compiler deduce T through
    // std::function<bool(T&)>; gates without an extra condition leave T to be deduced from the
    // field. Being enabled is not enough here: a room must be active as well.
    gates.SeasonalRooms = On<Tillora::SeasonalRoomsFeature>(
        rooms_, alive_, [](Tillora::SeasonalRoomsFeature& rooms) { return rooms.ActiveSeasonalRoom() != nullptr; });
    gates.DailyChase = On(dailyChase_, alive_);
    gates.DailyBonus = On(dailyBonus_, alive_);
    gates.PiggyBank = On(piggy_, alive_);
    gates.Tiles = On(tiles_, alive_);
    gates.SeasonalQuest = On(quest_, alive_);
    gates.DesignPoints = On<Tillora::DesignPointsFeature>(
        design_, alive_, [](Tillora::DesignPointsFeature& design) { return design.CurrentCampaign() != nullptr; });
    gates.DailyWord = On(dailyWord_, alive_);
    // A successful lookup may still bring an empty list, so both are tested: enabled collections
    // without a campaign keep the gate off.
    gates.Collections = On<Tillora::CollectionsFeature>(collections_, alive_, [](Tillora::CollectionsFeature& album) {
        std::vector<Tillora::CollectionsFeature::CampaignPtr> campaigns;
        return album.TryGetCampaigns(campaigns) && !campaigns.empty();
    });
    gates.CollectionEvents = On<Tillora::TilloraCollectionEventsFeature>(
        collectionEvents_, alive_, [](Tillora::TilloraCollectionEventsFeature& events) {
            // Needed only as the output argument; the gate uses the returned bool and lets the
            // campaign go.
            std::shared_ptr<Tillora::CollectionEventsCampaign> campaign;
            return events.TryGetActiveCampaign(campaign);
        });
    // `gates` is a reference into `sources`, so both are complete by this call. A source or gate
    // set further down would come after the challenges were registered.
    Tillora::AddChallengeCenterChallenges(*factory, sources);
    challengeFactory_ = factory;
    // Over the root's event manager, with the root's session id at each event (none: the challenge center sends
    // no analytics).
    if (const auto events = root_.EventManager()) {
        // The session id is read through AliveInstance rather than a captured root, so an event
        // sent after the root is gone carries an empty id instead of touching a dead object.
        challengeAnalytics_ = std::make_shared<Tillora::ChallengeCenterAnalytics>(events, [] {
            AM* root = AM::AliveInstance();
            return root ? root->SessionId() : std::string();
        });
    }
    Tillora::ChallengeCenterFeatureServices services;
    if (const Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        services.Random = runtime->Options().random;
    }
    // Gives the device zone's distance from UTC at the given moment, not at the present one, so
    // daylight saving is counted for that date. With a zone two hours east of UTC tm_gmtoff is
    // 7200 and the result is 7200 seconds; five hours west gives -18000.
    services.LocalOffset = [](UtcTime time) {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
        std::tm local{};
        // localtime_r writes into our own tm, whereas localtime would share one static buffer
        // among threads.
        localtime_r(&seconds, &local);
        return std::chrono::seconds(local.tm_gmtoff);
    };
    challengeCenter_ = Features::AbstractFeature::Create<Tillora::ChallengeCenterFeature>(
        framework_, factory, challengeAnalytics_, std::move(services));
    Add(challengeCenter_);
}

// The notifications feature with its one-time copy of the player's switch and its permission prompts.
void FeatureComposition::Notifications() {
    Building("NotificationsFeature");
    notifications_ = Features::AbstractFeature::Create<Tillora::DormantNotificationsFeature>(
        framework_, setup_.NotificationsPermissionGranted);
    // Subscribed before the feature is added. An impression without a trigger is ignored, as there
    // is no id to pass on. The handler holds a plain `this`, so the subscription must not outlive
    // the composition.
    subscriptions_.push_back(notifications_->TriggerImpressionReceived().Subscribe(
        [this](Features::AbstractFeature& sender, const Features::FeatureTriggerImpressionEventArgs& args) {
            if (args.Trigger != nullptr) {
                OnNotificationsTriggerImpression(sender, args.Trigger->Id());
            }
        }));
    // Only the key's presence is tested, not its value. Without this guard the saved switch would
    // be copied again at each start and overwrite what the player has chosen since.
    if (!Engine::PlayerPrefs::HasKey(NotificationsMigratedKey)) {
        // Only a switch the save held is copied: a save without one keeps reminders on.
        if (auto saved = SavedNotificationsSwitch()) {
            notifications_->SetNotificationsEnabled(*saved);
        }
        // Written after the copy, so an exception on the way leaves the key unset and the next
        // start tries again. It is also written when the save held no switch, which means a switch
        // found in a later save is not copied.
        Engine::PlayerPrefs::SetInt(NotificationsMigratedKey, 1);
    }
    // Comes after the copy, so the feature is added with the player's switch already applied.
    Add(notifications_);
}

// The first step, level reward, runs directly; the others go through RunStep under their numbers.
// The order carries dependencies: the banners read levelReward_ and step 53 hands on vip_ from
// step 52. Where the setup composes a feature and gives none, an empty CollectedFeature is added
// under the same name, while the field itself stays null, so readers of such a field must test it.
void FeatureComposition::Steps42To67() {
    Building("LevelRewardFeature");
    levelReward_ = Features::AbstractFeature::Create<Tillora::LevelRewardFeature>(framework_);
    // The feature may be asked after the composition is gone, so `alive` is tested before anything
    // is called through `this`.
    levelReward_->SetCanShowRewardedVideo(
        [this, alive = std::weak_ptr<char>(alive_)] { return !alive.expired() && CanShowLevelRewardVideo(); });
    Add(levelReward_);

    RunStep(43, [&] { RollingBanners(); });
    RunStep(44, [&] {
        Building("InGameBoostersFeature");
        inGameBoosters_ = Features::AbstractFeature::Create<Tillora::InGameBoostersFeature>(framework_);
        Add(inGameBoosters_);
    });
    RunStep(45, [&] {
        Building("InGameRVGiftFeature");
        rvGift_ = std::make_shared<Tillora::InGameRVGiftFeature>(product_, ads_);
        Add(rvGift_);
    });
    RunStep(46, [&] {
        Building("BubbleGiftFeature");
        bubbleGift_ = setup_.BubbleGift ? setup_.BubbleGift(product_) : nullptr;
        // Both an unset composer and one that returns null end here, so the name is added in each
        // case.
        Add(bubbleGift_ ? bubbleGift_
                        : std::make_shared<CollectedFeature<Tillora::IBubbleGiftFeature>>(product_, nullptr),
            "BubbleGiftFeature");
    });
    RunStep(47, [&] {
        Building("DailyChaseFeature");
        Tillora::DailyChaseOptions options;
        options.ContentKey = "DailyChase";
        // Passed on with {lang} still in the text; nothing here fills it in.
        options.LevelsUrl = "/DailyChase/{lang}";
        options.TutorialLevelName = "0";
        // The hook gets the loader before the options go to Create; without a hook the loader
        // keeps its default.
        if (setup_.DailyChaseLoader) {
            setup_.DailyChaseLoader(options.Loader);
        }
        // The cast gives null if the root's factory is of another kind, and the feature is then
        // created without one.
        dailyChase_ = Features::AbstractFeature::Create<Tillora::DailyChaseFeature>(
            framework_, std::dynamic_pointer_cast<Http::IHttpClientFactory>(root_.HttpClientFactory()), options);
        Add(dailyChase_);
    });
    RunStep(48, [&] { Collections(); });
    RunStep(49, [&] {
        Building("TasksRvCostFeature");
        tasksRvCost_ = setup_.TasksRvCost ? setup_.TasksRvCost(framework_, ads_) : nullptr;
        Add(tasksRvCost_ ? tasksRvCost_
                         : std::make_shared<CollectedFeature<Tillora::TasksRvCostFeature>>(product_, nullptr),
            "TasksRvCostFeature");
    });
    RunStep(50, [&] {
        Building("LocationRewardFeature");
        locationReward_ = setup_.LocationReward ? setup_.LocationReward(framework_) : nullptr;
        // What the setup returns need not be a feature itself. If it is one, it is added directly;
        // if not, a CollectedFeature carrying it is added instead, which also covers null.
        auto own = std::dynamic_pointer_cast<Features::IFeature>(locationReward_);
        Add(own ? own : std::make_shared<CollectedFeature<Tillora::LocationRewardFeature>>(product_, locationReward_),
            "LocationRewardFeature");
    });
    // A service, not a feature: nothing is added to the collection. The early return leaves only
    // this step, with updateProfile_ unset, and the following steps still run.
    RunStep(51, [&] {
        Tillora::UpdateProfileServiceOptions options;
        options.ServiceUrl = ChooseServiceUrl("tournaments_url");
        if (options.ServiceUrl.empty()) {
            // No services address, nobody to send the profile to: the player's changes stay on the device.
            if (auto logger = root_.Logger()) {
                logger->LogInformation("No profile updates: the services address is empty");
            }
            return;
        }
        options.Version = root_.VersionStr();
        options.PlatformName = root_.PlatformName();
        // Offline nothing is sent: the root's connection status, looked up at each question (none, or no answer
        // yet: online).
        options.IsInternetReachable = [] {
            // Only a definite NotAvailable or NoNetwork stops the sending. A missing root, a
            // missing provider and Unknown all take the same path and count as reachable.
            AM* root = AM::AliveInstance();
            const auto status = root ? root->GetService<Http::IHttpConnectionStatusProvider>() : nullptr;
            const auto current = status ? status->ConnectionStatus() : Http::HttpConnectionStatus::Unknown;
            return current != Http::HttpConnectionStatus::NotAvailable &&
                   current != Http::HttpConnectionStatus::NoNetwork;
        };
        // The setup's clock wins, and the engine runtime is consulted only when there is none.
        auto clock = setup_.Clock ? setup_.Clock : Engine::EngineRuntime::Require().Options().clock;
        // The registered service is preferred, and the root's own factory is tried only when that
        // is missing. `clients` may still be null after both, if the root's factory does not have
        // this interface.
        auto clients = root_.GetService<Http::IHttpClientFactory>();
        if (!clients) {
            clients = std::dynamic_pointer_cast<Http::IHttpClientFactory>(root_.HttpClientFactory());
        }
        updateProfile_ =
            Tillora::UpdateProfileService::Create(root_.Logger(), std::move(clients), root_.UpdateProvider(),
                                                  root_.Messenger(), std::move(clock), std::move(options));
    });
    RunStep(52, [&] { VipBenefits(); });
    RunStep(53, [&] {
        Building("BrilliancePointsFeature");
        // Gets vip_, so this step has to stay after VipBenefits.
        brilliance_ = setup_.BrilliancePoints ? setup_.BrilliancePoints(framework_, vip_) : nullptr;
        Add(brilliance_ ? brilliance_
                        : std::make_shared<CollectedFeature<Tillora::IBrillianceProgress>>(product_, nullptr),
            "BrilliancePointsFeature");
    });
    RunStep(54, [&] {
        Building("BonusWordsFeature");
        bonusWords_ = setup_.BonusWords ? setup_.BonusWords(framework_) : nullptr;
        // The cast gives both branches a common type: the two shared pointers are unrelated, and
        // the conditional would not compile without one of them being an IFeature pointer.
        Add(bonusWords_ ? std::static_pointer_cast<Features::IFeature>(bonusWords_)
                        : std::make_shared<CollectedFeature<Tillora::IBonusWordsFeature>>(product_, nullptr),
            "BonusWordsFeature");
    });
    RunStep(55, [&] { DailyBonuses(); });
    RunStep(56, [&] {
        Building("StoreOfferFeature");
        // The default applies only when the setting is absent; a configured text goes to the
        // options as it is.
        Tillora::StoreOfferFeatureOptions options(ConfigValue("store_offer_cooldown").value_or("[0,5]"));
        auto player = PlayerRecord();
        // The offer needs the concrete inventory class. For another class the cast gives null and
        // the offer is created without an inventory; otherwise the pointer passed below shares
        // ownership of the player, which keeps the inventory valid. The player itself must exist.
        auto* inventory = dynamic_cast<Tillora::PlayerInventory*>(&player->Inventory());
        storeOffer_ = Features::AbstractFeature::Create<Tillora::StoreOfferFeature>(
            framework_, options, std::make_shared<Tillora::StoreOfferAnalytics>(root_.EventManager(), player),
            inventory ? std::shared_ptr<Tillora::PlayerInventory>(player, inventory) : nullptr);
        Add(storeOffer_);
    });
    RunStep(57, [&] {
        Building("NoAdsTooltipFeature");
        noAdsTooltip_ = Features::AbstractFeature::Create<Tillora::NoAdsTooltipFeature>(framework_);
        Add(noAdsTooltip_);
    });
    RunStep(58, [&] {
        Building("DormantCalendarFeature");
        dormantCalendar_ = Features::AbstractFeature::Create<Tillora::DormantCalendarFeature>(
            framework_, Keys("DormantCalendar", "DormantCalendar"),
            std::make_shared<Tillora::DormantCalendarAnalytics>(root_.EventManager()));
        Add(dormantCalendar_);
    });
    RunStep(59, [&] { ChallengeCenter(); });
    RunStep(60, [&] {
        Building("UserProfileFeature");
        userProfile_ = Features::AbstractFeature::Create<Tillora::UserProfileFeature>(
            framework_, root_.GetServiceObject(typeid(Cloud::IFirebaseApi)).Pointer());
        Add(userProfile_);
    });
    RunStep(61, [&] {
        Building("AdsTrackingFeature");
        adsTracking_ = Features::AbstractFeature::Create<Tillora::AdsTrackingFeature>(framework_);
        Add(adsTracking_);
    });
    RunStep(62, [&] {
        Building("InGameInstallGiftFeature");
        Tillora::InstallGiftServices installGift;
        installGift.IsApplicationInstalled = [](const std::string& package, const std::string& scheme) {
            return AppUtility::IsApplicationInstalled(package, scheme);
        };
        installGift_ = Features::AbstractFeature::Create<Tillora::InGameInstallGiftFeature>(framework_, installGift);
        Add(installGift_);
    });
    RunStep(63, [&] {
        Building("SagaFeature");
        // The setup's analytics are passed on untested, and the level bank is null when the setup
        // has no maker for it.
        saga_ = Features::AbstractFeature::Create<Tillora::SagaFeature>(
            framework_, setup_.SagaAnalytics, setup_.VipLevelBank ? setup_.VipLevelBank() : nullptr, Keys({}, "Saga"));
        Add(saga_);
    });
    RunStep(64, [&] {
        Building("RollingPuzzleFeature");
        // A puzzle composed by the setup takes the place of the built-in one, and the return ends
        // just this step. Exactly one of composedRollingPuzzle_ and rollingPuzzle_ is set here, so
        // code looking for the puzzle has to consider both.
        composedRollingPuzzle_ = setup_.RollingPuzzle ? setup_.RollingPuzzle(framework_) : nullptr;
        if (composedRollingPuzzle_) {
            Add(composedRollingPuzzle_);
            return;
        }
        auto options = Keys("RollingPuzzle", "RollingPuzzle");
        options.AnalyticsTag = "rolling_puzzle";
        options.PaymentPageId = 15;
        rollingPuzzle_ = Features::AbstractFeature::Create<Tillora::RollingPuzzleFeature>(framework_, options);
        Add(rollingPuzzle_);
    });
    RunStep(65, [&] { Notifications(); });
    RunStep(66, [&] {
        Building("LowEcpmRVFeature");
        // Two classes share this short name: the setup returns the one in the LowEcpmRV namespace,
        // while the fallback below is typed on Tillora::LowEcpmRVFeature. Keep the qualifiers when
        // editing.
        std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> offers =
            setup_.LowEcpmRV ? setup_.LowEcpmRV(framework_) : nullptr;
        lowEcpm_ = offers;
        Add(offers ? std::shared_ptr<Features::IFeature>(offers)
                   : std::make_shared<CollectedFeature<Tillora::LowEcpmRVFeature>>(product_, nullptr),
            "LowEcpmRVFeature");
    });
    RunStep(67, [&] {
        Building("RollingShopFeature");
        // Same choice as for the rolling puzzle: either the setup's shop or the built-in one is
        // added, not both, and each has its own field.
        composedRollingShop_ = setup_.RollingShop ? setup_.RollingShop(framework_) : nullptr;
        if (composedRollingShop_) {
            Add(composedRollingShop_);
            return;
        }
        // Filled by hand rather than through Keys: the shop sets no content key, and its analytics
        // tag equals its tag, whereas the puzzle's two tags differ.
        Features::FeatureOptions options;
        options.Tag = "RollingShop";
        options.AnalyticsTag = "RollingShop";
        options.PaymentPageId = 16;
        rollingShop_ = Features::AbstractFeature::Create<Tillora::RollingShopFeature>(framework_, options);
        Add(rollingShop_);
    });
}

} // namespace Corvella::App
