/*
 * Links the player's inventory to the HUD from the component's start, and drops the update when no
 * HUD is set.
 */
#include "wordgame/screen/CoinController.h"

namespace Corvella::Tillora::Presentation {

void CoinController::Start() {
    if (!player_) {
        return;
    }
    // The handler captures an ObjectPtr, so a change raised after the component is gone finds null
    // and stops.
    Engine::ObjectPtr<CoinController> self(this);
    itemChanged_ =
        player_->Inventory().ItemChanged().Subscribe([self](PlayerInventory&, const SkuItemChangedEventArgs& args) {
            CoinController* controller = self.Get();
            if (controller != nullptr && args.Sku() == SkuId::Shovel) {
                controller->SetShovelsText();
            }
        });
}

void CoinController::SetShovelsText() {
    if (hud_) {
        hud_->UpdateShovelText(true);
    }
}

} // namespace Corvella::Tillora::Presentation
