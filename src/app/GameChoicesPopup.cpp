/*
 * Composes the choices popup's services and those of its popup action out of closures that look up
 * their subject when called, so they can be made before a farm, a popup manager or a design points
 * feature exists. The farm closure goes through a one-entry cache that follows the active
 * controller. The feature wrapper asks its finder on each call and gives a neutral answer when it
 * finds nothing. Closures over the player and the placements hold weak references and do nothing
 * once their target is gone.
 */
#include "app/GameChoicesPopup.h"
#include "app/GameLowEcpmRVOffers.h"
#include "app/GameRewardedVideoAds.h"

#include "tasks/choices/ChoicesDesignPointsSteps.h"
#include "tasks/choices/ChoicesLayouts.h"
#include "tasks/choices/ChoicesPopupServices.h"
#include "tasks/choices/FarmChoicesHost.h"

#include "farm/scene/controller/FarmController.h"
#include "ui/popups/framework/PopupManager.h"

#include <utility>

namespace Corvella::App {

namespace {

// The popup's view of the active farm, made again whenever another farm becomes active.
class ActiveFarmHost {
public:
    explicit ActiveFarmHost(std::function<Tillora::FarmController*()> activeFarm)
        : activeFarm_(std::move(activeFarm)) {}

    // The returned pointer belongs to this object. It stays valid until a later call meets another
    // controller, or one without services, because the host is then replaced or dropped. Ask for
    // it anew rather than store it: after a switch from farm A to farm B, the next call destroys
    // the host made for A.
    Tillora::IChoicesFarm* Get() {
        Tillora::FarmController* controller = activeFarm_ ? activeFarm_() : nullptr;
        // A controller whose services are not there yet counts as no farm. Clearing both members
        // makes the next usable controller get a new host, even if it is the same one as before.
        if (controller == nullptr || !controller->ControllerServices()) {
            host_.reset();
            for_.Reset(nullptr);
            return nullptr;
        }
        // One host serves repeated calls for the same controller, so whatever state it keeps lasts
        // as long as that farm stays active.
        if (!host_ || for_.Get() != controller) {
            host_ = std::make_unique<Tillora::FarmChoicesHost>(*controller, controller->ControllerServices());
            for_.Reset(controller);
        }
        return host_.get();
    }

private:
    std::function<Tillora::FarmController*()> activeFarm_;
    std::unique_ptr<Tillora::FarmChoicesHost> host_;
    // The controller that host_ was built for. The two are set and cleared together, or the
    // comparison in Get would hand out a host over the wrong farm.
    Engine::ObjectPtr<Tillora::FarmController> for_;
};

// The game's design points feature, found when each call comes: the popups are made before the features are
// composed. Without one, it answers as a feature without campaign.
class ComposedDesignPointsFeature final : public Tillora::DesignPointsFeature {
public:
    explicit ComposedDesignPointsFeature(std::function<std::shared_ptr<Tillora::DesignPointsFeature>()> find)
        : find_(std::move(find)) {}

    bool IsInitialized() const override {
        return With([](auto& f) { return f.IsInitialized(); }, false);
    }
    bool IsInitializedAndEnabled() const override {
        return With([](auto& f) { return f.IsInitializedAndEnabled(); }, false);
    }
    std::shared_ptr<const Tillora::DesignPointsCampaign> CurrentCampaign() const override {
        return With([](auto& f) { return f.CurrentCampaign(); },
                    std::shared_ptr<const Tillora::DesignPointsCampaign>());
    }
    std::int32_t DesignPointsCount() const override {
        return With([](auto& f) { return f.DesignPointsCount(); }, 0);
    }
    std::int32_t DesignPointsFromOffers() const override {
        return With([](auto& f) { return f.DesignPointsFromOffers(); }, 0);
    }
    void SetDesignPointsFromOffers(std::int32_t value) override {
        // With no feature the value is dropped, not kept for later: a feature composed afterwards
        // does not receive it.
        if (const auto f = find_ ? find_() : nullptr) {
            f->SetDesignPointsFromOffers(value);
        }
    }
    std::chrono::seconds TimeLeft() override {
        const auto f = find_ ? find_() : nullptr;
        return f ? f->TimeLeft() : std::chrono::seconds::zero();
    }
    float Progress() const override {
        return With([](auto& f) { return f.Progress(); }, 0.0f);
    }
    bool IsCampaignCompleted() const override {
        return With([](auto& f) { return f.IsCampaignCompleted(); }, false);
    }
    std::shared_ptr<const Tillora::SkuBundle> CommitSelection(std::int32_t designItemId,
                                                              std::shared_ptr<const Funnel> funnel,
                                                              std::int32_t choiceId, std::int32_t choicePrice,
                                                              bool isRechoice) override {
        // Without a feature nothing is committed, and the caller gets the empty bundle instead of
        // a null pointer.
        const auto f = find_ ? find_() : nullptr;
        return f ? f->CommitSelection(designItemId, std::move(funnel), choiceId, choicePrice, isRechoice)
                 : Tillora::SkuBundle::Empty();
    }
    std::shared_ptr<const Tillora::SkuBundle> GetReward(std::int32_t percents,
                                                        std::shared_ptr<const Funnel> funnel) override {
        const auto f = find_ ? find_() : nullptr;
        return f ? f->GetReward(percents, std::move(funnel)) : Tillora::SkuBundle::Empty();
    }
    void ResetCurrentOffer() override {
        if (const auto f = find_ ? find_() : nullptr) {
            f->ResetCurrentOffer();
        }
    }
    const std::vector<std::int32_t>* GrantedRewardPercents() const override {
        // The cast gives With its return type. A bare nullptr would make T std::nullptr_t, to
        // which the vector pointer cannot be converted.
        return With([](auto& f) { return f.GrantedRewardPercents(); },
                    static_cast<const std::vector<std::int32_t>*>(nullptr));
    }

private:
    // T is deduced from the fallback alone and the read's result is cast to it, so the type of
    // `none` decides what the caller gets. The local shared pointer keeps the feature alive while
    // the read runs.
    template <typename Read, typename T> T With(Read read, T none) const {
        const auto f = find_ ? find_() : nullptr;
        return f ? static_cast<T>(read(*f)) : none;
    }

