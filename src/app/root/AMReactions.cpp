// AM.InitPlacements and the reactions the root owns (of AM).

#include "app/root/AM.h"

#include "ads/AdPresentMessages.h"
#include "ads/NoAdsStatusChangedMessage.h"
#include "backend/cloud/IFirebaseApi.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/DisposableAction.h"
#include "framework/app/MessengerExtensions.h"
#include "placements/PlacementCollection.h"
#include "player/tools/ProductMessages.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::App {

// Fills the inputs the caller left empty from the root's own objects, then builds the wiring, lets
// the caller add its registrations and runs it. Inputs the caller did set are kept.
void AM::InitPlacements(AMPlacementsInputs inputs, const std::function<void(AMPlacements&)>& registrations) {
    // The wiring object itself marks the work as done, so a second call changes nothing, whatever
    // inputs it brings.
    if (placementsWiring_) {
        return;
    }
    if (!inputs.Placements) {
        inputs.Placements = placements_;
    }
    if (!inputs.EventManager) {
        inputs.EventManager = eventManager_;
    }
    if (!inputs.Clock) {
        inputs.Clock = Clock();
    }
    const auto logger = Logger();
    // Checked after the defaults are in, so this means that neither the caller nor the root has
    // the object. Nothing has been stored yet, and a later call can still do the wiring.
    if (!inputs.Placements || !inputs.Clock) {
        logger->LogWarning("InitPlacements: no placements to wire");
        return;
    }
    // Has to be made as a shared_ptr: its disk-space listener finds it through weak_from_this.
    placementsWiring_ = std::make_shared<AMPlacements>(logger, std::move(inputs));
    if (registrations) {
        // Must come before Init, which clears the registrations after its one run; anything set
        // later would not be called.
        RunGuarded([this, &registrations] { registrations(*placementsWiring_); });
    }
    placementsWiring_->Init();
}

// Hands a reaction and the subscriptions that feed it over to the root, which keeps them alive in
// its two lists. Null entries are left out, so the lists hold only real objects.
void AM::HoldReaction(std::shared_ptr<void> reaction, std::vector<std::shared_ptr<IDisposable>> feeds) {
    if (disposed_) {
        // After the root's disposal the feeds are disposed here and not stored, and the reaction
        // is let go when this method returns.
        for (const auto& feed : feeds) {
            if (feed) {
                RunGuarded([&feed] { feed->Dispose(); });
            }
        }
        return;
    }
    if (reaction) {
        reactions_.push_back(std::move(reaction));
    }
    for (auto& feed : feeds) {
        if (feed) {
            reactionFeeds_.push_back(std::move(feed));
        }
    }
}

} // namespace Corvella::App

