#pragma once

// Where the game asks for an ad: the placement name, the position of a view ad (Default: the unit's own) and
// whether it covers the screen. Equal when the three are; converts to its name.

#include "ads/core/AdEnums.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Corvella::Ads {

class AdPlacement {
public:
    AdPlacement() = default;
    // A placement name alone is a placement (position Default, not full screen).
    AdPlacement(std::string id) : id_(std::move(id)) {}
    AdPlacement(const char* id) : id_(id ? id : "") {}
    AdPlacement(std::string id, AdViewPosition position) : id_(std::move(id)), position_(position) {}
    AdPlacement(std::string id, bool fullScreen) : id_(std::move(id)), fullScreen_(fullScreen) {}
    AdPlacement(std::string id, AdViewPosition position, bool fullScreen)
        : id_(std::move(id)), position_(position), fullScreen_(fullScreen) {}

    const std::string& Id() const noexcept { return id_; }
    AdViewPosition Position() const noexcept { return position_; }
    bool IsFullscreen() const noexcept { return fullScreen_; }

    operator const std::string&() const noexcept { return id_; }

    friend bool operator==(const AdPlacement&, const AdPlacement&) = default;

    // The name; "{name} ({position})" for a position other than Default.
    std::string ToString() const;
    std::size_t Hash() const noexcept;

private:
    std::string id_;
    AdViewPosition position_ = AdViewPosition::Default;
    bool fullScreen_ = false;
};

} // namespace Corvella::Ads

template <> struct std::hash<Corvella::Ads::AdPlacement> {
    std::size_t operator()(const Corvella::Ads::AdPlacement& placement) const noexcept { return placement.Hash(); }
};
