#pragma once

// The re-choice as the game composes it: one ChangeChoiceController under the UI root (with its slider) for
// whichever farm is active, the farm's task objects pressed through the engine's collider pointer pass, a
// touch blocked by a UI element under the pointer or an open popup, the save written when the popup hides,
// and in the text front end the line "hold <object name>", which presses the farm object of that name (a task
// object's scene name or task id, letter case aside) through the main camera for as long as a hold takes.
// Until the game has its choices popup, a stand-in lists the popup's options as a notice
// ("Choices (change): Hedge 1 100, Hedge 2 FREE") and closes as cancelled.
// Main thread only; owned by a std::shared_ptr.

#include "farm/scene/rechoice/RechoiceServices.h"

#include "player/profile/Player.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/frontend/TouchHold.h"

#include "framework/core/Event.h"
#include "framework/logging/ILoggerFactory.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Tillora {
class TaskRules;
class PlacementCollection;
namespace Rechoice {
class ChangeChoiceController;
class FarmRechoiceFarm;
} // namespace Rechoice
} // namespace Corvella::Tillora

namespace Corvella::App {

class FarmScene;
class FarmView;

struct FarmRechoiceDependencies {
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    std::weak_ptr<FarmScene> Farm;
    Tillora::TaskRules* Rules = nullptr;
    std::weak_ptr<Tillora::Player> Player;
    Tillora::PlacementCollection* Placements = nullptr;
    std::function<void()> SaveLocal;
    // A popup is showing (touches on the farm are blocked then).
    std::function<bool()> HasActivePopups;
    // The choices popup's action for a request; empty (or null): a hold gives the farm back at once.
    std::function<Tillora::UiActionPtr(Tillora::Rechoice::ChoicePopupRequest)> MakeChoicePopupAction;
    // Where the controller and its slider are built.
    Engine::GameObject* UiRoot = nullptr;
};

class FarmRechoice final : public std::enable_shared_from_this<FarmRechoice> {
public:
    // A hold as the text front end presses it: a little longer than 0.2 + 0.85 s.
    static constexpr float TypedHoldSeconds = 1.2f;

    static std::shared_ptr<FarmRechoice> Create(FarmRechoiceDependencies dependencies);
    ~FarmRechoice();

    Tillora::Rechoice::ChangeChoiceController* Controller() const;
    // Adds the "hold <object name>" line to the farm view.
    void AttachTo(FarmView& view);
    // Presses the farm object of that name for TypedHoldSeconds of frames; false when there is none.
    bool HoldObject(const std::string& name);

private:
    explicit FarmRechoice(FarmRechoiceDependencies dependencies);
    void Compose();
    Tillora::Rechoice::IRechoiceFarm* ActiveFarm();

    FarmRechoiceDependencies dependencies_;
    std::shared_ptr<Logging::ILogger> logger_;
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Tillora::Rechoice::ChangeChoiceController> controller_;
    // The farm controller the adapter wraps (re-made when the active farm changes).
    const void* adaptedFarm_ = nullptr;
    std::unique_ptr<Tillora::Rechoice::FarmRechoiceFarm> farm_;
    std::vector<EventSubscription> frameSystems_;
    // The typed hold's finger.
    Engine::Frontend::TouchHold typedHold_;
};

} // namespace Corvella::App
