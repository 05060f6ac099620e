#pragma once

// The centring look of a farm tile in the map's scrolling list: the glow grows with the closeness to the
// centre and the blocker fades; a centred tile can be pressed, a tile leaving the centre closes its gift
// tooltip.

#include "tasks/lobby/NavigationFarmItemUI.h"

#include "ui/items/popups/NavigationItemTransitionBase.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace Corvella::Tillora {

class FarmNavigationItemTransition : public NavigationItemTransitionBase {
public:
    Engine::ObjectPtr<Engine::Transform> GlowItem;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> BlockerButton;
    Engine::ObjectPtr<NavigationFarmItemUI> vewUI;

    void SetCentred(float value) override;
    void Centred() override;
    void NotCentred() override;

protected:
    void Start() override;

private:
    Engine::ObjectPtr<Engine::GameObject> buttoneGO_;
    float storedScale_ = 1;
};

} // namespace Corvella::Tillora
