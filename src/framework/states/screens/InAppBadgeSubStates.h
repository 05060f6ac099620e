#pragma once

// The in-app badge's sub-states, added beside the screens' idle and root states.

#include "framework/states/IAsyncInitializable.h"
#include "framework/states/StateWithCompletionSource.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/InAppBadgePlacement.h"

#include <memory>

namespace Corvella::States {

// Waits until the badge view exists, then listens for clicks. A click on a badge whose campaign is found
// completes the state with the campaign's open-in-app command and reports the icon click; without a
// campaign it logs "Campaign not found {placement}" at Error and keeps waiting.
class InAppBadgeIdleSubState final : public StateWithCompletionSource {
public:
    InAppBadgeIdleSubState(std::shared_ptr<IInAppBadge> badge, InAppBadgePlacement placement);

    InAppBadgePlacement Placement() const noexcept { return placement_; }
    const std::shared_ptr<IInAppBadge>& Badge() const noexcept { return badge_; }

    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

private:
    void OnClick(IStateContext& context);

    std::shared_ptr<IInAppBadge> badge_;
    InAppBadgePlacement placement_;
};

// Sets up the badge view when initialized, then keeps the campaign shown up to date until its token is
// cancelled, and only then completes with GoBack, so it never ends its composite first.
class InAppBadgeRootSubState final : public StateWithCompletionSource, public IAsyncInitializable {
public:
    InAppBadgeRootSubState(std::shared_ptr<IInAppBadge> badge, InAppBadgePlacement placement);

    InAppBadgePlacement Placement() const noexcept { return placement_; }
    const std::shared_ptr<IInAppBadge>& Badge() const noexcept { return badge_; }

    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

private:
    static Task<CommandPtr> Run(std::shared_ptr<IInAppBadge> badge, CancellationToken cancellationToken);

    std::shared_ptr<IInAppBadge> badge_;
    InAppBadgePlacement placement_;
};

} // namespace Corvella::States
