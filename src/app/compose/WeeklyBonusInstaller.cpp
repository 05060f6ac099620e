/*
 * Connects the weekly bonus to placements, popups, the lobby, the level screen and the level
 * plugins. The parts meet in one shared slot, `feature_`: the factory stored by AddFeatures fills
 * it when the composition runs, and the other callbacks hold the slot weakly and read it at the
 * time they are called. They may therefore be set up before the feature exists and see null until
 * then. InitFeatures, Present and LevelScreenAttached do nothing while the slot is empty, so they
 * must come after the composition. Release empties the slot, which cuts off the callbacks still
 * stored elsewhere.
 */
#include "app/compose/WeeklyBonusInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/CodeBuiltUi.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/compose/ILobby.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/infrastructure/IFontManager.h"
#include "app/modes/GameManager.h"
#include "farm/scene/switching/VistaraSwitchController.h"

#include "features/config/ConfigExtensions.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuCatalog.h"
#include "player/tools/AppTools.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "rewards/WeeklyBonusGameSwitcherController.h"
#include "rewards/WeeklyBonusSkuItemController.h"
#include "rewards/features/WeeklyBonusFeature.h"
#include "rewards/popups/WeeklyBonusButtonController.h"
#include "rewards/popups/WeeklyBonusLetters.h"
#include "rewards/popups/WeeklyBonusPopup.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include "app/compose/IGameFarm.h"

