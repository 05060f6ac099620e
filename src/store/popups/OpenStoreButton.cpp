/*
 * Connects the store button's click to the store. Awake subscribes OpenStore and OnDestroy ends
 * the subscription. Both ways of opening first go through IconClicked, which reports the click and
 * returns the funnel that travels on with the placement or action.
 */
#include "store/popups/OpenStoreButton.h"

#include "store/actions/StoreAction.h"
#include "store/popups/StoreServices.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "player/tools/AppTools.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/bundles/BundleItemServices.h"

namespace Corvella::Tillora {

// The purchasing service and the event manager are each optional, and the funnel is returned even
// when both are absent.
std::shared_ptr<const Funnel> OpenStoreButton::IconClicked(const char* source) {
    auto funnel = AppTools::CreateIconClicked(source, OpenStoreButton::FunnelType);
    const BundleItemServices& cards = BundleItemEnvironment::Current();
    if (IPurchasingApi* purchasing = cards.Purchasing()) {
        // Set before the callers invoke anything, so the source is already in place when the store
        // opens.
        purchasing->SetStoreSource(OpenStoreButton::StoreSource);
    }
    if (Analytics::IAnalyticsProvider* events = cards.EventManager()) {
        auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*events, "icon_clicked");
        AnalyticsExtensions::AddFunnel(builder, funnel.get());
        AnalyticsExtensions::AddGameFunnel(builder, cards.appInfo.get());
        builder.Send();
    }
    return funnel;
}

void OpenStoreButton::OpenStore() {
    auto funnel = IconClicked(FunnelSource);
    if (const auto& placements = StoreEnvironment::Current().placements) {
        placements->InvokeImmediate(StoreAction::StorePlacement, std::make_shared<PlacementArgs>(std::move(funnel)));
    }
}

void OpenStoreButton::OpenStoreWithNoAdsTutorial() {
    // The click is reported before the services are checked, so it counts even when no store can
    // be opened.
    auto funnel = IconClicked(NoAdsTutorialSource);
    const StoreServices& services = StoreEnvironment::Current();
    if (!services.placements || !services.store) {
        return;
    }
    services.placements->InvokeImmediate(std::make_shared<StoreAction>(
        services.store,
        std::make_shared<StorePopupInData>(std::move(funnel), false, false, ScrollToEnum::NoAdsBundle)));
}

void OpenStoreButton::Awake() {
    Behaviour::Awake();
    // A button set beforehand, for example by the layout, is kept; only an empty reference is
    // looked up on the object.
    if (!button) {
        button.Reset(GetGameObject()->GetComponent<Engine::UI::Button>());
    }
    if (!button) {
        Engine::Debug::LogWarning("<color=red><b>[OpenStoreButton]</b></color> button is null", this);
        return;
    }
    if (inWordGame) {
        const StoreServices& services = StoreEnvironment::Current();
        // Read once, while waking: at 0 won levels, or without a lastLevelWon function, the click
        // is never subscribed for this object; from 1 on it is.
        if (!services.lastLevelWon || services.lastLevelWon() < 1) {
            return;
        }
    }
    click_ = button->OnClick().Subscribe([] { OpenStore(); });
}

void OpenStoreButton::OnDestroy() {
    click_.Dispose();
    Behaviour::OnDestroy();
}

// The copy constructor took over the source's button reference, so it is mapped again here. It
// leaves click_ out, so a clone subscribes in its own Awake.
void OpenStoreButton::OnCloned(const Engine::CloneMap& map) {
    button.Reset(map.Remap(button.Get()));
}

void OpenStoreButton::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using namespace Effects::LayoutMembers;
    Add<OpenStoreButton>(loader, "OpenStoreButton", [](OpenStoreButton& store, const Members& m) {
        m.Reference("button", store.button);
        m.Flag("inWordGame", store.inWordGame);
    });
}

} // namespace Corvella::Tillora
