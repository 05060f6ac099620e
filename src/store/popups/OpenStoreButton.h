#pragma once

// The store button of the lobby and the level screen. When it is created it takes the button of its object when
// none is set (none at all: the warning "<color=red><b>[OpenStoreButton]</b></color> button is null", and the
// button stays inert), and it opens the store on a click, unless it sits on the level screen (inWordGame) and the
// player has not won a level yet: there it does nothing before the first won level.
//
// OpenStore: an icon click's funnel ("OpenStoreButton", "icon_clicked", "store"), the purchase service's store
// source "main_menu", "icon_clicked" with the funnel's and the game funnel's parameters, and the placement
// "Store" invoked at once with the funnel (its listener decides: the store, the purchasing-unavailable message,
// or nothing). OpenStoreWithNoAdsTutorial does the same with the funnel's source "no_ads_bundle_tutorial", but
// runs a store action at once, opened at the no-ads bundle. The services are the installed ones
// (StoreEnvironment, BundleItemEnvironment). Main thread only.

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>

namespace Corvella::Tillora {

class OpenStoreButton : public Engine::Behaviour {
public:
    static constexpr const char* FunnelSource = "OpenStoreButton";
    static constexpr const char* NoAdsTutorialSource = "no_ads_bundle_tutorial";
    static constexpr const char* FunnelType = "store";
    static constexpr const char* StoreSource = "main_menu";

    OpenStoreButton() = default;
    OpenStoreButton(const OpenStoreButton& other)
        : Behaviour(other), button(other.button), inWordGame(other.inWordGame) {}

    Engine::ObjectPtr<Engine::UI::Button> button;
    bool inWordGame = false;

    static void OpenStore();
    static void OpenStoreWithNoAdsTutorial();
    // An icon click's funnel from `source` ("icon_clicked", "store"): the store source "main_menu" is set and
    // "icon_clicked" sent with the funnel's and the game funnel's parameters.
    static std::shared_ptr<const Funnel> IconClicked(const char* source);

    bool IsWired() const noexcept { return click_.IsActive(); }

    // The layout component "OpenStoreButton" {button (path), inWordGame (flag)}.
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription click_;
};

} // namespace Corvella::Tillora
