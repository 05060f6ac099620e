#pragma once

// One option of the seasonal options popup: the room (its icon "seasonal_root_icon_{Id}", the title
// "seasonal.options_screen.seasonal_title" = "{0} Seasonal" with the room farm's name and the room's timer,
// refreshed once a second) or the current farm (its transition icon and "seasonal.options_screen.farm_title" =
// "Continue building {0}", no timer). A press on the room enters it ("seasonal_room_opened"); a press on the
// farm raises OnCurrentFarmSelected. Main thread only.

#include "tasks/seasonal/SeasonalIcon.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/Event.h"

#include <optional>

namespace Corvella::Tillora {

class SeasonalOptionsScreenPopupButtonView : public Engine::Behaviour {
public:
    static constexpr const char* _seasonalLocalizedTitleKey = "seasonal.options_screen.seasonal_title";
    static constexpr const char* _farmLocalizedTitleKey = "seasonal.options_screen.farm_title";
    static constexpr const char* SeasonalTitleDefault = "{0} Seasonal";
    static constexpr const char* FarmTitleDefault = "Continue building {0}";

    SeasonalOptionsScreenPopupButtonView() = default;
    SeasonalOptionsScreenPopupButtonView(const SeasonalOptionsScreenPopupButtonView& other);

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::Image> _seasonRoomImage;
    Engine::ObjectPtr<Engine::GameObject> _holder;
    Engine::ObjectPtr<Engine::GameObject> _timerHeaderGO;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nameRoomText;
    bool _isAdjustableWidth = false;
    float _interval = 1.0f;

    Event<> OnCurrentFarmSelected;

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    void SetupSeasonal(SeasonalRoomPtr seasonalRoom);
    void SetupCurrentFarm(FarmDataPtr farm, std::optional<FarmTransitionImage> farmSprite);
    void ShowView();
    void UpdateTimerText();
    void OnButtonClicked();

    bool IsSeasonalItem() const noexcept { return _isSeasonalItem; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void RunSeasonalRoom();
    void PreloadIcon();

    std::shared_ptr<const SeasonalServices> services_;
    SeasonalRoomPtr _activeSeasonalRoom;
    SeasonalIcon _sprite;
    FarmDataPtr _currentFarm;
    double _nextTime = 0.0;
    bool _isSeasonalItem = false;
};

} // namespace Corvella::Tillora
