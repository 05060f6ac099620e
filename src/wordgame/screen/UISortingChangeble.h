#pragma once

// A drawing-order override on the canvas of its object, for tutorials that lift a piece of the screen above
// their dimming: SetLayer switches the canvas to override sorting with the given layer and order, Restore
// puts back what it had overridden (or, when it was not overriding, sets the canvas's override to the
// configured `customSortings` flag). The canvas is the object's own, or the first one above it.

#include "platform/ui/Canvas.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

class UISortingChangeble : public Engine::UI::UIBehaviour {
public:
    UISortingChangeble() = default;
    UISortingChangeble(const UISortingChangeble& other)
        : UIBehaviour(other), customSortings(other.customSortings), dynamicObjectName(other.dynamicObjectName) {}

    // Scene settings.
    bool customSortings = false;
    std::string dynamicObjectName;

    const std::string& DynamicObjectName() const noexcept { return dynamicObjectName; }
    void SetLayer(const std::string& layerName, std::int32_t order, const std::string& name);
    void Restore();

    // The sorting layer named by the last SetLayer ("" when none is in force).
    const std::string& SortingLayerName() const noexcept { return layerName_; }
    bool IsOverriding() const noexcept { return saved_.has_value(); }

private:
    struct Saved {
        bool overrideSorting = false;
        std::int32_t order = 0;
        std::string layerName;
    };
    Engine::UI::Canvas* TargetCanvas() const;

    std::optional<Saved> saved_;
    std::string layerName_;
};

} // namespace Corvella::Tillora::Presentation
