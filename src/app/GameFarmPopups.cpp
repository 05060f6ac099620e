/*
 * Registers the layouts of the farm popups with the loader and adds their templates to the
 * caller's list, so that each popup has both a layout and an entry.
 */
#include "app/GameFarmPopups.h"

#include "farm/popups/FarmPopupsLayouts.h"
#include "tasks/choices/LocationRewardLayouts.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/items/sku/SkuItemLayouts.h"

#include <iterator>

namespace Corvella::App {

void GameFarmPopups::Register(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                              std::function<Tillora::FarmPopupsServices()> farm,
                              std::shared_ptr<const Tillora::ChoicesPopupServices> choices,
                              std::function<Tillora::LocationRewardPopupServices()> reward) {
    // The choices services are one fixed object, while the farm's come from a function; the lambda
    // wraps the former to fit.
    Tillora::FarmPopupsLayouts::Register(loader, std::move(farm), [choices] { return choices; });
    // The location reward popup lays its items out on a reward grid of SKU views.
    Tillora::SkuItemLayouts::Register(loader, nullptr);
    Tillora::RewardItemLayouts::Register(loader);
    Tillora::LocationRewardLayouts::Register(loader, std::move(reward));
    // Appends to the list and keeps what is there. It does not look for duplicates, so a second
    // call would list the templates twice.
    listed.insert(listed.end(), std::begin(Templates), std::end(Templates));
}

} // namespace Corvella::App
