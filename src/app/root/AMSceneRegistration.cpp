// The root's registry of the main scene's services (of AM): a service the scene's registrator hands over goes to
// AM::Register of its kind's type.

#include "app/root/AM.h"
#include "app/root/AMSceneServiceRegistry.h"

#include "farm/scene/loading/VistaraRegistrator.h"
#include "platform/engine/Debug.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/ScreenManager.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/screen/CoinController.h"

namespace Corvella::App {

namespace {

using Tillora::VistaraService;

// The service registered as T when it is one.
template <typename T> bool RegisterAs(Engine::Behaviour& service) {
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so a wrong
    // component becomes a false result that the caller logs. A class derived from T passes as a T.
    T* component = dynamic_cast<T*>(&service);
    if (component == nullptr) {
        return false;
    }
    // The static type T* picks the AM::Register overload at compile time, and with it when and
    // whether Init runs; passing the Engine::Behaviour itself would match none of them.
    AM::Register(component);
    return true;
}

} // namespace

// Each kind is tied to one component type, and the result of the cast decides whether the service
// counts as taken. There is no default case, so a value outside the listed kinds leaves taken
// false and ends in the warning below.
void AMSceneServiceRegistry::Register(VistaraService kind, Engine::Behaviour& service) {
    bool taken = false;
    switch (kind) {
    case VistaraService::PopupManager:
        taken = RegisterAs<Popups::PopupManager>(service);
        break;
    case VistaraService::LivesManagerLogic:
        taken = RegisterAs<::Assets::Heartwell::Scripts::LivesManagerLogic>(service);
        break;
    case VistaraService::NovelController:
        taken = RegisterAs<Story::NovelController>(service);
        break;
    case VistaraService::ScreenManager:
        taken = RegisterAs<Larkspire::ScreenManager>(service);
        break;
    case VistaraService::VistaraHUD:
        taken = RegisterAs<Tillora::UIVistaraHUD>(service);
        break;
    case VistaraService::CharacterController:
        taken = RegisterAs<Story::NLCharacterController>(service);
        break;
    case VistaraService::CoinController:
        taken = RegisterAs<Tillora::Presentation::CoinController>(service);
        break;
    case VistaraService::VistaraUIController:
        taken = RegisterAs<Tillora::VistaraUIController>(service);
        break;
    case VistaraService::DialogManager:
        taken = RegisterAs<Story::DialogManager>(service);
        break;
    // These kinds return at once, without a cast, so even a component of the right type is refused
    // with the "registers its own" text and the second warning is not logged as well.
    case VistaraService::SwitchController:
    case VistaraService::GameManager:
    case VistaraService::TutorialController:
    case VistaraService::MusicSwitcher:
        Engine::Debug::LogWarning(RefusedMessage(kind, true), &service);
        return;
    }
    if (!taken) {
        Engine::Debug::LogWarning(RefusedMessage(kind, false), &service);
    }
}

} // namespace Corvella::App
