#pragma once

// The in-app badge of the lobby or the level screen as the badge sub-states use it, over the in-app badges
// feature and the shared views. The root sub-state's badge reads the screen view's badge container when it is
// made, so the screen's view must be in its holder by then ("The view is not assigned." otherwise); the idle
// sub-state's badge waits for the badge view and hands out the open-in-app command. While the badges feature
// runs no campaign there is no badge to load and no campaign to find. Main thread only.

#include "app/features/InAppBadgeView.h"

#include "backend/assets/SharedView.h"
#include "framework/app/IServiceProvider.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/InAppBadgePlacement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {
class InAppBadgesFeature;
}

namespace Corvella::App {

class ScreenInAppBadge final : public States::IInAppBadge {
public:
    using OpenInAppCommandFactory =
        std::function<States::CommandPtr(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel)>;

    // The root sub-state's badge: the badges feature, the badge view holder and the container of the view in
    // the placement's screen holder, all required from `context`.
    static std::shared_ptr<ScreenInAppBadge> ForRoot(IServiceProvider& context, States::InAppBadgePlacement placement);
    // The idle sub-state's badge: the badges feature and the badge view holder from `context`.
    static std::shared_ptr<ScreenInAppBadge> ForIdle(IServiceProvider& context, States::InAppBadgePlacement placement,
                                                     OpenInAppCommandFactory openInApp);

    ScreenInAppBadge(std::shared_ptr<Tillora::InAppBadgesFeature> feature,
                     std::shared_ptr<Assets::SharedView<InAppBadgeView>> view, States::InAppBadgePlacement placement,
                     Engine::GameObject* container, OpenInAppCommandFactory openInApp);

    States::InAppBadgePlacement PlacementKind() const noexcept { return placement_; }
    // The screen object the badge is shown under (root sub-state's badge only).
    Engine::GameObject* Container() const noexcept { return container_.Get(); }

    // "Lobby" or "Level".
    std::string Placement() const override;
    Task<> WaitForViewAsync(CancellationToken cancellationToken) override;
    [[nodiscard]] EventSubscription SubscribeClicked(std::function<void()> onClick) override;
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& placement, const std::string& trigger) override;
    std::optional<States::InAppBadgeCampaign> FindCampaign(const std::string& placement) override;
    States::CommandPtr CreateOpenInAppCommand(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) override;
    void ReportIconClick(const States::InAppBadgeCampaign& campaign) override;
    Task<> LoadViewAsync(CancellationToken cancellationToken) override;
    void UpdateCampaignShown() override;
    Task<> WaitForChangeAsync(CancellationToken cancellationToken) override;

private:
    std::shared_ptr<Tillora::InAppBadgesFeature> feature_;
    std::shared_ptr<Assets::SharedView<InAppBadgeView>> view_;
    States::InAppBadgePlacement placement_;
    Engine::ObjectPtr<Engine::GameObject> container_;
    OpenInAppCommandFactory openInApp_;
};

} // namespace Corvella::App
