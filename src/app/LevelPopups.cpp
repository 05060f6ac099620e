/*
 * Builds the popup manager's object tree, registers the popup layouts with one loader and gathers
 * the matching list of ids and template keys, then gives both to the manager. Optional services
 * decide which further popups join that list. Last, the shared popup services are installed and
 * the controllers registered. From then on the methods pass calls to the manager if it still
 * exists and otherwise answer false or do nothing, and the destructor takes the installed services
 * away again.
 */
#include "app/LevelPopups.h"
#include "app/GameRewardedVideoAds.h"
#include "app/root/AM.h"

#include "platform/engine/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tasks/lobby/LobbyTaskPopupLayouts.h"
#include "ui/popups/framework/BehaviourCoroutines.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/boosters/Boosters_Tooltip_Popup.h"
#include "wordgame/definitions/WordDefinitionPopup.h"
#include "wordgame/endlevel/EndLevelPopupLayouts.h"
#include "wordgame/moves/MovesPopupLayouts.h"
#include "wordgame/moves/OutOfMovesController.h"
#include "wordgame/popups/QuitPopupLayouts.h"

#include "framework/app/Messenger.h"

#include "app/GameChoicesPopup.h"
#include "app/PlayGameSharedPopups.h"
#include "app/PopupTemplates.h"

#include <iterator>
#include <string>
#include <vector>

