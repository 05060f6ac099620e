/*
 * Builds the rechoice controller with its slider under the UI root and connects it to the farm,
 * the player and the popups through callbacks that look up their source when called. It also
 * installs the global touch gate and two frame systems. A typed "hold" line goes from HoldCommand
 * to HoldObject, which finds the object and starts typedHold_; the early-update system then writes
 * that hold as pointer input frame by frame, ahead of the collider pass. The destructor takes back
 * the gate and the objects.
 */
#include "app/FarmRechoice.h"

#include "app/FarmScene.h"
#include "app/FarmView.h"
#include "app/root/AM.h"

#include "farm/camera/PinchZoom.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/rechoice/ChangeChoiceTouchArea.h"
#include "farm/scene/rechoice/FarmRechoiceFarm.h"

#include "framework/core/AsciiText.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/ColliderPointerInput.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::App {

using Tillora::Rechoice::ChangeChoiceController;

namespace {

// Blank text gives an empty string, and past that check a last non-blank character must exist. For
// "  Red Barn " the start is 2 and the last index 9, so 8 characters are kept.
std::string Trim(const std::string& text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The farm view's "hold <object name>" line.
class HoldCommand final : public Engine::Behaviour, public Engine::UI::ITextCommandTarget {
public:
    explicit HoldCommand(std::weak_ptr<FarmRechoice> rechoice) : rechoice_(std::move(rechoice)) {}
    HoldCommand(const HoldCommand&) = default;

    bool TakesTextCommand(const std::string& line) const override {
        return AsciiText::StartsWithIgnoreCase(line, "hold ") && !rechoice_.expired();
    }
    bool RunTextCommand(const std::string& line) override {
        const auto rechoice = rechoice_.lock();
        // The prefix "hold " is five characters long. TakesTextCommand must have accepted the line
        // first, since substr throws on a line shorter than that.
        return rechoice && rechoice->HoldObject(Trim(line.substr(5)));
    }

private:
    std::weak_ptr<FarmRechoice> rechoice_;
};

} // namespace

// Composing is a separate step because weak_from_this is empty until a shared_ptr owns the object.
// Called from the constructor, Compose would hand out dead weak pointers and its callbacks would
// find nothing.
std::shared_ptr<FarmRechoice> FarmRechoice::Create(FarmRechoiceDependencies dependencies) {
    std::shared_ptr<FarmRechoice> self(new FarmRechoice(std::move(dependencies)));
    self->Compose();
    return self;
}

FarmRechoice::FarmRechoice(FarmRechoiceDependencies dependencies)
    : dependencies_(std::move(dependencies)), logger_(dependencies_.LoggerFactory->CreateLogger("Rechoice")) {}

FarmRechoice::~FarmRechoice() {
    // The gate reads the controller that sits on the root, so it is withdrawn before the root is
    // destroyed.
    Tillora::Rechoice::RechoiceTouchGate::Install(nullptr);
    if (Engine::GameObject* root = root_.Get()) {
        Engine::Object::Destroy(root);
    }
}

ChangeChoiceController* FarmRechoice::Controller() const {
    return controller_.Get();
}

// Keeps one adapter per farm controller and rebuilds it when the scene has a different one. The
// result is null without a scene, a controller or rules. The pointer belongs to farm_ and ends
// with the next rebuild, so callers should ask again rather than store it.
Tillora::Rechoice::IRechoiceFarm* FarmRechoice::ActiveFarm() {
    const auto scene = dependencies_.Farm.lock();
    Tillora::FarmController* farm = scene ? scene->Controller() : nullptr;
    if (farm == nullptr || dependencies_.Rules == nullptr) {
        return nullptr;
    }
    if (adaptedFarm_ != farm || !farm_) {
        farm_ = std::make_unique<Tillora::Rechoice::FarmRechoiceFarm>(*farm, *dependencies_.Rules);
        adaptedFarm_ = farm;
    }
    return farm_.get();
}

void FarmRechoice::Compose() {
    auto* root = Engine::GameObject::Create("ReChoice", dependencies_.UiRoot);
    root_.Reset(root);
    auto* sliderObject = Engine::GameObject::Create("ReChoice slider", root);
    auto* slider = sliderObject->AddComponent<Engine::UI::Slider>();
    sliderObject->SetActive(false);
    auto* controller = root->AddComponent<ChangeChoiceController>();
    controller->_slider.Reset(slider);
    controller_.Reset(controller);

    // The callbacks below hold this object weakly. The controller keeps the services, so a strong
    // capture would keep this object alive and hold back the destructor that removes the
    // controller.
    const std::weak_ptr<FarmRechoice> weak = weak_from_this();
    auto services = std::make_shared<Tillora::Rechoice::ChangeChoiceServices>();
    services->Logger = logger_;
    services->ActiveFarm = [weak]() -> Tillora::Rechoice::IRechoiceFarm* {
        const auto self = weak.lock();
        return self ? self->ActiveFarm() : nullptr;
    };
    const std::weak_ptr<FarmScene> farm = dependencies_.Farm;
    services->Camera = [farm]() -> Tillora::PinchZoom* {
        const auto scene = farm.lock();
        Engine::GameObject* farmRoot = scene ? scene->Root() : nullptr;
        return farmRoot ? farmRoot->GetComponentInChildren<Tillora::PinchZoom>(true) : nullptr;
    };
    // An unknown id and a missing player both answer 0, which a caller cannot tell from a saved
    // state of 0.
    services->SavedState = [player = dependencies_.Player](const std::string& id) {
        const auto profile = player.lock();
        if (!profile) {
            return 0;
        }
        const auto& states = profile->VistaraState();
        const auto it = states.find(id);
        return it == states.end() ? 0 : it->second.stateId;
    };
    // None: a hold gives the farm back at once (the controller logs that there is no popup to open).
    services->MakeChoicePopupAction = dependencies_.MakeChoicePopupAction;
    services->Placements = dependencies_.Placements;
    services->SaveLocal = dependencies_.SaveLocal;
    // The services go in before the registration and Init, so they are in place whichever way the
    // controller gets initialised.
    controller->SetServices(std::move(services));
    // The root initialises the controller it stores; without a root nobody does, so it is initialised here.
    AM::Register(controller);
    if (!AM::AliveInstance()) {
        controller->Init();
    }

    auto gate = std::make_shared<Tillora::Rechoice::RechoiceTouchGate>();
    gate->IsOverUI = [](Engine::Vector2 screen) {
        const auto* ui = Engine::UI::UISystem::Current();
        return ui != nullptr && ui->Raycast(screen) != nullptr;
    };
    // The popup manager's stack; without a manager, the game's own "any popup open" answer.
    const auto hasPopups = dependencies_.HasActivePopups;
    gate->OpenPopupCount = [hasPopups] {
        // Looked up on each call, so a manager that appears later is used from then on. The
        // fallback tells only none from some: it answers 0 or 1, not a depth.
        if (const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            return manager->ActivePopupsCount();
        }
        return hasPopups && hasPopups() ? 1 : 0;
    };
    gate->TopPopup = [] { return TopPopupID(); };
    gate->ForceEnable = [held = controller_] { return held && held->ForceEnableRechoice; };
    Tillora::Rechoice::RechoiceTouchGate::Install(gate);

    // The typed hold writes the pointer before the collider pass reads it.
    Engine::EngineRuntime& runtime = Engine::EngineRuntime::Require();
    frameSystems_.push_back(runtime.AddFrameSystem(Engine::FramePhase::EarlyUpdate, [weak] {
        if (const auto self = weak.lock()) {
            self->typedHold_.WriteFrame(Engine::Time::DeltaTime());
        }
    }));
    frameSystems_.push_back(Engine::ColliderPointerInput::Install(runtime));
}

void FarmRechoice::AttachTo(FarmView& view) {
    // The command gets a weak pointer, so the view does not keep this object alive; once it is
    // gone, "hold" lines are no longer taken.
    view.GetGameObject()->AddComponent<HoldCommand>(weak_from_this());
}

// Compares the name with each container's object name and its ID, ignoring ASCII case, and takes
// the first match. True means that a hold was started, not that it has finished.
bool FarmRechoice::HoldObject(const std::string& name) {
    const auto scene = dependencies_.Farm.lock();
    Engine::GameObject* farmRoot = scene ? scene->Root() : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (farmRoot == nullptr || camera == nullptr) {
        return false;
    }
    const std::string wanted = AsciiText::ToLower(name);
    for (const Tillora::DefaultTaskContainer* container :
         farmRoot->GetComponentsInChildren<Tillora::DefaultTaskContainer>()) {
        const Engine::GameObject* go = container->GetGameObject();
        if (AsciiText::ToLower(go->Name()) != wanted && AsciiText::ToLower(container->ID()) != wanted) {
            continue;
        }
        const auto* area = go->GetComponent<Tillora::Rechoice::ChangeChoiceTouchArea>();
        // The object's own position is the fallback. If its touch area has a first collider, the
        // hold aims at that collider's position plus offset, so that the pointer lands where
        // touches are tested: a collider at (3, 2) with offset (0.5, -1) gives (3.5, 1).
        Engine::Vector3 world = go->GetTransform()->Position();
        if (area != nullptr && !area->colliders.empty() && area->colliders.front()) {
            const Engine::Collider2D& collider = *area->colliders.front();
            const Engine::Vector3 at = collider.GetTransform()->Position();
            world = {at.x + collider.Offset().x, at.y + collider.Offset().y, at.z};
        }
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        typedHold_.Start({screen.x, screen.y}, TypedHoldSeconds);
        logger_->LogInformation("Holding {Object} for {Seconds}s", go->Name(), TypedHoldSeconds);
        return true;
    }
    logger_->LogWarning("No farm object {Object} to hold", name);
    return false;
}

} // namespace Corvella::App
