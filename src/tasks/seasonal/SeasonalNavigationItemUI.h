#pragma once

// A tile of the map's seasonal tab: the room's icon (once loaded and the room available), its task progress
// ("{done}/{total}", or "Completed"), a gift toggle with the reward tooltip while the room is active and the
// progress below 1, and the enter button, usable only while the room is available. `Pressed` and
// `GiftTooltipClicked` carry the room's farm id. It is the navigation item transitions' SeasonalNavigationItemUI.
//
// Lives in namespace Seasonal, beside the transitions' interface of the same name. Main thread only.

#include "rewards/SeasonalRoomsFeature.h"
#include "tasks/seasonal/SeasonalServices.h"
#include "ui/items/SeasonalNavigationItemUI.h"
#include "ui/items/tooltips/TooltipView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

#include "framework/core/Event.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Seasonal {

class SeasonalNavigationItemUI : public Engine::Behaviour, public Tillora::SeasonalNavigationItemUI {
public:
    static constexpr const char* COMPLETED_TEXT = "Completed";

    SeasonalNavigationItemUI() = default;
    SeasonalNavigationItemUI(const SeasonalNavigationItemUI& other);

    // Scene references.
    Engine::ObjectPtr<SeasonalItemTooltipView> _tooltipGift;
    Engine::ObjectPtr<Engine::UI::Toggle> _giftButton;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;
    Engine::ObjectPtr<Engine::UI::Button> _enterButton;
    Engine::ObjectPtr<Engine::UI::Image> _enterButtonImage;
    Engine::ObjectPtr<Engine::UI::Slider> _progressSlider;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::GameObject> _tasksIcon;
    Engine::ObjectPtr<Engine::GameObject> _progressBarText;
    Engine::ObjectPtr<Engine::UI::Image> _glowEffect;
    std::string _enterButtonNormal = "seasonal_enter_normal";
    std::string _enterButtonDisable = "seasonal_enter_disabled";

    Event<const std::string&> Pressed;
    Event<const std::string&> GiftTooltipClicked;

    void Initialize(std::shared_ptr<const SeasonalServices> services, FarmDataPtr seasonalRoomFarmData,
                    std::shared_ptr<const SeasonalRoom> seasonalRoom);
    void UpdateSeasonalItemView();
    void SetupIcon(std::string icon) { _seasonalIcon = std::move(icon); }
    void SetGiftToggle(bool on);

    bool IsGiftButtonEnabled() const override;
    void OffCenter() override { SetGiftToggle(false); }

    float Progress() const noexcept { return _progress; }
    const std::shared_ptr<const SeasonalRoom>& Room() const noexcept { return _seasonalRoom; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void InitProgressBar();
    void GiftTooltipTransitions(bool show);

    std::shared_ptr<const SeasonalServices> services_;
    FarmDataPtr _seasonalFarmData;
    std::shared_ptr<const SeasonalRoom> _seasonalRoom;
    std::string _seasonalIcon;
    float _progress = 0.0f;
    Engine::Tween progressTween_;
};

} // namespace Corvella::Tillora::Seasonal
