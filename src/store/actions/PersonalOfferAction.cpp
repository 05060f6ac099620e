/*
 * Connects the game's placements to personal offers and shows the chosen offer in a popup. A
 * placement's listener checks its conditions, asks the feature for an offer and queues an action,
 * which starts the image download when built and waits for it when invoked. Closing the popup
 * schedules the follow-ups of a purchase and raises the closed placement with the outcome. The
 * listeners of one registration share a weak feature and one set of services, which the actions
 * they queue keep using.
 */
#include "store/actions/PersonalOfferAction.h"

#include "store/actions/ProductPurchasedAction.h"
#include "store/actions/PurchaseResultOutData.h"
#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/PurchaseResult.h"
#include "store/views/StoreLocalization.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

using Trigger = PersonalOfferTrigger;

// Lets the constructor reject a null offer before the download and the popup data use it.
std::shared_ptr<PersonalOffer> RequiredOffer(std::shared_ptr<PersonalOffer> offer) {
    if (!offer) {
        throw ArgumentNullException("offer");
    }
    return offer;
}

// A check that was not installed answers false. Without IsPurchasingAvailable, for instance,
// purchasing counts as unavailable and the rows that require it queue no offer.
bool Ask(const PersonalOfferActionServices& services, const std::function<bool()> PersonalOfferActionServices::*check) {
    const auto& answer = services.*check;
    return answer && answer();
}

// What the listeners of one registration share.
struct PersonalOfferListeners {
    // Held weakly, so the placements do not keep the feature alive; once it is gone, lookups
    // simply find no offer.
    std::weak_ptr<PersonalOfferFeature> feature;
    std::shared_ptr<const PersonalOfferActionServices> services;

    bool PurchasingAvailable() const { return Ask(*services, &PersonalOfferActionServices::IsPurchasingAvailable); }
    bool DailyChaseActive() const { return Ask(*services, &PersonalOfferActionServices::IsDailyChaseActive); }

    // Null covers both cases, a feature that is gone and a trigger without an offer, and Queue
    // accepts it.
    std::shared_ptr<PersonalOffer> Offer(Trigger trigger, PlacementArgs& args) const {
        const auto held = feature.lock();
        PersonalOfferFeature::OfferPtr offer;
        if (held && held->TryGetOffer(trigger, args.Funnel(), offer)) {
            return offer;
        }
        return nullptr;
    }
    // Queues the offer's action; false without an offer.
    bool Queue(IUiActionQueue& queue, std::shared_ptr<PersonalOffer> offer, PlacementArgs& args,
               std::int32_t priority = 0) const {
        if (!offer) {
            return false;
        }
        // The action gets the registration's own services, so it drives the same loading circle as
        // the listeners.
        queue.Add(std::make_shared<PersonalOfferAction>(std::move(offer), args.GetPlacement(), args.Funnel(), services),
                  priority);
        return true;
    }
    void QueueStore(IUiActionQueue& queue, PlacementArgs& args) const {
        if (!services->StoreFallback) {
            return;
        }
        // The fallback may decline by returning null, and then nothing is queued.
        if (UiActionPtr store = services->StoreFallback(args.GetPlacement(), args.Funnel())) {
            queue.Add(std::move(store), 0);
        }
    }
};

using Listener = std::function<void(const PersonalOfferListeners&, IUiActionQueue&, PlacementArgs&)>;

// A row whose trigger answers without a purchasing check.
Listener Plain(Trigger trigger, std::int32_t priority = 0) {
    return [trigger, priority](const PersonalOfferListeners& state, IUiActionQueue& queue, PlacementArgs& args) {
        state.Queue(queue, state.Offer(trigger, args), args, priority);
    };
}

// A row that asks nothing while purchasing is unavailable.
Listener WithPurchasing(Trigger trigger, std::int32_t priority = 0) {
    // Purchasing is checked before the offer is looked up, so the feature is not asked while
    // nothing can be bought.
    return [trigger, priority](const PersonalOfferListeners& state, IUiActionQueue& queue, PlacementArgs& args) {
        if (state.PurchasingAvailable()) {
            state.Queue(queue, state.Offer(trigger, args), args, priority);
        }
    };
}

} // namespace

// The base receives copies of the placement and funnel because the body still needs both for the
// popup data. Null services become an empty set, which lets the later code use services_ without a
// null check.
PersonalOfferAction::PersonalOfferAction(std::shared_ptr<PersonalOffer> offer, std::shared_ptr<Placement> placement,
                                         FunnelPtr funnel, std::shared_ptr<const PersonalOfferActionServices> services)
    : PopupAction(Popups::PopupID::personal_offer, nullptr, placement, funnel, false),
      services_(services ? std::move(services) : std::make_shared<const PersonalOfferActionServices>()) {
    auto held = RequiredOffer(std::move(offer));
    try {
        // The download begins when the action is built, so any time spent waiting in the queue
        // already counts towards loading the image.
        loadTask_ = held->DownloadImageAsync(ImageTimeoutSeconds, CancellationToken());
        hasLoadTask_ = true;
    } catch (...) {
        // The popup loads the image itself: a download that cannot start is no reason to show nothing.
        hasLoadTask_ = false;
    }
    inData_ = std::make_shared<PersonalOfferPopupInData>(std::move(funnel), std::move(held),
                                                         placement ? placement->Id() : std::string());
    SetPopupInData(inData_);
}

