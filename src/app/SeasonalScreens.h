#pragma once

// The seasonal room screens in the game (SeasonalScreens.cpp, built by compose/SeasonalRoomsInstaller): the options,
// room tasks and share popups (templates of resources/layouts with their seasonal components, listed on the game's
// popup manager), the room's "Options" and "Share" buttons (shown only while the game is in a seasonal room), and the
// map's seasonal tab with its "Seasonal rooms" and "Farms" switch on the farm map. Main thread only.

#include "app/PopupTemplates.h"

#include "tasks/seasonal/SeasonalServices.h"
#include "tasks/seasonal/SeasonalTabController.h"

#include "ui/popups/framework/PopupManager.h"

#include "platform/engine/GameObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::App {

class SeasonalScreens {
public:
    // `services` is completed here with the popup hooks (ShowPopupWithData, the options popup).
    SeasonalScreens(Engine::GameObject* root, std::shared_ptr<Tillora::SeasonalServices> services);

    // Lists the seasonal popups with the game's popup manager: their layout components on its loader (reading
    // the services through `services` when a popup is built) and their templates.
    static void RegisterPopups(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                               std::function<std::shared_ptr<const Tillora::SeasonalServices>()> services);

    // Puts the seasonal tab on the farm map panel (with its switch buttons); false when it cannot be built.
    bool AttachToFarmMap(Engine::GameObject* map, const std::filesystem::path& layouts);
    // Switches the farm map to its seasonal tab (false without one).
    bool OpenSeasonalTab();
    bool ShowOptions();

    // The game's popup manager, which shows the seasonal popups.
    Popups::PopupManager* Manager() const;
    Tillora::SeasonalTabController* Tab() const { return tab_.Get(); }
    const std::shared_ptr<const Tillora::SeasonalServices>& Services() const { return services_; }

private:
    void BuildRoomButtons(Engine::GameObject* root);

    std::shared_ptr<const Tillora::SeasonalServices> services_;
    Engine::ObjectPtr<Tillora::SeasonalTabController> tab_;
    Engine::ObjectPtr<Engine::GameObject> farmsContent_;
};

} // namespace Corvella::App
