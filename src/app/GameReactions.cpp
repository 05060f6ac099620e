// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "account/MergeAccountsAction.h"
#include "app/GameInventoryAnalytics.h"
#include "app/GamePurchaseReactions.h"
#include "app/GameReactions.h"
#include "app/PlayGame.h"
#include "app/compose/ChallengeCenterInstaller.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AMInventoryAnalytics.h"
#include "app/root/AMPurchaseReactions.h"
#include "app/root/AMSignInReaction.h"
#include "player/state/Player2.h"

#include "backend/cloud/ISignInApi.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/product/AbstractFeature.h"
#include "framework/app/DisposableAction.h"
#include "platform/engine/EngineRuntime.h"
#include "player/profile/Player.h"
#include "store/engine/EnginePurchaseManager.h"
#include "ui/audio/AudioController.h"
#include "ui/popups/actions/PopupAction.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

namespace {

// Ends an event subscription when the root is disposed.
std::shared_ptr<IDisposable> FeedUntilDisposed(EventSubscription subscription) {
    // The subscription is moved into shared storage because the action's lambda has to be
    // copyable; disposing through one copy ends it for them all.
    auto held = std::make_shared<EventSubscription>(std::move(subscription));
    return std::make_shared<DisposableAction>([held] { held->Dispose(); });
}

void ConnectInventoryAnalytics(AM& root, const std::shared_ptr<PlayGame>& game) {
    // Without a player record there is no inventory to listen to, so nothing is connected. This is
    // checked once: a record that appears later is not picked up.
    const auto record = game->Data()->Record();
    if (!record) {
        return;
    }
    // The hooks below hold the record weakly, so the analytics that the root keeps do not prolong
    // the record's life.
    const std::weak_ptr<Tillora::Player2> weakRecord = record;
    // AppInfo below is an aliasing pointer with an empty owner: it points at the root without
    // counting as an owner, so releasing it does not delete the root.
    AMInventoryAnalyticsSources sources;
    sources.EventManager = game->Data()->Analytics();
    // The root outlives its reactions.
    sources.AppInfo = std::shared_ptr<const IAppInfo>(std::shared_ptr<void>{}, &root);
    sources.Profile.SetChanged = [weakRecord] {
        if (const auto held = weakRecord.lock()) {
            held->SetChanged("CoinsSpent");
        }
    };
    // Once the record has gone, the spent coins read as 0 and the two writing hooks drop their
    // calls.
    sources.Profile.CoinsSpent = [weakRecord] {
        const auto held = weakRecord.lock();
        return held ? held->CoinsSpent() : std::int64_t{0};
    };
    sources.Profile.SetCoinsSpent = [weakRecord](std::int64_t coins) {
        if (const auto held = weakRecord.lock()) {
            held->SetCoinsSpent(coins);
        }
    };
    sources.WordLevel = GameWordLevelOf(game);
    auto analytics = std::make_shared<AMInventoryAnalytics>(std::move(sources));
    // A plain reference is enough, as it is used only in this function, where `record` keeps the
    // inventory's owner alive.
    auto& inventory = record->Inventory();
    // The inventory's events refer to the analytics weakly, and the analytics refer to the record
    // weakly, so neither side keeps the other alive.
    const std::weak_ptr<AMInventoryAnalytics> weak = analytics;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(FeedUntilDisposed(inventory.BundleAwarded().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuBundleAwardedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnBundleAwarded(args);
            }
        })));
    feeds.push_back(FeedUntilDisposed(inventory.ItemAwarded().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuItemAwardedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSkuAwarded(args);
            }
        })));
    feeds.push_back(FeedUntilDisposed(inventory.ItemConsumed().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuItemConsumedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSkuConsumed(args);
            }
        })));
    root.HoldReaction(std::move(analytics), std::move(feeds));
}

} // namespace

