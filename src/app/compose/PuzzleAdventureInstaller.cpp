#include "app/compose/PuzzleAdventureInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/FarmTaskServices.h"
#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventurePlacements.h"
#include "farm/data/FarmData_SO.h"
#include "farm/data/TasksInfoData.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/profile/Player.h"
#include "tasks/model/TaskInfo.h"

namespace Corvella::App {

namespace {

// The farm as the adventure's activation reads it, over the game (held weakly): the active farm of the farm
// switch and its task data, the player's task statuses, the farms' location data and the content limit.
class GamePuzzleAdventureFarm final : public Tillora::IPuzzleAdventureFarm {
public:
    explicit GamePuzzleAdventureFarm(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    bool HasActiveFarm() const override {
        const auto game = game_.lock();
        const auto farmSwitch = game ? game->FarmSwitch() : nullptr;
        return farmSwitch && !farmSwitch->ActiveFarmType().empty();
    }

    std::optional<std::int32_t> LastTaskGroupOrdinal(const std::string& farm) const override {
        const auto game = game_.lock();
        const auto farmSwitch = game ? game->FarmSwitch() : nullptr;
        const auto& profile = game ? game->Profile() : nullptr;
        if (!farmSwitch || !profile || game->FarmTasks() == nullptr) {
            return std::nullopt;
        }
        const Tillora::TaskStatus* status = std::as_const(*profile).LastTaskStatusForFarm(farm);
        if (status == nullptr || status->farm != farm) {
            return std::nullopt;
        }
        const auto data = game->FarmTasks()->TaskData(farmSwitch->ActiveFarmType());
        const auto group = data ? data->GetTaskGroup(status->group) : nullptr;
        return group ? std::optional(group->ordinal) : std::nullopt;
    }

    std::optional<std::int32_t> LocationOrder(const std::string& farm, const std::string& locationId) const override {
        const auto game = game_.lock();
        const auto farmSwitch = game ? game->FarmSwitch() : nullptr;
        const auto data = farmSwitch ? farmSwitch->GetFarmData(farm) : nullptr;
        if (!data) {
            return std::nullopt;
        }
        for (const auto& location : data->LocationsDataList()) {
            if (location && location->LocationId() == locationId) {
                return location->LocationOrderNumber();
            }
        }
        return std::nullopt;
    }

    std::optional<bool> IsOutOfContent() const override {
        const auto game = game_.lock();
        if (!game || game->FarmTasks() == nullptr) {
            return std::nullopt;
        }
        return game->FarmTasks()->ContentLimit().IsOutOfContent();
    }

private:
    std::weak_ptr<PlayGame> game_;
};

class PuzzleAdventureInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        farm_ = std::make_shared<GamePuzzleAdventureFarm>(weak);
        const std::weak_ptr<const Tillora::IPuzzleAdventureFarm> farm = farm_;
        // The popups come with the adventure's views: until then the popups' listeners queue nothing.
        registrations.Add("PuzzleAdventureAction", [weak, farm](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto& features = game ? game->ComposedFeatures() : nullptr;
            if (features) {
                Tillora::PuzzleAdventurePlacements::RegisterPlacements(collection, features->PuzzleAdventureFeature(),
                                                                       farm.lock());
            }
        });
        registrations.Add("PuzzleAdventureCollectionAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto& features = game ? game->ComposedFeatures() : nullptr;
            if (features) {
                Tillora::PuzzleAdventurePlacements::RegisterCollectionPlacements(
                    collection, features->PuzzleAdventureCollectionFeature());
            }
        });
    }

    void Release(GameInstall&) override { farm_.reset(); }

private:
    std::shared_ptr<GamePuzzleAdventureFarm> farm_;
};

} // namespace

std::unique_ptr<GameInstaller> MakePuzzleAdventureInstaller() {
    return std::make_unique<PuzzleAdventureInstaller>();
}

} // namespace Corvella::App
