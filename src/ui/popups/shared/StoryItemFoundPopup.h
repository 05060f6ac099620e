#pragma once

// The found story item ("achievement"): a story script's item, described by its reward asset
// ("RewardPopupSettings/<id>"), is shown and its reward paid at once; the claim button counts the reward into
// the coin display and closes the popup when the count is done. A missing or misnamed asset is logged and the
// popup closes at once without a reward, so the script goes on.
//
// Layout component "StoryItemFoundPopup" (besides the shared popup members): paths _claimButton (button),
// _iconImage, _rewardImage (images), _descriptionText, _headerFront (labels), _coinPanel (object),
// _coinCounterFakeText, _rewardAmountText (text counters), _coinEffect (effect); the reward pictures
// _coin, _hammer, ... (sprite names; "sku/<Sku>" by default).

#include "ui/popups/shared/SharedPopupServices.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/StoryItemFoundPopupInData.h"

#include <map>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class StoryItemFoundPopup : public Popups::GenericPopup<Popups::StoryItemFoundPopupInData, Popups::DummyPopupData> {
public:
    StoryItemFoundPopup();
    StoryItemFoundPopup(const StoryItemFoundPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _headerFront;
    Engine::ObjectPtr<Engine::GameObject> _coinPanel;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinCounterFakeText;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _rewardAmountText;
    Engine::ObjectPtr<Effects::BaseEffect> _coinEffect;
    Engine::ObjectPtr<Engine::UI::Image> _rewardImage;
    std::string _coin, _hammer, _fireworks, _ant, _pecker, _lives, _unlimLives, _doubleHourlyBonus, _magicWandBonus,
        _tileBonus, _wheelOfFortuneBonus;

    void SetServices(SharedPopupServicesPtr services) { services_ = std::move(services); }

    void SetupPupupSettings(const AchivementPopupReward_SO& setting);
    void InitSpriteDictionary();
    void OnClaimButtonClick();
    void OnHiding() override;

    const std::optional<AchivementPopupReward_SO>& CurrentSetting() const noexcept { return _currentSetting; }
    std::int64_t CurrentCoin() const noexcept { return _currentCoin; }

    static void Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::StoryItemFoundPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    SharedPopupServicesPtr services_;
    std::map<SkuId, std::string> _sprites;
    std::int64_t _currentCoin = 0;
    std::optional<AchivementPopupReward_SO> _currentSetting;
};

} // namespace Corvella::Tillora
