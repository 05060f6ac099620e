#pragma once

// The milestone markers of the design points bar: made from the marker template under the bar, placed at
// their percent of the bar's width, and kept by percent (a second marker for a percent already kept is made
// but not kept; it still goes with the next ResetGifts). Enabling the component starts a new, empty table.
// Main thread only.

#include "tasks/choices/DesignPointsGiftView.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Corvella::Tillora {

class DesignPointsGift : public Engine::Behaviour {
public:
    using GiftTable = std::map<std::int32_t, Engine::ObjectPtr<DesignPointsGiftView>>;

    DesignPointsGift() = default;
    DesignPointsGift(const DesignPointsGift& other);

    // The bar's transform the markers go into (its rectangle's width places them).
    Engine::ObjectPtr<Engine::UI::RectTransform> _parent;
    // The marker template.
    Engine::ObjectPtr<DesignPointsGiftView> _prefab;

    // The marker made (null without template or parent).
    DesignPointsGiftView* Create(std::int32_t percents, std::int32_t neededPoints, ProgressGiftState state);
    // Destroys every kept marker at once and empties the table.
    void ResetGifts();
    void SetGiftsActiveState(bool active);
    // By milestone percent, ascending.
    const GiftTable& Gifts() const noexcept { return gifts_; }
    // The marker made last.
    DesignPointsGiftView* LastGift() const noexcept { return gift_.Get(); }

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    GiftTable gifts_;
    // Markers made for a percent already in the table.
    std::vector<Engine::ObjectPtr<DesignPointsGiftView>> untracked_;
    Engine::ObjectPtr<DesignPointsGiftView> gift_;
};

} // namespace Corvella::Tillora
