/*
 * Runs a screen's in-app badge as two sub-states over one shared IInAppBadge. The root sub-state
 * loads the view and refreshes the campaign shown until it is cancelled. The idle sub-state waits
 * for that view, listens for clicks, and completes with the command that opens the campaign's
 * message.
 */
#include "framework/states/screens/InAppBadgeSubStates.h"

#include "framework/core/Exceptions.h"
#include "framework/states/Commands.h"
#include "framework/states/IStateContext.h"

namespace Corvella::States {

InAppBadgeIdleSubState::InAppBadgeIdleSubState(std::shared_ptr<IInAppBadge> badge, InAppBadgePlacement placement)
    : badge_(std::move(badge)), placement_(placement) {
    if (!badge_) {
        throw ArgumentNullException("badge");
    }
}

void InAppBadgeIdleSubState::OnClick(IStateContext& context) {
    const auto placement = badge_->Placement();
    context.Logger()->LogInformation("Click on badge for placement {Placement}", placement);
    auto funnel = badge_->CreateFunnel(placement, "click");
    const auto campaign = badge_->FindCampaign(placement);
    // Without a campaign, or with a null command below, the state does not complete and stays
    // ready for the next click.
    if (!campaign) {
        context.Logger()->LogError("Campaign not found {placement}", placement);
        return;
    }
    // Only the first completion counts, but every tap that could open the message is reported: a second tap
    // before the screen leaves idle is a second click event and no second command.
    if (auto command = badge_->CreateOpenInAppCommand(campaign->InAppId, std::move(funnel))) {
        TryComplete(std::move(command));
        badge_->ReportIconClick(*campaign);
    }
}

Task<CommandPtr> InAppBadgeIdleSubState::Execute(std::shared_ptr<IStateContext> context,
                                                 CancellationToken cancellationToken) {
    // A cancellation here leaves before anything is subscribed, so there is nothing to remove.
    co_await badge_->WaitForViewAsync(cancellationToken);
    auto subscription = badge_->SubscribeClicked([this, context] {
        try {
            OnClick(*context);
        } catch (...) {
            // An error in the click handler becomes the state's failure instead of reaching the
            // code that raised the click. If the command was already set, that result stands and
            // this attempt has no effect.
            CompletionSource().TrySetException(std::current_exception());
        }
    });
    std::exception_ptr error;
    CommandPtr command;
    try {
        command = co_await StateWithCompletionSource::Execute(context, cancellationToken);
    } catch (...) {
        error = std::current_exception();
    }
    // The handler captures `this`, so it is removed on success, failure and cancellation alike,
    // before the outcome is passed on.
    subscription.Dispose();
    if (error) {
        std::rethrow_exception(error);
    }
    co_return command;
}

InAppBadgeRootSubState::InAppBadgeRootSubState(std::shared_ptr<IInAppBadge> badge, InAppBadgePlacement placement)
    : badge_(std::move(badge)), placement_(placement) {
    if (!badge_) {
        throw ArgumentNullException("badge");
    }
}

Task<> InAppBadgeRootSubState::InitializeAsync(CancellationToken cancellationToken) {
    return badge_->LoadViewAsync(std::move(cancellationToken));
}

Task<CommandPtr> InAppBadgeRootSubState::Execute(std::shared_ptr<IStateContext>, CancellationToken cancellationToken) {
    return Run(badge_, std::move(cancellationToken));
}

Task<CommandPtr> InAppBadgeRootSubState::Run(std::shared_ptr<IInAppBadge> badge, CancellationToken cancellationToken) {
    try {
        while (!cancellationToken.IsCancellationRequested()) {
            // Updating before the first wait shows the current campaign without needing a change.
            badge->UpdateCampaignShown();
            co_await badge->WaitForChangeAsync(cancellationToken);
        }
    } catch (const OperationCanceledException&) {
        if (!cancellationToken.IsCancellationRequested()) {
            throw;
        }
    }
    // Reached only after cancellation. Within a StateWithSubStates this command has no effect:
    // either another part has already won, or the composite's own token is cancelled and it
    // throws.
    co_return Commands::GoBack();
}

} // namespace Corvella::States
