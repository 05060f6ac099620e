/*
 * Builds the in-data of the reward popup from the constructor's arguments, gives the action a tag
 * taken from the reward, and raises a placement when the popup closes. The in-data is made before
 * the base class is constructed, as the base takes it as an argument.
 */
#include "store/actions/SkuBundleRewardAction.h"

#include "rewards/WelcomeBackGiftPopupInData.h"
#include "store/views/StoreLocalization.h"

#include "framework/core/Exceptions.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

namespace {

std::shared_ptr<WelcomeBackGiftPopupInData> RewardInData(const SkuBundle& reward, std::string headerText,
                                                         std::string bodyText, bool autoCollect, float delay,
                                                         float fade) {
    auto inData = std::make_shared<WelcomeBackGiftPopupInData>(reward);
    // Only the header has a fallback; an empty body is passed on as it is.
    inData->HeaderText = headerText.empty() ? StoreLocalization::CommonRewardText() : std::move(headerText);
    inData->BodyText = std::move(bodyText);
    inData->AutoCollect = autoCollect;
    inData->DelayBeforeAutocollect = delay;
    inData->HiddenBackground = false;
    inData->GripPositionToBottom = false;
    inData->CustomFadeDuration = fade;
    return inData;
}

} // namespace

SkuBundleRewardAction::SkuBundleRewardAction(const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                             FunnelPtr funnel, std::string headerText, std::string bodyText,
                                             bool autoCollect, float delayBeforeAutocollect, float customFadeDuration)
    : BaseSkuBundleRewardAction(reward, Popups::PopupID::welcome_back_gift,
                                RewardInData(reward, std::move(headerText), std::move(bodyText), autoCollect,
                                             delayBeforeAutocollect, customFadeDuration),
                                std::move(placement), std::move(funnel)) {
    // tag_ stays empty for an empty reward or one whose ToString gives nothing, and Tag() then
    // falls back to the base class.
    if (!reward.IsEmpty()) {
        tag_ = reward.ToString();
    }
}

const std::string& SkuBundleRewardAction::Tag() const {
    return tag_.empty() ? PopupAction::Tag() : tag_;
}

void SkuBundleRewardAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    (void)cancelled;
    (void)outData;
    // Checked first, so that without a funnel the throw leaves the placement unraised. How the
    // popup ended and what it returned play no part.
    if (!Funnel()) {
        throw ArgumentNullException("funnel");
    }
    InvokePlacement(ClosedPlacement, std::make_shared<PlacementArgs>(GetPlacement(), Funnel()));
}

} // namespace Corvella::Tillora::Presentation
