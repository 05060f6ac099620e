/*
 * Shows a promotion campaign's badge in a lobby or level screen and answers the states that drive
 * it. A badge from ForRoot has the screen's container: it loads the campaign's picture, puts the
 * view in the shared holder and shows it. One from ForIdle has no container; it reaches the same
 * view through the holder, for clicks, and can make the command that opens the in-app.
 * LoadViewAsync comes first on the root badge, as it subscribes to campaign changes and keeps the
 * token for later updates; after that, WaitForChangeAsync reports a change and UpdateCampaignShown
 * applies it.
 */
#include "app/features/ScreenInAppBadge.h"

#include "promotions/badges/InAppBadgesFeature.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

#include "backend/images/ImageLoaderExtensions.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"

#include <chrono>

namespace Corvella::App {

namespace {

using BadgeViews = Assets::SharedView<InAppBadgeView>;
using Tillora::Badges::InAppBadgesFeature;

// The limit for loading one picture, handed to the image loader as 5,000,000,000 nanoseconds.
constexpr std::chrono::seconds BadgeImageTimeout{5};

Tillora::InAppBadgePlacement FeaturePlacement(States::InAppBadgePlacement placement) {
    // The cast goes by number, so both enums must keep equal values for the same placement;
    // reordering one of them would pick campaigns for the wrong screen.
    return static_cast<Tillora::InAppBadgePlacement>(static_cast<std::int32_t>(placement));
}

// Any placement other than Level falls through to the lobby's container. The screen's view must
// already be in its holder when this runs.
Engine::GameObject* ScreenContainer(IServiceProvider& context, States::InAppBadgePlacement placement) {
    if (placement == States::InAppBadgePlacement::Level) {
        return ServiceProviderExtensions::GetRequiredService<Assets::SharedView<Tillora::LevelView>>(context)
            ->View()
            .InAppBadgeContainer();
    }
    return ServiceProviderExtensions::GetRequiredService<Assets::SharedView<Tillora::LobbyView>>(context)
        ->View()
        .InAppBadgeContainer();
}

// Waits for the holder's next change until it holds a view; the holder stays alive meanwhile.
Task<> WaitForView(std::shared_ptr<BadgeViews> views, CancellationToken cancellationToken) {
    // A change may also leave the holder empty, so the condition is tested again after each
    // wake-up. Nothing is awaited between the test and the subscription.
    while (!views->HasView()) {
        cancellationToken.ThrowIfCancellationRequested();
        TaskCompletionSource<> changed;
        auto subscription = views->ViewChanged().Subscribe([changed] { changed.TrySetResult(); });
        co_await TaskExtensions::WithCancellation(changed.Task(), cancellationToken);
    }
}

} // namespace

std::shared_ptr<ScreenInAppBadge> ScreenInAppBadge::ForRoot(IServiceProvider& context,
                                                            States::InAppBadgePlacement placement) {
    auto feature = ServiceProviderExtensions::GetRequiredService<InAppBadgesFeature>(context);
    auto views = ServiceProviderExtensions::GetRequiredService<BadgeViews>(context);
    return std::make_shared<ScreenInAppBadge>(std::move(feature), std::move(views), placement,
                                              ScreenContainer(context, placement), nullptr);
}

std::shared_ptr<ScreenInAppBadge> ScreenInAppBadge::ForIdle(IServiceProvider& context,
                                                            States::InAppBadgePlacement placement,
                                                            OpenInAppCommandFactory openInApp) {
    auto feature = ServiceProviderExtensions::GetRequiredService<InAppBadgesFeature>(context);
    auto views = ServiceProviderExtensions::GetRequiredService<BadgeViews>(context);
    return std::make_shared<ScreenInAppBadge>(std::move(feature), std::move(views), placement, nullptr,
                                              std::move(openInApp));
}

// The container may be null, as it is for an idle badge, and so may the command factory, as it is
// for a root badge; the feature and the view holder may not.
ScreenInAppBadge::ScreenInAppBadge(std::shared_ptr<InAppBadgesFeature> feature,
                                   std::shared_ptr<Assets::SharedView<InAppBadgeView>> view,
                                   States::InAppBadgePlacement placement, Engine::GameObject* container,
                                   OpenInAppCommandFactory openInApp)
    : feature_(std::move(feature)), view_(std::move(view)), placement_(placement), container_(container),
      openInApp_(std::move(openInApp)) {
    // The members are tested because the parameters have already been moved from.
    if (!feature_) {
        throw ArgumentNullException("feature");
    }
    if (!view_) {
        throw ArgumentNullException("view");
    }
}

std::string ScreenInAppBadge::Placement() const {
    return placement_ == States::InAppBadgePlacement::Level ? "Level" : "Lobby";
}

Task<> ScreenInAppBadge::WaitForViewAsync(CancellationToken cancellationToken) {
    return WaitForView(view_, std::move(cancellationToken));
}

// Without a view in the holder the result is an empty subscription and the listener is dropped, so
// wait for WaitForViewAsync before subscribing.
EventSubscription ScreenInAppBadge::SubscribeClicked(std::function<void()> onClick) {
    InAppBadgeView* view = view_->TryGetView();
    return view != nullptr ? view->SubscribeOnClick(std::move(onClick)) : EventSubscription{};
}

ScreenInAppBadge::~ScreenInAppBadge() {
    // Campaign changes are cut off first; disposing the resources then hides the container, and
    // only after that is the picture it showed released.
    changedSubscription_.Dispose();
    resources_->Dispose();
    if (image_) {
        image_->Dispose();
    }
}

std::shared_ptr<const Funnel> ScreenInAppBadge::CreateFunnel(const std::string& placement, const std::string& trigger) {
    // Kept so that ReportIconClick can report the click with the same funnel.
    lastFunnel_ = feature_->CreateBadgeFunnel(placement, trigger);
    return lastFunnel_;
}

// The string argument is ignored: the badge's own placement decides which campaign is found.
std::optional<States::InAppBadgeCampaign> ScreenInAppBadge::FindCampaign(const std::string&) {
    const auto campaign = feature_->TryGetUpdatedCampaign(FeaturePlacement(placement_));
    if (!campaign) {
        return std::nullopt;
    }
    return States::InAppBadgeCampaign{std::to_string(campaign->Id()), campaign->InAppId()};
}

States::CommandPtr ScreenInAppBadge::CreateOpenInAppCommand(std::int32_t inAppId,
                                                            std::shared_ptr<const Funnel> funnel) {
    // A root badge has no factory and returns null here, so callers must handle a missing command.
    return openInApp_ ? openInApp_(inAppId, std::move(funnel)) : nullptr;
}

void ScreenInAppBadge::ReportIconClick(const States::InAppBadgeCampaign& campaign) {
    std::shared_ptr<Tillora::Badges::InAppBadgeCampaign> found;
    for (const auto& running : feature_->ActiveCampaigns()) {
        // FindCampaign turned the numeric id into text, so the comparison is made on text too:
        // campaign 42 matches "42". A campaign that is no longer active matches nothing, and the
        // click goes unreported.
        if (std::to_string(running->Id()) == campaign.Id) {
            found = running;
        }
    }
    if (found) {
        found->OnIconClick(lastFunnel_);
    }
}

Task<> ScreenInAppBadge::LoadViewAsync(CancellationToken cancellationToken) {
    // Updates started later by UpdateCampaignShown run under this same token.
    stateToken_ = cancellationToken;
    changed_ = std::make_shared<TaskCompletionSource<>>();
    std::weak_ptr<ScreenInAppBadge> weak = weak_from_this();
    // Subscribing before the first update means that a change arriving while the picture loads is
    // still noted. The handler holds the badge weakly, so the feature's event does not keep it
    // alive.
    changedSubscription_ = feature_->Changed().Subscribe([weak] {
        if (const auto self = weak.lock()) {
            self->changePending_ = true;
            self->changed_->TrySetResult();
        }
    });
    return UpdateCampaignAsync(weak, std::move(cancellationToken));
}

void ScreenInAppBadge::UpdateCampaignShown() {
    if (!changePending_) {
        return;
    }
    // Cleared before the update starts, so that a change raised during the load sets the flag
    // again and leads to another update.
    changePending_ = false;
    const auto logger = feature_->Logger();
    // Nobody awaits this update, so its errors go to the log. The handler captures the logger and
    // not the badge, which may be gone by then.
    Forget(UpdateCampaignAsync(weak_from_this(), stateToken_), [logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "The in-app badge could not be updated");
        }
    });
}

