#pragma once

// The install popup's check when the game gets the focus back from the store: one second after a focus gain it
// asks whether the app is installed now and, when it is, pays the campaign (SetCampaignDone: only while the click
// is set) and hands the paid reward on (the popup hides and presents it). One check runs at a time: focus gains
// while a check waits start no second one, so two quick gains pay once. Frame driven over an injected clock.
// Main thread only.

#include "events/gifts/InGameInstallGiftFeature.h"

#include "framework/core/Clock.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class InstallGiftFocusCheck {
public:
    static constexpr std::chrono::seconds Delay{1};

    InstallGiftFocusCheck(std::shared_ptr<InGameInstallGiftFeature> feature,
                          std::shared_ptr<InGameInstallGiftCampaign> campaign, std::shared_ptr<const IClock> clock,
                          std::function<void(const SkuBundle& reward)> paid);

    void OnApplicationFocus(bool focus);
    // One frame: runs a check that is due.
    void Update();
    bool IsCheckPending() const noexcept { return due_.has_value(); }

private:
    std::shared_ptr<InGameInstallGiftFeature> feature_;
    std::shared_ptr<InGameInstallGiftCampaign> campaign_;
    std::shared_ptr<const IClock> clock_;
    std::function<void(const SkuBundle&)> paid_;
    std::optional<MonotonicTime> due_;
};

} // namespace Corvella::Tillora
