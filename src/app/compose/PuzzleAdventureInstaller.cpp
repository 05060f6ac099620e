#include "app/compose/PuzzleAdventureInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/FarmTaskServices.h"
#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventurePlacements.h"
#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/adventure/views/PuzzleAdventureTutorialAction.h"
#include "farm/data/FarmData_SO.h"
#include "farm/data/TasksInfoData.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/profile/Player.h"
#include "tasks/model/TaskInfo.h"

#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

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

// Runs the adventure's delayed calls on the game's frames.
class PuzzleAdventureRoutineHost final : public Engine::Behaviour {};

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
        const auto host = host_;
        registrations.Add("PuzzleAdventureTutorialAction", [weak, host](Tillora::PlacementCollection&) {
            const auto game = weak.lock();
            Tillora::Presentation::PuzzleAdventureTutorialAction::RegisterPlacements(
                game ? game->Placements() : nullptr,
                [host](std::chrono::milliseconds span, std::function<void()> then) {
                    if (Engine::Behaviour* routines = host->Get()) {
                        ComponentUtility::DelayedCall(*routines, static_cast<float>(span.count()) / 1000.0f,
                                                      std::move(then));
                    }
                });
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

    void InstallScreens(GameInstall&, Engine::GameObject& uiRoot) override {
        Engine::GameObject* object = Engine::GameObject::Create("PuzzleAdventure", &uiRoot);
        host_->Reset(object->AddComponent<PuzzleAdventureRoutineHost>());
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::Presentation::PuzzleAdventureLayouts::Register(loader);
            listed.push_back({Popups::PopupID::puzzle_adventure_tutorial_popup,
                              Tillora::Presentation::PuzzleAdventureLayouts::TutorialLayout});
        };
    }

    void Release(GameInstall&) override {
        farm_.reset();
        host_->Reset(nullptr);
    }

private:
    std::shared_ptr<GamePuzzleAdventureFarm> farm_;
    // Filled when the screens are installed; the delayed calls read it when they are made.
    std::shared_ptr<Engine::ObjectPtr<Engine::Behaviour>> host_ =
        std::make_shared<Engine::ObjectPtr<Engine::Behaviour>>();
};

} // namespace

std::unique_ptr<GameInstaller> MakePuzzleAdventureInstaller() {
    return std::make_unique<PuzzleAdventureInstaller>();
}

} // namespace Corvella::App
