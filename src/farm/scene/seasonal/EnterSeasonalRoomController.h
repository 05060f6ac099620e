#pragma once

// The entry of a seasonal room on a regular farm: an object in one of the farm's locations that shows the
// room's icon (the completed icon once the room is completed), takes the player into the room when pressed
// and, while the room is not completed, ties it to the farm as the player's active seasonal. Once the farm's
// completed batches reach the batch after the room (or the active room is completed), the next wake ends the
// room for good: the active seasonal is cleared and the room marked completed (once; a room already marked
// is not marked again). Main thread only.

#include "rewards/SeasonalRoomsFeature.h"

#include "placements/Placement.h"

#include "platform/engine/Behaviour.h"

#include "analytics/AnalyticsParameter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class Player;
class PlacementCollection;

struct EnterSeasonalRoomServices {
    std::function<Player*()> PlayerProfile;
    std::shared_ptr<SeasonalRoomsFeature> Rooms;
    PlacementCollection* Placements = nullptr;
    // The game manager's move into the room (farm id, return to the navigation map, analytics parameters).
    std::function<void(const std::string& farmId, bool openFarmNavigationOnReturn,
                       const std::vector<Analytics::AnalyticsParameter>* eventParams)>
        MoveToSeasonalRoom;
    // Loads the room icon of that URL (image id "seasonal_room"); may be empty (no icon is loaded).
    std::function<void(const std::string& imageId, const std::string& url)> PreloadIcon;
};

class EnterSeasonalRoomController : public Engine::Behaviour {
public:
    static constexpr const char* IconImageId = "seasonal_room";
    static constexpr const char* TaskCompletedPlacement = "SeasonalTaskCompleted";

    EnterSeasonalRoomController() = default;
    EnterSeasonalRoomController(const EnterSeasonalRoomController& other);
    ~EnterSeasonalRoomController() override;

    // --- editor values ---
    std::string _roomIdToEnter;
    std::int32_t _nextAfterSeasonalTaskBatchId = 0;

    // Set before the object wakes.
    void SetServices(std::shared_ptr<const EnterSeasonalRoomServices> services) { services_ = std::move(services); }

    // The entry's press.
    void OnClickEnterSeasonalRoom();
    // The URL of the icon last asked for (empty: none, the coloured shape shows).
    const std::string& IconUrl() const noexcept { return iconUrl_; }
    // Whether the room farm was completed when its icon was last chosen.
    bool LastCompletionState() const noexcept { return lastCompletionState_; }
    // The text of the entry: "Enter <room>", with " (completed)" once the room is completed.
    std::string DisplayText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Player* CurrentPlayer() const;
    bool RoomCompleted() const;
    void SetSeasonalCompleted();
    std::string GetSeasonRoomImageUrl();
    void PreloadSeasonRoomImage(const std::string& url);
    void OnSeasonalTaskComplete();

    std::shared_ptr<const EnterSeasonalRoomServices> services_;
    std::shared_ptr<Placement> placement_;
    Placement::ListenerPtr listener_;
    bool lastCompletionState_ = false;
    std::string iconUrl_;
};

} // namespace Corvella::Tillora
