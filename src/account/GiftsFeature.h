#pragma once

// The gifts feature as the lobby sees it: whether it runs and the gifts waiting for the player. The game
// makes no gifts yet: its feature is initialised and enabled and holds none.

#include "account/Gift.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

class GiftsFeature {
public:
    GiftsFeature() = default;
    explicit GiftsFeature(std::vector<std::shared_ptr<Gift>> gifts, bool enabled = true)
        : gifts_(std::move(gifts)), enabled_(enabled) {}
    virtual ~GiftsFeature() = default;

    virtual bool IsInitializedAndEnabled() const { return enabled_; }
    // The gifts waiting to be collected.
    virtual const std::vector<std::shared_ptr<Gift>>& Gifts() const { return gifts_; }

private:
    std::vector<std::shared_ptr<Gift>> gifts_;
    bool enabled_ = true;
};

} // namespace Corvella::Tillora
