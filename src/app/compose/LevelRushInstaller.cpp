/*
 * Fits the level rush into the game: a plugin in the puzzle loader, three popups, a lobby button
 * and a clock in the level screen's dropdown. InitFeatures has to run first, as it sets the
 * feature handle and the lobby state that the other steps read; without a rush feature, Present
 * and LevelScreenAttached do nothing. LevelScreenAttached also keeps a weak handle on the screen,
 * through which the rush action reaches the plugin of the puzzle being played. The callbacks look
 * up the game, the screen and the popup manager when they run and have an answer for a missing
 * one.
 */
#include "app/compose/LevelRushInstaller.h"

#include "app/compose/GameInstaller.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/rules/AdsFeature.h"

#include "app/CodeBuiltUi.h"
#include "app/GameFeatures.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/compose/ILobby.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "backend/localization/ILocalizationProvider.h"
#include "wordgame/game/IWordGameTutorials.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterWheel.h"

#include "events/dropdown/WordGameFeatureDropdownView.h"
#include "events/dropdown/WordGameFeatureElement.h"
#include "events/levelrush/LevelRushFeature.h"
#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/state/Player2.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "story/scene/NovelController.h"
#include "tournaments/NoTournamentLobbyIcons.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/widgets/UISafeTool.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include "wordgame/levelrush/LevelRushAction.h"
#include "wordgame/levelrush/LevelRushCompletePopup.h"
#include "wordgame/levelrush/LevelRushDropdownIconController.h"
#include "wordgame/levelrush/LevelRushLayouts.h"
#include "wordgame/levelrush/LevelRushLobbyButtonController.h"
#include "wordgame/lobby/PlayButtonUI.h"

#include <string>
#include <variant>

#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

// The game's texts by key, the default when it has none.
Tillora::Presentation::LevelRushLocalize RushTexts(std::weak_ptr<PlayGame> game) {
    // A translation that exists but is empty counts as missing, so the default is shown instead of
    // a blank label. The same happens once the game is gone. The result is returned by value and
    // does not refer to the local `text`.
    return [game](const std::string& key, const std::string& defaultText) {
        const auto held = game.lock();
        std::string text;
        return held && held->Data()->Texts() && held->Data()->Texts()->TryGetString(key, text) && !text.empty()
                   ? text
                   : defaultText;
    };
}

using Tillora::Presentation::LevelRushDropdownIconController;
using Tillora::Presentation::WordGameFeatureElement;
using Tillora::Presentation::WordGameFeatureElementTooltipView;

constexpr const char* ElementId = "LevelRush";

// The rush's slot of the level screen's dropdown, with the rush's tip beside the dropdown (the dropdown's slots
// carry no tips of their own) and the rush's face of the dropdown's header: while the element is the dropdown's
// main icon (the clock running, or alerting) the header reads "Rush 3:59", and pressing it opens the list as the
// header does.
class LevelRushElement final : public WordGameFeatureElement {
public:
    LevelRushElement(Tillora::Presentation::WordGameFeatureDropdownView* dropdown,
                     WordGameFeatureElementTooltipView* tip, Engine::GameObject* face)
        : WordGameFeatureElement(ElementId, dropdown), tip_(tip), face_(face) {
        if (face != nullptr) {
            // Over the dropdown's own header, which is built after the level's parts attach.
            face->GetTransform()->SetAsLastSibling();
        }
    }