namespace Corvella::App {

namespace {

// The popups around a level, by the key of their template in resources/layouts.
constexpr PopupTemplate LevelPopupTemplates[] = {
    {Popups::PopupID::out_of_moves, "out_of_moves_popup"},
    {Popups::PopupID::quit_level, "quit_level_popup"},
    {Popups::PopupID::are_you_sure_popup, "are_you_sure_popup"},
    {Popups::PopupID::exit_game, "exit_game_popup"},
    {Popups::PopupID::message, "generic_message_popup"},
    {Popups::PopupID::word_definition, "word_definition_popup"},
    {Popups::PopupID::end_of_content_popup, "end_of_content_popup"},
    {Popups::PopupID::task_complete, "task_complete_popup"},
    {Popups::PopupID::booster_buy, "booster_buy_popup"},
    {Popups::PopupID::booster_tooltip, "booster_tooltip_popup"},
};

} // namespace

// Checked references into the object tree that the constructor hangs under its parent; the methods
// test the manager for null before each use.
struct LevelPopups::Parts {
    Engine::ObjectPtr<Engine::GameObject> root;
    Engine::ObjectPtr<Popups::PopupManager> manager;
    Engine::ObjectPtr<Tillora::OutOfMovesController> offer;
};

LevelPopups::LevelPopups(Engine::GameObject* parent, Services services) : parts_(std::make_unique<Parts>()) {
    Engine::GameObject* root = Engine::GameObject::Create("PopupManager", parent);
    parts_->root.Reset(root);
    root->AddComponent<Engine::UI::RectTransform>()->Stretch();
    // Above the start screen and the level screen, whichever came later.
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(500);
    Engine::GameObject* container = Engine::GameObject::Create("Popups", root);
    container->AddComponent<Engine::UI::RectTransform>()->Stretch();

    auto* offer = root->AddComponent<Tillora::OutOfMovesController>();
    // These members are copied, not moved, because the player, the screens and the game manager
    // are needed again further down.
    offer->SetServices(Tillora::OutOfMovesServices{services.Player, services.SkuCosts, services.Screens,
                                                   services.GameManager, services.Woodpecker});
    parts_->offer.Reset(offer);

    auto* manager = root->AddComponent<Popups::PopupManager>();
    parts_->manager.Reset(manager);
    manager->popupContainer.Reset(container);
    auto loader = Popups::PopupLayouts::CreateLoader();
    // The factory below runs after this constructor has moved on, so it captures a checked
    // reference to the offer and copies of just the two services it needs.
    Engine::ObjectPtr<Tillora::OutOfMovesController> offerPtr(offer);
    auto screens = services.Screens;
    auto navigation = services.Navigation;
    // Each run of this factory makes a new rewarded-video object, while the offer, the screens and
    // the navigation are shared between runs.
    Tillora::MovesPopupLayouts::Register(*loader, [offerPtr, screens, navigation] {
        return Tillora::OutOfMovesPopupServices{offerPtr, std::make_shared<GameRewardedVideoAds>(), screens,
                                                navigation};
    });
    // Unlike the out-of-moves services, these are filled once, here, and moved into the
    // registration.
    Tillora::QuitPopupServices quit;
    quit.screens = services.Screens;
    quit.navigation = services.Navigation;
    quit.lives.Reset(services.Lives);
    quit.moveToBackground = [] { Engine::Application::Quit(); };
    Tillora::QuitPopupLayouts::Register(*loader, std::move(quit));
    Tillora::WordDefinitionPopup::Register(*loader, nullptr);
    Tillora::LobbyTaskPopupLayouts::Register(*loader, Messenger::Default());
    // Starts with the ten fixed templates. The bonus and background popups below always join, so
    // without any optional service the list ends at twelve; choices and level-completed services
    // would make it fourteen.
    std::vector<PopupTemplate> listed(std::begin(LevelPopupTemplates), std::end(LevelPopupTemplates));
    if (services.Choices) {
        GameChoicesPopup::RegisterLayouts(*loader, *services.Choices);
        listed.push_back({Popups::PopupID::choices, GameChoicesPopup::LayoutKey});
    }
    if (services.FlowPopups) {
        // Receives the whole services struct, so it has to run before LevelCompleted and
        // BuyBoosters are moved out of it below.
        services.FlowPopups(*loader, listed, services);
    }
    if (services.MorePopups) {
        services.MorePopups(*loader, listed);
    }
    // The bonus popup (counting the player's coins) and the background transition between levels.
    std::weak_ptr<Tillora::Player2> bonusPlayer = services.Player;
    Tillora::Presentation::EndLevelPopupLayouts::Register(
        *loader, {[bonusPlayer]() -> std::int64_t {
                      const auto player = bonusPlayer.lock();
                      return player ? player->Inventory().GetSkuAmount(Tillora::SkuId::Coins) : 0;
                  },
                  nullptr});
    listed.push_back({Popups::PopupID::bonuses, "bonuses_popup"});
    listed.push_back({Popups::PopupID::switch_backgrounds_popup, "switch_backgrounds_popup"});
    if (services.LevelCompleted) {
        // Moving the function is fine here because the condition has already been tested and
        // nothing below reads it.
        Tillora::LevelCompletedPopup::RegisterLayout(*loader, std::move(services.LevelCompleted));
        listed.push_back({Popups::PopupID::level_complete, "level_complete"});
    }
    // The tooltip takes its game manager from BuyBoosters and therefore has to come before the
    // next line, which moves BuyBoosters away.
    Lexiweave::Boosters_Tooltip_Popup::Register(*loader, services.BuyBoosters.GameManager);
    Lexiweave::BuyBoostersByCoinsPopup::Register(*loader, std::move(services.BuyBoosters));
    if (services.SharedPopups) {
        PlayGameSharedPopups::Register(*loader, listed, services.SharedPopups);
    }
    manager->SetLayoutLoader(loader);

    // Comes after every optional block has had its chance to add to the list; an entry appended
    // later would not reach the manager through this call.
    ListPopupTemplates(*manager, listed);

    auto popupServices = std::make_shared<Popups::PopupServices>();
    popupServices->popupManager.Reset(manager);
    popupServices->gameManager = services.GameManager;
    popupServices->eventManager = services.Analytics;
    popupServices->errorEvents = services.ErrorEvents;
    // Runs the popups' coroutines on the manager's own behaviour, which ties them to the object
    // built here.
    popupServices->coroutines = std::make_shared<Popups::BehaviourCoroutines>(*manager);
    popupServices->localization = services.Localization;
    popupServices->purchasing = services.Purchasing;
    popupServices->switchController = services.SwitchController;
    // Done before the manager is registered, since registering initialises it and the services
    // should be in place by then.
    Popups::PopupEnvironment::Install(popupServices);
    // The root keeps the game's popup manager and out-of-moves offer; the manager is initialised as it registers.
    AM::Register(offer);
    AM::Register(manager);
}

bool LevelPopups::HasActivePopups() const {
    const Popups::PopupManager* manager = parts_->manager.Get();
    return manager != nullptr && manager->HasActivePopups();
}

bool LevelPopups::ShowMessage(std::string title, std::string text, std::string button) {
    Popups::PopupManager* manager = parts_->manager.Get();
    // False means either that the manager has gone or that it did not show the message; the caller
    // cannot tell the two apart.
    return manager != nullptr && manager->ShowMessagePopup(std::move(title), std::move(text), std::move(button), 0);
}

void LevelPopups::ForceCloseAllPopups() {
    if (Popups::PopupManager* manager = parts_->manager.Get()) {
        manager->ForceCloseAllPopups();
    }
}

bool LevelPopups::Show(Popups::PopupID id) {
    Popups::PopupManager* manager = parts_->manager.Get();
    return manager != nullptr && manager->Show(id);
}

void LevelPopups::PrepareForGameMode(Tillora::GameMode mode) {
    if (Popups::PopupManager* manager = parts_->manager.Get()) {
        manager->PrepareForGameMode(mode);
    }
}

LevelPopups::~LevelPopups() {
    // Clears whatever services are installed at this moment, not just its own. When one instance
    // replaces another, the old one must be destroyed before the new one is built, or the new
    // services are lost.
    Popups::PopupEnvironment::Install(nullptr);
}

} // namespace Corvella::App
