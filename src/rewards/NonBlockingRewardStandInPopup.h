#pragma once

// What the game shows under "non_blocking_reward_popup" until the reward fly presentation is built: one
// label "+<amount> <SKU name>" per item of the bundle under the items root (say "+5 Coins") and a Continue
// button that closes it (cancelled, as the presentation closes itself). Without in-data or with an empty
// bundle it lists nothing.
//
// Layout component "NonBlockingRewardStandInPopup" (besides the shared popup members): paths _itemsRoot
// (object), _continueButton (button); the template is resources/layouts/non_blocking_reward_popup.json.

#include "rewards/NonBlockingRewardPopupInData.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class NonBlockingRewardStandInPopup
    : public Popups::GenericPopup<NonBlockingRewardPopupInData, Popups::DummyPopupData> {
public:
    NonBlockingRewardStandInPopup() = default;
    NonBlockingRewardStandInPopup(const NonBlockingRewardStandInPopup& other)
        : GenericPopup(other), _itemsRoot(other._itemsRoot), _continueButton(other._continueButton) {}

    Engine::ObjectPtr<Engine::GameObject> _itemsRoot;
    Engine::ObjectPtr<Engine::UI::Button> _continueButton;

    // The texts of the listed items, in bundle order.
    std::vector<std::string> ItemTexts() const;
    static std::string ItemText(const SkuItem& item);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<NonBlockingRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void ClearItems();

    EventSubscription continueClick_;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> items_;
};

} // namespace Corvella::Tillora
