#pragma once

// The notifications feature while the game schedules no reminders of its own: a feature of the framework
// family with no campaign, which keeps the player's reminders switch (on until the player turns it off) and
// asks the system for permission only when the system has not granted it. It also answers the story's
// settings seam.

#include "account/NotificationsFeature.h"
#include "features/framework/product/DormantFeature.h"

#include "framework/core/Task.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class DormantNotificationsFeature final : public DormantFrameworkFeature, public NotificationsFeature {
public:
    // `permissionGranted` answers whether the system lets the game notify (empty: granted).
    DormantNotificationsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                std::function<bool()> permissionGranted = {})
        : DormantFrameworkFeature(std::move(context)), permissionGranted_(std::move(permissionGranted)) {}

    bool NotificationsEnabled() const noexcept { return enabled_; }
    void SetNotificationsEnabled(bool enabled) noexcept { enabled_ = enabled; }
    bool ShouldRequestPermissionAuthorization() const { return !SystemNotificationsEnabled(); }
    // Counts the requests; the system's dialog is not there yet.
    Task<> RequestPermissionAuthorizationAsync() {
        ++permissionRequests_;
        return Task<>::CompletedTask();
    }
    std::int32_t PermissionRequests() const noexcept { return permissionRequests_; }

    bool SystemNotificationsEnabled() const override { return !permissionGranted_ || permissionGranted_(); }
    void OpenNotificationsSettings() override {}

private:
    std::function<bool()> permissionGranted_;
    bool enabled_ = true;
    std::int32_t permissionRequests_ = 0;
};

} // namespace Corvella::Tillora