    // Visibility and state arrive through separate calls in no fixed order, so each is remembered
    // and the face is worked out again from both.
    void SetVisibleElement(bool visible) override {
        WordGameFeatureElement::SetVisibleElement(visible);
        visible_ = visible;
        RefreshFace();
    }
    void SetElementState(Tillora::Presentation::ElementState state) override {
        WordGameFeatureElement::SetElementState(state);
        state_ = state;
        RefreshFace();
    }
    void UpdateWordGameDropdownInstantly(const Tillora::Presentation::DropdownValue& value) override {
        WordGameFeatureElement::UpdateWordGameDropdownInstantly(value);
        Engine::GameObject* face = face_.Get();
        Engine::GameObject* text = face ? face->FindChild("Label") : nullptr;
        auto* label = text ? text->GetComponent<Engine::UI::TextLabel>() : nullptr;
        // A value that is not text leaves the label as it was. A text of "0:42" becomes "Rush
        // 0:42" on the face, while the base class has already been given the plain value.
        if (label != nullptr && std::holds_alternative<std::string>(value)) {
            label->SetText("Rush " + std::get<std::string>(value));
        }
    }

    void ShowElementTooltip(std::int32_t tooltip) override {
        WordGameFeatureElementTooltipView* tip = GetElementTooltipData(tooltip);
        if (tip != nullptr) {
            // BuildTip leaves the tip inactive, so its object is switched on before the view is
            // told to show itself.
            tip->GetGameObject()->SetActive(true);
            tip->ShowTooltip();
        }
    }
    // The tutorial tip is the one tip this element has. Another number gives null, which
    // ShowElementTooltip takes as nothing to show.
    WordGameFeatureElementTooltipView* GetElementTooltipData(std::int32_t tooltip) override {
        return tooltip == LevelRushDropdownIconController::TutorialTooltip ? tip_.Get() : nullptr;
    }

private:
    // The face is on just when the element is visible and its state is not Default. A visible
    // element in the Default state hides it, and so does an alerting element that is not visible.
    void RefreshFace() {
        if (Engine::GameObject* face = face_.Get()) {
            face->SetActive(visible_ && state_ != Tillora::Presentation::ElementState::Default);
        }
    }

    // The tip and the face are objects of the level screen, not owned here, so they are held by
    // handle and checked at each use.
    Engine::ObjectPtr<WordGameFeatureElementTooltipView> tip_;
    Engine::ObjectPtr<Engine::GameObject> face_;
    // The starting values agree with the face as BuildHeaderFace leaves it, switched off, so no
    // refresh is needed in the constructor.
    bool visible_ = false;
    Tillora::Presentation::ElementState state_ = Tillora::Presentation::ElementState::Default;
};

// The rush's face of the dropdown's header, at the header's place: the clock on the rush's colour, a press opening
// the dropdown's list. Hidden until the element becomes the main icon.
Engine::GameObject* BuildHeaderFace(Engine::GameObject& host) {
    using CodeBuiltUi::Box;
    using CodeBuiltUi::Label;
    Engine::GameObject* go = Box("LevelRushHeader", &host, {0.5f, 0.5f}, {0, 0}, {180, 56});
    go->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.85f, 0.35f, 0.2f, 1});
    auto* press = go->AddComponent<Engine::UI::Button>();
    // The dropdown does not have to exist yet when the face is built: the press keeps the host and
    // looks the dropdown up at that moment, and does nothing if there is none.
    Engine::ObjectPtr<Engine::GameObject> heldHost(&host);
    Widgets::UISafeTool::AddListenerToButton(press, [heldHost] {
        Engine::GameObject* at = heldHost.Get();
        if (auto* dropdown = at ? at->GetComponent<Tillora::Presentation::WordGameFeatureDropdownView>() : nullptr) {
            dropdown->MainButtonClick();
        }
    });
    // UpdateWordGameDropdownInstantly finds this child by its name. With another name here the
    // clock would stop reaching the face, and nothing would report it.
    Label("Label", go, "Rush", 28, {0, 0}, {180, 56});
    go->SetActive(false);
    return go;
}

