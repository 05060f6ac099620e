#pragma once

// The farm popups in the game: their layouts (resources/layouts) registered and listed with the game's popup
// manager — out of shovels, location restored and the location reward after it, the choice cost, the content
// download and the download of the farm's missing locations — and the location restored and seasonal
// first-visit listeners at the farm's placements.

#include "app/PopupTemplates.h"

#include "farm/popups/FarmPopupsServices.h"
#include "farm/popups/LocationRestoredAction.h"
#include "tasks/choices/ChoicesPopupServices.h"
#include "tasks/choices/LocationRewardPopup.h"

#include "platform/ui/UILayoutLoader.h"
#include "puzzle/plugins/IVistaraSwitchController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {

// The farm switch controller as the popups read it, made before the farm: answers the controller of the moment
// (none yet: no farm, no missing shovels).
class LaterSwitchController final : public Tillora::IVistaraSwitchController {
public:
    explicit LaterSwitchController(std::function<std::shared_ptr<Tillora::IVistaraSwitchController>()> current)
        : current_(std::move(current)) {}
    std::string CurrentFarmType() const override {
        const auto controller = current_();
        return controller ? controller->CurrentFarmType() : std::string();
    }
    std::optional<std::string> SeasonalRoomFarmType() const override {
        const auto controller = current_();
        return controller ? controller->SeasonalRoomFarmType() : std::nullopt;
    }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override {
        const auto controller = current_();
        return controller ? controller->ActiveFarmShovelsNeed() : std::nullopt;
    }

private:
    std::function<std::shared_ptr<Tillora::IVistaraSwitchController>()> current_;
};

struct GameFarmPopups {
    static constexpr PopupTemplate Templates[] = {
        {Popups::PopupID::out_of_shovels, "out_of_shovels_popup"},
        {Popups::PopupID::location_restored_popup, "location_restored_popup"},
        {Popups::PopupID::location_reward_popup, "location_reward_popup"},
        {Popups::PopupID::choices_coin_or_ads, "choices_coin_or_ads_popup"},
        {Popups::PopupID::download_content_popup, "content_download_popup"},
        {Popups::PopupID::missing_content_download_popup, "missing_content_download_popup"},
    };

    static void Register(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                         std::function<Tillora::FarmPopupsServices()> farm,
                         std::shared_ptr<const Tillora::ChoicesPopupServices> choices,
                         std::function<Tillora::LocationRewardPopupServices()> reward);
};

} // namespace Corvella::App
