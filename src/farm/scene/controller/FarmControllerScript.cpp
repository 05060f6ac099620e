// The operations story scripts call on the farm, and the farm's own way into the word game.

#include "farm/scene/controller/FarmController.h"

#include "farm/scene/GenericICompletion.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "player/profile/Player.h"
#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/InGameTutorialController.h"
#include "tasks/rules/TaskRules.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/SpriteRenderer.h"

namespace Corvella::Tillora {

// Carries out what story scripts ask of the farm: change or place objects, fade locations, find
// camera spots, run tutorials and enter the word game. An object id is turned into an index in the
// scene's location list, by the saved-state rules first and the task groups second, and the
// location at that index shows the change. Stories pass through a lobby check; those that can't
// start yet sit in storiesForTheLobby_ until Update takes them out in order. Callbacks that touch
// the controller hold a weak reference to alive_, since the controller may be gone when they run.
std::optional<std::int32_t> FarmController::ObjectLocationIndex(const std::string& objectId) const {
    std::int32_t index = -1;
    if (Rules().IsVistaraStateForCurrentFarm(farmType, objectId, index, *taskGroupsC_)) {
        return index;
    }
    if (Rules().FindLocationGroupIndexIfTasksExists(objectId, index)) {
        return index;
    }
    return std::nullopt;
}

void FarmController::ChangeObjectState(const std::string& objectId, std::int32_t state, float seconds,
                                       Completion completion, bool animated) {
    // Without the rules no location can be looked up, so nothing is shown or saved. The completion
    // is still set, or the script would wait forever.
    if (!services_ || !services_->Rules) {
        if (completion) {
            completion->SetCompleted();
        }
        return;
    }
    const TilloraShared::Objects::StateData data(objectId, state);
    // An object that neither lookup knows is passed over without a message; an index that has no
    // location behind it is logged. With three locations, 0 to 2 are usable, while 3, -1 or an
    // empty entry ends in the error.
    if (const auto index = ObjectLocationIndex(objectId)) {
        const auto* list = SceneLocations();
        if (list == nullptr || *index < 0 || static_cast<std::size_t>(*index) >= list->size() ||
            !(*list)[static_cast<std::size_t>(*index)]) {
            Error("trying to get non existent location index. Locations count = " +
                  (list ? std::to_string(list->size()) : std::string()) + "  index = " + std::to_string(*index));
        } else {
            (*list)[static_cast<std::size_t>(*index)]->SetState(data, animated, false, completion, seconds);
        }
    }
    // Runs even when no location took the state, so a change to an object that isn't on the scene
    // still reaches the player's profile.
    if (Player* player = CurrentPlayer()) {
        player->AddVistaraSafe(data);
    }
    // A waiting script always resumes, even when no object shows the state.
    if (completion && services_->CallAfter) {
        // The lambda holds its own copy of the completion and not the controller, so the timer may
        // fire after the controller is gone.
        services_->CallAfter(seconds, [completion] { completion->SetCompleted(); });
    } else if (completion) {
        completion->SetCompleted();
    }
}

void FarmController::ChangeObjectState(const std::string& objectId, const std::string&, float seconds,
                                       Completion completion) {
    ChangeObjectState(objectId, 0, seconds, std::move(completion), true);
}

void FarmController::PlaceObject(const std::string& tag, float x, float y, std::int32_t order) {
    // Scene objects are found by the name they carry as their tag.
    Engine::GameObject* root = GetGameObject();
    // A child of this farm wins over an object of the same name elsewhere; the search over all
    // objects is the fallback.
    Engine::GameObject* target = root ? root->FindChild(tag) : nullptr;
    if (target == nullptr) {
        target = Engine::GameObject::Find(tag);
    }
    if (target == nullptr) {
        return;
    }
    Engine::Transform* transform = target->GetTransform();
    // The script's x and y are local to the parent, but the depth to keep is the world one. Under
    // a rotated parent, a new local x or y can also shift world z, so z is noted before the move
    // and written back after it.
    const Engine::Vector3 world = transform->Position();
    Engine::Vector3 local = transform->LocalPosition();
    local.x = x;
    local.y = y;
    transform->SetLocalPosition(local);
    Engine::Vector3 moved = transform->Position();
    moved.z = world.z;
    transform->SetPosition(moved);
    // Zero or a negative order means the sorting order stays as it is.
    if (order > 0) {
        if (auto* renderer = target->GetComponent<Engine::SpriteRenderer>()) {
            renderer->SetSortingOrder(order);
        }
    }
}

void FarmController::EnableLocationFade(const std::string& locationId, bool faded, bool autoFade) {
    // The cast gives null both for an unknown id and for a location that is not a
    // LocationBehaviour, so either case ends in the warning.
    auto* scene = dynamic_cast<LocationBehaviour*>(GetLocationByID(locationId).get());
    if (scene == nullptr) {
        Warn("No location " + locationId + " found on the scene!");
        return;
    }
    scene->SetAutoFadeEnabled(autoFade);
    scene->Fade(faded);
}

void FarmController::EnableLocationAutofade(const std::string& locationId, bool enabled) {
    auto* scene = dynamic_cast<LocationBehaviour*>(GetLocationByID(locationId).get());
    if (scene == nullptr) {
        Warn("No location " + locationId + " found on the scene!");
        return;
    }
    scene->SetAutoFadeEnabled(enabled);
}

void FarmController::UpdateLocationAutofadeDueToProgression(const std::string& locationId) {
    auto* scene = dynamic_cast<LocationBehaviour*>(GetLocationByID(locationId).get());
    if (scene == nullptr) {
        Warn("No location " + locationId + " found on the scene!");
        return;
    }
    scene->UpdateLocationFadeDueToProgression();
}

void FarmController::RunFixAnimation(const Completion& completion) {
    if (completion) {
        completion->SetCompleted();
    }
}

void FarmController::FadeIn(float seconds) {
    if (!services_) {
        return;
    }
    IVistaraUIController* ui = services_->UIController ? services_->UIController() : nullptr;
    if (ui == nullptr) {
        return;
    }
    // The fade ends later, perhaps after this controller is destroyed. The flag is therefore
    // checked before any use of this; if it has expired or is false, the opening screen is left
    // alone.
    const std::weak_ptr<bool> alive = alive_;
    ui->FadeIn(seconds, [this, alive] {
        if (const auto living = alive.lock(); living && *living) {
            DisableOpeningScreen();
        }
    });
}

void FarmController::FadeOut(float seconds) {
    if (!services_) {
        return;
    }
    if (IVistaraUIController* ui = services_->UIController ? services_->UIController() : nullptr) {
        ui->FadeOut(seconds);
    }
}

void FarmController::SetFadeText(const std::string& text) {
    if (!services_) {
        return;
    }
    if (IVistaraUIController* ui = services_->UIController ? services_->UIController() : nullptr) {
        ui->SetFadeText(text);
    }
}

// Free means one of the three modes below and no popup on the screen. A missing popup hook counts
// as no popup.
bool FarmController::IsLobbyFreeForAStory() const {
    const GameMode mode = CurrentGameMode();
    if (mode != GameMode::Vistara && mode != GameMode::SeasonRoom && mode != GameMode::None) {
        return false;
    }
    return !(services_ && services_->IsPopupShown && services_->IsPopupShown());
}

// True means the story was taken on, not that it has started: a queued one also returns true.
// False means there are no tutorials or they refused it, and then the completion is not set here.
bool FarmController::RunTutorial(const Story::TutorialExecProps& props) {
    Story::ITutorialController* tutorials = Tutorials();
    if (tutorials == nullptr) {
        return false;
    }
    // A farm story never starts over a level or a popup not its own: it waits for the lobby (and its completion
    // with it; one the tutorials refuse then is completed at once).
    if (!IsLobbyFreeForAStory() || !storiesForTheLobby_.empty()) {
        Info("The story " + props.tutorial + " waits for the lobby");
        storiesForTheLobby_.push_back(props);
        return true;
    }
    return tutorials->RunTutorial(props.tutorial, props.path, props.force, props.completion, props.noWarn);
}

// Starts at most one story per call. With A and B waiting, this call starts A, and B has to pass
// the lobby check again on a later call.
void FarmController::Update() {
    if (storiesForTheLobby_.empty() || !IsLobbyFreeForAStory()) {
        return;
    }
    // A copy, because erasing the front element would leave a reference dangling. The entry is
    // removed before the start, so a call back into RunTutorial meanwhile doesn't find it still
    // queued.
    const Story::TutorialExecProps props = storiesForTheLobby_.front();
    storiesForTheLobby_.erase(storiesForTheLobby_.begin());
    if (Story::ITutorialController* tutorials = Tutorials()) {
        Info("The story " + props.tutorial + " starts on the lobby");
        // The caller was told true when the story was queued, so it can learn of a refusal now
        // through the completion alone.
        if (!tutorials->RunTutorial(props.tutorial, props.path, props.force, props.completion, props.noWarn) &&
            props.completion) {
            props.completion->SetCompleted();
        }
    }
}

bool FarmController::RunTutorial(const std::string& name, Story::StoryScriptRef script, bool force,
                                 Completion completion, bool noWarning) {
    // Goes through the overload above, so stories started with separate arguments wait for the
    // lobby too.
    return RunTutorial(Story::TutorialExecProps{.tutorial = name,
                                                .path = std::move(script),
                                                .force = force,
                                                .completion = std::move(completion),
                                                .noWarn = noWarning});
}

// Doesn't use the lobby queue: the tutorial starts at once or not at all. On false the completion
// is not set here, so the caller has to act on the result.
bool FarmController::RunInGameTutorial(const std::string& name, Completion completion) {
    Story::ITutorialController* tutorials = Tutorials();
    Story::InGameTutorialController* inGame =
        services_ && services_->InGameTutorials ? services_->InGameTutorials() : nullptr;
    if (tutorials == nullptr || !tutorials->IsTutorialRequired(name) || inGame == nullptr) {
        return false;
    }
    inGame->TutorialStartCommand(name, nullptr, std::move(completion));
    return true;
}

void FarmController::MarkFarmCompleted(const std::string& farmId) {
    Rules().MarkFarmAsCompleted(*taskGroupsC_, farmId);
}

bool FarmController::TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& spot) {
    // The holder's own camera spots take precedence over those of tasks with the same id.
    if (CamLocationHolder* holder = _cameraObjectHolder.Get(); holder && holder->TryGetCamPosition(id, spot)) {
        return true;
    }
    if (const auto* list = SceneLocations()) {
        for (const auto& location : *list) {
            auto* scene = dynamic_cast<LocationBehaviour*>(location.get());
            DefaultTaskContainer* container = nullptr;
            if (scene != nullptr && scene->TryGetTask(id, container) && container != nullptr) {
                // The first container of that id decides.
                if (container->TryGetCameraLocation(spot)) {
                    return true;
                }
                // Leaves the loop over locations: once a container with this id is found without a
                // camera spot, later locations are not asked.
                break;
            }
        }
    }
    // Clears anything a failed attempt may have written, so on false the caller gets a default
    // spot.
    spot = CameraLocationObjectSettings();
    return false;
}

