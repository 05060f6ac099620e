#pragma once

// The in-app badge of the lobby or the level screen as the badge sub-states use it, over the in-app badges
// feature and the shared views. The root sub-state's badge reads the screen view's badge container when it is
// made, so the screen's view must be in its holder by then ("The view is not assigned." otherwise); the idle
// sub-state's badge waits for the badge view and hands out the open-in-app command.
//
// The root's badge shows the placement's badge: at the start and after each change of the feature it looks the
// badge up, makes the badge view under the container once (published in the shared slot until the badge ends),
// loads the picture "in_app_badge_<id>" at foreground priority within 5 s, and shows the container with the
// caption; a badge whose picture does not come keeps the container hidden until the next change tries again.
// The updates hold the badge weakly and stop with the state's cancellation. Main thread only.

#include "app/features/InAppBadgeView.h"

#include "backend/assets/SharedView.h"
#include "backend/images/ISpriteReference.h"
#include "framework/app/DisposableCollection.h"
#include "framework/app/IServiceProvider.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/InAppBadgePlacement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include "framework/core/TaskCompletionSource.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Badges {
class InAppBadgeCampaign;
class InAppBadgesFeature;
} // namespace Corvella::Tillora::Badges

namespace Corvella::App {

class ScreenInAppBadge final : public States::IInAppBadge, public std::enable_shared_from_this<ScreenInAppBadge> {
public:
    using OpenInAppCommandFactory =
        std::function<States::CommandPtr(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel)>;

    // The root sub-state's badge: the badges feature, the badge view holder and the container of the view in
    // the placement's screen holder, all required from `context`.
    static std::shared_ptr<ScreenInAppBadge> ForRoot(IServiceProvider& context, States::InAppBadgePlacement placement);
    // The idle sub-state's badge: the badges feature and the badge view holder from `context`.
    static std::shared_ptr<ScreenInAppBadge> ForIdle(IServiceProvider& context, States::InAppBadgePlacement placement,
                                                     OpenInAppCommandFactory openInApp);

    ScreenInAppBadge(std::shared_ptr<Tillora::Badges::InAppBadgesFeature> feature,
                     std::shared_ptr<Assets::SharedView<InAppBadgeView>> view, States::InAppBadgePlacement placement,
                     Engine::GameObject* container, OpenInAppCommandFactory openInApp);
    ScreenInAppBadge(const ScreenInAppBadge&) = delete;
    ScreenInAppBadge& operator=(const ScreenInAppBadge&) = delete;
    // Releases the picture, the shared view slot and hides the container.
    ~ScreenInAppBadge() override;

    States::InAppBadgePlacement PlacementKind() const noexcept { return placement_; }
    // The screen object the badge is shown under (root sub-state's badge only).
    Engine::GameObject* Container() const noexcept { return container_.Get(); }
    // The badge shown now (root sub-state's badge), or null.
    const std::shared_ptr<Tillora::Badges::InAppBadgeCampaign>& Shown() const noexcept { return shown_; }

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
    static Task<> UpdateCampaignAsync(std::weak_ptr<ScreenInAppBadge> weak, CancellationToken cancellationToken);
    InAppBadgeView* LoadAndInitializeView();
    void Hide();

    std::shared_ptr<Tillora::Badges::InAppBadgesFeature> feature_;
    std::shared_ptr<Assets::SharedView<InAppBadgeView>> view_;
    States::InAppBadgePlacement placement_;
    Engine::ObjectPtr<Engine::GameObject> container_;
    OpenInAppCommandFactory openInApp_;
    std::shared_ptr<const Funnel> lastFunnel_;
    std::shared_ptr<Tillora::Badges::InAppBadgeCampaign> shown_;
    Engine::ObjectPtr<InAppBadgeView> ownView_;
    std::shared_ptr<Assets::ISpriteReference> image_;
    std::shared_ptr<DisposableCollection> resources_ = std::make_shared<DisposableCollection>();
    EventSubscription changedSubscription_;
    std::shared_ptr<TaskCompletionSource<>> changed_;
    bool changePending_ = false;
    CancellationToken stateToken_;
};

} // namespace Corvella::App