// `game` must not be null, since its data is read at once; ConnectGameReactions checks that before
// it calls. The event manager and the placements are taken here, once, while the other hooks lock
// the game each time they run.
AMSignInSources GameSignInSources(const std::shared_ptr<PlayGame>& game) {
    const std::weak_ptr<PlayGame> weakGame = game;
    AMSignInSources sources;
    sources.EventManager = game->Data()->Analytics();
    sources.Placements = game->Data()->Placements();
    sources.Compare = [weakGame](const Cloud::DatabaseUserDataDto& cloud, Cloud::PlayerSignInMode mode,
                                 bool automatic) {
        // Without game or record there is nothing to compare with, and the answer is Undefined,
        // not a verdict for either copy. The cloud data is passed by address, from a reference
        // that is only sure to last for this call.
        const auto held = weakGame.lock();
        return held && held->Data()->Record() ? held->Data()->Record()->Compare(&cloud, mode, automatic)
                                              : Tillora::PlayerCompareResult::Undefined;
    };
    sources.ReinitObjects = [weakGame] {
        if (const auto held = weakGame.lock()) {
            held->Shell()->ReinitObjects();
        }
    };
    sources.ReloadVistara = [weakGame] {
        if (const auto held = weakGame.lock()) {
            held->Shell()->ReloadVistara();
        }
    };
    // "Update Now!" when the cloud copy comes from a newer version: the message popup as a placement action.
    sources.CreateMessageAction = [](const std::string& title, const std::string& text,
                                     const std::string& button) -> Tillora::UiActionPtr {
        return std::make_shared<Popups::MessageAction>(title, text, button, nullptr, nullptr);
    };
    // The merge question's stand-in: it asks nothing yet, so both copies stay as they are.
    sources.CreateMergeAction = [](std::int32_t cloudLevel, std::function<void(bool)> choice) -> Tillora::UiActionPtr {
        return std::make_shared<Tillora::MergeAccountsAction>(cloudLevel, std::move(choice));
    };
    // This names the type that CreateMergeAction makes just above. The two belong together: an
    // action of another class there needs its type changed here.
    sources.MergeActionType = Tillora::ActionType::Of<Tillora::MergeAccountsAction>();
    return sources;
}

// Uses the full purchase connection with only the event manager set. The other steps stay unset,
// and ConnectPurchaseReactions fills in the engine's clock. It subscribes to all four purchasing
// events, not just the store's start.
void ConnectStoreStartReaction(AM& root, const std::shared_ptr<Tillora::IPurchasingApi>& purchasing,
                               std::shared_ptr<Analytics::IAnalyticsProvider> events) {
    AMPurchaseSources sources;
    sources.EventManager = std::move(events);
    ConnectPurchaseReactions(root, purchasing, std::move(sources));
}

void ConnectSignInReaction(AM& root, AMSignInSources sources) {
    std::shared_ptr<Cloud::ISignInApi> source = root.GetService<Cloud::ISignInApi>();
    if (!source) {
        source = std::make_shared<NoCloudSignIn>();
    }
    auto reaction = std::make_shared<AMSignInReaction>(root.Logger(), std::move(sources));
    // Only the root's hold keeps the reaction alive; a sign-in that completes after it has gone
    // finds an empty pointer and is ignored.
    const std::weak_ptr<AMSignInReaction> weak = reaction;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(FeedUntilDisposed(
        source->SignInCompleted().Subscribe([weak](Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSignInCompleted(args);
            }
        })));
    // The stand-in source lives as long as the reaction.
    root.HoldReaction(
        std::make_shared<std::pair<std::shared_ptr<AMSignInReaction>, std::shared_ptr<Cloud::ISignInApi>>>(
            std::move(reaction), std::move(source)),
        std::move(feeds));
}

