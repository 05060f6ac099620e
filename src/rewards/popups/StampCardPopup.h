#pragma once

// The stamp card popup (`stamp_card_popup`, 86): the card with its stamps, the new ones arriving, then the golden
// slot counting up to the card's reward. Its intro plays first; when it completes the new stamps arrive together and
// the last one's arrival starts the golden step: the golden slot counts up, the counter reads "collected/needed",
// and a complete card plays its golden effect and the claim button reads "Claim N" ("Claim" without coins). Until
// the golden step has run the popup ignores every hide, the back key included; a new-stamp count that is negative,
// or an arrival outside the slots, runs the golden step at once, so the popup always becomes closable. The claim
// button hides the popup; the action grants the reward when it has closed (StampCardAction).
//
// Layout component "StampCardPopup" (besides the shared popup members): `_timer_Text`, `_stampCardCounter_Text`,
// `_okButtonText` (labels), `_okButton` (button), `_stampsCollection` (paths of StampItem slots; slot i is card
// position i + 1, the slot at the stamps needed is the golden one), `_intro`, `_receive_golden` (effects),
// `_coinsReward`, `_chestReward`, `_skuReward` (objects), `_stampCardItemScale` (number, 1 unless given).
// The template is resources/layouts/stamp_card_popup.json. Main thread only.

#include "rewards/popups/StampCardAction.h"
#include "rewards/popups/StampItem.h"

#include "ui/effects/BaseEffect.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Event.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Corvella::Tillora::Presentation {

class StampCardPopup final : public Popups::GenericPopup<StampCardPopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "stamp_card_popup";

    Engine::ObjectPtr<Engine::UI::TextLabel> _timer_Text;
    Engine::ObjectPtr<Engine::UI::TextLabel> _stampCardCounter_Text;
    std::vector<Engine::ObjectPtr<StampItem>> _stampsCollection;
    Engine::ObjectPtr<Engine::UI::Button> _okButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _okButtonText;
    Engine::ObjectPtr<Effects::BaseEffect> _intro;
    Engine::ObjectPtr<Effects::BaseEffect> _receive_golden;
    Engine::ObjectPtr<Engine::GameObject> _coinsReward;
    Engine::ObjectPtr<Engine::GameObject> _chestReward;
    Engine::ObjectPtr<Engine::GameObject> _skuReward;
    float _stampCardItemScale = 1.0f;

    bool AllAnimationFinished() const noexcept { return allAnimationFinished_; }
    std::int32_t NewCards() const noexcept { return newCards_; }
    std::int32_t CollectedCards() const noexcept { return collectedCards_; }

    using GenericPopup::Hide;
    // Passes to the base only once the golden step has run.
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;
    void UpdateEverySecond() override;
    void UpdateTimer();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<StampCardPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDisable() override;

private:
    void TryGetStampCard();
    void PlayGoldenAnimation();
    void AfterPlayGolden();
    void OnOkClicked();
    std::int32_t Need() const;

    std::shared_ptr<StampCardCampaign> card_;
    Engine::ObjectPtr<StampItem> goldCard_;
    bool allAnimationFinished_ = false;
    std::int32_t newCards_ = 0;
    std::int32_t collectedCards_ = 0;
    bool goldenStarted_ = false;
    EventSubscription okClick_;
};

} // namespace Corvella::Tillora::Presentation