// Builds an action for one offer id outside the placement listeners. The result is null without a
// feature or a matching offer, so callers must check it. The action gets empty services: it starts
// no loading circle and stops the one of the popup environment.
std::shared_ptr<PersonalOfferAction> PersonalOfferAction::Create(const std::shared_ptr<PersonalOfferFeature>& feature,
                                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                                 std::int32_t offerId) {
    PersonalOfferFeature::OfferPtr offer;
    if (!feature || !feature->TryGetOffer(offerId, offer)) {
        return nullptr;
    }
    return std::make_shared<PersonalOfferAction>(std::move(offer), std::move(placement), std::move(funnel));
}

Task<> PersonalOfferAction::InvokeAsync(CancellationToken cancellationToken) {
    // shared_from_this requires the action to be owned by a shared_ptr, as it is when made with
    // make_shared.
    return ShowAfterImageAsync(std::static_pointer_cast<PersonalOfferAction>(shared_from_this()),
                               std::move(cancellationToken));
}

// A static coroutine that takes the action by value: its frame owns a reference, so the action
// outlives both waits even if the queue lets go of it.
Task<> PersonalOfferAction::ShowAfterImageAsync(std::shared_ptr<PersonalOfferAction> self, CancellationToken token) {
    if (self->services_->StartLoadingCircle) {
        self->services_->StartLoadingCircle();
    }
    if (self->hasLoadTask_) {
        try {
            // The failure is caught here because an escaping exception would skip both the
            // stopping of the loading circle and the popup.
            co_await self->loadTask_;
        } catch (...) {
            Engine::Debug::LogError("[PersonalOffer] The offer's image did not load: the popup shows without it");
        }
    }
    if (self->services_->StopLoadingCircle) {
        self->services_->StopLoadingCircle();
    } else {
        Popups::PopupEnvironment::Current().StopLoadingCircle();
    }
    // The qualified name calls the base version directly; a virtual call would come back to
    // InvokeAsync above and never reach the popup.
    Task<> shown = self->Popups::PopupAction::InvokeAsync(std::move(token));
    co_await shown;
}

// Sorts the closing into three outcomes: 0 when nothing was bought, 1 for a purchase with its
// result, and 2 for a purchase reported without one. Only 1 schedules the reward and
// product-purchased actions, as they need the result.
void PersonalOfferAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    (void)cancelled;
    // Reset first, so that an earlier showing of the same action leaves no outcome behind.
    outcome_ = 0;
    if (const auto* result = dynamic_cast<const PurchaseResultOutData*>(outData.get()); result && result->Purchased) {
        if (result->PurchaseResult) {
            outcome_ = 1;
            const std::shared_ptr<SkuBundle>& reward = result->PurchaseResult->Reward();
            ScheduleNextActions(std::make_shared<Presentation::SkuBundleRewardAction>(
                                    reward ? *reward : SkuBundle(), GetPlacement(), Funnel(),
                                    StoreLocalization::StorePurchaseText(), std::string(), true, 0.0f, 0.0f),
                                std::make_shared<ProductPurchasedAction>(GetPlacement(), Funnel()));
        } else {
            outcome_ = 2;
        }
    }
    // Raised for every outcome and after the follow-ups are scheduled. The arguments get a default
    // funnel when the action has none.
    InvokePlacement(ClosedPlacement,
                    std::make_shared<PlacementArgs>(outcome_, Funnel() ? Funnel() : Corvella::Funnel::CreateDefault()));
}

void PersonalOfferAction::RegisterPlacements(PlacementCollection& placements) {
    for (const char* placement : Placements) {
        placements[placement]->AddListener([](IUiActionQueue&, PlacementArgs&) {});
    }
}

