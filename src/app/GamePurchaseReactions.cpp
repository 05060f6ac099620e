// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GamePurchaseReactions.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "player/state/Player2.h"
#include "save/SaveManager.h"

#include "framework/app/DisposableAction.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/EngineRuntime.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/features/PurchaseCompletedMessage.h"
#include "ui/popups/framework/PopupManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

namespace {

// The subscription moves into shared storage so that the action's copyable lambda can own it.
// Copies of the lambda then refer to the same subscription, which lives as long as one of them is
// kept.
std::shared_ptr<IDisposable> Feed(EventSubscription subscription) {
    auto held = std::make_shared<EventSubscription>(std::move(subscription));
    return std::make_shared<DisposableAction>([held] { held->Dispose(); });
}

// The pointer form of any_cast gives null, not an exception, when Source is empty or holds another
// type, so callers test the result. The pointer leads into `purchase` itself and is valid only
// while that object lives with its Source unchanged.
const Tillora::PurchaseCompletedEventArgs* EventOf(const AMPurchase& purchase) {
    return std::any_cast<Tillora::PurchaseCompletedEventArgs>(&purchase.Source);
}

} // namespace

std::string StorePurchaseText() {
    return Popups::PopupEnvironment::Current().Localized("welcome_back_gift_popup.thanks_for_purchase",
                                                         "Thank you for your purchase, enjoy!");
}

std::shared_ptr<Tillora::Presentation::SkuBundleRewardAction> RestoredPurchaseReward(const AMPurchase& purchase) {
    const auto* args = EventOf(purchase);
    // The event's arguments are needed here because AMPurchaseOption carries prices and ids but no
    // bundle. A purchase without event or without option takes the empty bundle.
    const std::shared_ptr<Tillora::SkuBundle> bundle =
        args && args->PpOption() ? args->PpOption()->Bundle() : Tillora::SkuBundle::Empty();
    // Bundle() may itself be null for an option that is present, so the pointer is tested again
    // before it is dereferenced.
    return std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
        bundle ? *bundle : *Tillora::SkuBundle::Empty(), nullptr, purchase.Funnel, StorePurchaseText(), std::string(),
        true, 0.0f, 0.0f);
}

void QueueRestoredPurchaseReward(Tillora::PlacementCollection& placements, const AMPurchase& purchase) {
    placements.Invoke(RestoredPurchaseReward(purchase), 0);
}

// Translates the event into the root's plain fields and keeps a copy of the whole event in Source.
// EventOf reads that copy later for what the fields leave out: the bundle, the payment page option
// and the full purchase result.
AMPurchase ToAMPurchase(const Tillora::PurchaseCompletedEventArgs& args) {
    std::optional<AMPurchaseOption> option;
    // Without a payment page option `option` stays unset, which is not the same as an option with
    // Id 0; SendPurchaseCompleted falls back to 0 only when it has to build a result.
    if (const auto& ppo = args.PpOption()) {
        option = AMPurchaseOption{.PriceUsd = ppo->PriceUsd().ToString(),
                                  .PpId = ppo->PpId(),
                                  .Id = ppo->Id(),
                                  .MarketingCode = ppo->MarketingCode()};
    }
    // An empty product id is turned into no value, so readers of AMPurchase have one form of "no
    // product" to test. For example "" becomes nullopt, while "coins" stays as it is.
    std::optional<std::string> productId = args.ProductId();
    if (productId && productId->empty()) {
        productId.reset();
    }
    // A purchase that ended without a result gets an empty transaction id; the other fields are
    // still filled.
    return AMPurchase{.Success = args.Succeeded(),
                      .ProductId = std::move(productId),
                      .TransactionId = args.Result() ? args.Result()->TransactionId() : std::string(),
                      .Restored = args.IsRestored(),
                      .Option = std::move(option),
                      .Funnel = args.Funnel(),
                      .Source = args};
}

std::shared_ptr<Analytics::ISingularAnalyticsImpl> GameAttribution(AM& root) {
    return root.GetService<Analytics::ISingularAnalyticsImpl>();
}

