/*
 * Passes the scene's services to the application's registry when the scene wakes, and keeps all
 * scene references in one array indexed by the Reference enum. Templates fill the array through
 * names, which TryParseReference turns into indices and SetReference stores. OnCloned then points
 * the entries at the clone's own objects. Awake walks the registration table and activates the
 * scene object last.
 */
#include "farm/scene/loading/VistaraRegistrator.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

using Reference = VistaraRegistrator::Reference;

// Indexed by the numeric value of Reference, so the order here must match the enum. A swapped pair
// would make ReferenceName and TryParseReference agree with each other while both name the wrong
// slot.
constexpr std::array<std::string_view, VistaraRegistrator::ReferenceCount> ReferenceNames{
    "livesManagerLogic",
    "popupManager",
    "gameManager",
    "movesController",
    "uiController",
    "tutorialController",
    "inGameTutorialController",
    "novelController",
    "screenManager",
    "vistaraSwitchController",
    "uiVistaraHUD",
    "nlCharacterController",
    "pintchZoom",
    "hintController",
    "letterWheelBlockerBonusGame",
    "vistaraUIController",
    "coinController",
    "outOfMovesController",
    "preGameBoostersDataHolderComponent",
    "dialogManager",
    "musicSwitcher",
};

// The registration order, with the reference each service is taken from.
constexpr std::array<std::pair<VistaraService, Reference>, 13> Registrations{{
    {VistaraService::PopupManager, Reference::popupManager},
    {VistaraService::SwitchController, Reference::vistaraSwitchController},
    {VistaraService::GameManager, Reference::gameManager},
    {VistaraService::LivesManagerLogic, Reference::livesManagerLogic},
    {VistaraService::TutorialController, Reference::tutorialController},
    {VistaraService::NovelController, Reference::novelController},
    {VistaraService::ScreenManager, Reference::screenManager},
    {VistaraService::VistaraHUD, Reference::uiVistaraHUD},
    {VistaraService::CharacterController, Reference::nlCharacterController},
    {VistaraService::CoinController, Reference::coinController},
    {VistaraService::VistaraUIController, Reference::vistaraUIController},
    {VistaraService::DialogManager, Reference::dialogManager},
    {VistaraService::MusicSwitcher, Reference::musicSwitcher},
}};

// Looked up by the numeric value of VistaraService, not by position in the registration table, so
// a change to that enum's order must be repeated here.
constexpr std::array<std::string_view, 13> ServiceNames{
    "PopupManager",        "SwitchController", "GameManager",   "LivesManagerLogic",   "TutorialController",
    "NovelController",     "ScreenManager",    "VistaraHUD",    "CharacterController", "CoinController",
    "VistaraUIController", "DialogManager",    "MusicSwitcher",
};

} // namespace

// A value outside the table, including a negative one that wraps to a huge index, gives "Unknown"
// rather than an out-of-range read.
std::string_view VistaraServiceName(VistaraService service) {
    const auto at = static_cast<std::size_t>(service);
    return at < ServiceNames.size() ? ServiceNames[at] : std::string_view("Unknown");
}

std::string_view VistaraRegistrator::ReferenceName(Reference reference) {
    const auto at = static_cast<std::size_t>(reference);
    return at < ReferenceNames.size() ? ReferenceNames[at] : std::string_view();
}

// The match is exact and case-sensitive. On failure the output argument keeps the value the caller
// gave it.
bool VistaraRegistrator::TryParseReference(std::string_view name, Reference& reference) {
    for (std::size_t at = 0; at < ReferenceNames.size(); ++at) {
        if (ReferenceNames[at] == name) {
            reference = static_cast<Reference>(at);
            return true;
        }
    }
    return false;
}

// An index outside the array is ignored, and GetReference answers null for it.
void VistaraRegistrator::SetReference(Reference reference, Engine::Behaviour* service) {
    const auto at = static_cast<std::size_t>(reference);
    if (at < references_.size()) {
        references_[at].Reset(service);
    }
}

Engine::Behaviour* VistaraRegistrator::GetReference(Reference reference) const {
    const auto at = static_cast<std::size_t>(reference);
    return at < references_.size() ? references_[at].Get() : nullptr;
}

void VistaraRegistrator::OnCloned(const Engine::CloneMap& map) {
    for (auto& reference : references_) {
        reference.Reset(map.Remap(reference.Get()));
    }
    sceneObject_.Reset(map.Remap(sceneObject_.Get()));
}

// Registration comes before activation, so objects that wake with the scene object can already
// find the services in the registry.
void VistaraRegistrator::Awake() {
    if (ISceneServiceRegistry* registry = ISceneServiceRegistry::Current()) {
        for (const auto& [kind, reference] : Registrations) {
            // Register takes a reference, so an unset or destroyed service has to be filtered out
            // here.
            if (Engine::Behaviour* service = GetReference(reference)) {
                registry->Register(kind, *service);
            }
        }
    }
    if (Engine::GameObject* scene = sceneObject_.Get()) {
        scene->SetActive(true);
    }
}

} // namespace Corvella::Tillora
