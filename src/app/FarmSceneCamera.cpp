// The farm scene's camera: the loaded farm's pinch gestures (its camera the scene's, SceneCamera), the camera
// spots the location buttons roll to.

#include "app/FarmScene.h"
#include "app/FarmView.h"
#include "farm/data/ContentController.h"

#include "farm/camera/CameraLocationObject.h"
#include "farm/camera/PinchZoom.h"
#include "farm/camera/SceneCamera.h"
#include "farm/scene/GenericICompletion.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::App {

// No manager and a manager without an active popup both give PopupID::none, so callers compare one
// value and need no null check.
Popups::PopupID TopPopupID() {
    const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    const Popups::APopup* top = manager != nullptr ? manager->ActivePopup() : nullptr;
    return top != nullptr ? top->ID() : Popups::PopupID::none;
}

namespace {

// The popups as the farm camera asks for them.
class GamePopups final : public Tillora::ICameraPopups {
public:
    explicit GamePopups(std::function<bool()> hasActivePopups) : hasActivePopups_(std::move(hasActivePopups)) {}
    bool IsAvailable() const override { return true; }
    bool HasActivePopups() const override { return hasActivePopups_ && hasActivePopups_(); }
    // The App:: prefix matters: the bare name would find this member first, which would then call
    // itself without end.
    Popups::PopupID TopPopupID() const override { return App::TopPopupID(); }

private:
    std::function<bool()> hasActivePopups_;
};

// The lobby HUD as the camera hides and shows it, found again on every call (the lobby may come later or go).
class LobbyHud final : public Tillora::IUIVistaraHUD {
public:
    explicit LobbyHud(std::function<Tillora::IUIVistaraHUD*()> hud) : hud_(std::move(hud)) {}
    void HideHUD() override {
        With([](Tillora::IUIVistaraHUD& hud) { hud.HideHUD(); });
    }
    void ForceShowHUD() override {
        With([](Tillora::IUIVistaraHUD& hud) { hud.ForceShowHUD(); });
    }
    void HideBottom() override {
        With([](Tillora::IUIVistaraHUD& hud) { hud.HideBottom(); });
    }
    void ShowBottom() override {
        With([](Tillora::IUIVistaraHUD& hud) { hud.ShowBottom(); });
    }

private:
    // Runs the call only if a HUD is found at that moment. Without one the call is dropped and not
    // kept for a HUD that comes later.
    template <typename F> void With(F&& call) const {
        if (Tillora::IUIVistaraHUD* hud = hud_ ? hud_() : nullptr) {
            call(*hud);
        }
    }
    std::function<Tillora::IUIVistaraHUD*()> hud_;
};

} // namespace

// Hands every zoom found the same services, then attaches the first to the scene's camera, then
// turns pinching on. ShowFarm comes here for the farm it shows, which so starts with its pinch on
// whatever SetPinchOn said before.
void FarmScene::ConnectCamera(Engine::GameObject& farm) {
    Tillora::PinchZoomServices camera;
    camera.popups = std::make_shared<GamePopups>(dependencies_.HasActivePopups);
    if (dependencies_.Hud) {
        camera.hud = std::make_shared<LobbyHud>(dependencies_.Hud);
    }
    const std::vector<Tillora::PinchZoom*> zooms = farm.GetComponentsInChildren<Tillora::PinchZoom>(true);
    for (Tillora::PinchZoom* zoom : zooms) {
        zoom->SetServices(camera);
    }
    // The farm's camera is the scene's from now on, initialised as it attaches (which leaves its pinch off).
    if (sceneCamera_ && !zooms.empty()) {
        // Only the first zoom is attached: with two zooms, both get the services and the pinch,
        // but just the first is the scene's camera.
        sceneCamera_->Attach(zooms.front());
    }
    // This has to follow the attach: switched on earlier, the attached zoom would end up with its
    // pinch off.
    for (Tillora::PinchZoom* zoom : zooms) {
        zoom->SetIsPinchOn(true);
    }
}

Tillora::PinchZoom* FarmScene::FindPinchZoom() const {
    Engine::GameObject* root = root_.Get();
    return root ? root->GetComponentInChildren<Tillora::PinchZoom>() : nullptr;
}

void FarmScene::SetPinchOn(bool on) {
    Engine::GameObject* root = root_.Get();
    if (root == nullptr) {
        return;
    }
    for (Tillora::PinchZoom* zoom : root->GetComponentsInChildren<Tillora::PinchZoom>(true)) {
        zoom->SetIsPinchOn(on);
    }
}

// True means the roll was handed to the camera, not that it has arrived. No camera and an unknown
// spot both give false, each with its own warning. With two spots of the same id the first one
// found is used.
bool FarmScene::RollCameraTo(const std::string& locationId) {
    Engine::GameObject* root = root_.Get();
    Tillora::PinchZoom* zoom = root ? root->GetComponentInChildren<Tillora::PinchZoom>(true) : nullptr;
    if (zoom == nullptr) {
        logger_->LogWarning("No farm camera to move to {Location}", locationId);
        return false;
    }
    for (const Tillora::CameraLocationObject* spot :
         root->GetComponentsInChildren<Tillora::CameraLocationObject>(true)) {
        if (spot->ID() == locationId) {
            logger_->LogInformation("The farm camera moves to {Location}", locationId);
            const auto data = content_->GetLocationDataById(locationId);
            // A location without data or with an empty display name shows its id: "barn" stays
            // "barn".
            const std::string name = data && !data->DisplayName().empty() ? data->DisplayName() : locationId;
            // The completion can run after this call has returned, so it holds the name by value
            // and the view through an engine pointer that it checks first; the scene itself is not
            // captured.
            const Engine::ObjectPtr<FarmView> view = view_;
            zoom->RollCamera(spot->ToSettings(), Tillora::GenericICompletion::Create([view, name] {
                                 if (view) {
                                     view->SetCameraOn(name);
                                 }
                             }));
            return true;
        }
    }
    logger_->LogWarning("The farm has no camera spot {Location}", locationId);
    return false;
}

} // namespace Corvella::App
