#pragma once

// A UI element with a canvas of its own whose sorting the sorting controller can raise and restore. When it
// wakes it remembers its canvas's sorting layer, order and override flag; Restore puts exactly those back (or,
// when the canvas did not override sorting at wake-up, sets the override to `customSortings`). A dynamic
// element adds itself to the current sorting controller on every enabling, under its dynamic name (a fresh
// GUID text when it has none).

#include "farm/scene/BaseSortingChangeble.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class UISortingChangeble : public BaseSortingChangeble {
public:
    UISortingChangeble() = default;
    UISortingChangeble(bool isDynamic, std::string dynamicObjectName = {}, bool customSortings = false)
        : dynamicObjectName_(std::move(dynamicObjectName)), isDynamic_(isDynamic), customSortings_(customSortings) {}
    UISortingChangeble(const UISortingChangeble& other);

    const std::string& DynamicObjectName() const noexcept { return dynamicObjectName_; }
    Engine::UI::Canvas* GetCanvas();

    void SetLayer(const std::string& sortingLayerName, std::int32_t layer, const std::string& name) override;
    void Restore() override;
    void Restore(const std::string&) override {}
    bool IsPossible() override { return GetCanvas() != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string dynamicObjectName_;
    bool isDynamic_ = false;
    std::string oldSortingLayerID_ = "nul";
    std::int32_t oldSortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool customSortings_ = false;
    Engine::ObjectPtr<Engine::UI::Canvas> renderer_;
};

} // namespace Corvella::Tillora
