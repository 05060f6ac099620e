// The root's side of the main scene's service registry: installed from the root's wake-up until its disposal or
// destruction; a scene registrator's services reach the root's registration of their type (stored, read back
// through the accessor, initialised as that type's row says); a shared service of the game given as a scene
// component, or a component not of its kind's type, is refused with a warning and nothing is stored.

#include "AMTestSupport.h"

#include "app/root/AMSceneServiceRegistry.h"

#include "farm/scene/loading/VistaraRegistrator.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/ScreenManager.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/screen/CoinController.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

using Reference = Tillora::VistaraRegistrator::Reference;
using Tillora::VistaraService;

// A registrator woken in the scene with one reference set: it hands that service to the installed registry.
void WakeRegistratorWith(Reference reference, Engine::Behaviour* service) {
    Engine::GameObject* go = Engine::GameObject::Create("Registrator");
    go->SetActive(false);
    go->AddComponent<Tillora::VistaraRegistrator>()->SetReference(reference, service);
    go->SetActive(true);
}

template <typename T> T* NewRegistryComponent(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

struct RegistryRow {
    const char* kind;
    Reference reference;
    // A fresh component of the kind, and whether the root reads it back and it is initialised afterwards.
    std::function<Engine::Behaviour*()> make;
    std::function<bool(Engine::Behaviour*)> readBack;
    std::function<bool(Engine::Behaviour*)> inited;
};

template <typename T> std::function<Engine::Behaviour*()> Maker(const char* name) {
    return [name]() -> Engine::Behaviour* { return NewRegistryComponent<T>(name); };
}

template <typename T> std::function<bool(Engine::Behaviour*)> ReadBy(T* (*accessor)()) {
    return [accessor](Engine::Behaviour* made) { return accessor() == dynamic_cast<T*>(made); };
}

template <typename T> std::function<bool(Engine::Behaviour*)> InitedOf() {
    return [](Engine::Behaviour* made) { return dynamic_cast<T*>(made)->IsInited(); };
}

std::vector<RegistryRow> RegistryRows() {
    using ::Assets::Heartwell::Scripts::LivesManagerLogic;
    return {
        {"PopupManager", Reference::popupManager, Maker<Popups::PopupManager>("Popups"),
         ReadBy<Popups::PopupManager>(&AM::PopupManager), InitedOf<Popups::PopupManager>()},
        {"LivesManagerLogic", Reference::livesManagerLogic, Maker<LivesManagerLogic>("Lives"),
         ReadBy<LivesManagerLogic>(&AM::LivesManagerLogic), InitedOf<LivesManagerLogic>()},
        {"NovelController", Reference::novelController, Maker<Story::NovelController>("Novel"),
         ReadBy<Story::NovelController>(&AM::NovelController), InitedOf<Story::NovelController>()},
        {"ScreenManager", Reference::screenManager, Maker<Larkspire::ScreenManager>("Screens"),
         ReadBy<Larkspire::ScreenManager>(&AM::ScreenManager), InitedOf<Larkspire::ScreenManager>()},
        {"VistaraHUD", Reference::uiVistaraHUD, Maker<Tillora::UIVistaraHUD>("Hud"),
         ReadBy<Tillora::UIVistaraHUD>(&AM::UIVistaraHUD), InitedOf<Tillora::UIVistaraHUD>()},
        {"CharacterController", Reference::nlCharacterController, Maker<Story::NLCharacterController>("Characters"),
         ReadBy<Story::NLCharacterController>(&AM::NLCharacterController), InitedOf<Story::NLCharacterController>()},
        {"CoinController", Reference::coinController, Maker<Tillora::Presentation::CoinController>("Coins"),
         ReadBy<Tillora::Presentation::CoinController>(&AM::CoinController), [](Engine::Behaviour*) { return true; }},
        {"VistaraUIController", Reference::vistaraUIController, Maker<Tillora::VistaraUIController>("FarmUi"),
         ReadBy<Tillora::VistaraUIController>(&AM::VistaraUIController), InitedOf<Tillora::VistaraUIController>()},
        {"DialogManager", Reference::dialogManager, Maker<Story::DialogManager>("Dialogs"),
         ReadBy<Story::DialogManager>(&AM::DialogManager), InitedOf<Story::DialogManager>()},
    };
}

class AMSceneServiceRegistryTest : public AMTest {
protected:
    bool Warned(const std::string& text) const {
        for (const auto& line : log->Lines()) {
            if (line.type == Engine::LogType::Warning && line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AMSceneServiceRegistryTest, TheRootsRegistryIsInstalledFromItsWakeUpUntilItsDisposal) {
    EXPECT_FALSE(AMSceneServiceRegistry::IsInstalled()) << "no root yet";
    CreateRoot();
    EXPECT_TRUE(AMSceneServiceRegistry::IsInstalled());
    EXPECT_NE(Tillora::ISceneServiceRegistry::Current(), nullptr);
    root->Dispose();
    EXPECT_EQ(Tillora::ISceneServiceRegistry::Current(), nullptr);
}

TEST_F(AMSceneServiceRegistryTest, ADestroyedRootTakesItsRegistryAwayButLeavesAnotherOne) {
    CreateRoot();
    Step();
    Engine::Object::Destroy(root->GetGameObject());
    Step();
    EXPECT_EQ(Tillora::ISceneServiceRegistry::Current(), nullptr);

    // Someone else's registry is not the root's to remove.
    class OtherRegistry final : public Tillora::ISceneServiceRegistry {
    public:
        void Register(VistaraService, Engine::Behaviour&) override {}
    } other;
    Tillora::ISceneServiceRegistry::Install(&other);
    AMSceneServiceRegistry::Uninstall();
    EXPECT_EQ(Tillora::ISceneServiceRegistry::Current(), &other);
    Tillora::ISceneServiceRegistry::Install(nullptr);
}

TEST_F(AMSceneServiceRegistryTest, EachSceneServiceReachesTheRootsRegistrationOfItsType) {
    CreateRoot();
    for (const auto& row : RegistryRows()) {
        SCOPED_TRACE(row.kind);
        Engine::Behaviour* service = row.make();
        WakeRegistratorWith(row.reference, service);
        EXPECT_TRUE(row.readBack(service)) << "read back through its accessor";
        EXPECT_TRUE(row.inited(service)) << "initialised as its row says";
    }
}

TEST_F(AMSceneServiceRegistryTest, AServiceOfTheWrongTypeOrASharedServiceOfTheGameIsRefused) {
    CreateRoot();
    // A coin controller where the screen manager belongs: nothing is stored.
    auto* coins = NewRegistryComponent<Tillora::Presentation::CoinController>("Coins");
    WakeRegistratorWith(Reference::screenManager, coins);
    EXPECT_EQ(AM::ScreenManager(), nullptr);
    EXPECT_EQ(AM::RegistrationCount<Larkspire::ScreenManager>(), 0);
    EXPECT_TRUE(Warned(AMSceneServiceRegistry::RefusedMessage(VistaraService::ScreenManager, false)));

    // The game manager and the music switcher are the game's own shared objects.
    const struct {
        Reference reference;
        VistaraService kind;
    } shared[] = {{Reference::gameManager, VistaraService::GameManager},
                  {Reference::musicSwitcher, VistaraService::MusicSwitcher},
                  {Reference::tutorialController, VistaraService::TutorialController},
                  {Reference::vistaraSwitchController, VistaraService::SwitchController}};
    for (const auto& entry : shared) {
        SCOPED_TRACE(std::string(Tillora::VistaraServiceName(entry.kind)));
        WakeRegistratorWith(entry.reference, NewRegistryComponent<Larkspire::ScreenManager>("Screens"));
        EXPECT_TRUE(Warned(AMSceneServiceRegistry::RefusedMessage(entry.kind, true)));
    }
    EXPECT_EQ(AM::GameManager(), nullptr);
    EXPECT_EQ(AM::TutorialController(), nullptr);
    EXPECT_EQ(AM::VistaraSwitchController(), nullptr);
    EXPECT_EQ(AM::ScreenManager(), nullptr) << "a refused service is not stored under its own type either";
}

} // namespace
} // namespace Corvella::App::Testing
