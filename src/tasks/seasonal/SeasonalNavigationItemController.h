#pragma once

// The controller of one seasonal tab tile: binds the tile view to its room and farm, refreshes it through the
// feature-controller base (on enable, on the feature's change and about once a second), loads the room's
// large icon ("seasonal_sprite") for it, and answers its enter ("map_enter_clicked", every popup closed, the
// move into the room with the map reopened on return) and gift ("map_tooltip_shown") presses.
// Main thread only.

#include "tasks/seasonal/SeasonalIcon.h"
#include "tasks/seasonal/SeasonalNavigationItemUI.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "features/framework/product/FeatureController.h"

#include "framework/core/CancellationToken.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class SeasonalNavigationItemController
    : public FeatureController<SeasonalRoomsFeature, Seasonal::SeasonalNavigationItemUI> {
public:
    SeasonalNavigationItemController() { SetUpdateInterval(5.0f); }
    SeasonalNavigationItemController(const SeasonalNavigationItemController& other);

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    void Initialize(FarmDataPtr seasonalRoomFarmData, std::shared_ptr<const SeasonalRoom> seasonalRoom);

    bool IsCurrentSeasonalCompleted() const;
    std::int32_t GetCurrentFarmCompletedTasksCount() const;
    const std::shared_ptr<const SeasonalRoom>& SeasonalRoomItem() const noexcept { return _seasonalRoomItem; }
    const FarmDataPtr& SeasonalRoomFarmData() const noexcept { return _seasonalRoomFarmData; }

    void UpdateState() override;

protected:
    std::shared_ptr<SeasonalRoomsFeature> InitFeature() override;
    void OnDestroy() override;

private:
    void PreloadIcon();
    void OnClickEnterSeasonalRoom(const std::string& seasonalRoomId);
    void OnClickGiftTooltip(const std::string& seasonalRoomId);

    std::shared_ptr<const SeasonalServices> services_;
    SeasonalIcon _seasonalRoomSprite;
    std::shared_ptr<const SeasonalRoom> _seasonalRoomItem;
    FarmDataPtr _seasonalRoomFarmData;
    EventSubscription pressed_;
    EventSubscription giftClicked_;
};

} // namespace Corvella::Tillora
