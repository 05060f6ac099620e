#pragma once

// The common part of the player record's sub-stores: the owning record, the store's tag, its own Changed
// event and the way every real change is reported: the store's Changed first (a failing handler is logged
// and swallowed), then the owner is marked changed. Loading and resetting a store report nothing.

#include "framework/core/Event.h"

#include <string>
#include <string_view>

namespace Corvella::Tillora {

class Player2;

class PlayerSubStore {
public:
    PlayerSubStore(const PlayerSubStore&) = delete;
    PlayerSubStore& operator=(const PlayerSubStore&) = delete;

    const std::string& Tag() const noexcept { return tag_; }
    Player2& Owner() const noexcept { return *owner_; }

protected:
    PlayerSubStore(Player2& owner, std::string_view tag) : owner_(&owner), tag_(tag) {}
    ~PlayerSubStore() = default;

    Event<>& ChangedEvent() noexcept { return changed_; }
    // Raises Changed, then marks the owner changed.
    void ReportChanged();
    // Raises Changed alone, logging a handler's failure.
    void RaiseChanged();

private:
    Player2* owner_;
    std::string tag_;
    Event<> changed_;
};

} // namespace Corvella::Tillora
