/*
 * Lets the player confirm a farm choice either by paying its price in coins or by watching a
 * rewarded video. OnShowing fetches the services, keeps the choice, the previous choice and the
 * price, and sets the widgets from them; the two button handlers work on that stored state. Both
 * ways end in the farm's CommitChoiceSelection, whose last argument tells a video from a coin
 * payment, and the popup hides only when the farm accepts.
 */
#include "farm/popups/ChoicesCoinOrAdsPopup.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <string>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Copies the widget pointers and the source of the services, but not the choice, the price or the
// fetched services, which OnShowing supplies.
ChoicesCoinOrAdsPopup::ChoicesCoinOrAdsPopup(const ChoicesCoinOrAdsPopup& other)
    : GenericPopup(other), _itemIconImage(other._itemIconImage), _descriptionText(other._descriptionText),
      _descriptionAdsOnlyText(other._descriptionAdsOnlyText), _rewardText(other._rewardText),
      _claimButton(other._claimButton), _watchButton(other._watchButton), servicesSource_(other.servicesSource_) {}

// After copying, the pointers still name the original's widgets; each is exchanged for its
// counterpart in the clone, or the clone would change the original's texts and buttons.
void ChoicesCoinOrAdsPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _itemIconImage.Reset(map.Remap(_itemIconImage.Get()));
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _descriptionAdsOnlyText.Reset(map.Remap(_descriptionAdsOnlyText.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _claimButton.Reset(map.Remap(_claimButton.Get()));
    _watchButton.Reset(map.Remap(_watchButton.Get()));
}

void ChoicesCoinOrAdsPopup::OnShowing(std::shared_ptr<ChoicesCoinOrAdsPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    // Must come before the widgets are set, because CanWatch below reads these services.
    services_ = servicesSource_ ? servicesSource_() : nullptr;
    // Null in-data leaves the stored choice and the widgets as they were.
    if (inData) {
        _selectedChoice = inData->Selected;
        _previousChoice = inData->Previous;
        _cost = inData->Price;
        UISafeTool::SetText(_rewardText.Get(), std::to_string(_cost));
        // A choice without an image path keeps the icon's present sprite and colour.
        if (Engine::UI::Image* icon = _itemIconImage.Get();
            icon != nullptr && !_selectedChoice->selectionImagePath.RuntimeKey().empty()) {
            icon->SetColor(_selectedChoice->imageColor);
            icon->SetSprite(_selectedChoice->selectionImagePath.RuntimeKey());
        }
        // A price of 50 shows the claim button and the normal description; a price of 0 hides both
        // and shows the ads-only text. The watch button depends on the availability of a video,
        // not on the price.
        UISafeTool::SetSceneItemActive(_claimButton.Get(), _cost > 0);
        UISafeTool::SetSceneItemActive(_descriptionText.Get(), _cost > 0);
        UISafeTool::SetSceneItemActive(_descriptionAdsOnlyText.Get(), _cost < 1);
        UISafeTool::SetSceneItemActive(_watchButton.Get(), CanWatch());
    }
    GenericPopup::OnShowing(inData, completionAware);
}

void ChoicesCoinOrAdsPopup::OnEnable() {
    GenericPopup::OnEnable();
    Engine::ObjectPtr<ChoicesCoinOrAdsPopup> self(this);
    UISafeTool::AddListenerToButton(_claimButton.Get(), [self] {
        if (ChoicesCoinOrAdsPopup* popup = self.Get()) {
            popup->Claim();
        }
    });
    UISafeTool::AddListenerToButton(_watchButton.Get(), [self] {
        if (ChoicesCoinOrAdsPopup* popup = self.Get()) {
            popup->Watch();
        }
    });
}

void ChoicesCoinOrAdsPopup::OnDisable() {
    // Clears what OnEnable added, so that enabling the popup again does not leave two handlers on
    // a button and run a press twice.
    UISafeTool::RemoveAllListenersFromButton(_claimButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_watchButton.Get());
    GenericPopup::OnDisable();
}

IChoicesFarm* ChoicesCoinOrAdsPopup::Farm() const {
    return services_ && services_->Farm ? services_->Farm() : nullptr;
}

bool ChoicesCoinOrAdsPopup::CanWatch() const {
    return services_ && services_->Ads && services_->Ads->CanShowRewardedVideo(AdPlacement);
}

void ChoicesCoinOrAdsPopup::Claim() {
    IChoicesFarm* farm = Farm();
    // A press that arrives when the popup is no longer showing commits nothing.
    if (farm == nullptr || !_selectedChoice || !IsShowing()) {
        return;
    }
    // The farm receives a null pointer when there was no previous choice.
    const ChoiceInfo* previous = _previousChoice ? &*_previousChoice : nullptr;
    if (farm->CommitChoiceSelection(*_selectedChoice, previous, false)) {
        Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
        return;
    }
    // Reached when the farm refused the choice. The store opens only if coins are what is lacking;
    // the popup stays open either way, so the player can try again.
    if (!farm->IsEnoughCoinsForChoice(*_selectedChoice, false) && services_->Store) {
        services_->Store->ShowStore(StoreSource);
    }
}

void ChoicesCoinOrAdsPopup::Watch() {
    // Also guarantees that `services_` and its ads are set for the rest of the method.
    if (!CanWatch()) {
        return;
    }
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    if (!popups.IsInternetReachable()) {
        if (Popups::PopupManager* manager = popups.popupManager.Get()) {
            manager->ShowAdsNotReadyPopup(nullptr);
        }
        return;
    }
    if (!services_->RunImmediate) {
        return;
    }
    const auto funnel = Corvella::Funnel::Create(std::string(Sender), std::string("watch_button"), std::nullopt);
    Engine::ObjectPtr<ChoicesCoinOrAdsPopup> self(this);
    // The reward may come after the popup is gone, hence the object pointer. The choice is
    // committed in this callback and not when the video starts.
    auto reward = [self] {
        if (ChoicesCoinOrAdsPopup* popup = self.Get()) {
            popup->RewardUserForAdsVideo();
        }
    };
    services_->RunImmediate(
        std::make_shared<AdsRewardedVideoAction>(services_->Ads, AdPlacement, Sender, nullptr, funnel, reward, false));
}

void ChoicesCoinOrAdsPopup::RewardUserForAdsVideo() {
    IChoicesFarm* farm = Farm();
    // Checked anew because the popup may have been hidden or lost its farm while the video played.
    if (farm == nullptr || !_selectedChoice || !IsShowing()) {
        return;
    }
    const ChoiceInfo* previous = _previousChoice ? &*_previousChoice : nullptr;
    // True marks the choice as earned by video. If the farm refuses, the popup just stays open,
    // without a way to the store as in Claim.
    if (farm->CommitChoiceSelection(*_selectedChoice, previous, true)) {
        Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
    }
}

} // namespace Corvella::Tillora
