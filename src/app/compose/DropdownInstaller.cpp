#include "app/compose/DropdownInstaller.h"

#include "app/compose/DropdownInstallerHud.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/SeasonalQuestInstallerLevel.h"

#include "app/CodeBuiltUi.h"
#include "app/GameFeatures.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameServices.h"

#include "challenges/ICollectionEventsState.h"
#include "challenges/collections/CollectionEventsState.h"
#include "challenges/collections/TilloraCollectionEventsFeature.h"
#include "events/dropdown/CollectionsDropdownIconController.h"
#include "events/dropdown/DropdownOrder.h"
#include "events/dropdown/WeeklyBonusDropdownIconController.h"
#include "events/dropdown/WordGameFeatureDropdownView.h"
#include "events/dropdown/WordGameFeatureElement.h"
#include "framework/app/IConfiguration.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"
#include "rewards/features/WeeklyBonusCampaign.h"
#include "rewards/features/WeeklyBonusFeature.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

#include <array>
#include <string>
#include <vector>

#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

using Tillora::Presentation::WordGameFeatureDropdownView;
using Tillora::Presentation::WordGameFeatureElementView;

// The dropdown's slots: id (the feature's tag of the order setting) and caption.
struct SlotSpec {
    const char* id;
    const char* caption;
};
constexpr std::array Slots{SlotSpec{"LevelRush", "Level rush"}, SlotSpec{"WeeklyBonus", "Weekly bonus"},
                           SlotSpec{"SeasonalQuest", "Quest"}, SlotSpec{"CollectionEvents", "Collection event"}};
constexpr float SlotHeight = 100;
constexpr float ListWidth = 320;

// The weekly bonus feature as its element reads it.
class WeeklyBonusElementSource final : public Tillora::Presentation::IWeeklyBonusElementSource {
public:
    WeeklyBonusElementSource(std::weak_ptr<Tillora::WeeklyBonusFeature> feature, std::weak_ptr<PlayGame> game)
        : feature_(std::move(feature)), game_(std::move(game)) {}

    bool IsInitialized() const override {
        const auto feature = feature_.lock();
        return feature && feature->IsInitialized();
    }
    bool IsEnabled() const override {
        const auto feature = feature_.lock();
        return feature && feature->IsEnabled();
    }
    bool HasCurrentCampaign() const override {
        const auto feature = feature_.lock();
        return feature && feature->CurrentCampaign();
    }
    std::vector<std::int32_t> LetterIds() const override {
        const auto feature = feature_.lock();
        const auto campaign = feature ? feature->CurrentCampaign() : nullptr;
        return campaign ? campaign->LettersToCollect() : std::vector<std::int32_t>{};
    }
    bool IsLetterItemAvailable(std::int32_t letterId) const override {
        const auto feature = feature_.lock();
        return feature && feature->IsLetterItemAvailable(letterId);
    }
    bool IsUsingSaves() const override {
        const auto game = game_.lock();
        const auto& level = game ? FoundLevelFeature() : nullptr;
        return level && level->IsUsingSaves();
    }
    std::shared_ptr<const Funnel> SendIconClicked() override {
        const auto feature = feature_.lock();
        return feature ? feature->SendIconClicked(feature->CurrentCampaign().get()) : nullptr;
    }
    bool IsPlacementQueueBusy() const override {
        const auto game = game_.lock();
        return !game || !game->Data()->Placements() || game->Data()->Placements()->IsBusy();
    }
    void InvokePlacement(const std::string& placementId, std::shared_ptr<const Funnel> funnel) override {
        const auto game = game_.lock();
        if (game && game->Data()->Placements()) {
            game->Data()->Placements()->InvokeIfNotBusy(placementId,
                                                        std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
        }
    }

private:
    std::weak_ptr<Tillora::WeeklyBonusFeature> feature_;
    std::weak_ptr<PlayGame> game_;
};

std::string OrderSetting() {
    AM* root = AM::AliveInstance();
    const auto configuration = root ? root->GetService<IConfiguration>() : nullptr;
    std::string order;
    return configuration && configuration->TryGetValue(Tillora::Presentation::DropdownOrder::SettingKey, order)
               ? order
               : std::string();
}

// A slot of the list: its caption as the button, the value beside it, faded by its group.
WordGameFeatureElementView* BuildSlot(Engine::GameObject& list, const SlotSpec& spec) {
    using CodeBuiltUi::Box;
    using CodeBuiltUi::Label;
    Engine::GameObject* go = Box(spec.id, &list, {0.5f, 1}, {0, 0}, {ListWidth, SlotHeight - 8});
    go->GetComponent<Engine::UI::RectTransform>()->SetPivot({0.5f, 1});
    go->SetActive(false);
    go->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.2f, 0.3f, 0.4f, 1});
    const bool collections = std::string(spec.id) == "CollectionEvents";
    WordGameFeatureElementView* slot =
        collections ? go->AddComponent<Tillora::Presentation::WordGameFeatureElementCollectionsView>()
                    : go->AddComponent<WordGameFeatureElementView>();
    slot->featureId = spec.id;
    // The slot as raised over the header by an animated value: faded in with the value and out a second later. Its
    // own part, so that the slot stays in the list (a fade of the whole slot took it out after its first count).
    Engine::GameObject* raised = Box("Raised", go, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slot->mainHeaderObject.Reset(raised);
    slot->groupFade.Reset(raised->AddComponent<Engine::UI::CanvasGroup>());
    slot->groupFade->SetAlpha(0);
    Engine::GameObject* press = Box("Button", go, {0.5f, 0.5f}, {-50, 0}, {210, SlotHeight - 16});
    press->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.25f, 0.4f, 0.55f, 1});
    slot->featureButton.Reset(press->AddComponent<Engine::UI::Button>());
    Label("Caption", press, spec.caption, 28, {0, 0}, {210, SlotHeight - 16});
    slot->defaultText.Reset(Label("Value", go, "", 30, {110, 0}, {90, SlotHeight - 8}));
    return slot;
}

