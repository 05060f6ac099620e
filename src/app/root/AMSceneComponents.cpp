// The scene components the game registers with the root, each initialised as its table says: the lives logic
// and the re-choice controller on the stored value; the popup manager, game manager, moves controller, story
// controller, screen manager, farm HUD, story character controller, farm UI controller, dialogue manager,
// sorting controller, music switcher and in-game tutorial controller on the argument; the others not at all
// (the scene managers, audio controller, pre-game boosters, story scripts and farm camera, are initialised by
// the service composition).
// The story controller and the story character controller first have the registered character controller
// take the character loader.

#include "app/root/AM.h"

#include "farm/camera/SceneCamera.h"
#include "farm/loading/FarmBackgroundLoader.h"
#include "farm/scene/SortingController.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/scene/ScriptManager.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialController.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/audio/AudioController.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/ScreenManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/moves/MovesController.h"
#include "wordgame/moves/OutOfMovesController.h"
#include "wordgame/screen/CoinController.h"

namespace Corvella::App {

namespace {

// Wraps the Init call as a named function, so that std::function(InitIt<X>) deduces
// std::function<void(X&)> and the Register overloads need no lambda of their own. X has to be a
// complete type with an accessible Init where it is used, which is why the component headers are
// included above.
template <typename T> void InitIt(T& component) {
    component.Init();
}

} // namespace

void AM::Register(::Assets::Heartwell::Scripts::LivesManagerLogic* component) {
    RegisterComponent(component, AMInitOn::Stored,
                      std::function(InitIt<::Assets::Heartwell::Scripts::LivesManagerLogic>));
}
void AM::Register(Popups::PopupManager* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Popups::PopupManager>));
}
void AM::Register(Tillora::MovesController* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Tillora::MovesController>));
}
// Storing and initialising are two calls here, because the one-call form leaves no room between
// them for the character data. Init of the story controller thus runs after the characters were
// given their data, provided the character controller is already registered; otherwise the set-up
// step does nothing and Init runs all the same.
void AM::Register(Story::NovelController* component) {
    RegisterComponent(component);
    SetUpStoryCharacters();
    InitComponent(component, AMInitOn::Argument, std::function(InitIt<Story::NovelController>));
}
void AM::Register(Larkspire::ScreenManager* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Larkspire::ScreenManager>));
}
// No Init runs from here, yet the registration has an effect of its own: IsVistaraLoaded and
// FarmParentTransform answer from the presence of this component.
void AM::Register(const std::shared_ptr<Tillora::VistaraSwitchController>& component) {
    RegisterComponent(component);
}
void AM::Register(Tillora::UIVistaraHUD* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Tillora::UIVistaraHUD>));
}
void AM::Register(Tillora::VistaraUIController* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Tillora::VistaraUIController>));
}
void AM::Register(Tillora::Presentation::CoinController* component) {
    RegisterComponent(component);
}
void AM::Register(Tillora::OutOfMovesController* component) {
    RegisterComponent(component);
}
void AM::Register(Lexiweave::PreGameBoostersDataHolderComponent* component) {
    RegisterComponent(component);
}
void AM::Register(Tillora::SortingController* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Tillora::SortingController>));
}
// The parameter is the interface, so a concrete game manager converts to it at the call and is
// registered under the interface type, the same type GameManager() asks for.
void AM::Register(const std::shared_ptr<IAMGameManager>& component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<IAMGameManager>));
}
void AM::Register(const std::shared_ptr<Story::TutorialController>& component) {
    RegisterComponent(component);
}
// Registering has to come first, since SetUpStoryCharacters finds the controller through
// NLCharacterController() and does nothing without one. If the story controller was registered
// earlier, its set-up found no characters and this call is the one that gives them their data. In
// the other order the data is set up twice, once per registration.
void AM::Register(Story::NLCharacterController* component) {
    RegisterComponent(component);
    SetUpStoryCharacters();
    InitComponent(component, AMInitOn::Argument, std::function(InitIt<Story::NLCharacterController>));
}
void AM::Register(Story::DialogManager* component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Story::DialogManager>));
}
void AM::Register(Tillora::Rechoice::ChangeChoiceController* component) {
    RegisterComponent(component, AMInitOn::Stored, std::function(InitIt<Tillora::Rechoice::ChangeChoiceController>));
}
void AM::Register(const std::shared_ptr<IAMMusicSwitcher>& component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<IAMMusicSwitcher>));
}
void AM::Register(const std::shared_ptr<Story::InGameTutorialController>& component) {
    RegisterComponent(component, AMInitOn::Argument, std::function(InitIt<Story::InGameTutorialController>));
}

void AM::Register(Audio::AudioController* component) {
    RegisterComponent(component);
}
void AM::Register(const std::shared_ptr<Lexiweave::PreGameBoosterController>& component) {
    RegisterComponent(component);
}
void AM::Register(const std::shared_ptr<Story::ScriptManager>& component) {
    RegisterComponent(component);
}
void AM::Register(const std::shared_ptr<Tillora::SceneCamera>& component) {
    RegisterComponent(component);
}

