/*
 * Splits the install check over two calls: OnApplicationFocus only notes a due time, and Update,
 * run on later frames, does the work once the clock reaches it. The optional due_ is the state
 * that links them, so a check needs the frames to go on.
 */
#include "events/gifts/screens/InstallGiftFocusCheck.h"

#include "framework/common/Funnel.h"

#include <utility>

namespace Corvella::Tillora {

InstallGiftFocusCheck::InstallGiftFocusCheck(std::shared_ptr<InGameInstallGiftFeature> feature,
                                             std::shared_ptr<InGameInstallGiftCampaign> campaign,
                                             std::shared_ptr<const IClock> clock,
                                             std::function<void(const SkuBundle& reward)> paid)
    : feature_(std::move(feature)), campaign_(std::move(campaign)), clock_(std::move(clock)), paid_(std::move(paid)) {}

void InstallGiftFocusCheck::OnApplicationFocus(bool focus) {
    if (feature_) {
        feature_->Logger()->LogDebug("[{0}] Catch OnApplicationFocusMessage. Focus: {1}", feature_->Tag(), focus);
    }
    // A gain while a check waits does not push it back: gains at 10.0 s and 10.6 s both lead to
    // the check at 11.0 s. Without a clock due_ stays empty, which is why Update may use clock_
    // unchecked.
    if (!focus || due_ || !clock_) {
        return;
    }
    due_ = clock_->Monotonic() + Delay;
}

void InstallGiftFocusCheck::Update() {
    if (!due_ || clock_->Monotonic() < *due_) {
        return;
    }
    // Cleared before the outcome is known, so a check that finds no app ends here and the next
    // focus gain can start another.
    due_.reset();
    if (!feature_ || !campaign_) {
        return;
    }
    const bool installed = campaign_->IsAppInstalled();
    feature_->Logger()->LogDebug("[{0}] Is app installed: {1}", feature_->Tag(), installed);
    if (!installed) {
        return;
    }
    const SkuBundle reward = campaign_->Reward();
    if (feature_->SetCampaignDone(
            campaign_, Funnel::Create("install_for_reward_popup", "app_installed", feature_->AnalyticsTag())) &&
        paid_) {
        paid_(reward);
    }
}

} // namespace Corvella::Tillora