// Connects the inventory's analytics, then the sign-in, then the pausing and message reactions.
// Without a game none of them is connected.
void ConnectGameReactions(AM& root, const std::shared_ptr<PlayGame>& game,
                          std::shared_ptr<Tillora::ILocalNotifications> notifications) {
    if (!game) {
        return;
    }
    ConnectInventoryAnalytics(root, game);
    // The purchase reactions were connected with the purchasing service (PlayGame's purchasing part).
    ConnectSignInReaction(root, GameSignInSources(game));
    // The game has no gifts feature yet: that reaction does nothing.
    AM::ReactionParts parts;
    // The composed features are read here, while connecting, and not when a pause comes, so the
    // composition has to be finished before this call.
    parts.PausableFeatures = PausableFeaturesOf(game->Features()->ComposedFeatures().get());
    parts.Pausing.IsNoAdsActive = NoAdsActiveOf(game->Features()->ComposedFeatures());
    parts.Pausing.IsPlayerSegmentAny = PlayerSegmentsOf(root);
    parts.Messages.EventManager = game->Data()->Analytics();
    parts.Messages.Notifications = std::move(notifications);
    // A full-screen ad mutes the game and stops its timers; the pieces are looked up when the ad comes.
    parts.Messages.MuteAudio = [](bool mute) {
        // Looked up for each ad, so an audio controller made or replaced after this call is the
        // one that is muted; without one the call does nothing.
        if (Audio::AudioController* audio = AM::AudioController()) {
            mute ? audio->Mute() : audio->Unmute();
        }
    };
    const std::weak_ptr<PlayGame> weakGame = game;
    parts.Messages.FreezeInventoryTimers = [weakGame](bool freeze) {
        const auto held = weakGame.lock();
        // The record is tested as well as the game, since a game may be there without one; the
        // timers are then left as they are.
        if (held && held->Data()->Record()) {
            freeze ? held->Data()->Record()->Inventory().FreezeTimers()
                   : held->Data()->Record()->Inventory().UnfreezeTimers();
        }
    };
    parts.Messages.FreezeUnlimitedLivesTimers = [weakGame](bool freeze) {
        const auto held = weakGame.lock();
        // The lives come from the root, not from the game. The lock serves as a condition only:
        // once the game has gone, the lives timers are not touched, even if the root still has
        // them.
        if (auto* lives = held ? AM::LivesManagerLogic() : nullptr) {
            freeze ? lives->FreezeUnlimitedLivesTimers() : lives->UnfreezeUnlimitedLivesTimers();
        }
    };
    parts.Messages.DeleteDailyChaseSave = [weakGame] {
        const auto held = weakGame.lock();
        // The game and its word-game feature may each be missing, and the request is then dropped.
        // Only the DailyChase save is deleted; saves of other level types are not named here.
        if (const auto feature = held ? held->Shell()->WordGameFeature() : nullptr) {
            feature->DeleteSave(Tillora::LevelType::DailyChase);
        }
    };
    // The challenge-button tutorial is the player's, watched once.
    parts.Messages.DidUserWatchTutorial = [weakGame](const std::string& name) {
        const auto held = weakGame.lock();
        // With no game or profile the tutorial counts as not watched, and the setter below drops
        // its call, so nothing is remembered in that state.
        return held && held->Data()->Profile() && held->Data()->Profile()->DidUserWatchTutorial(name);
    };
    parts.Messages.SetUserWatchedTutorial = [weakGame](const std::string& name) {
        const auto held = weakGame.lock();
        if (held && held->Data()->Profile()) {
            held->Data()->Profile()->SetUserWatchedTutorial(name);
        }
    };
    // The challenge popups the game lists and, for a completed challenge's, its configuration lets show.
    parts.Messages.CanShowPopup = [weakGame](Popups::PopupID id) {
        // The locked pointer is passed on untested, so CanShowChallengeCenterPopup gets null once
        // the game has gone and gives the answer for that case itself.
        return CanShowChallengeCenterPopup(weakGame.lock(), id);
    };
    // Comes last because `parts` is moved into the root here: a hook set after this line would not
    // reach it.
    root.InitReactions(std::move(parts));
}

} // namespace Corvella::App
