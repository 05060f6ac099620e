#pragma once

// What the game shows under "welcome_back_gift" (the reward popup every reward action presents through) until the
// reward popups with their fly targets are built: the header (the in-data's, else the template's), the body
// when the in-data has one, a line "+<amount> <SKU name>" per item of the bundle ("+1,400 Coins"), and the
// collection: the coins and shovels count up on the reward overlay above the popups (IRewardPresentation, the
// HUD's counter), then the popup closes by itself, not cancelled. With auto-collect the collect button is hidden
// and the collection starts after the in-data's delay (1 s when not positive); without it the button collects.
// The bundle is already in the inventory: the popup only presents it. Without an overlay it closes at the
// collection.
//
// Layout component "WelcomeBackGiftStandInPopup" (besides the shared popup members): paths _headerText,
// _bodyText (labels), _itemsRoot (object), _collectButton (button); the template is
// resources/layouts/welcome_back_gift_popup.json.

#include "rewards/IRewardPresentation.h"
#include "rewards/WelcomeBackGiftPopupInData.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class WelcomeBackGiftStandInPopup final
    : public Popups::GenericPopup<WelcomeBackGiftPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "welcome_back_gift_popup";
    static constexpr float DefaultAutoCollectDelay = 1.0f;
    using CounterProvider = std::function<std::shared_ptr<IRewardPresentation>()>;

    WelcomeBackGiftStandInPopup() = default;
    WelcomeBackGiftStandInPopup(const WelcomeBackGiftStandInPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _headerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _bodyText;
    Engine::ObjectPtr<Engine::GameObject> _itemsRoot;
    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    // The overlay the balances count up on; null: none.
    CounterProvider counter;

    // The texts of the listed items, in bundle order.
    std::vector<std::string> ItemTexts() const;
    // "+1,400 Coins".
    static std::string ItemText(const SkuItem& item);
    bool IsCollecting() const noexcept { return collecting_; }

    // Registers the layout component; the popups built get `counter`.
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, CounterProvider counter = nullptr);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<WelcomeBackGiftPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void ClearItems();
    void Collect();

    EventSubscription collectClick_;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> items_;
    std::string templateHeader_;
    bool headerKept_ = false;
    std::shared_ptr<WelcomeBackGiftPopupInData> shown_;
    // Seconds left before the automatic collection; negative: none pending.
    float autoCollectLeft_ = -1.0f;
    bool collecting_ = false;
};

} // namespace Corvella::Tillora
