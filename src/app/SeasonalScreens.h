#pragma once

// The seasonal room screens in the game (PlayGameSeasonalUI.cpp): their own popup layer with the options,
// room tasks and share popups (templates of resources/layouts, their seasonal components), the room's
// "Options" and "Share" buttons (shown only while the game is in a seasonal room), and the map's seasonal tab
// with its "Seasonal rooms" and "Farms" switch on the farm map. Main thread only.

#include "tasks/seasonal/SeasonalServices.h"
#include "tasks/seasonal/SeasonalTabController.h"

#include "ui/popups/framework/PopupManager.h"

#include "platform/engine/GameObject.h"

#include <filesystem>
#include <memory>

namespace Corvella::App {

class SeasonalScreens {
public:
    // `services` is completed here with the popup hooks (ShowPopupWithData, the options popup).
    SeasonalScreens(Engine::GameObject* root, const std::filesystem::path& layouts,
                    std::shared_ptr<Tillora::SeasonalServices> services);

    // Puts the seasonal tab on the farm map panel (with its switch buttons); false when it cannot be built.
    bool AttachToFarmMap(Engine::GameObject* map, const std::filesystem::path& layouts);
    // Switches the farm map to its seasonal tab (false without one).
    bool OpenSeasonalTab();
    bool ShowOptions();

    Popups::PopupManager* Manager() const { return manager_.Get(); }
    Tillora::SeasonalTabController* Tab() const { return tab_.Get(); }
    const std::shared_ptr<const Tillora::SeasonalServices>& Services() const { return services_; }

private:
    void BuildRoomButtons(Engine::GameObject* root);

    std::shared_ptr<const Tillora::SeasonalServices> services_;
    Engine::ObjectPtr<Popups::PopupManager> manager_;
    Engine::ObjectPtr<Tillora::SeasonalTabController> tab_;
    Engine::ObjectPtr<Engine::GameObject> farmsContent_;
};

} // namespace Corvella::App
