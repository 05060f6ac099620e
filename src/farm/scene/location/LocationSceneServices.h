#pragma once

// What a farm location reaches of the game: the current farm's locations (the content controller's list, in
// its order), location data by id, the player's task progress (the current location, completed tasks, saved
// object states) and the farm camera (its zoom, and raising its camera events again). The farm controller
// installs them; without them a location keeps to itself (no progression rule, no dependencies, zoom 0).
// `PlayerLocationServices` is the game's implementation over the player, the content controller and the
// farm camera. Main thread only.

#include "farm/data/ContentController.h"
#include "farm/data/LocationData_SO.h"
#include "player/profile/Player.h"
#include "player/tools/StateData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class LocationBehaviour;
class PinchZoom;

class ILocationSceneServices {
public:
    virtual ~ILocationSceneServices() = default;
    // False while the content controller has no location list.
    virtual bool HasLocationList() const = 0;
    // The loaded locations of the current farm, in the content controller's order.
    virtual std::vector<LocationBehaviour*> SceneLocations() const = 0;
    virtual LocationDataPtr GetLocationDataById(const std::string& id) const = 0;
    // False without a player.
    virtual bool HasPlayer() const = 0;
    // The task group of the farm's first available, not completed task; else the group of the current farm's
    // status with the highest batch (the earliest of equal ones); "" without statuses.
    virtual std::string CurrentLocationId(const std::string& farm) const = 0;
    // A completed status of the farm has that task name.
    virtual bool IsTaskCompleted(const std::string& task, const std::string& farm) const = 0;
    // The current farm's status of that task name (any group) exists and is completed.
    virtual bool IsCurrentFarmTaskCompleted(const std::string& task) const = 0;
    // An available, not completed status of the farm has that task name (none by default).
    virtual bool IsTaskOffered(const std::string&, const std::string&) const { return false; }
    // The player's saved state of the object (Player.VistaraState).
    virtual std::optional<TilloraShared::Objects::StateData> SavedState(const std::string& objId) const = 0;
    // A mark that moves with every change of what the task questions above answer (the player's
    // Player::TaskStatusesVersion); none when unknown, and then every answer must be asked again.
    virtual std::optional<std::uint64_t> TaskStatusesVersion() const { return std::nullopt; }
    virtual float CurrentZoom() const = 0;
    virtual void ForceCallUpdateCamEvent() = 0;

    static ILocationSceneServices* Current() noexcept { return current_.get(); }
    static void Install(std::shared_ptr<ILocationSceneServices> services) { current_ = std::move(services); }

private:
    static inline std::shared_ptr<ILocationSceneServices> current_;
};

class PlayerLocationServices final : public ILocationSceneServices {
public:
    PlayerLocationServices(std::weak_ptr<Player> player, std::function<const ContentController*()> content,
                           std::function<PinchZoom*()> camera)
        : player_(std::move(player)), content_(std::move(content)), camera_(std::move(camera)) {}

    bool HasLocationList() const override;
    std::vector<LocationBehaviour*> SceneLocations() const override;
    LocationDataPtr GetLocationDataById(const std::string& id) const override;
    bool HasPlayer() const override { return !player_.expired(); }
    std::string CurrentLocationId(const std::string& farm) const override;
    bool IsTaskCompleted(const std::string& task, const std::string& farm) const override;
    bool IsCurrentFarmTaskCompleted(const std::string& task) const override;
    bool IsTaskOffered(const std::string& task, const std::string& farm) const override;
    std::optional<TilloraShared::Objects::StateData> SavedState(const std::string& objId) const override;
    std::optional<std::uint64_t> TaskStatusesVersion() const override;
    float CurrentZoom() const override;
    void ForceCallUpdateCamEvent() override;

    // The scene component behind a content controller entry (null when it is gone or of another kind).
    static LocationBehaviour* ComponentOf(const ILocationBehaviour* location);

private:
    std::weak_ptr<Player> player_;
    std::function<const ContentController*()> content_;
    std::function<PinchZoom*()> camera_;
};

} // namespace Corvella::Tillora