// The tip under the dropdown: the text and its "OK".
WordGameFeatureElementTooltipView* BuildTip(Engine::GameObject& host) {
    using CodeBuiltUi::Box;
    using CodeBuiltUi::Label;
    Engine::GameObject* go = Box("LevelRushTip", &host, {0.5f, 0}, {-120, -150}, {460, 200});
    go->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.95f, 0.87f, 1});
    auto* tip = go->AddComponent<WordGameFeatureElementTooltipView>();
    Label("Text", go, LevelRushDropdownIconController::TipText, 30, {0, 40}, {440, 90})
        ->SetColor(Engine::Color{0.25f, 0.2f, 0.15f, 1});
    Engine::GameObject* ok = Box("OkButton", go, {0.5f, 0.5f}, {0, -50}, {200, 70});
    ok->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.3f, 0.68f, 0.33f, 1});
    // The view gets the button through its mainButton field. No listener is added here, so what a
    // press does is up to the view.
    tip->mainButton.Reset(ok->AddComponent<Engine::UI::Button>());
    Label("Label", ok, "OK", 32, {0, 0}, {200, 70});
    go->SetActive(false);
    return tip;
}

// Walks from the screen to its level, to the puzzle being played and to the plugin with the rush's
// id, and gives null as soon as one step is missing. The cast also gives null for a plugin of
// another type. The result is a plain pointer into the running puzzle, so callers use it at once
// and do not store it.
Tillora::WordPuzzleLevelRushPlugin* RushPluginOf(const std::weak_ptr<LevelScreenView>& screen) {
    const auto held = screen.lock();
    Tillora::WordGame* level = held ? held->Game() : nullptr;
    WordPuzzle::WordPuzzleGame* puzzle = level ? level->CurrentPuzzleGame() : nullptr;
    return puzzle ? dynamic_cast<Tillora::WordPuzzleLevelRushPlugin*>(
                        puzzle->Plugins().Find(Tillora::WordPuzzleLevelRushPlugin::PluginId))
                  : nullptr;
}

// The time-is-up popup's video offer: one rewarded video through the ads feature, in a queue of its own; `done`
// runs once when its flow has ended, with whether the video paid (the popup grants the time only then).
void RunTimeVideo(const std::weak_ptr<PlayGame>& weakGame, const Popups::FunnelPtr& funnel,
                  std::function<void(bool rewarded)> done) {
    using Tillora::Presentation::LevelRushBuyTimePopup;
    const auto game = weakGame.lock();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    // The caller is answered even when no video can be started, so `done` gets its one call on
    // this path too, with false for no reward.
    if (!features || !features->AdsController() || !game->Data()->Placements()) {
        done(false);
        return;
    }
    auto video = std::make_shared<Tillora::AdsRewardedVideoAction>(
        nullptr, features->AdsController(), LevelRushBuyTimePopup::VideoPlacementType,
        LevelRushBuyTimePopup::VideoSender, nullptr, funnel, Tillora::SkuBundle(), false);
    // `done` is moved into the action, which answers from here on; this function must not call it
    // again. The step is set before the action is handed over, so it is in place whenever the flow
    // ends.
    video->SetClosedStep(std::move(done));
    game->Data()->Placements()->InvokeImmediate(std::move(video));
}