namespace Corvella::App {

namespace {

// The campaign as the level plugins read its letter schedule.
class WeeklyBonusLevelCampaign final : public Tillora::IWeeklyBonusCampaign {
public:
    // The campaign must not be null, as the methods use it unchecked;
    // WeeklyBonusLevelSeam::CurrentCampaign tests it before building this.
    explicit WeeklyBonusLevelCampaign(std::shared_ptr<Tillora::WeeklyBonusCampaign> campaign)
        : campaign_(std::move(campaign)) {}
    bool IsCompleted() const override { return campaign_->IsCompleted(); }
    std::int32_t CurrentDay() const override { return campaign_->CurrentDay(); }
    // The plugins want a number where the campaign keeps a collection, so its size is passed on;
    // an empty collection gives 0.
    std::int32_t LettersToCollect() const override {
        return static_cast<std::int32_t>(campaign_->LettersToCollect().size());
    }
    std::int32_t AverageLevelsPlayed() const override { return campaign_->AverageLevelsPlayed(); }
    const std::vector<std::int32_t>& DayLetterPercentages() const override {
        return campaign_->LettersDistributionByDaysPercents();
    }
    std::int32_t MinLetterFrequency() const override { return campaign_->MinAppearLetterFrequency(); }
    std::int32_t MaxLetterFrequency() const override { return campaign_->MaxAppearLetterFrequency(); }

private:
    // Shared ownership keeps this campaign readable for a plugin that holds the adapter, even
    // after the feature has moved on to another one.
    std::shared_ptr<Tillora::WeeklyBonusCampaign> campaign_;
};

// The feature as the level plugins read it.
class WeeklyBonusLevelSeam final : public Tillora::IWeeklyBonusFeature {
public:
    // The feature must not be null, since the methods use it unchecked. The factory in AddFeatures
    // passes one it has just made.
    explicit WeeklyBonusLevelSeam(std::shared_ptr<Tillora::WeeklyBonusFeature> feature)
        : feature_(std::move(feature)) {}
    bool IsInitializedAndEnabled() const override { return feature_->IsInitializedAndEnabled(); }
    // Wraps the campaign in a new adapter on each call, so two results for the same campaign are
    // different pointers and must not be compared to detect a change. Without a campaign the
    // result is null, not an adapter around nothing.
    std::shared_ptr<Tillora::IWeeklyBonusCampaign> CurrentCampaign() const override {
        const auto& campaign = feature_->CurrentCampaign();
        return campaign ? std::make_shared<WeeklyBonusLevelCampaign>(campaign) : nullptr;
    }
    std::int32_t AvailableLettersCount() const override { return feature_->AvailableLettersCount(); }

private:
    // Owns the feature, so the plugin registry's entry keeps it alive independently of the
    // installer's slot.
    std::shared_ptr<Tillora::WeeklyBonusFeature> feature_;
};

// Null without a root, so callers have to test the result.
std::shared_ptr<Tillora::IFontManager> WeeklyFonts() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<Tillora::IFontManager>() : nullptr;
}

// The lobby's button, made in code: the caption "Weekly bonus" and the timer under it.
Engine::GameObject* BuildWeeklyButton(Engine::GameObject& parent) {
    Engine::GameObject* button = Engine::GameObject::Create("WeeklyBonusButton", &parent);
    auto* rect = button->AddComponent<Engine::UI::RectTransform>();
    // On the left, above the daily bonus and below the piggy's counter and the debug console's toggle (which a
    // button over it would cover).
    rect->SetAnchorMin({0.02f, 0.27f});
    // With a size delta of zero the button fills exactly the area between its anchors: 0.20 of the
    // parent's width and 0.08 of its height. On a parent of 1000 by 2000 that is 200 by 160, so it
    // scales with the screen.
    rect->SetAnchorMax({0.22f, 0.35f});
    rect->SetSizeDelta({0, 0});
    button->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.95f, 0.7f, 0.2f, 1.0f});
    button->AddComponent<Engine::UI::Button>();
    // Adds a label over the full width of its owner, between the fractions `bottom` and `top` of
    // the owner's height.
    const auto addLabel = [](Engine::GameObject& owner, const char* name, const char* text, float size, float bottom,
                             float top) {
        Engine::GameObject* holder = Engine::GameObject::Create(name, &owner);
        auto* labelRect = holder->AddComponent<Engine::UI::RectTransform>();
        labelRect->SetAnchorMin({0, bottom});
        labelRect->SetAnchorMax({1, top});
        labelRect->SetSizeDelta({0, 0});
        auto* label = holder->AddComponent<Engine::UI::TextLabel>();
        label->SetText(text);
        label->SetFontSize(size);
        // The text lies over the button and would otherwise catch the taps meant for it. The icon
        // below is left out of raycasts for the same reason.
        label->SetRaycastTarget(false);
        return holder;
    };
    // The campaign's picture at the button's left, shown once it has loaded.
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", button);
    auto* iconRect = icon->AddComponent<Engine::UI::RectTransform>();
    iconRect->SetAnchorMin({0.02f, 0.1f});
    iconRect->SetAnchorMax({0.24f, 0.9f});
    iconRect->SetSizeDelta({0, 0});
    icon->AddComponent<Engine::UI::Image>()->SetRaycastTarget(false);
    icon->SetActive(false);
    // The caption takes the part above 0.45 and the timer the part below, so they do not overlap.
    // The caption's own text is empty; the visible words are on its "Label" child, which fills it.
    // The controller is handed only the button, so a change to these children has to be checked
    // against it.
    Engine::GameObject* caption = addLabel(*button, "Caption", "", 28, 0.45f, 1);
    addLabel(*caption, "Label", "Weekly bonus", 28, 0, 1);
    addLabel(*button, "Timer", "", 24, 0, 0.45f);
    return button;
}

