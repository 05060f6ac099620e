#include "app/features/ScreenInAppBadge.h"

#include "promotions/features/PromotionFeatures.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"

namespace Corvella::App {

namespace {

using BadgeViews = Assets::SharedView<InAppBadgeView>;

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
    auto feature = ServiceProviderExtensions::GetRequiredService<Tillora::InAppBadgesFeature>(context);
    auto views = ServiceProviderExtensions::GetRequiredService<BadgeViews>(context);
    return std::make_shared<ScreenInAppBadge>(std::move(feature), std::move(views), placement,
                                              ScreenContainer(context, placement), nullptr);
}

std::shared_ptr<ScreenInAppBadge> ScreenInAppBadge::ForIdle(IServiceProvider& context,
                                                            States::InAppBadgePlacement placement,
                                                            OpenInAppCommandFactory openInApp) {
    auto feature = ServiceProviderExtensions::GetRequiredService<Tillora::InAppBadgesFeature>(context);
    auto views = ServiceProviderExtensions::GetRequiredService<BadgeViews>(context);
    return std::make_shared<ScreenInAppBadge>(std::move(feature), std::move(views), placement, nullptr,
                                              std::move(openInApp));
}

ScreenInAppBadge::ScreenInAppBadge(std::shared_ptr<Tillora::InAppBadgesFeature> feature,
                                   std::shared_ptr<Assets::SharedView<InAppBadgeView>> view,
                                   States::InAppBadgePlacement placement, Engine::GameObject* container,
                                   OpenInAppCommandFactory openInApp)
    : feature_(std::move(feature)), view_(std::move(view)), placement_(placement), container_(container),
      openInApp_(std::move(openInApp)) {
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

EventSubscription ScreenInAppBadge::SubscribeClicked(std::function<void()> onClick) {
    InAppBadgeView* view = view_->TryGetView();
    return view != nullptr ? view->Clicked().Subscribe(std::move(onClick)) : EventSubscription{};
}

std::shared_ptr<const Funnel> ScreenInAppBadge::CreateFunnel(const std::string& placement, const std::string& trigger) {
    return Funnel::Create(placement, trigger, std::nullopt);
}

std::optional<States::InAppBadgeCampaign> ScreenInAppBadge::FindCampaign(const std::string&) {
    // The badges feature runs no campaign.
    return std::nullopt;
}

States::CommandPtr ScreenInAppBadge::CreateOpenInAppCommand(std::int32_t inAppId,
                                                            std::shared_ptr<const Funnel> funnel) {
    return openInApp_ ? openInApp_(inAppId, std::move(funnel)) : nullptr;
}

void ScreenInAppBadge::ReportIconClick(const States::InAppBadgeCampaign&) {}

Task<> ScreenInAppBadge::LoadViewAsync(CancellationToken) {
    // No campaign, so no badge to load.
    return Task<>::CompletedTask();
}

void ScreenInAppBadge::UpdateCampaignShown() {}

Task<> ScreenInAppBadge::WaitForChangeAsync(CancellationToken cancellationToken) {
    return Task<>::Delay(InfiniteTimeSpan, std::move(cancellationToken));
}

} // namespace Corvella::App
