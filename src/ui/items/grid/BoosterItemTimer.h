#pragma once

// The timer view of a timer SKU on an item: a frame with the remaining time ("1h 30m"). SetupTimer follows
// the SKU's remaining inventory time, counting down each frame; ShowTime shows a fixed time. The view hides
// for less than a second and for an infinite time (more than 365 days). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuItem.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

class BoosterItemTimer : public Engine::Behaviour {
public:
    BoosterItemTimer() = default;
    BoosterItemTimer(const BoosterItemTimer&) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _text;
    Engine::ObjectPtr<Engine::GameObject> _frame;

    // Follows the SKU's remaining inventory time.
    void SetupTimer(SkuId sku, std::shared_ptr<const IPlayerInventory> inventory);
    // Shows a fixed time (no countdown).
    void ShowTime(SkuDuration time);
    // Shows or hides the frame.
    void ShowTimer(bool state);
    bool IsShown() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

private:
    std::optional<SkuId> sku_;
    std::shared_ptr<const IPlayerInventory> inventory_;
};

} // namespace Corvella::Tillora