// The level screen's switcher, made in code over the top panel after the level's name: a toggle
// reading the counter ("0/5") over the letter background. Hidden until its controller finds the weekly bonus running.
// It is the screen's last child, so that it numbers none of the controls the screen and the other parts put there.
Engine::GameObject* BuildWeeklySwitcher(Engine::GameObject& screen,
                                        std::shared_ptr<const Tillora::IWeeklyBonusLetters> letters) {
    using CodeBuiltUi::Box;
    // The top panel is 150 high at the top of the screen: the level's name at its left, the no-ads and store
    // buttons and the coins over its right 585.
    Engine::GameObject* host = Box("WeeklyBonusSwitcher", &screen, {0, 1}, {330, -75}, {120, 90});
    // Hiding works on this child and not on the host, which carries the controller.
    Engine::GameObject* toggle = Box("Switcher", host, {0.5f, 0.5f}, {0, 0}, {120, 90});
    auto* background = toggle->AddComponent<Engine::UI::Image>();
    background->SetColor(Engine::Color{0.95f, 0.9f, 0.8f, 1});
    auto* view = toggle->AddComponent<Tillora::WeeklyGameSwitcherView>();
    view->_buttonSwitcher.Reset(toggle->AddComponent<Engine::UI::Button>());
    auto* icon = toggle->AddComponent<Tillora::Presentation::ImageLoader>();
    // The loader draws into the toggle's own background image, so the letter picture appears
    // behind the counter without another object.
    icon->SetImage(background);
    view->_buttonIconLoader.Reset(icon);
    view->_counterText.Reset(CodeBuiltUi::Label("Counter", toggle, "", 34, {0, 0}, {120, 90}));
    view->_counterText->SetColor(Engine::Color{0.35f, 0.22f, 0.1f, 1});
    toggle->SetActive(false);
    // The controller stays on the active host so that it can show the hidden toggle.
    auto* controller = host->AddComponent<Tillora::WeeklyBonusGameSwitcherController>();
    // The view, the transform and the letters are set before the two calls below, which are made
    // here by hand and need them in place.
    controller->_view.Reset(view);
    controller->_weeklyItemTransform.Reset(toggle->GetTransform());
    controller->letters = std::move(letters);
    controller->UpdateState();
    controller->LoadLetterBackground();
    return host;
}