// Builds steps that look up their part of the game each time they run. Each step tests the hook
// itself and then what it returns, so an unset hook and a part that has gone end alike: the step
// does nothing, or answers false or 0. The event manager and the attribution are the exception,
// being fetched once here; call this after the services have started, or the attribution stays
// null.
AMPurchaseSources GamePurchaseSources(AM& root, GamePurchaseGame game) {
    AMPurchaseSources sources;
    sources.EventManager = game.EventManager;
    sources.Attribution = GameAttribution(root);
    // The hooks are copied out of `game`, not moved; Manager, Record and Placements each serve two
    // steps, so a move in the first would leave the second with an empty hook.
    sources.StartLoadingCircle = [manager = game.Manager] {
        if (Modes::GameManager* held = manager ? manager() : nullptr) {
            held->StartLoadingCircle();
        }
    };
    sources.StopLoadingCircle = [manager = game.Manager] {
        if (Modes::GameManager* held = manager ? manager() : nullptr) {
            held->StopLoadingCircle();
        }
    };
    sources.ShowMessagePopup = [](const std::string& header, const std::string& text, const std::string& button) {
        if (Popups::PopupManager* popups = AM::PopupManager()) {
            popups->ShowMessagePopup(header, text, button, 0);
        }
    };
    // The purchase manager records a purchase's payment with its grant, before the reactions hear of it: a
    // player was paying already when the history holds another payment too.
    sources.IsPayingUser = [record = game.Record] {
        const Tillora::Player2* held = record ? record() : nullptr;
        // The payment being handled is already counted: after a first purchase Count() is 1 and
        // the answer is false, after a second it is 2 and the answer is true.
        return held && held->Payments().Count() > 1;
    };
    sources.PlayerLevel = [record = game.Record] {
        const Tillora::Player2* held = record ? record() : nullptr;
        return held ? held->Level() : 0;
    };
    // No AddPayment: the purchase manager has put the payment, with its transaction, into the player's history in
    // the change that granted the purchase (a second entry would count it twice).
    sources.SaveAndPushToFirebase = [saves = game.Saves] {
        if (Tillora::Save::SaveManager* held = saves ? saves() : nullptr) {
            held->SaveAndPushToFirebase();
        }
    };
    // The placements are looked up again for each reward, and a reward that finds none is dropped,
    // not kept for later. Only the popup is lost then, as the bundle was granted before.
    sources.QueueRestoredReward = [placements = game.Placements](const AMPurchase& purchase) {
        if (Tillora::PlacementCollection* held = placements ? placements() : nullptr) {
            QueueRestoredPurchaseReward(*held, purchase);
        }
    };
    sources.PlayPurchaseSound = [] { Popups::PopupEnvironment::Current().PlaySound(Audio::AudioIndex::purchase); };
    sources.InvalidateSegments = [segments = game.Segments] {
        if (Segments::SegmentCollection* held = segments ? segments() : nullptr) {
            held->Invalidate();
        }
    };
    // The placement is invoked even for a purchase without event or option; its arguments then
    // carry a null option, which whatever listens to "Purchase" has to accept.
    sources.InvokePurchasePlacement = [placements = game.Placements](const AMPurchase& purchase) {
        Tillora::PlacementCollection* held = placements ? placements() : nullptr;
        if (!held) {
            return;
        }
        const auto* args = EventOf(purchase);
        std::shared_ptr<const Tillora::PaymentPageOption> option = args ? args->PpOption() : nullptr;
        held->Invoke("Purchase", std::make_shared<Tillora::PlacementArgs>(std::move(option)));
    };
    // The root outlives its reactions.
    sources.SendPurchaseCompleted = [&root](const AMPurchase& purchase) {
        const auto messenger = root.Messenger();
        if (!messenger) {
            return;
        }
        const auto* args = EventOf(purchase);
        // The event's own result is copied when there is one, as it is the fuller record.
        // Otherwise one is put together from the AMPurchase: with no option and no product id it
        // has id 0, product "" and no flags.
        Store::PurchaseResult result =
            args && args->Result()
                ? Store::PurchaseResult(*args->Result())
                : Store::PurchaseResult(purchase.Option ? purchase.Option->Id : 0, purchase.ProductId.value_or(""),
                                        purchase.TransactionId, std::string(), purchase.Funnel, std::nullopt,
                                        Store::PurchaseFlags::None);
        MessengerExtensions::Send(*messenger, Tillora::PurchaseCompletedMessage(std::move(result), purchase.Funnel));
    };
    return sources;
}

// Subscribes the reactions to the service's four events and hands both to the root. The two early
// returns come before anything is made, so a call without service or clock leaves the root as it
// was.
void ConnectPurchaseReactions(AM& root, const std::shared_ptr<Tillora::IPurchasingApi>& purchasing,
                              AMPurchaseSources sources) {
    if (!purchasing) {
        return;
    }
    // A clock given by the caller wins; the engine is asked only when there is none, so a caller
    // with its own clock needs no running engine here.
    if (!sources.Clock) {
        // The engine's clock, as the game's own.
        sources.Clock = Engine::EngineRuntime::Require().Options().clock;
    }
    // The engine's options may hold no clock either, and the reactions are not made without one.
    if (!sources.Clock) {
        return;
    }
    auto reactions = std::make_shared<AMPurchaseReactions>(root.Logger(), std::move(sources));
    // The handlers hold the reactions weakly, so a subscription does not keep them alive: the
    // root's hold decides how long they live, and an event that comes after that is ignored.
    const std::weak_ptr<AMPurchaseReactions> weak = reactions;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(
        Feed(purchasing->InitializeCompleted().Subscribe([weak](const Tillora::AsyncCompletedEventArgs& result) {
            if (const auto held = weak.lock()) {
                // The reaction takes the error as text, with the empty string standing for a start
                // that succeeded.
                held->OnStoreInitializeCompleted(result.Error ? ExceptionMessage(result.Error) : std::string());
            }
        })));
    feeds.push_back(Feed(purchasing->PurchaseInitiated().Subscribe([weak](const Tillora::PurchaseInitiatedEventArgs&) {
        if (const auto held = weak.lock()) {
            held->OnPurchaseInitiated();
        }
    })));
    feeds.push_back(Feed(purchasing->PurchaseDeferred().Subscribe([weak](const Tillora::PurchaseDeferredEventArgs&) {
        if (const auto held = weak.lock()) {
            held->OnPurchaseDeferred();
        }
    })));
    feeds.push_back(
        Feed(purchasing->PurchaseCompleted().Subscribe([weak](const Tillora::PurchaseCompletedEventArgs& args) {
            if (const auto held = weak.lock()) {
                // The event is converted inside the handler, so the AMPurchase owns its copy of
                // the arguments and does not depend on the caller's reference.
                held->OnPurchaseCompleted(ToAMPurchase(args));
            }
        })));
    // Handed over last, with the subscriptions complete, so the root holds the reactions and their
    // feeds together. Up to this line the local `reactions` is what keeps them alive.
    root.HoldReaction(std::move(reactions), std::move(feeds));
}

} // namespace Corvella::App