class LevelRushInstaller final : public GameInstaller {
public:
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto feature = features ? features->LevelRushFeature() : nullptr;
        // Leaving here keeps feature_ empty, and that is the sign by which Present and
        // LevelScreenAttached know there is no rush to show.
        if (!feature) {
            return;
        }
        feature_ = feature;
        feature->SetReachability(GameConnectionReachability::OfRoot());
        // The plugin reads the feature from the game's registry.
        game->Shell()->PluginServices().Add<Tillora::LevelRushFeature>(feature);
        // The loader files the factory under the same id that RushPluginOf later searches the
        // running puzzle for, so the two must stay equal.
        if (const auto& loader = FoundPuzzleLoader()) {
            loader->SetFeaturePlugin(Tillora::WordPuzzleLevelRushPlugin::PluginId,
                                     Tillora::LevelRushPluginEntries::Factory(game->Shell()));
        }
        // Made before the services below copy the pointer: the action, the complete popup and the
        // lobby button all work on this one state. Release undoes the registration with the
        // messenger.
        lobby_ = std::make_shared<Tillora::Presentation::LevelRushLobbyState>();
        lobby_->Register(install.Facts().Messenger);
        std::weak_ptr<PlayGame> weakGame = game;
        Tillora::Presentation::LevelRushActionServices services;
        services.Feature = feature;
        services.Lobby = lobby_;
        // Captures the installer so that each call reads the screen attached at that time, not the
        // one present when the action was made. The installer must therefore still exist whenever
        // this runs. With no screen or no plugin, or when the plugin has no level data, the answer
        // is no value.
        services.CurrentLevelData = [this]() -> std::optional<Tillora::LevelRushLastLevelData> {
            Tillora::WordPuzzleLevelRushPlugin* plugin = RushPluginOf(screen_);
            Tillora::LevelRushLastLevelData data;
            return plugin && plugin->TryGetLevelData(data) ? std::optional(data) : std::nullopt;
        };
        services.IsDailyChaseActive = [weakGame] {
            const auto held = weakGame.lock();
            return held && held->ManagerSide()->Manager() && held->ManagerSide()->Manager()->IsDailyChaseActive();
        };
        // An action that arrives when the game or its placements are gone is dropped without
        // running.
        services.Invoke = [weakGame](Tillora::UiActionPtr action) {
            const auto held = weakGame.lock();
            if (held && held->Data()->Placements()) {
                held->Data()->Placements()->Invoke(std::move(action), 0);
            }
        };
        const auto currentMode = [weakGame] {
            const auto held = weakGame.lock();
            return held && held->ManagerSide()->Manager() ? held->ManagerSide()->Manager()->CurrentGameMode()
                                                          : GameMode::None;
        };
        // The popup action gets two different modes: the fixed Vistara mode, and a function that
        // reads the mode in force when it is called. It also shares the lobby state, so an action
        // already made keeps that state alive after Release.
        services.CompleteAction = [lobby = lobby_, currentMode](std::shared_ptr<Tillora::LevelRushCampaign> campaign,
                                                                std::shared_ptr<Tillora::Placement> placement,
                                                                Popups::FunnelPtr funnel) -> Tillora::UiActionPtr {
            return std::make_shared<Tillora::Presentation::LevelRushCompletePopupAction>(
                std::move(campaign), GameMode::Vistara, std::move(placement), std::move(funnel), lobby, currentMode);
        };
        action_ = std::make_shared<Tillora::Presentation::LevelRushAction>(std::move(services));
        if (const auto& placements = game->Data()->Placements()) {
            action_->RegisterPlacements(*placements);
        }
        // The root's level-completed handler finds it there.
        install.Register<Tillora::Presentation::LevelRushAction>(action_);
    }

    void Present(GameInstall& install) override {
        const auto feature = feature_.lock();
        const auto lobbyPart = install.Find<ILobby>();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* view = lobby ? lobby->FindPart("LevelRushButton") : nullptr;
        // Makes a repeated call harmless: once button_ is set, no second controller is added to
        // the lobby object. It also leaves when the lobby has no rush button to drive.
        if (!feature || view == nullptr || button_.Get() != nullptr) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = install.Game();
        auto services = std::make_shared<Tillora::Presentation::LevelRushLobbyButtonServices>();
        services->Feature = feature;
        services->Localized = RushTexts(weakGame);
        services->Lobby = lobby_;
        // The press queues the main popup behind what the lobby's queue runs (the farm keeps it running while the
        // player looks at the lobby), so no busy check here.
        services->Invoke = [weakGame](Tillora::UiActionPtr action) {
            const auto held = weakGame.lock();
            if (held && held->Data()->Placements()) {
                held->Data()->Placements()->Invoke(std::move(action), 0);
            }
        };
        services->ShowNoConnection = [] {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        services->GameModeId = [] { return std::string("lobby"); };
        // The controller sits on the lobby (always active) so that it can show the hidden button.
        auto* button = lobby->GetGameObject()->AddComponent<Tillora::Presentation::LevelRushLobbyButtonController>();
        button->SetServices(std::move(services));
        // The stage label, the offline mark and the crown may each be absent from the lobby's
        // button; the controller is then given null for it.
        Engine::GameObject* stage = view->FindChild("Stage");
        button->SetView(view->GetComponent<Engine::UI::Button>(),
                        stage ? stage->GetComponent<Engine::UI::TextLabel>() : nullptr, view->FindChild("Offline"));
        Engine::GameObject* crown = view->FindChild("Crown");
        button->SetIcon(crown ? crown->GetComponent<Engine::UI::Image>() : nullptr);
        button_.Reset(button);
    }

    // Takes the view and the icon from the controller, which itself stays on the lobby object, and
    // forgets it so that a later Present gets past its guard.
    void Release(GameInstall&) override {
        if (auto* button = button_.Get()) {
            button->SetView(nullptr, nullptr, nullptr);
            button->SetIcon(nullptr);
        }
        button_.Reset(nullptr);
        // The state stops listening to messages but is not freed here, because lobby_ and the
        // popups' layouts may still share it.
        if (lobby_) {
            lobby_->Unregister();
        }
        action_.reset();
        screen_.reset();
    }

    // Dropped when the screen is released and not left to expire, so CurrentLevelData finds no
    // plugin even if something else still shares the view.
    void ReleaseLevelScreen(GameInstall&) override { screen_.reset(); }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        auto main = std::make_shared<Tillora::Presentation::LevelRushMainPopupServices>();
        std::weak_ptr<PlayGame> weakGame = install.Game();
        main->CurrentMode = [weakGame] {
            const auto held = weakGame.lock();
            return held && held->ManagerSide()->Manager() ? held->ManagerSide()->Manager()->CurrentGameMode()
                                                          : GameMode::None;
        };
        main->Localized = RushTexts(weakGame);
        // Holds the install by reference, so the install must outlive the main popup's services.
        // The lobby and its button are looked up at the press, and a missing one means nothing
        // happens.
        main->PlayNextLevel = [&install] {
            // The lobby's play button, as a tap on it.
            const auto lobby = install.Find<ILobby>();
            LobbyScreen* screen = lobby ? lobby->Screen() : nullptr;
            Engine::GameObject* button = screen ? screen->FindPart("PlayButton") : nullptr;
            if (auto* play = button ? button->GetComponent<Tillora::Presentation::PlayButtonUI>() : nullptr) {
                play->OnClickPlayHandler();
            }
        };
        auto buyTime = std::make_shared<Tillora::Presentation::LevelRushBuyTimeServices>();
        buyTime->WatchVideo = [weakGame](const Popups::FunnelPtr& funnel, std::function<void(bool rewarded)> done) {
            RunTimeVideo(weakGame, funnel, std::move(done));
        };
        // Asks about the same placement type that RunTimeVideo plays, so the offer and the video
        // go together. Without composed features or an ads controller the offer is not made.
        buyTime->CanShowVideo = [weakGame] {
            const auto game = weakGame.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            const auto& ads = features ? features->AdsController() : nullptr;
            return ads && ads->CanShowRewardedVideo(Tillora::Presentation::LevelRushBuyTimePopup::VideoPlacementType);
        };
        // `popups` is one function, so the earlier one is moved into the new one and run first;
        // without that, popups listed by other installers would be lost. The move is finished
        // before the assignment, since the capture is filled while the new function is being made.
        popups = [inner = std::move(popups), main, buyTime, lobby = lobby_](Engine::UI::UILayoutLoader& loader,
                                                                            std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            // No tournament runs yet: a trophy rush's rewards would fly to the default position.
            Tillora::Presentation::LevelRushLayouts::Register(loader, buyTime, main, lobby,
                                                              std::make_shared<Tillora::NoTournamentLobbyIcons>());
            // The layouts are registered with the loader just above, so the names listed here
            // refer to layouts it has been given.
            listed.push_back({Popups::PopupID::level_rush_time_is_up_popup,
                              Tillora::Presentation::LevelRushLayouts::TimeIsUpLayout});
            listed.push_back(
                {Popups::PopupID::level_rush_main_popup, Tillora::Presentation::LevelRushLayouts::MainLayout});
            listed.push_back(
                {Popups::PopupID::level_rush_complete_popup, Tillora::Presentation::LevelRushLayouts::CompleteLayout});
        };
    }

    void LevelScreenAttached(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        const auto game = install.Game();
        const auto feature = feature_.lock();
        Engine::GameObject* root = view ? view->Root() : nullptr;
        Engine::GameObject* host = root ? root->FindChild("FeaturesDropdown") : nullptr;
        // A screen without a dropdown host gets no rush element, and screen_ keeps its earlier
        // value, because it is set after this check.
        if (!game || !feature || host == nullptr) {
            return;
        }
        // The callbacks below end up in a component under this screen's root. Holding the view
        // strongly in them would let the screen be kept alive by its own child.
        std::weak_ptr<LevelScreenView> screen = view;
        screen_ = view;
        std::weak_ptr<Tillora::LevelRushFeature> weakFeature = feature;
        std::weak_ptr<Tillora::Player2> player = game->Data()->Record();
        auto services = std::make_shared<Tillora::Presentation::LevelRushElementServices>();
        services->Messenger = install.Facts().Messenger;
        services->CurrentPlugin = [screen] { return RushPluginOf(screen); };
        services->CrownIcons = Tillora::Presentation::LevelRushDataContainer::Game()._crownSprites;
        // A feature that is gone counts as not paused.
        services->IsFeaturePaused = [weakFeature] {
            const auto held = weakFeature.lock();
            return held && held->IsPaused();
        };
        services->ShowTimeIsUp =
            [](std::shared_ptr<Tillora::Presentation::LevelRushPopupInData> inData,
               std::function<void(std::shared_ptr<const Tillora::Presentation::LevelRushBuyTimeClosePopupData>)>
                   closed) {
                Popups::PopupManager* popups = GamePopupManager();
                if (popups == nullptr) {
                    // Without a popup manager the callback is still answered, with null, so the
                    // caller is not left waiting for a popup that never opened.
                    closed(nullptr);
                    return;
                }
                popups->Show(
                    Popups::PopupID::level_rush_time_is_up_popup, std::move(inData),
                    [closed](bool, Popups::PopupDataPtr outData) {
                        // The cast gives null when the popup closes with no data or with data of
                        // another type, so the receiver has one case to handle for "no result",
                        // the same as when no popup could be shown.
                        closed(std::dynamic_pointer_cast<const Tillora::Presentation::LevelRushBuyTimeClosePopupData>(
                            outData));
                    });
            };
        services->BuyExtraTime = [weakFeature](const Popups::FunnelPtr& funnel) {
            const auto held = weakFeature.lock();
            return held && held->TryBuyExtraTime(funnel);
        };
        // The step runs exactly once and before this returns, with or without a player; the player
        // just decides whether a change scope surrounds it.
        services->InOneChange = [player](const std::function<void()>& step) {
            const auto held = player.lock();
            if (!held) {
                step();
                return;
            }
            // The scope needs a name: an unnamed temporary would end with its own statement,
            // before `step` runs, and the step's changes would fall outside it.
            const Tillora::Player2::ChangedScope oneChange(held);
            step();
        };
        // Saves at once through the puzzle's save plugin extensions. Between levels, when no
        // puzzle is running, there is nothing to save and the call does nothing.
        services->SaveLevel = [screen] {
            const auto held = screen.lock();
            Tillora::WordGame* level = held ? held->Game() : nullptr;
            if (WordPuzzle::WordPuzzleGame* puzzle = level ? level->CurrentPuzzleGame() : nullptr) {
                Tillora::WordPuzzleGameSaveExtensions::SaveNow(*puzzle);
            }
        };
        services->ShowNoConnection = [] {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        // The time-is-up popup keeps off the level's popups and its stories. (The farm's script that started the
        // level, a task's story playing a level, waits behind the level: not one.)
        services->IsLevelCovered = [] {
            const Popups::PopupManager* popups = GamePopupManager();
            // The root is checked for being alive before the novel controller is asked of it, so
            // this can still be called while the game is being taken down.
            const Story::NovelController* novel = AM::AliveInstance() != nullptr ? AM::NovelController() : nullptr;
            return (popups != nullptr && popups->HasActivePopups()) || (novel != nullptr && novel->IsRunning());
        };
        // The rush's tip keeps off them and off the level's tutorials too (the booster bar's).
        services->IsLevelBusy = [screen, covered = services->IsLevelCovered] {
            if (covered()) {
                return true;
            }
            const auto held = screen.lock();
            const Tillora::WordGame* level = held ? held->Game() : nullptr;
            const auto& tutorials = level ? level->Services().Tutorials : nullptr;
            if (tutorials && (tutorials->IsTutorialActive() || tutorials->IsBoosterTutorialActive())) {
                return true;
            }
            // A saga level's first tutorial over its letter wheel.
            Engine::GameObject* root = held ? held->Root() : nullptr;
            const auto* wheel = root ? root->GetComponentInChildren<Tillora::Presentation::LetterWheel>() : nullptr;
            const Engine::GameObject* saga = wheel ? wheel->sagaTutorialRoot.Get() : nullptr;
            // Asks for activity in the whole hierarchy, so a tutorial root that is switched on
            // under a hidden parent does not count as busy.
            return saga != nullptr && saga->ActiveInHierarchy();
        };
        WordGameFeatureElementTooltipView* tip = BuildTip(*host);
        Engine::ObjectPtr<Engine::GameObject> heldHost(host);
        Engine::ObjectPtr<WordGameFeatureElementTooltipView> heldTip(tip);
        // The tip and the face are built now, both switched off, and wait for an element to take
        // them over. The callback keeps handles, so it does not assume they still exist when it
        // runs.
        Engine::ObjectPtr<Engine::GameObject> heldFace(BuildHeaderFace(*host));
        // The dropdown is built after the parts attach: the element is made once the controller first needs it.
        auto element = [heldHost, heldTip, heldFace]() -> std::shared_ptr<WordGameFeatureElement> {
            Engine::GameObject* at = heldHost.Get();
            auto* dropdown = at ? at->GetComponent<Tillora::Presentation::WordGameFeatureDropdownView>() : nullptr;
            // Null until the dropdown is on the host. Making the element also moves the face in
            // front of its siblings, which has the wanted effect because the dropdown's own header
            // exists by then.
            return dropdown ? std::make_shared<LevelRushElement>(dropdown, heldTip.Get(), heldFace.Get()) : nullptr;
        };
        // A box of zero size, there to carry the controller and not to be seen. As a child of the
        // dropdown's host it belongs to the level screen's objects, so each screen gets a
        // controller of its own.
        CodeBuiltUi::Box("LevelRushElement", host, {0, 0}, {0, 0}, {0, 0})
            ->AddComponent<LevelRushDropdownIconController>(std::move(services), std::move(element));
    }

private:
    std::weak_ptr<Tillora::LevelRushFeature> feature_;
    std::shared_ptr<Tillora::Presentation::LevelRushLobbyState> lobby_;
    std::shared_ptr<Tillora::Presentation::LevelRushAction> action_;
    // Set by LevelScreenAttached, cleared by ReleaseLevelScreen and Release, and read by the
    // action's CurrentLevelData. The dropdown's callbacks use their own handle to their own screen
    // instead.
    std::weak_ptr<LevelScreenView> screen_;
    // Doubles as the mark that Present has already done its work.
    Engine::ObjectPtr<Tillora::Presentation::LevelRushLobbyButtonController> button_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelRushInstaller() {
    return std::make_unique<LevelRushInstaller>();
}

} // namespace Corvella::App