class DropdownInstaller final : public GameInstaller {
public:
    void AddLevelScreenServices(GameInstall&, Tillora::WordGameServices& services) override {
        screen_ = std::make_shared<DropdownOfScreen>();
        services.Hud = std::make_shared<DropdownLevelHud>(services.Hud, screen_);
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        events_ = events ? std::shared_ptr<Tillora::ICollectionEventsState>(
                               std::make_shared<Tillora::CollectionEventsState>(events))
                         : std::make_shared<Tillora::NoCollectionEvents>();
        install.Register<Tillora::ICollectionEventsState>(events_);
    }

    void LevelScreenAttached(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        const auto game = install.Game();
        Engine::GameObject* root = view ? view->Root() : nullptr;
        Engine::GameObject* host = root ? root->FindChild("FeaturesDropdown") : nullptr;
        if (!game || host == nullptr) {
            return;
        }
        using CodeBuiltUi::Box;
        using CodeBuiltUi::Label;
        auto services = std::make_shared<Tillora::Presentation::WordGameFeatureDropdownServices>();
        services->Messenger = install.Facts().Messenger;
        services->OrderSetting = OrderSetting;
        services->IsConnected = [reachability = GameConnectionReachability::OfRoot()] {
            return reachability->IsInternetReachable();
        };
        // Built inactive: the dropdown reads its slots and the order when it wakes.
        const bool wasActive = host->ActiveSelf();
        host->SetActive(false);
        auto* dropdown = host->AddComponent<WordGameFeatureDropdownView>(services);
        dropdown->slotHeight = SlotHeight;

        // The header: the default element reading "Events" is the main button; offline it reads so.
        // Under the top panel at the screen's right, above the brilliance bar: the top panel holds the level's name,
        // the weekly bonus' switcher, the moves counter, the no-ads and store buttons and the coins, and under it at
        // the left stand the level's character and the bonus words' button.
        Engine::GameObject* avatar = Box("Header", host, {0.5f, 0.5f}, {0, 0}, {140, 56});
        avatar->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.25f, 0.45f, 0.6f, 1});
        auto* header = avatar->AddComponent<WordGameFeatureElementView>();
        header->featureId = WordGameFeatureDropdownView::DefaultId;
        header->groupFade.Reset(avatar->AddComponent<Engine::UI::CanvasGroup>());
        dropdown->mainButton.Reset(avatar->AddComponent<Engine::UI::Button>());
        Label("Label", avatar, "Events", 30, {0, 0}, {140, 56});
        Engine::GameObject* offline = Box("Offline", host, {0.5f, 0.5f}, {0, -45}, {140, 30});
        Label("Label", offline, "Offline", 22, {0, 0}, {140, 30});
        offline->SetActive(false);
        Engine::GameObject* arrow = Box("Arrow", host, {1, 0.5f}, {-12, 0}, {24, 24});
        Label("Label", arrow, "v", 22, {0, 0}, {24, 24});

        // The list under the header, in a frame that shows only its open height, from its right edge.
        auto* frame = Box("Frame", host, {1, 0}, {0, 0}, {ListWidth, 0})->GetComponent<Engine::UI::RectTransform>();
        // Hung from the pivot at the header's right edge: a pivot set after the placement keeps the rectangle
        // where it was (centred there, half of it past the screen's edge), so the position is set again.
        frame->SetPivot({1, 1});
        frame->SetAnchoredPosition({0, 0});
        frame->GetGameObject()->AddComponent<Engine::UI::RectMask>();
        auto* list = Box("List", frame->GetGameObject(), {1, 1}, {0, 0}, {ListWidth, 0})
                         ->GetComponent<Engine::UI::RectTransform>();
        list->SetPivot({1, 1});
        list->SetAnchoredPosition({0, 0});
        auto* layout = list->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
        layout->SetSpacing(8);
        std::vector<WordGameFeatureElementView*> slots;
        for (const SlotSpec& spec : Slots) {
            slots.push_back(BuildSlot(*list->GetGameObject(), spec));
            dropdown->elements.emplace_back(slots.back());
        }
        dropdown->container.Reset(list);
        dropdown->containerView.Reset(frame);
        dropdown->mainArrow.Reset(arrow->GetTransform());
        dropdown->defaultMainElement.Reset(header);
        dropdown->avatarRoot.Reset(avatar);
        dropdown->offlineRoot.Reset(offline);
        dropdown->topGap = 8;
        // The level's found items fly to the header's centre.
        AimFoundItemsAtTheDropdown(*dropdown, *host, view->Game());
        host->SetActive(wasActive);
        // Scaled in when the level's HUD shows (at once if it already did).
        if (!screen_) {
            dropdown->EnableDropdown(true);
        }
        Tillora::Presentation::WeeklyBonusDropdownIconController* weeklyElement = nullptr;

        std::weak_ptr<PlayGame> weakGame = game;
        if (const auto weekly = install.Find<Tillora::WeeklyBonusFeature>()) {
            auto* controller = Box("WeeklyBonusElement", host, {0, 0}, {0, 0}, {0, 0})
                                   ->AddComponent<Tillora::Presentation::WeeklyBonusDropdownIconController>();
            controller->InitFeature(
                std::make_shared<WeeklyBonusElementSource>(weekly, weakGame),
                std::make_shared<Tillora::Presentation::WordGameFeatureElement>("WeeklyBonus", dropdown));
            weeklyElement = controller;
        }
        auto collections = std::make_shared<Tillora::Presentation::CollectionsDropdownServices>();
        collections->Events = events_ ? events_ : std::make_shared<Tillora::NoCollectionEvents>();
        collections->Messenger = install.Facts().Messenger;
        std::weak_ptr<LevelScreenView> screen = view;
        // The level screen exists once its puzzle has started: the plugins have put the event's items on the board.
        collections->LevelScreenExists = [screen] {
            const auto held = screen.lock();
            Tillora::WordGame* level = held ? held->Game() : nullptr;
            const WordPuzzle::WordPuzzleGame* puzzle = level ? level->CurrentPuzzleGame() : nullptr;
            return puzzle && puzzle->State() == WordPuzzle::WordPuzzleGameStatus::Started;
        };
        collections->BoardHasCollectionItems = [screen] {
            const auto held = screen.lock();
            Tillora::WordGame* level = held ? held->Game() : nullptr;
            WordPuzzle::WordPuzzleGame* puzzle = level ? level->CurrentPuzzleGame() : nullptr;
            return puzzle &&
                   !Tillora::WordPuzzleGameCollectionsExtensions::GetCellsWithCollectionItems(*puzzle).empty();
        };
        collections->GameModeId = [] {
            AM* root = AM::AliveInstance();
            return root ? root->GameModeId().value_or(std::string()) : std::string();
        };
        // While the placements are idle, as the no-connection action runs. The game has no layout of its own for
        // "no_connection_popup": the message popup stands in, and the click's funnel ends here.
        collections->ShowNoConnection = [weakGame](std::shared_ptr<const Funnel>) {
            const auto held = weakGame.lock();
            if (!held || !held->Data()->Placements() || held->Data()->Placements()->IsBusy()) {
                return;
            }
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        collections->ShowInfoPopup = [](const std::string& name, const std::string& triggerPlace) {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                auto event = std::make_shared<Popups::PopupEventData>();
                event->Name = name;
                event->IsInapp = false;
                event->TriggerPlace = triggerPlace;
                popups->Show(Popups::PopupID::collections_info_popup, nullptr, nullptr, nullptr, nullptr, nullptr,
                             std::move(event));
            }
        };
        Box("CollectionEventsElement", host, {0, 0}, {0, 0}, {0, 0})
            ->AddComponent<Tillora::Presentation::CollectionsDropdownIconController>(
                collections,
                std::make_shared<Tillora::Presentation::WordGameFeatureElement>("CollectionEvents", dropdown));
        // The seasonal quest's element, while its switch is on: the quest runs for every new player, whose first
        // level would show the events' button for it alone.
        if (SeasonalQuestElementEnabled()) {
            AttachSeasonalQuestElement(install, view, *host, dropdown);
        }
        dropdown_.Reset(dropdown);
        if (screen_) {
            screen_->Attach(dropdown, weeklyElement);
        }
    }

    void ReleaseLevelScreen(GameInstall&) override {
        dropdown_.Reset(nullptr);
        screen_.reset();
    }

    void Release(GameInstall&) override {
        dropdown_.Reset(nullptr);
        screen_.reset();
        events_.reset();
    }

private:
    std::shared_ptr<Tillora::ICollectionEventsState> events_;
    std::shared_ptr<DropdownOfScreen> screen_;
    Engine::ObjectPtr<WordGameFeatureDropdownView> dropdown_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeDropdownInstaller() {
    return std::make_unique<DropdownInstaller>();
}

} // namespace Corvella::App
