// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/features/FeatureComposition.h"

#include "app/infrastructure/UpdateProfileService.h"
#include "app/root/AMFeatureContexts.h"

#include "features/framework/FeatureCollection.h"
#include "features/framework/FeatureRecords.h"
#include "features/framework/product/ProductTriggers.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/app/IConfiguration.h"
#include "framework/core/Exceptions.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/profile/Player.h"
#include "player/profile/PlayerInfo.h"
#include "player/record/IPlayerInventory.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "store/tiles/TileLegacySave.h"

#include <charconv>

namespace Corvella::App {

namespace {

// The aliasing constructor with an empty owner gives a pointer without a control block: its use
// count is 0 and dropping it deletes nothing. The object must outlive every copy, and a weak
// pointer made from one is expired from the start.
template <typename T> std::shared_ptr<T> Unowned(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// The action stays alive until its run ends.
Task<> RunHeld(std::shared_ptr<States::IInAppMessageAction> action) {
    // The pointer is a by-value parameter, so the coroutine frame owns it across suspensions; a
    // reference could dangle once RunAdsInAppAction has returned.
    co_await action->RunAsync(CancellationToken::None());
}

// The collection's initialization, then its line in the log.
Task<> LogWhenInitialized(Task<> initialization, std::shared_ptr<Logging::ILogger> logger) {
    co_await initialization;
    if (logger) {
        logger->LogInformation("Features initialized");
    }
}

} // namespace

// The root is kept by reference and must outlive this object. Nothing is composed until
// InitFeaturesAsync.
FeatureComposition::FeatureComposition(AM& root, FeatureCompositionSetup setup)
    : root_(root), setup_(std::move(setup)) {}

// The service is handed out through an accessor, so others may still share it; it is disposed here
// instead of waiting for the last reference.
FeatureComposition::~FeatureComposition() {
    if (updateProfile_) {
        updateProfile_->Dispose();
    }
}

// The step number only labels the call site; it is not used in the body or written to the log.
void FeatureComposition::RunStep(std::int32_t, const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void FeatureComposition::Building(const char* name) const {
    if (setup_.Building) {
        setup_.Building(name);
    }
}

void FeatureComposition::Add(const std::shared_ptr<Features::IFeature>& feature, std::string_view className) {
    root_.Features()->Add(feature);
    if (auto logger = root_.Logger()) {
        std::string tag(className);
        // Cuts one trailing "Feature" from the given class name: "DailyWordFeature" is logged as
        // "DailyWord". The size check leaves a name that is just "Feature" whole, and an empty
        // name falls back to the default tag of the object's class.
        if (constexpr std::string_view suffix = "Feature"; tag.ends_with(suffix) && tag.size() > suffix.size()) {
            tag.resize(tag.size() - suffix.size());
        }
        // typeid on this reference yields the object's dynamic class, not IFeature. The feature
        // must not be null here.
        const Features::IFeature& added = *feature;
        logger->LogInformation("Feature {0}", tag.empty() ? Features::FeatureTags::DefaultTag(typeid(added)) : tag);
    }
}

void FeatureComposition::AfterInitialization(Event<>& initialized, const std::shared_ptr<void>& sender) {
    std::weak_ptr<void> weak = sender;
    auto hook = setup_.AfterInitialization;
    // The sender is captured weakly so that the subscription does not keep it alive, and the hook
    // is copied so that the handler needs nothing from this object.
    subscriptions_.push_back(initialized.Subscribe([weak, hook] {
        if (auto self = weak.lock(); self && hook) {
            hook(self);
        }
    }));
}

// The clock the features count their time on: the setup's, else the engine runtime's (none without one).
std::shared_ptr<IClock> FeatureComposition::FeaturesClock() const {
    if (setup_.Clock) {
        return setup_.Clock;
    }
    const Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current();
    return runtime != nullptr ? runtime->Options().clock : nullptr;
}

// Throws instead of returning null, so callers may dereference the result unchecked. Preamble
// calls it outside any step guard, so a missing player ends the composition.
std::shared_ptr<Tillora::IPlayer> FeatureComposition::PlayerRecord() const {
    auto player = root_.GetService<Tillora::IPlayer>();
    if (!player) {
        throw InvalidOperationException("Required service of type IPlayer does not exist");
    }
    return player;
}

// A missing configuration service and a missing key both give none, while a key set to empty text
// counts as a value.
std::optional<std::string> FeatureComposition::ConfigValue(const std::string& key) const {
    auto configuration = root_.GetService<IConfiguration>();
    std::string value;
    if (configuration && configuration->TryGetValue(key, value)) {
        return value;
    }
    return std::nullopt;
}

std::string FeatureComposition::ChooseServiceUrl(const std::string& key) const {
    if (auto configured = ConfigValue(key)) {
        return *configured;
    }
    return root_.ServicesUrl();
}

// --- the opening and the closing ---------------------------------------------------------------------------

void FeatureComposition::Preamble() {
    triggers_ = std::make_shared<Tillora::DefaultTriggerFactory>(PlayerRecord());
    root_.Register<Features::IFeatureTriggerFactory>(triggers_);
    if (setup_.ProductContext) {
        product_ = setup_.ProductContext(root_);
    } else {
        // The contexts borrow the root without owning it. They must exist before the steps run,
        // because Collect passes product_ to each holder it makes.
        product_ = std::make_shared<App::TilloraFeatureContext>(Unowned<IServiceProvider>(root_), root_.LoggerFactory(),
                                                                Unowned<const IAppInfo>(root_),
                                                                AsyncActionQueue::BackgroundQueue());
    }
    if (setup_.FrameworkContext) {
        framework_ = setup_.FrameworkContext(root_);
    } else {
        framework_ = std::make_shared<App::TilloraFeatureContextNew>(
            Unowned<IServiceProvider>(root_), root_.GetService<Data::IDataProvider>(), PlayerRecord(),
            Unowned<const IAppInfo>(root_), FeaturesClock(), setup_.ContentUrl);
    }
}

// This is a plain function, not a coroutine: all composing happens before it returns, and an
// unguarded exception is thrown at the call itself. The returned task covers only the collection's
// initialization.
Task<> FeatureComposition::InitFeaturesAsync(CancellationToken cancellationToken) {
    if (started_) {
        throw InvalidOperationException("The features are composed once");
    }
    // Set before any work, so a composition that fails halfway cannot be started again on top of
    // the fields it already filled.
    started_ = true;
    Preamble();
    Steps1To20();
    Steps21To41();
    Steps42To67();
    RegisterSharedViews();
    RunStep(69, [&] { RegisterStates(); });
    if (setup_.BeforeInitialize) {
        try {
            // Runs once the steps are done but before the collection initializes. A standard
            // exception from the hook is logged and initialization still starts.
            setup_.BeforeInitialize(*this);
        } catch (const std::exception& error) {
            if (auto logger = root_.Logger()) {
                logger->LogError(std::string("Before the features' initialization: ") + error.what());
            }
        }
    }
    return LogWhenInitialized(root_.Features()->InitializeAsync(std::move(cancellationToken)), root_.Logger());
}

// --- callbacks -----------------------------------------------------------------------------------------------

Task<> FeatureComposition::RunAdsRewardAction() {
    std::int32_t coins = 0;
    if (auto text = ConfigValue(InterRvOverrideRewardCoinsKey)) {
        const char* end = text->data() + text->size();
        // The whole text must be a number: "250" gives 250, while "250x" stops at the x and is
        // reset to 0. A number too large for 32 bits leaves coins at its initial 0. Zero and
        // negative amounts end below without a reward.
        if (std::from_chars(text->data(), end, coins).ptr != end) {
            coins = 0;
        }
    }
    if (coins <= 0) {
        return Task<>::CompletedTask();
    }
    Tillora::SkuBundle bundle(Tillora::SkuItem(static_cast<std::uint16_t>(Tillora::SkuId::Coins), coins));
    auto funnel = Funnel::CreateDefault();
    const Tillora::SkuTransactionContext context("RewardedVideo", "InternRvOverride", funnel,
                                                 Tillora::SkuTransactionFlags::Rv);
    // The coins are added first, and the presentation follows only if the inventory accepted them.
    // Without a presenter the player still keeps the coins. Both calls share one funnel.
    if (!PlayerRecord()->Inventory().Add(bundle, context) || !setup_.PresentReward) {
        return Task<>::CompletedTask();
    }
    return setup_.PresentReward(bundle, funnel);
}

Task<> FeatureComposition::RunAdsInAppAction(std::int32_t inAppId) {
    auto action = inApps_ ? inApps_->CreateInAppMessageAction(inAppId, nullptr) : nullptr;
    if (!action) {
        return Task<>::CompletedTask();
    }
    return RunHeld(std::move(action));
}

bool FeatureComposition::HasVipNoAds() const {
    return vip_ && vip_->HasActiveCampaignWithNoAds();
}

std::optional<Tillora::TileFeatureState> FeatureComposition::TileLegacyState() const {
    auto profile = root_.GetService<Tillora::Player>();
    auto record = PlayerRecord();
    Tillora::TileLegacySave::Variable variable;
    if (record) {
        variable = [record](const std::string& key, std::string& value) {
            return record->Vars().TryGetValue(key, value);
        };
    }
    // Stands in for the tile list when there is no profile; the counts then read as 0 and the
    // player's variables are still consulted.
    static const std::vector<std::int32_t> none;
    return Tillora::TileLegacySave::Read(profile ? profile->AvailableTiles() : none,
                                         profile ? profile->LastSeenTilesCount() : 0,
                                         profile ? profile->CurrentTileID() : 0, variable);
}

std::optional<bool> FeatureComposition::SavedNotificationsSwitch() const {
    // The hook's answer is final: the profile is not consulted after it, even if the hook answers
    // none.
    if (setup_.SavedNotificationsSwitch) {
        return setup_.SavedNotificationsSwitch();
    }
    auto profile = root_.GetService<Tillora::Player>();
    // None and false differ: a switch saved as off returns false, one that was never saved returns
    // none.
    if (!profile || !profile->Info().notificationsSaved) {
        return std::nullopt;
    }
    return profile->Info().notifications;
}

bool FeatureComposition::CanShowLevelRewardVideo() const {
    return ads_ && ads_->CanShowRewardedVideo(LevelRewardAdPlacement);
}

void FeatureComposition::OnNotificationsTriggerImpression(Features::AbstractFeature& sender,
                                                          const std::string& triggerId) {
    auto feature = notifications_;
    // The sender is matched by address, after a cast to the same base type so that the two
    // pointers compare correctly. Impressions that arrive while no permission request is due stop
    // here, before the level flag below can be used up.
    if (!feature || &sender != static_cast<Features::AbstractFeature*>(feature.get()) ||
        !feature->ShouldRequestPermissionAuthorization()) {
        return;
    }
    if (triggerId == "login") {
        feature->RequestPermissionAuthorizationAsync();
        return;
    }
    if (triggerId == "level_completed") {
        // The first completed level that gets this far sets a persistent flag and goes on to the
        // queue; later ones return, also after a restart.
        if (Engine::PlayerPrefs::HasKey(LevelTriggeredKey)) {
            return;
        }
        Engine::PlayerPrefs::SetInt(LevelTriggeredKey, 1);
    } else if (triggerId == "second_session") {
        // Only the second session asks; any other count returns without queuing anything.
        if (PlayerRecord()->SessionCount() == 2) {
            feature->RequestPermissionAuthorizationAsync();
        }
        return;
    }
    // Reached by the first completed level and by any trigger id not named above; "login" and
    // "second_session" have already returned.
    if (setup_.QueueNotificationsAuthorization) {
        setup_.QueueNotificationsAuthorization();
    }
}

} // namespace Corvella::App
