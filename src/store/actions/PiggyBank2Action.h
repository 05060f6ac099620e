#pragma once

// The registration of the piggy bank's lobby action, with its pending flag: a level that ends with the bank
// full and its coins already seen sets it, so that the next "BackToLobby" shows the bank. Its rules come with
// the feature's own work: until then its listener queues nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PiggyBank2Action final : public PlacementStandIn<PiggyBank2Action> {
public:
    static constexpr std::array Placements{"BackToLobby"};

    // Main thread; for the application run.
    static void SetPending(bool pending) noexcept { pending_ = pending; }
    static bool IsPending() noexcept { return pending_; }

private:
    static inline bool pending_ = false;
};

} // namespace Corvella::Tillora
