#pragma once

// The transition icons per farm (a data asset), shown by the farm map and the seasonal screens while one farm
// gives way to another. Each icon is a coloured shape.

#include "platform/engine/Color.h"

#include "framework/core/OrderedMap.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

// A transition icon: a shape ("circle", "square", "diamond", "triangle") in one colour.
struct FarmTransitionImage {
    static constexpr const char* Shapes[] = {"circle", "square", "diamond", "triangle"};

    std::string Shape = "circle";
    Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    // One of Shapes.
    static bool IsKnownShape(const std::string& shape);
    bool operator==(const FarmTransitionImage&) const = default;
};

class FarmTransitionIconsDataSet_SO {
public:
    struct IconsInfo {
        std::string FarmName;
        FarmTransitionImage TransitionImage;
    };

    FarmTransitionIconsDataSet_SO() = default;
    explicit FarmTransitionIconsDataSet_SO(std::vector<IconsInfo> icons) : icons_(std::move(icons)) {}

    const std::vector<IconsInfo>& Icons() const { return icons_; }
    // A new map farm name → icon, in the order of the entries; entries whose name is empty or only white space,
    // and later entries of a name already mapped, are left out.
    OrderedMap<std::string, FarmTransitionImage> GetFarmTransitionIcons() const;

private:
    std::vector<IconsInfo> icons_;
};

} // namespace Corvella::Tillora