namespace Corvella::App {

void AM::InitFeaturePausing(AMPausableFeatures features, AMFeaturePausingSources sources) {
    if (featurePausing_ || disposed_) {
        return;
    }
    if (!sources.IsConnectionAvailable) {
        // The status handler is looked up on each call, not captured. While there is none, the
        // connection counts as available.
        sources.IsConnectionAvailable = [this] {
            return !connectionStatus_ || Http::HttpClientExtensions::IsConnectionAvailable(*connectionStatus_);
        };
    }
    // The sources are copied and not moved, because the handler below still reads IsNoAdsActive
    // from them.
    featurePausing_ = std::make_shared<AMFeaturePausing>(std::move(features), sources);
    // A handler that is already set stays in place. The new one keeps its own copy of the no-ads
    // question and treats an unset one as "no": losing the connection without it gives
    // UpdateFeaturesPausedState(false, false).
    if (!connectionChangedHandler_) {
        connectionChangedHandler_ = [this, noAds = sources.IsNoAdsActive](bool connected) {
            if (featurePausing_) {
                featurePausing_->UpdateFeaturesPausedState(connected, noAds && noAds());
            }
        };
    }
}

// Builds the message reactions once. It sets up feature pausing, fills each unset callback with
// one over the root's own state, creates the reactions object, and then connects it to the
// messenger and to the cloud messages. Callbacks the caller supplied are left as they are.
void AM::InitReactions(ReactionParts parts) {
    if (messageReactions_ || disposed_) {
        return;
    }
    const auto connectionAvailable = [this] {
        return !connectionStatus_ || Http::HttpClientExtensions::IsConnectionAvailable(*connectionStatus_);
    };
    // Comes before the defaults below, since messages.Pausing takes the object created here. Only
    // the features are moved out: parts.Pausing is copied, because its IsNoAdsActive is read again
    // further down.
    InitFeaturePausing(std::move(parts.PausableFeatures), parts.Pausing);

    auto& messages = parts.Messages;
    if (!messages.EventManager) {
        messages.EventManager = eventManager_;
    }
    if (!messages.Pausing) {
        messages.Pausing = featurePausing_;
    }
    if (!messages.SessionId) {
        // Reads the member at each call, so a session id that changes later is seen; a copy taken
        // here would go stale.
        messages.SessionId = [this] { return sessionId_; };
    }
    if (!messages.IsConnectionAvailable) {
        messages.IsConnectionAvailable = connectionAvailable;
    }
    if (!messages.IsNoAdsActive) {
        messages.IsNoAdsActive = parts.Pausing.IsNoAdsActive;
    }
    if (!messages.IsInLevel) {
        messages.IsInLevel = [this] { return IsInLevel(); };
    }
    // The probe is the root's; a disposed handler ends the work quietly.
    const auto probe = [this](bool start) {
        if (!connectionStatus_) {
            return;
        }
        RunGuarded([this, start] { start ? connectionStatus_->Start() : connectionStatus_->Stop(); });
    };
    if (!messages.StartConnectionProbe) {
        // Captures the helper by value, as the local one ends with this method while the callback
        // lives on in the reactions.
        messages.StartConnectionProbe = [probe] { probe(true); };
    }
    if (!messages.StopConnectionProbe) {
        messages.StopConnectionProbe = [probe] { probe(false); };
    }
    // The root's placements as they are when a reaction runs.
    if (!messages.InvokeImmediate) {
        messages.InvokeImmediate = [this](Tillora::UiActionPtr action) {
            // An action that arrives while there are no placements is dropped, not kept for later.
            if (placements_) {
                placements_->InvokeImmediate(std::move(action));
            }
        };
    }
    if (!messages.InvokeAction) {
        messages.InvokeAction = [this](Tillora::UiActionPtr action, std::int32_t priority) {
            if (placements_) {
                placements_->Invoke(std::move(action), priority);
            }
        };
    }
    if (!messages.IsFarmHudShown) {
        messages.IsFarmHudShown = [this] {
            const Tillora::UIVistaraHUD* hud = UIVistaraHUD();
            // All three must hold: the lobby mode, an existing HUD, and a HUD that is not hidden.
            // The null test has to stand before the call on hud.
            return GameModeId() == "lobby" && hud && !hud->IsHidedHUD();
        };
    }
    if (!messages.CanShowPopup) {
        messages.CanShowPopup = [](Popups::PopupID id) {
            Popups::PopupManager* popups = PopupManager();
            // Without a popup manager the answer is no, so a popup is not offered when nothing
            // could show it.
            return popups != nullptr && popups->IsExists(id);
        };
    }
    // The callbacks are moved into the reactions here, so the messages reference must not be read
    // below this line.
    messageReactions_ = std::make_shared<AMMessageReactions>(Logger(), std::move(messages));

    const auto messenger = Messenger();
    // Leaving here skips the cloud subscription too, not just the messenger registrations. The
    // reactions object exists by now and can still be called directly.
    if (!messenger) {
        return;
    }
    auto& reactions = *messageReactions_;
    // Each handler gets the reactions object as its argument and captures nothing. The same object
    // is the recipient for every registration, which lets a single UnregisterAll below remove them
    // together.
    MessengerExtensions::Register<Tillora::LevelStartedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::LevelStartedMessage&) { r.OnLevelStarted(); });
    MessengerExtensions::Register<Tillora::LevelCompletedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::LevelCompletedMessage&) { r.OnLevelCompleted(); });
    MessengerExtensions::Register<Tillora::BackToLobbyMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::BackToLobbyMessage&) { r.OnBackToLobby(); });
    MessengerExtensions::Register<Tillora::NoAdsStatusChangedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::NoAdsStatusChangedMessage& message) {
            r.OnNoAdsStatusChanged(message.HaveAnyNoAds());
        });
    MessengerExtensions::Register<Tillora::NotificationReceivedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::NotificationReceivedMessage& message) {
            r.OnNotificationReceived(message.Data());
        });
    MessengerExtensions::Register<Tillora::FirebaseTokenReceivedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::FirebaseTokenReceivedMessage& message) {
            r.OnFirebaseTokenReceived(message.Token());
        });
    MessengerExtensions::Register<Tillora::DailyChaseCampaignStartedMessage, AMMessageReactions>(
        *messenger, reactions,
        [](AMMessageReactions& r, Tillora::DailyChaseCampaignStartedMessage&) { r.OnDailyChaseCampaignStarted(); });
    MessengerExtensions::Register<Tillora::AdPresentStartedMessage, AMMessageReactions>(
        *messenger, reactions,
        [](AMMessageReactions& r, Tillora::AdPresentStartedMessage&) { r.OnAdPresentStarted(); });
    MessengerExtensions::Register<Tillora::AdPresentCompletedMessage, AMMessageReactions>(
        *messenger, reactions,
        [](AMMessageReactions& r, Tillora::AdPresentCompletedMessage&) { r.OnAdPresentCompleted(); });
    MessengerExtensions::Register<Tillora::PiggyBankRewardCollectedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::PiggyBankRewardCollectedMessage& message) {
            r.OnPiggyBankRewardCollected(message);
        });
    MessengerExtensions::Register<Tillora::ChallengeCenterProgressChangedMessage, AMMessageReactions>(
        *messenger, reactions, [](AMMessageReactions& r, Tillora::ChallengeCenterProgressChangedMessage& message) {
            r.OnChallengeCenterProgressChanged(message);
        });
    const std::weak_ptr<IMessenger> weakMessenger = messenger;
    // Undoes all the registrations above when the feed is disposed. The messenger is held weakly,
    // so the feed does not prolong its life. The target is a plain pointer to the object in
    // messageReactions_, so the feed has to be disposed while that object still lives.
    reactionFeeds_.push_back(std::make_shared<DisposableAction>([weakMessenger, target = &reactions] {
        if (const auto held = weakMessenger.lock()) {
            MessengerExtensions::UnregisterAll(*held, *target);
        }
    }));
    // A push message the player opened the game with, from the cloud backend's messaging.
    if (const auto cloud = GetService<Cloud::IFirebaseApi>()) {
        const std::weak_ptr<AMMessageReactions> weakReactions = messageReactions_;
        // The event handler holds the reactions weakly, so the subscription does not keep them
        // alive, and a message that comes after their end is ignored.
        auto subscription = std::make_shared<EventSubscription>(cloud->MessageReceived().Subscribe(
            [weakReactions](Cloud::IFirebaseApi&, const Cloud::FirebaseMessageReceivedEventArgs& args) {
                if (const auto held = weakReactions.lock()) {
                    held->OnPushMessageReceived(args.Data);
                }
            }));
        // The lambda shares ownership of the subscription, which is otherwise a local here, so it
        // lasts until the feed is disposed or dropped.
        reactionFeeds_.push_back(std::make_shared<DisposableAction>([subscription] { subscription->Dispose(); }));
    }
}

} // namespace Corvella::App