    std::function<std::shared_ptr<Tillora::DesignPointsFeature>()> find_;
};

} // namespace

std::shared_ptr<Tillora::DesignPointsFeature>
GameChoicesPopup::ComposedDesignPoints(std::function<std::shared_ptr<Tillora::DesignPointsFeature>()> find) {
    return std::make_shared<ComposedDesignPointsFeature>(std::move(find));
}

std::shared_ptr<const Tillora::ChoicesPopupServices> GameChoicesPopup::Services(Dependencies dependencies) {
    auto made = std::make_shared<Tillora::ChoicesPopupServices>();
    Tillora::ChoicesPopupServices& services = *made;
    // Shared, so that each copy of the Farm function uses the same cached host. With a cache per
    // copy, two callers would work on separate hosts for one farm.
    auto host = std::make_shared<ActiveFarmHost>(std::move(dependencies.ActiveFarm));
    services.Farm = [host] { return host->Get(); };
    // The design points steps over the game's feature: without one, or without a campaign, the bar and badges stay
    // hidden.
    services.DesignPoints = std::make_shared<Tillora::ChoicesDesignPointsSteps>(
        Tillora::ChoicesDesignPointsServices{ComposedDesignPoints(std::move(dependencies.DesignPoints)),
                                             dependencies.Placements, std::move(dependencies.Messenger)});
    services.Ads = std::make_shared<GameRewardedVideoAds>();
    services.LowEcpm = std::make_shared<GameLowEcpmRVOffers>();
    services.Store = std::move(dependencies.Store);
    services.Costs = dependencies.Costs;
    // The player is looked up when the popup subscribes, not when the services are made. With the
    // player gone the caller gets a default subscription and `awarded` is never called.
    services.SubscribeItemAwarded = [player = dependencies.Player](std::function<void(Tillora::SkuId)> awarded) {
        const auto profile = player.lock();
        if (!profile) {
            return EventSubscription();
        }
        return profile->Inventory().ItemAwarded().Subscribe(
            [awarded = std::move(awarded)](Tillora::PlayerInventory&, const Tillora::SkuItemAwardedEventArgs& args) {
                awarded(args.Sku());
            });
    };
    // Weak, so the two closures below do not keep the placement collection alive; a call after its
    // end does nothing. The pointer is read here a second time, which is why the design points
    // services above take a copy of it and not a move.
    const std::weak_ptr<Tillora::PlacementCollection> placements = dependencies.Placements;
    services.RunImmediate = [placements](Tillora::UiActionPtr action) {
        if (const auto collection = placements.lock()) {
            collection->InvokeImmediate(std::move(action));
        }
    };
    services.InvokePlacement = [placements](const std::string& id, std::shared_ptr<Tillora::PlacementArgs> args) {
        if (const auto collection = placements.lock()) {
            (*collection)[id];
            collection->Invoke(id, std::move(args));
        }
    };
    return made;
}

Tillora::ChoicePopupActionServices
GameChoicesPopup::ActionServices(std::function<void(float seconds, std::function<void()> action)> callAfter,
                                 std::shared_ptr<Tillora::DesignPointsFeature> designPoints) {
    Tillora::ChoicePopupActionServices services;
    services.DesignPoints = std::move(designPoints);
    // The manager is asked for on each call, so one installed after these services were made is
    // found. Without a manager the list is empty, and null entries are skipped because the ID is
    // read through the pointer.
    services.ActivePopups = [] {
        std::vector<Popups::PopupID> ids;
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            for (Popups::APopup* popup : manager->ActivePopups()) {
                if (popup != nullptr) {
                    ids.push_back(popup->ID());
                }
            }
        }
        return ids;
    };
    services.HidePopup = [](Popups::PopupID id, bool cancelled) {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->HidePopupByID(id, cancelled);
        }
    };
    services.CallAfter = std::move(callAfter);
    return services;
}

// Passes the services on by reference, just as it receives them; it keeps nothing itself.
void GameChoicesPopup::RegisterLayouts(Engine::UI::UILayoutLoader& loader,
                                       const Tillora::ChoicesPopupServices& services) {
    Tillora::ChoicesLayouts::Register(loader, services);
}

} // namespace Corvella::App
