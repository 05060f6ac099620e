/*
 * Turns the farm data set into the plain id and location lists that other services ask for.
 * LoadBuiltIn gives the set, FillProfile copies the farm ids into the profile at once but leaves
 * locations to a callback that searches the set on each call, and ScreensFarmDataSet reads the
 * seasonal ids afresh each time.
 */
#include "app/FarmDataHooks.h"

#include "farm/data/FarmDataReader.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {
namespace {

// Null entries are skipped, so the result can be shorter than the input and its indexes need not
// match.
std::vector<std::string> Ids(const std::vector<Tillora::FarmDataPtr>& farms) {
    std::vector<std::string> ids;
    for (const auto& farm : farms) {
        if (farm) {
            ids.push_back(farm->FarmStringType());
        }
    }
    return ids;
}

} // namespace

std::shared_ptr<Tillora::FarmDataCollection_SO>
FarmDataHooks::LoadBuiltIn(const std::filesystem::path& resources, const std::shared_ptr<Logging::ILogger>& logger) {
    try {
        Tillora::FarmDataReader reader(
            Tillora::FarmDataReader::FromFolder(resources / Tillora::FarmDataReader::BuiltInFolder), logger);
        return reader.ReadFarmDataSet();
    } catch (const Exception& error) {
        if (logger) {
            logger->LogWarning("The farm data could not be read: {Error}", std::string(error.what()));
        }
        // An empty set rather than null lets FillProfile still install its hooks, with empty
        // lists.
        return std::make_shared<Tillora::FarmDataCollection_SO>();
    }
}

void FarmDataHooks::FillProfile(Tillora::PlayerProfileDependencies& profile,
                                std::shared_ptr<const Tillora::IFarmDataSet> farms) {
    if (!farms) {
        return;
    }
    profile.RegularFarms = Ids(farms->Farms());
    profile.SeasonalRooms = Ids(farms->Seasonals());
    // The callback shares ownership of the set, which therefore lives as long as the profile keeps
    // the hook. An unknown id yields an empty list.
    profile.FarmLocations = [farms](const std::string& farmId) {
        std::vector<Tillora::FarmLocation> locations;
        for (const auto& farm : farms->CombinedData()) {
            if (!farm || farm->FarmStringType() != farmId) {
                continue;
            }
            for (const auto& location : farm->LocationsDataList()) {
                if (location) {
                    locations.push_back(Tillora::FarmLocation{location->LocationId(), location->LocationOrderNumber()});
                }
            }
            // The first farm with the id decides; a later duplicate is not merged in.
            break;
        }
        return locations;
    };
}

std::vector<std::string> ScreensFarmDataSet::SeasonalFarmTypes() const {
    return farms_ ? Ids(farms_->Seasonals()) : std::vector<std::string>{};
}

} // namespace Corvella::App
