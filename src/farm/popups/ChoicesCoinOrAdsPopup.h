#pragma once

// The choice cost popup (`choices_coin_or_ads`): the selected choice's icon and coin price, a claim button (pay
// coins; only for a price above 0) and a watch button (a rewarded video of the placement "Choices", only while
// one can be shown). A claim the farm refuses for want of coins opens the store; watching offline shows the
// ads-not-ready popup. The popup closes as not cancelled only after the choice was committed; its close button
// and the back key close it cancelled. ChooseCoinsOrAdsAction opens it. Main thread only.
//
// Layout component "ChoicesCoinOrAdsPopup" (besides the shared popup members): paths _itemIconImage,
// _descriptionText, _descriptionAdsOnlyText, _rewardText, _claimButton, _watchButton.

#include "ads/actions/ChooseCoinsOrAdsAction.h"
#include "tasks/choices/ChoicesPopupServices.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class ChoicesCoinOrAdsPopup : public Popups::GenericPopup<ChoicesCoinOrAdsPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* AdPlacement = "Choices";
    static constexpr const char* Sender = "ChoicesCoinOrAdsPopup";
    static constexpr const char* StoreSource = "ChoicesPopup_Claim";

    ChoicesCoinOrAdsPopup() = default;
    ChoicesCoinOrAdsPopup(const ChoicesCoinOrAdsPopup& other);

    Engine::ObjectPtr<Engine::UI::Image> _itemIconImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionAdsOnlyText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<Engine::UI::Button> _watchButton;

    // The farm, the rewarded videos, the store and the immediate queue of the choices popup.
    void SetServicesSource(std::function<std::shared_ptr<const ChoicesPopupServices>()> source) {
        servicesSource_ = std::move(source);
    }

    void Claim();
    void Watch();

protected:
    void OnShowing(std::shared_ptr<ChoicesCoinOrAdsPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool CanWatch() const;
    void RewardUserForAdsVideo();
    IChoicesFarm* Farm() const;

    std::function<std::shared_ptr<const ChoicesPopupServices>()> servicesSource_;
    std::shared_ptr<const ChoicesPopupServices> services_;
    std::optional<ChoiceInfo> _selectedChoice;
    std::optional<ChoiceInfo> _previousChoice;
    std::int32_t _cost = 0;
};

} // namespace Corvella::Tillora