// Components registered by raw pointer are handed out raw, so the caller gets no share in their
// lifetime. Those registered by shared_ptr come back as shared_ptr, and a copy held by the caller
// keeps the object alive. Either form can be null, so callers test it as Lives and PinchZoom do.
Audio::AudioController* AM::AudioController() {
    return Component<Audio::AudioController>();
}
std::shared_ptr<Lexiweave::PreGameBoosterController> AM::PreGameBoosterController() {
    return SharedComponent<Lexiweave::PreGameBoosterController>();
}
std::shared_ptr<Story::ScriptManager> AM::ScriptManager() {
    return SharedComponent<Story::ScriptManager>();
}
std::shared_ptr<Tillora::SceneCamera> AM::SceneCamera() {
    return SharedComponent<Tillora::SceneCamera>();
}
// Goes through the scene camera at each call, so the answer follows whatever Current() gives at
// that moment. The local share of the camera ends on return: the raw result keeps nothing alive
// and is better fetched again than stored.
Tillora::PinchZoom* AM::PinchZoom() {
    const auto camera = SceneCamera();
    return camera ? camera->Current() : nullptr;
}

// Gives the registered character controller its data, as the middle step of the two story
// registrations. It may run before there is a root or a character controller, and then returns
// without an error, because the character controller's own registration runs it again.
void AM::SetUpStoryCharacters() {
    AM* root = AliveInstance();
    // The root is tested first, so the controller is looked up only when there is a live root,
    // which is also the one that logs a failure below.
    Story::NLCharacterController* characters = root ? NLCharacterController() : nullptr;
    if (!characters) {
        return;
    }
    try {
        // The loader is looked up inside the try block, so a failure of the service lookup is
        // caught together with one of the set-up itself.
        characters->InitCharactersData(CharacterLoader());
    } catch (...) {
        // The exception stops here, so the calling Register still goes on to InitComponent: a
        // failed character set-up does not keep the story controllers from being initialised.
        root->LogEngineError(std::current_exception());
    }
}

::Assets::Heartwell::Scripts::LivesManagerLogic* AM::LivesManagerLogic() {
    return Component<::Assets::Heartwell::Scripts::LivesManagerLogic>();
}
// Answers -1 when no lives logic is registered, which keeps "not known yet" apart from 0, a player
// with no lives left. Callers that do arithmetic on the result must rule out the -1 first.
std::int32_t AM::Lives() const {
    const auto* lives = LivesManagerLogic();
    return lives ? lives->CurrentLives() : -1;
}

Popups::PopupManager* AM::PopupManager() {
    return Component<Popups::PopupManager>();
}
Tillora::MovesController* AM::Current_Context_MovesController() {
    return Component<Tillora::MovesController>();
}
Story::NovelController* AM::NovelController() {
    return Component<Story::NovelController>();
}
Larkspire::ScreenManager* AM::ScreenManager() {
    return Component<Larkspire::ScreenManager>();
}
std::shared_ptr<Tillora::VistaraSwitchController> AM::VistaraSwitchController() {
    return SharedComponent<Tillora::VistaraSwitchController>();
}
Tillora::UIVistaraHUD* AM::UIVistaraHUD() {
    return Component<Tillora::UIVistaraHUD>();
}
Tillora::VistaraUIController* AM::VistaraUIController() {
    return Component<Tillora::VistaraUIController>();
}
Tillora::Presentation::CoinController* AM::CoinController() {
    return Component<Tillora::Presentation::CoinController>();
}
Tillora::OutOfMovesController* AM::OutOfMovesController() {
    return Component<Tillora::OutOfMovesController>();
}
Lexiweave::PreGameBoostersDataHolderComponent* AM::PreGameBoostersDataHolderComponent() {
    return Component<Lexiweave::PreGameBoostersDataHolderComponent>();
}
Tillora::SortingController* AM::SortingController() {
    return Component<Tillora::SortingController>();
}
std::shared_ptr<IAMGameManager> AM::GameManager() {
    return SharedComponent<IAMGameManager>();
}
std::shared_ptr<Story::TutorialController> AM::TutorialController() {
    return SharedComponent<Story::TutorialController>();
}
Story::NLCharacterController* AM::NLCharacterController() {
    return Component<Story::NLCharacterController>();
}
Story::DialogManager* AM::DialogManager() {
    return Component<Story::DialogManager>();
}
Tillora::Rechoice::ChangeChoiceController* AM::ChangeChoiceController() {
    return Component<Tillora::Rechoice::ChangeChoiceController>();
}
std::shared_ptr<Story::InGameTutorialController> AM::InGameTutorialController() {
    return SharedComponent<Story::InGameTutorialController>();
}
// The loader is a service, not a scene component: it comes from the root's GetService and not from
// the component lookup used above. Without a root the answer is null.
std::shared_ptr<Story::ICharacterLoader> AM::CharacterLoader() {
    AM* root = Instance();
    return root ? root->GetService<Story::ICharacterLoader>() : nullptr;
}

// Read from a field of the root, so no Register overload here affects it. The result is null
// without a root and as long as the field is unset; a returned copy shares ownership.
std::shared_ptr<Tillora::IFarmLoader> AM::FarmLoader() {
    AM* root = Instance();
    return root ? root->farmLoader_ : nullptr;
}

std::shared_ptr<Tillora::FarmBackgroundLoader> AM::FarmBackgroundLoader() {
    AM* root = Instance();
    return root ? root->farmBackgroundLoader_ : nullptr;
}

// Tests only that a switch controller is registered and asks nothing of its state, so the answer
// turns true with the registration itself.
bool AM::IsVistaraLoaded() {
    return VistaraSwitchController() != nullptr;
}

// One lookup serves both the test and the call, and the local shared_ptr keeps the switch
// controller alive while it is asked. Null means that there is no controller or that it gave no
// parent object.
Engine::GameObject* AM::FarmParentTransform() {
    const auto switcher = VistaraSwitchController();
    return switcher ? switcher->FarmParentTransform() : nullptr;
}

} // namespace Corvella::App