// Owns the slot and the letters reader, while the callbacks given away hold the slot weakly. After
// the installer is destroyed those callbacks answer null instead of reaching freed memory.
class WeeklyBonusInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<std::shared_ptr<Tillora::WeeklyBonusFeature>> holder = feature_;
        (void)install;
        registrations.Add("WeeklyBonusAction", [holder](Tillora::PlacementCollection& collection) {
            Tillora::Presentation::WeeklyBonusAction::RegisterPlacements(
                collection, [holder]() -> std::shared_ptr<Tillora::WeeklyBonusFeature> {
                    // Two steps can fail: the slot is gone with the installer, or it exists but is
                    // empty because the feature is not made yet or was released. Both come out as
                    // null.
                    const auto slot = holder.lock();
                    return slot ? *slot : nullptr;
                });
        });
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        std::weak_ptr<std::shared_ptr<Tillora::WeeklyBonusFeature>> holder = feature_;
        const std::weak_ptr<PlayGame> weak = install.Game();
        Tillora::Presentation::WeeklyBonusPopupServices services;
        services.Feature = [holder]() -> std::shared_ptr<Tillora::WeeklyBonusFeature> {
            const auto slot = holder.lock();
            return slot ? *slot : nullptr;
        };
        services.LockFont = [](std::string language, CancellationToken token) {
            const auto fonts = WeeklyFonts();
            // Without a font manager a finished task is returned, so a popup that awaits the font
            // goes on instead of waiting forever.
            return fonts ? fonts->LockFontAsync(std::move(language), std::move(token)) : Task<>::CompletedTask();
        };
        // The counterpart of LockFont. The manager is looked up anew, and if it has gone there is
        // nothing left to unlock.
        services.UnlockFont = [](const std::string& language) {
            if (const auto fonts = WeeklyFonts()) {
                fonts->UnlockFont(language);
            }
        };
        // The claimed reward's collect popup, after the weekly popup, on the default queue.
        services.PresentReward = [weak](const Tillora::SkuBundle& reward, Popups::FunnelPtr funnel) {
            const auto game = weak.lock();
            // Without a game or its placements there is no queue to put the popup on, so the
            // reward is not presented.
            if (!game || !game->Data()->Placements()) {
                return;
            }
            game->Data()->Placements()->DefaultQueue()->Add(
                std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
                    reward, nullptr, std::move(funnel), std::string(), std::string(), true, 0.0f, -1.0f),
                0);
        };
        services.PlayNextLevel = [weak] {
            const auto game = weak.lock();
            // The farm switch comes first because it leads from the farm to the level. Without one
            // the game mode is changed directly, and if there is no manager either, the request
            // does nothing.
            if (game && FoundFarmSwitch()) {
                FoundFarmSwitch()->PlayGame(true);
            } else if (game && game->ManagerSide()->Manager()) {
                game->ManagerSide()->Manager()->GameModeTransition(GameMode::Word);
            }
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        services.Logger = install.Logger("WeeklyBonus");
        // Handed to the popup type itself, not to an instance. The feature and the game are
        // captured weakly, so these stored services keep neither alive.
        Tillora::Presentation::WeeklyBonusPopup::SetServices(std::move(services));
        // Extends the earlier list: the previous callable is moved into the capture before the
        // assignment and runs first, if there is one.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::Presentation::WeeklyBonusPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::weekly_bonus, Tillora::Presentation::WeeklyBonusPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        // An existing controller means the lobby already has its button, so a repeated Present
        // adds no second one. An empty slot means the composition made no feature and there is
        // nothing to show.
        if (!game || controller_.Get() != nullptr || !*feature_) {
            return;
        }
        const auto lobbyPart = install.Find<ILobby>();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        if (lobby == nullptr) {
            Engine::Debug::LogWarning("The weekly bonus has no lobby to put its button on");
            return;
        }
        Engine::GameObject* button = BuildWeeklyButton(*lobby->GetGameObject());
        // After every control the other parts put on the lobby, so that it numbers none of theirs; but under the
        // debug console (`--debug`), whose panel opens over this corner and would be covered by the button.
        button->GetTransform()->SetAsLastSibling();
        if (Engine::GameObject* console = lobby->FindPart("DebugConsole");
            console != nullptr && console->GetTransform()->Parent() == button->GetTransform()->Parent()) {
            // Taking the console's index pushes the console one place up, so it is drawn over the
            // button. With the button last at 9 and the console at 6, the button moves to 6 and
            // the console to 7. This relies on the button coming from behind the console, which
            // the move to the end ensures. Indices compare only among children of one parent,
            // hence the test above.
            button->GetTransform()->SetSiblingIndex(console->GetTransform()->GetSiblingIndex());
        }
        std::weak_ptr<std::shared_ptr<Tillora::WeeklyBonusFeature>> holder = feature_;
        const std::weak_ptr<PlayGame> weak = game;
        Tillora::Presentation::WeeklyBonusButtonServices services;
        services.Feature = [holder]() -> std::shared_ptr<Tillora::WeeklyBonusFeature> {
            const auto slot = holder.lock();
            return slot ? *slot : nullptr;
        };
        services.InvokeIfNotBusy = [weak](const std::string& placement, std::shared_ptr<const Funnel> funnel) {
            const auto held = weak.lock();
            // True only when the placement was really invoked: a missing game, missing placements
            // and a null result from InvokeIfNotBusy all count as false.
            return held && held->Data()->Placements() &&
                   held->Data()->Placements()->InvokeIfNotBusy(
                       placement, std::make_shared<Tillora::PlacementArgs>(funnel), nullptr) != nullptr;
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        services.Logger = install.Logger("WeeklyBonus");
        services.Images = install.Find<Assets::IImageLoader>();
        // The controller sits on the lobby (always active) so that it can show the hidden button.
        auto* controller = lobby->GetGameObject()->AddComponent<Tillora::Presentation::WeeklyBonusButtonController>();
        // The services go in before the view, so the controller already has them when it receives
        // the button.
        controller->SetServices(std::move(services));
        controller->SetView(button);
        // Remembered both as Present's guard and so that Release can detach the button.
        controller_.Reset(controller);
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        std::weak_ptr<PlayGame> weakGame = game;
        std::weak_ptr<std::shared_ptr<Tillora::WeeklyBonusFeature>> holder = feature_;
        // Stores the factory for the composition to run. It gives null if the game or the
        // installer's slot has gone by then, and in that case leaves the plugin registry
        // untouched.
        setup.WeeklyBonus =
            [weakGame,
             holder](std::shared_ptr<Tillora::FeatureContext> context) -> std::shared_ptr<Tillora::WeeklyBonusFeature> {
            const auto game = weakGame.lock();
            const auto slot = holder.lock();
            if (!game || !slot) {
                return nullptr;
            }
            // The images folder is read from the configuration once, when the feature is made.
            auto feature = std::make_shared<Tillora::WeeklyBonusFeature>(
                std::move(context), Tillora::SkuCatalog::Default(),
                Tillora::ConfigExtensions::GetWeeklyBonusImagesFolder(game->Data()->Configuration().get()));
            // The level plugins read it from the game's registry (the letters among the level rewards).
            game->Shell()->PluginServices().Add<Tillora::IWeeklyBonusFeature>(
                std::make_shared<WeeklyBonusLevelSeam>(feature));
            *slot = feature;
            // The same object is now in the slot, with the plugins and with the composition.
            // Filling the slot is what brings the callbacks registered earlier to life.
            return feature;
        };
    }

    void InitFeatures(GameInstall& install) override {
        // The factory has to have run by now. Without a feature neither the registration nor the
        // shared letters are set.
        if (*feature_) {
            install.Register<Tillora::WeeklyBonusFeature>(*feature_);
            Tillora::WeeklyBonusSkuItemController::SetSharedLetters(letters_);
        }
    }

    // Once every part has put its controls on the screen.
    void LevelScreenAttached(GameInstall&, const std::shared_ptr<LevelScreenView>& view) override {
        Engine::GameObject* root = view ? view->Root() : nullptr;
        if (root == nullptr || !*feature_) {
            return;
        }
        switcher_.Reset(BuildWeeklySwitcher(*root, letters_));
        // Repeated on attach so that the switcher ends up behind no control already on the screen;
        // its place in the order must stay last for the numbering of the others.
        switcher_->GetTransform()->SetAsLastSibling();
    }

    // The switcher belongs to one level screen, so the pointer is dropped with that screen and set
    // again by the next LevelScreenAttached.
    void ReleaseLevelScreen(GameInstall&) override { switcher_.Reset(nullptr); }

    void Release(GameInstall&) override {
        Tillora::WeeklyBonusSkuItemController::SetSharedLetters(nullptr);
        switcher_.Reset(nullptr);
        if (auto* controller = controller_.Get()) {
            // The controller is a component of the lobby's object, not of the button, so it is
            // told to let go of the button before the pointer to it is cleared.
            controller->SetView(nullptr);
        }
        controller_.Reset(nullptr);
        // Empties the slot but keeps the slot itself, so callbacks that still lock it read null.
        // Resetting `feature_` instead would make the `*feature_` tests elsewhere dereference a
        // null pointer.
        feature_->reset();
    }

private:
    Engine::ObjectPtr<Tillora::Presentation::WeeklyBonusButtonController> controller_;
    Engine::ObjectPtr<Engine::GameObject> switcher_;
    // A pointer to a pointer: the outer one is the slot shared with the callbacks and is never
    // null, the inner one is the feature and may be. It must stay declared before `letters_`,
    // whose initializer reads it, because members are initialized in the order of declaration.
    std::shared_ptr<std::shared_ptr<Tillora::WeeklyBonusFeature>> feature_ =
        std::make_shared<std::shared_ptr<Tillora::WeeklyBonusFeature>>();
    // The letter views' reading of the feature held now (the SKU items' letters, the level screen's counter).
    std::shared_ptr<const Tillora::IWeeklyBonusLetters> letters_ =
        std::make_shared<Tillora::Presentation::WeeklyBonusLetters>(
            [holder = std::weak_ptr<std::shared_ptr<Tillora::WeeklyBonusFeature>>(
                 feature_)]() -> std::shared_ptr<Tillora::WeeklyBonusFeature> {
                // The letters reader is owned here and handed to others as well, so it too holds
                // the slot weakly and gives null once the installer is gone.
                const auto slot = holder.lock();
                return slot ? *slot : nullptr;
            });
};

} // namespace

std::unique_ptr<GameInstaller> MakeWeeklyBonusInstaller() {
    return std::make_unique<WeeklyBonusInstaller>();
}

} // namespace Corvella::App
