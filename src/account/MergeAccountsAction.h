#pragma once

// The account-merge question at sign-in: the cloud copy (at CloudLevel) or this device's progress. The popup
// comes with the account screens; until then the action asks nothing and ends at once without calling back,
// so both copies stay as they are.

#include "placements/PlacementAction.h"

#include <cstdint>
#include <functional>

namespace Corvella::Tillora {

class MergeAccountsAction : public PlacementAction {
public:
    // Called with true when the player chose the cloud progress.
    using Choice = std::function<void(bool useCloud)>;

    MergeAccountsAction(std::int32_t cloudLevel, Choice choice, FunnelPtr funnel = nullptr)
        : PlacementAction(nullptr, std::move(funnel)), cloudLevel_(cloudLevel), choice_(std::move(choice)) {}

    std::int32_t CloudLevel() const noexcept { return cloudLevel_; }
    // The player's answer, as the popup reports it.
    void Choose(bool useCloud) const {
        if (choice_) {
            choice_(useCloud);
        }
    }

    Task<> InvokeAsync(CancellationToken) override { return Task<>::CompletedTask(); }

private:
    std::int32_t cloudLevel_;
    Choice choice_;
};

} // namespace Corvella::Tillora