// Converts the farm's settings to the story's own type. On false the caller's spot is left
// untouched, unlike in the overload above.
bool FarmController::TryGetCameraObject(const std::string& id, Story::CameraSpot& spot) {
    CameraLocationObjectSettings settings;
    if (!TryGetCameraObject(id, settings)) {
        return false;
    }
    const Engine::Vector2 position = settings.Position();
    spot = Story::CameraSpot{settings.Id(), position.x, position.y, settings.MinZoom(), settings.MaxZoom()};
    return true;
}

LocationBehaviourPtr FarmController::GetLocationByID(const std::string& locationId) const {
    if (const auto* list = SceneLocations()) {
        for (const auto& location : *list) {
            if (location && location->Id() == locationId) {
                return location;
            }
        }
    }
    return nullptr;
}

// The location and its fake are switched in opposite directions: with fake true the location's
// object goes off and the fake's goes on. If one of the two is missing, the other is still
// switched.
void FarmController::DebugOnlySetFakeLocation(bool fake, const std::string& locationId) {
    LocationFakeComponent* found = nullptr;
    for (const auto& candidate : fakeLocationsList) {
        if (candidate && candidate->FakeId() == locationId) {
            found = candidate.Get();
            break;
        }
    }
    if (auto* scene = dynamic_cast<LocationBehaviour*>(GetLocationByID(locationId).get())) {
        scene->GetGameObject()->SetActive(!fake);
    }
    if (found != nullptr) {
        found->Fade(!fake, false);
        found->GetGameObject()->SetActive(fake);
        found->InitializeFake();
    }
}

namespace {

// Holds the services, never the controller: it may go while the background changes.
Task<> SwitchToWordGameAsync(std::shared_ptr<const FarmControllerServices> services,
                             std::shared_ptr<Audio::IGameManager> gameManager) {
    if (!gameManager || !services) {
        co_return;
    }
    // Awaited first, so the mode changes once the background is done. If the change throws, the
    // switch below is not reached.
    if (services->ChangeLevelBackground) {
        co_await services->ChangeLevelBackground();
    }
    if (services->SwitchToWordMode) {
        services->SwitchToWordMode();
    }
}

} // namespace

// A plain function and not a coroutine: the returned task owns its copies of both pointers and
// doesn't refer to this controller.
Task<> FarmController::SwitchToWordGame(std::shared_ptr<Audio::IGameManager> gameManager) {
    return SwitchToWordGameAsync(services_, std::move(gameManager));
}

void FarmController::ButtonPlayClick() {
    if (const auto switcher = Switch()) {
        switcher->PlayGame(true);
    }
}

} // namespace Corvella::Tillora
