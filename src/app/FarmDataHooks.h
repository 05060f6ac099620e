#pragma once

// The built-in farm data set as the game's services use it: read from resources/farms, it fills the player
// profile's farm hooks (the regular farms, the seasonal rooms, a farm's locations) and answers the
// new-content badges' farm data set.

#include "farm/data/IFarmDataSet.h"
#include "player/profile/Player.h"
#include "ui/screens/ISeasonalRoomsFeature.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <memory>

namespace Corvella::App {

struct FarmDataHooks {
    // The farm data set under the resources folder; an empty one (logged) when it cannot be read.
    static std::shared_ptr<Tillora::FarmDataCollection_SO> LoadBuiltIn(const std::filesystem::path& resources,
                                                                       const std::shared_ptr<Logging::ILogger>& logger);
    static void FillProfile(Tillora::PlayerProfileDependencies& profile,
                            std::shared_ptr<const Tillora::IFarmDataSet> farms);
};

// The seasonal rooms of the farm data set, for the new-content badges.
class ScreensFarmDataSet final : public Screens::IFarmDataSet {
public:
    explicit ScreensFarmDataSet(std::shared_ptr<const Tillora::IFarmDataSet> farms) : farms_(std::move(farms)) {}
    std::vector<std::string> SeasonalFarmTypes() const override;

private:
    std::shared_ptr<const Tillora::IFarmDataSet> farms_;
};

} // namespace Corvella::App
