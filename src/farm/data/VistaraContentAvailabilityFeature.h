#pragma once

// The content limit: a remotely configured point (farm, location order number, sub-location) up to which farm
// content is released. The feature picks the entry that applies to this app version and time, marks the
// limit farm as not developed, and answers whether the player has run out of released content. The task
// rules' questions about a location (may the player go on there, is the limit's last sub-location done) sit
// beside it. Main thread only.

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/ConfiguredFeature.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IFarmDataSet;
class LocationData_SO;
class Player;
class TaskGroup;
class TasksInfoData;

class VistaraContentAvailabilityInfo {
public:
    VistaraContentAvailabilityInfo(std::int32_t configId, std::string farm, std::int32_t locationIndex,
                                   std::int32_t subLocationOrdinal)
        : _configId(configId), _farm(std::move(farm)), _locationIndex(locationIndex),
          _subLocationOrdinal(subLocationOrdinal) {}
    // Negative location and sub-location values read as 0.
    explicit VistaraContentAvailabilityInfo(const VistaraContentAvailabilityStateDto& entry);

    // The limit used until a usable configuration arrives.
    static VistaraContentAvailabilityInfo Default() { return {-1, "Villa", 17, 3}; }

    std::int32_t ConfigId() const { return _configId; }
    const std::string& FarmId() const { return _farm; }
    std::int32_t LocationIndex() const { return _locationIndex; }
    std::int32_t SubLocationOrdinal() const { return _subLocationOrdinal; }
    // "Villa:17 (3) id:-1", or without the parenthesis for an ordinal below 1.
    std::string ToString() const;

private:
    std::int32_t _configId;
    std::string _farm;
    std::int32_t _locationIndex;
    std::int32_t _subLocationOrdinal;
};

struct VistaraContentAvailabilityServices {
    std::shared_ptr<IFarmDataSet> FarmData;
    // The app's version code.
    std::int64_t VersionCode = 0;
    // The player; null (or an empty function) without one.
    std::function<Tillora::Player*()> PlayerProfile;
    // The task data of the active farm controller; null without switch controller, active farm or data.
    std::function<TasksInfoData*()> ActiveFarmTaskData;
};

class VistaraContentAvailabilityFeature : public Features::ConfiguredFeature<VistaraContentAvailabilityConfig> {
public:
    static constexpr const char* FeatureTag = "VistaraContentAvailability";

    VistaraContentAvailabilityFeature(std::shared_ptr<Features::IFeatureContext> context,
                                      const Features::FeatureOptions* options,
                                      VistaraContentAvailabilityServices services);

    const VistaraContentAvailabilityInfo& ContentState() const { return contentState_; }
    bool IsOutOfContent() const;

    // The limit chosen from a configuration (null: none) at the given time, with its logs; the developed
    // flags of the farms follow it.
    void ChooseLimit(const VistaraContentAvailabilityConfig* config, std::int64_t nowUnixSeconds);
    // The choice alone: the last applicable entry, else the first entry, else (or for an entry without farm)
    // the default limit, each fallback logged with `tag`.
    static VistaraContentAvailabilityInfo Choose(const VistaraContentAvailabilityConfig* config,
                                                 std::int64_t versionCode, std::int64_t nowUnixSeconds,
                                                 const IFarmDataSet* farmData, Logging::ILogger* logger,
                                                 const std::string& tag);

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<VistaraContentAvailabilityConfig> config,
                                     CancellationToken cancellationToken) override;

private:
    void Apply(VistaraContentAvailabilityInfo limit);
    bool IsLocationComplete(const TaskGroup* location) const;

    VistaraContentAvailabilityServices services_;
    VistaraContentAvailabilityInfo contentState_ = VistaraContentAvailabilityInfo::Default();
};

// The player may still play tasks at that location of that farm under the limit.
bool IsUserCanContinueVistara(const VistaraContentAvailabilityInfo& contentState, const IFarmDataSet* farmData,
                              const std::string& farmId, const std::string& locationId, bool considerComplexLocations,
                              const Player* player, Logging::ILogger* logger);
// The player has completed the task that ends the limit's sub-location of the location.
bool IsLastSubLocationComplete(const std::string& farmType, const LocationData_SO* currentLocationData,
                               const VistaraContentAvailabilityInfo& contentState, const Player* player,
                               Logging::ILogger* logger);

} // namespace Corvella::Tillora
