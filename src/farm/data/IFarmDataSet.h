#pragma once

// The farm data set the game plays: the regular farms in play order, the seasonal rooms, and both together
// (regular farms first). A farm's index is its position in CombinedData. Main thread only.

#include "farm/data/FarmData_SO.h"

#include <vector>

namespace Corvella::Tillora {

class IFarmDataSet {
public:
    virtual ~IFarmDataSet() = default;
    virtual const std::vector<FarmDataPtr>& Farms() const = 0;
    virtual const std::vector<FarmDataPtr>& Seasonals() const = 0;
    virtual const std::vector<FarmDataPtr>& CombinedData() const = 0;
    // The farm shown under the player's mall name; empty for none.
    virtual const std::string& MallFarm() const {
        static const std::string none;
        return none;
    }
    // Location ids taken as the last location of their farm wherever the farm lists them.
    virtual const std::vector<std::string>& LastLocations() const {
        static const std::vector<std::string> none;
        return none;
    }
    // The farm files the data set names that could not be read (damaged content): their farms are missing from
    // the lists, yet a player on one of them is still on it. Empty when every farm was read.
    virtual const std::vector<std::string>& LeftOutFarms() const {
        static const std::vector<std::string> none;
        return none;
    }
};

// The data asset of the farm data set.
class FarmDataCollection_SO final : public IFarmDataSet {
public:
    FarmDataCollection_SO() = default;
    FarmDataCollection_SO(std::string version, std::vector<FarmDataPtr> farms, std::vector<FarmDataPtr> seasonals)
        : _version(std::move(version)), _farms(std::move(farms)), _seasonals(std::move(seasonals)) {}

    const std::string& Version() const { return _version; }
    const std::vector<FarmDataPtr>& Farms() const override { return _farms; }
    const std::vector<FarmDataPtr>& Seasonals() const override { return _seasonals; }
    const std::string& MallFarm() const override { return _mallFarm; }
    const std::vector<std::string>& LastLocations() const override { return _lastLocations; }
    const std::vector<std::string>& LeftOutFarms() const override { return _leftOutFarms; }
    // The cached combined list while it holds at least as many entries as both lists; otherwise built anew.
    const std::vector<FarmDataPtr>& CombinedData() const override {
        if (!_combinedData || _combinedData->size() < _farms.size() + _seasonals.size()) {
            std::vector<FarmDataPtr> combined;
            combined.reserve(_farms.size() + _seasonals.size());
            combined.insert(combined.end(), _farms.begin(), _farms.end());
            combined.insert(combined.end(), _seasonals.begin(), _seasonals.end());
            _combinedData = std::move(combined);
        }
        return *_combinedData;
    }

    std::string _version;
    std::vector<FarmDataPtr> _farms;
    std::vector<FarmDataPtr> _seasonals;
    std::string _mallFarm;
    std::vector<std::string> _lastLocations;
    std::vector<std::string> _leftOutFarms;

private:
    mutable std::optional<std::vector<FarmDataPtr>> _combinedData;
};

} // namespace Corvella::Tillora
