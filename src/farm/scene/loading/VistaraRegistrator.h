#pragma once

// The main scene's registrator: when it wakes up it hands the scene's services to the application's registry
// (ISceneServiceRegistry::Current) in a fixed order (the popup manager, the farm switch controller, the game
// manager, the lives logic, the tutorial controller, the story controller, the screen manager, the farm HUD,
// the story character controller, the coin controller, the farm UI controller, the dialogue manager and the
// music switcher), each registration initialising its service, and then activates the scene object. Services
// that are not set (or are gone) are skipped; without a registry only the scene object is activated. The
// other references it carries are the scene's own. Main thread only.

#include "farm/scene/loading/SceneServiceRegistry.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <array>
#include <string_view>

namespace Corvella::Tillora {

class VistaraRegistrator final : public Engine::Behaviour {
public:
    // Every reference the scene gives it, in its field order; the first thirteen (from PopupManager) are
    // registered, in VistaraService order.
    enum class Reference : std::int32_t {
        livesManagerLogic,
        popupManager,
        gameManager,
        movesController,
        uiController,
        tutorialController,
        inGameTutorialController,
        novelController,
        screenManager,
        vistaraSwitchController,
        uiVistaraHUD,
        nlCharacterController,
        pintchZoom,
        hintController,
        letterWheelBlockerBonusGame,
        vistaraUIController,
        coinController,
        outOfMovesController,
        preGameBoostersDataHolderComponent,
        dialogManager,
        musicSwitcher,
    };
    static constexpr std::size_t ReferenceCount = 21;

    VistaraRegistrator() = default;
    VistaraRegistrator(const VistaraRegistrator&) = default;

    // The reference's field name as templates write it, and back (false for an unknown name).
    static std::string_view ReferenceName(Reference reference);
    static bool TryParseReference(std::string_view name, Reference& reference);

    void SetReference(Reference reference, Engine::Behaviour* service);
    Engine::Behaviour* GetReference(Reference reference) const;
    void SetSceneObject(Engine::GameObject* sceneObject) { sceneObject_ = sceneObject; }
    Engine::GameObject* SceneObject() const { return sceneObject_.Get(); }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::array<Engine::ObjectPtr<Engine::Behaviour>, ReferenceCount> references_{};
    Engine::ObjectPtr<Engine::GameObject> sceneObject_;
};

} // namespace Corvella::Tillora