// Without a feature no listener is added at all. Otherwise all listeners share one state object,
// which lives as long as any of them does.
void PersonalOfferAction::RegisterPlacements(PlacementCollection& placements,
                                             std::shared_ptr<PersonalOfferFeature> feature,
                                             PersonalOfferActionServices services) {
    if (!feature) {
        return;
    }
    auto state = std::make_shared<PersonalOfferListeners>();
    state->feature = feature;
    state->services = std::make_shared<const PersonalOfferActionServices>(std::move(services));
    // The helper borrows the locals by reference, which is fine as it runs only during this call;
    // the stored listener outlives the call and therefore owns its copy of the state.
    const auto listen = [&](const char* placement, Listener listener) {
        placements[placement]->AddListener(
            [state, listener = std::move(listener)](IUiActionQueue& queue, PlacementArgs& args) {
                listener(*state, queue, args);
            });
    };

    // The daily chase is checked first, so while it is active even the notice about unavailable
    // purchasing stays away. The placement's number is the id of the wanted offer: 12 looks up
    // active offer 12, with no trigger involved.
    listen(PersonalOfferPlacement, [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        if (s.DailyChaseActive()) {
            return;
        }
        if (!s.PurchasingAvailable()) {
            queue.Add(std::make_shared<PurchasingUnavailableAction>(args.GetPlacement(), args.Funnel()), 0);
            return;
        }
        const auto held = s.feature.lock();
        PersonalOfferFeature::OfferPtr offer;
        if (held && held->TryGetActiveOffer(args.IntParam(), offer)) {
            s.Queue(queue, std::move(offer), args, ExplicitPriority);
        }
    });
    // StoreOnOutOfCoins governs both replies that are not an offer. When it is set, the player
    // gets the unavailable notice while purchasing is off, or the store when no offer is found;
    // when it is not, both cases stay silent.
    listen("OutOfCoins", [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        if (!s.PurchasingAvailable()) {
            if (s.services->StoreOnOutOfCoins) {
                queue.Add(std::make_shared<PurchasingUnavailableAction>(args.GetPlacement(), args.Funnel()), 0);
            }
            return;
        }
        if (!s.Queue(queue, s.Offer(Trigger::OutOfCoins, args), args) && s.services->StoreOnOutOfCoins) {
            s.QueueStore(queue, args);
        }
    });
    // Unlike OutOfCoins, a missing offer leads to the store here whatever StoreOnOutOfCoins says,
    // and unavailable purchasing shows no notice.
    listen("TrailOutOfSpins", [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        if (!s.PurchasingAvailable()) {
            return;
        }
        if (!s.Queue(queue, s.Offer(Trigger::TrailOutOfSpins, args), args)) {
            if (s.services->StartLoadingCircle) {
                s.services->StartLoadingCircle();
            }
            s.QueueStore(queue, args);
        }
    });
    listen("TrailProgress", [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = s.feature.lock();
        PersonalOfferFeature::OfferPtr offer;
        // Passes the placement's number along with the trigger, which the shared Offer helper
        // cannot do, hence the separate lookup.
        if (held && held->TryGetOffer(Trigger::TrailProgressPercent, args.Funnel(), args.IntParam(), offer)) {
            s.Queue(queue, std::move(offer), args);
        }
    });
    listen("TrailChestReached", Plain(Trigger::TrailChestReached));
    listen("TrailFinalChestReached", Plain(Trigger::TrailFinalChestReached));
    listen("OutOfBoostersExceptHose", Plain(Trigger::OutOfBoosters));
    listen("AppLoaded", WithPurchasing(Trigger::Login));
    // The LevelCompleted trigger is answered on the way back to the lobby; the placement named
    // "LevelCompleted" below serves the piggy bank trigger instead. This row has its own queue
    // priority, where its neighbours use 0.
    listen("BackToLobby", WithPurchasing(Trigger::LevelCompleted, BackToLobbyPriority));
    listen("TaskCompleted", WithPurchasing(Trigger::TaskCompleted));
    // Any number other than 0 from the closed store suppresses the offer.
    listen("StoreClosed", [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        if (s.PurchasingAvailable() && args.IntParam() == 0) {
            s.Queue(queue, s.Offer(Trigger::StoreClose, args), args);
        }
    });
    listen("Purchase", WithPurchasing(Trigger::AfterPurchase));
    // Only the daily chase holds this offer back; purchasing is not checked.
    listen("InterstitialAdsClosed", [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        if (!s.DailyChaseActive()) {
            s.Queue(queue, s.Offer(Trigger::InterstitialAdsClosed, args), args);
        }
    });
    listen("SeasonalQuestClosed", Plain(Trigger::QuestClosed));
    listen("GAELobbyProgressClosed", Plain(Trigger::GaeClosed));
    listen("WofSpinned", Plain(Trigger::WofSpinned));
    // The feature is asked only once the piggy bank reports full, so without an IsPiggyFull check
    // this row never queues anything.
    listen("LevelCompleted", [](const PersonalOfferListeners& s, IUiActionQueue& queue, PlacementArgs& args) {
        if (Ask(*s.services, &PersonalOfferActionServices::IsPiggyFull)) {
            s.Queue(queue, s.Offer(Trigger::PiggyFilled, args), args);
        }
    });
}

} // namespace Corvella::Tillora