Task<> ScreenInAppBadge::WaitForChangeAsync(CancellationToken cancellationToken) {
    if (!changed_) {
        changed_ = std::make_shared<TaskCompletionSource<>>();
    }
    // A change that has not been applied yet ends the wait at once. The flag stays set here;
    // UpdateCampaignShown clears it, so calling this again without that call in between returns
    // immediately.
    if (!changePending_) {
        // The local copy keeps this source alive during the wait, even if the member is replaced.
        const auto changed = changed_;
        co_await TaskExtensions::WithCancellation(changed->Task(), cancellationToken);
    }
    // A completed source stays completed, so the next wait needs a new one.
    changed_ = std::make_shared<TaskCompletionSource<>>();
}

// Takes a weak pointer so that a running load does not extend the badge's life; the badge is
// locked before the load and again after it.
Task<> ScreenInAppBadge::UpdateCampaignAsync(std::weak_ptr<ScreenInAppBadge> weak,
                                             CancellationToken cancellationToken) {
    auto self = weak.lock();
    if (!self || !self->container_) {
        co_return;
    }
    const auto campaign = self->feature_->TryGetUpdatedCampaign(FeaturePlacement(self->placement_));
    if (!campaign) {
        self->shown_.reset();
        self->Hide();
        co_return;
    }
    // A different campaign hides the old picture while the new one loads; an unchanged campaign
    // stays visible during its reload.
    if (campaign != self->shown_) {
        self->Hide();
    }
    self->LoadAndInitializeView();
    const auto loader = self->feature_->ImageLoader();
    const auto logger = self->feature_->Logger();
    // Gives up the strong reference before the wait; whatever the load needs has been copied to
    // locals.
    self.reset();
    std::shared_ptr<Assets::ISpriteReference> image;
    if (loader) {
        image = co_await Assets::ImageLoaderExtensions::GetSpriteOrDefault(
            loader, campaign->ImageId(), logger, AsyncActionPriority::Foreground,
            std::chrono::duration_cast<std::chrono::nanoseconds>(BadgeImageTimeout), cancellationToken);
    }
    self = weak.lock();
    // The picture has no owner yet at this point, so it is disposed here. Cancellation then ends
    // the task with an exception, while a badge that has merely gone ends it quietly.
    if (!self || cancellationToken.IsCancellationRequested()) {
        if (image) {
            image->Dispose();
        }
        cancellationToken.ThrowIfCancellationRequested();
        co_return;
    }
    InAppBadgeView* view = self->view_->TryGetView();
    if (!image || view == nullptr) {
        // With nothing shown on record, the next update treats even this same campaign as new.
        self->shown_.reset();
        self->Hide();
        co_return;
    }
    // The loader may return the reference already held, which must not be disposed while it is
    // about to be shown again.
    if (self->image_ && self->image_ != image) {
        self->image_->Dispose();
    }
    self->image_ = image;
    self->shown_ = campaign;
    // The view is filled before its container appears, so the previous caption or picture is not
    // seen.
    view->SetToActive(campaign->TooltipDefaultText(), campaign->NeedTextBackground(), image->Sprite());
    self->container_->SetActive(true);
}

InAppBadgeView* ScreenInAppBadge::LoadAndInitializeView() {
    // Later updates return here, so the view is put in the holder and the clean-up added only once
    // per badge.
    if (InAppBadgeView* view = ownView_.Get()) {
        return view;
    }
    // The container keeps the view it was given once: a badge of a later state shows in the same one.
    InAppBadgeView* view = container_->GetComponentInChildren<InAppBadgeView>(true);
    if (view == nullptr) {
        view = InAppBadgeView::Build(*container_.Get());
    }
    ownView_.Reset(view);
    view_->SetView(view, *resources_);
    // The clean-up holds the container through an ObjectPtr of its own and does nothing if that no
    // longer yields an object.
    resources_->Add([container = Engine::ObjectPtr<Engine::GameObject>(container_.Get())] {
        if (Engine::GameObject* held = container.Get()) {
            held->SetActive(false);
        }
    });
    return view;
}

// Only the container is switched off; the view and the loaded picture are kept for a later update.
void ScreenInAppBadge::Hide() {
    if (Engine::GameObject* container = container_.Get()) {
        container->SetActive(false);
    }
}

} // namespace Corvella::App
