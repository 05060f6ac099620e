/*
 * Wires the saga into the game: its level bank, placement row, popups, screen services and lobby
 * button. The hooks share one Links record with the composed feature, the VIP feature and the
 * button's view; callbacks that need the record or the game hold them weakly and look them up on
 * each call. AddFeatures supplies the bank, InitFeatures stores the composed feature, and Present
 * installs the static screen environments and builds the view. Feature and view meet in
 * BindButton. Release withdraws the environments, ends the bank and empties the record, after
 * which lookups of the feature answer null.
 */
#include "app/compose/SagaInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"

#include "app/GameApplicationInfo.h"
#include "app/GameLevelBanks.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"

#include "events/IBrillianceProgress.h"
#include "events/saga/SagaFeature.h"
#include "events/saga/actions/SagaLobbyButtonUnlockAction.h"
#include "events/saga/actions/SagaPopupActions.h"
#include "events/saga/screens/SagaLobbyButton.h"
#include "events/saga/screens/SagaLockScreenPopup.h"
#include "events/saga/screens/SagaMainPopup.h"
#include "events/saga/screens/SagaScreenServices.h"
#include "farm/camera/PinchZoom.h"
#include "framework/core/TaskUtilities.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Debug.h"
#include "player/profile/Player.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "store/actions/VipDoubleRewardPopupAction.h"
#include "store/actions/VipOfferPopupAction.h"
#include "store/features/VipBenefitsFeature.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/level/WordGameLevelController.h"

#include <filesystem>

#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

// The saga pack's settings: a bank of its own beside the main one (tag, content folder, cache and shipped folder).
LevelBank::LevelBankOptionsScriptableObject SagaBankAsset() {
    LevelBank::LevelBankOptionsScriptableObject asset;
    asset.SetTag("SagaLevelBank");
    asset.SetCdnFolder("SagaBanks");
    asset.SetCacheDirectoryName("saga_level_bank");
    // BuildSagaBank looks for the shipped pack under this name, so it must match the folder on
    // disk. With the shipped root "data" and the language "en", the file tested is
    // data/saga_banks/en/params.json.
    asset.SetStreamingAssetsFolderName("saga_banks");
    return asset;
}

// The saga's bank over its shipped pack for the language, when the build shipped one.
constexpr const char* SagaButtonPath = "SagaLobbyButton";
// These are names of parts that Present asks the lobby screen for, so they must match the lobby's
// layout. Without the button no view is made; the dim and the tooltip may be missing.
constexpr const char* SagaDimPath = "SagaLobbyDim";
constexpr const char* SagaTooltipPath = "SagaLobbyTooltip";

// The feature's selected level: the saga background first, then a new game funnel id the level keeps, then the
// switch to the word game. Holds the game weakly.
Task<> PlaySagaLevelAsync(std::weak_ptr<PlayGame> weak) {
    {
        const auto game = weak.lock();
        const auto manager = game ? game->ManagerSide()->Manager() : nullptr;
        if (!manager) {
            co_return;
        }
        // The references taken in this block last until the preload ends, so the manager cannot be
        // destroyed while its own coroutine runs. They are dropped at the closing brace.
        co_await manager->PreloadSagaBackgroundAsync(CancellationToken());
    }
    // Looked up again because the game may have gone or changed its manager during the wait. In
    // that case neither the funnel id nor the game mode is touched.
    const auto game = weak.lock();
    const auto manager = game ? game->ManagerSide()->Manager() : nullptr;
    if (!manager) {
        co_return;
    }
    // The id is set before the transition below, so it is already in place when the word game
    // starts. Without application info the level still starts, only with no new id.
    if (const auto& application = game->Data()->ApplicationInfo()) {
        application->SetGameFunnelId(Funnel::CreateDefault()->ToString());
        application->SetExternalGameFunnelId(true);
    }
    manager->GameModeTransition(GameMode::Word, false, {}, true, false, true);
}

// Answers null without a logger factory or HTTP clients. The shipped pack is optional: it only
// adds one described language to the asset's cache setting, and the bank is made from the asset
// either way.
std::shared_ptr<LevelBank::ILevelBank> BuildSagaBank(const GameContext& facts, const std::string& language,
                                                     const std::shared_ptr<Logging::ILogger>& logger) {
    if (!facts.LoggerFactory || !facts.HttpClients) {
        return nullptr;
    }
    auto asset = SagaBankAsset();
    // The emptiness test comes first because an empty root would turn the path into a relative
    // one, such as saga_banks/en/params.json, and the test would then look in the working
    // directory.
    if (!facts.Shipped.empty() &&
        std::filesystem::exists(facts.Shipped / asset.StreamingAssetsFolderName() / language / "params.json")) {
        try {
            // If describing the pack throws, SetCache is not reached, so the asset keeps its
            // earlier setting and no half-read pack gets into the bank.
            asset.SetCache({asset.DescribeShippedLanguage(facts.Shipped, language)});
        } catch (const std::exception& error) {
            // A damaged shipped pack: the saga levels come from the content server only.
            if (logger) {
                logger->LogWarning("The shipped saga pack does not read: {Error}", std::string(error.what()));
            }
        }
    }
    return MakeGameLevelBank(facts, asset);
}

// The saga's step once a subscription bought from its offer started: the button's unlock or the level popup.
class SagaStepAfterSubscription final : public Tillora::IVipSubscriptionFollowUp {
public:
    explicit SagaStepAfterSubscription(Tillora::SagaUnlockSources sources) : sources_(std::move(sources)) {}
    // Each call makes a new action over the same sources. The sources are functions, so the action
    // can ask for the feature and the button as they are when it needs them, not as they were when
    // the offer opened.
    Tillora::UiActionPtr MakeAfterSubscriptionAction(std::shared_ptr<Tillora::Placement> placement,
                                                     std::shared_ptr<const Funnel> funnel) const override {
        return Tillora::SagaLobbyButtonUnlockAction::MakeAfterSubscription(sources_, std::move(placement),
                                                                           std::move(funnel));
    }

private:
    Tillora::SagaUnlockSources sources_;
};

// The VIP subscription offer the saga's popups continue into, followed by the saga's step after a subscription.
class SagaVipOffers final : public Tillora::IVipOfferActions {
public:
    explicit SagaVipOffers(std::shared_ptr<const Tillora::IVipSubscriptionFollowUp> followUp)
        : followUp_(std::move(followUp)) {}
    // The follow-up travels with each offer made here, so these offers do not depend on the static
    // follow-up that Present sets and Release clears.
    Tillora::UiActionPtr MakeVipOfferAction(std::shared_ptr<Tillora::Placement> placement, bool trialEnded,
                                            std::shared_ptr<const Funnel> funnel) const override {
        return std::make_shared<Tillora::VipOfferPopupAction>(std::move(placement), trialEnded, std::move(funnel),
                                                              followUp_);
    }

private:
    std::shared_ptr<const Tillora::IVipSubscriptionFollowUp> followUp_;
};

class SagaInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // The unlock on the way back to the lobby in place of the stand-in row: it plays the lobby's saga button.
        const Tillora::SagaUnlockSources sources = UnlockSources(install.Game());
        // Called for its effect alone: it makes the follow-up and the offers now, so later hooks
        // find both members filled.
        VipOffers(install.Game());
        // The function owns a copy of the sources and does not refer to this installer, so it may
        // run after the hook has returned.
        registrations.Add("SagaLobbyButtonUnlockAction", [sources](Tillora::PlacementCollection& placements) {
            Tillora::SagaLobbyButtonUnlockAction::RegisterPlacements(placements, sources);
        });
    }

    // The VIP offer of the saga's popups and button, made once (whichever part asks first).
    const std::shared_ptr<const Tillora::IVipOfferActions>& VipOffers(const std::weak_ptr<PlayGame>& game) {
        // Both members are made together and the first call fixes them; later calls return the
        // same object whatever game they pass. A caller that needs followUp_ must come after a
        // call to this method.
        if (!vipOffers_) {
            followUp_ = std::make_shared<SagaStepAfterSubscription>(UnlockSources(game));
            vipOffers_ = std::make_shared<SagaVipOffers>(followUp_);
        }
        return vipOffers_;
    }

    // Builds three lookups that take neither the game nor the links strongly. They may be kept
    // longer than this installer: the feature and the button then answer null and the level
    // answers 0.
    Tillora::SagaUnlockSources UnlockSources(const std::weak_ptr<PlayGame>& weak) const {
        const std::weak_ptr<Links> links = links_;
        Tillora::SagaUnlockSources sources;
        sources.Feature = [links]() -> std::shared_ptr<Tillora::SagaFeature> {
            const auto held = links.lock();
            return held ? held->feature : nullptr;
        };
        sources.LastWonLevel = [weak]() -> std::int32_t {
            const auto game = weak.lock();
            return game && game->Data()->Profile() ? game->Data()->Profile()->LastLevelWon() : 0;
        };
        // Tests the view before wrapping it, so a caller gets null until Present has built the
        // button and again after Release. Each successful call makes a new wrapper over the same
        // view.
        sources.Button = [links]() -> std::shared_ptr<Tillora::ISagaLobbyButton> {
            const auto held = links.lock();
            if (!held || held->button.Get() == nullptr) {
                return nullptr;
            }
            return std::make_shared<Tillora::SagaLobbyButtonUnlock>(held->button);
        };
        return sources;
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const GameContext facts = install.Facts();
        const auto logger = install.Logger("Saga");
        // The facts and the logger are captured by value because the composition gets a function,
        // not a bank, and may call it after this hook ends. The language is the same "en" that the
        // saga's screens are given.
        setup.VipLevelBank = [facts, logger]() { return BuildSagaBank(facts, "en", logger); };
        // The content the feature's key names ("Saga") is built in: its map popup's layout. Without it the feature
        // fails to initialize and stays off whatever its data set says.
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "Saga", "path": "layouts/saga_main_popup.json", "type": "json"}]})");
        }
    }

    // Needs the features to be composed already. A game without them, or without the saga among
    // them, leaves feature_ null, and the steps after the check are skipped.
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        feature_ = features ? features->SagaFeature() : nullptr;
        // Written even when the feature is null, so the lookups handed out earlier through the
        // links never keep an older feature.
        links_->feature = feature_;
        links_->vip = features ? features->VipBenefitsFeature() : nullptr;
        if (!feature_) {
            return;
        }
        // The level controller is optional here; without one the feature is still registered for
        // the plugins and bound to the button.
        if (const auto& levels = FoundLevelController()) {
            levels->SetSagaFeature(feature_);
        }
        // The level plugins read it from the game's registry (the in-level rewards at a won saga level's end).
        game->Shell()->PluginServices().Add<Tillora::ISagaFeature>(feature_);
        BindButton(*game);
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        // Without a feature the field is left as it came, not overwritten with null.
        if (feature_) {
            game.Saga = feature_;
        }
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // The list built so far is moved into the new function before popups is assigned, so the
        // two form a chain instead of the function calling itself. The earlier popups are listed
        // first, then the saga's two; an empty earlier list is skipped.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::SagaMainPopup::RegisterLayout(loader);
            // Each layout is registered with the loader under the key its template names, so the
            // two registrations and the two listed entries must stay in step.
            Tillora::SagaLockScreenPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::saga_main_popup, Tillora::SagaMainPopup::LayoutKey});
            listed.push_back({Popups::PopupID::saga_lock_screen_popup, Tillora::SagaLockScreenPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        // The environments are installed before the lobby is searched, so the saga's popups get
        // their services even when the lobby has no button and the method returns early.
        Tillora::SagaScreenEnvironment::Install(std::make_shared<const Tillora::SagaScreenServices>(Screens(game)));
        Tillora::SagaVipOfferEnvironment::Install(std::make_shared<const Tillora::SagaVipOfferServices>(
            Tillora::SagaVipOfferServices{.offers = VipOffers(game)}));
        // An offer opened elsewhere (the store's VIP card) continues into the saga too.
        Tillora::VipOfferPopupAction::SetSubscriptionFollowUp(followUp_);
        // Set before the early return below, so Release withdraws the environments also when no
        // button was found.
        installed_ = true;
        const std::shared_ptr<ILobby> lobbyPart = FindLobby();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* button = lobby ? lobby->FindPart(SagaButtonPath) : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogWarning(std::string("The lobby has no saga button (") + SagaButtonPath + ")");
            return;
        }
        // Above every control the other parts put on the lobby: the dim under the button and its tooltip.
        Engine::GameObject* dim = lobby->FindPart(SagaDimPath);
        Engine::GameObject* tooltip = lobby->FindPart(SagaTooltipPath);
        // Each part in turn is moved to the end of the siblings, so the list order becomes the
        // final order: dim, then button, then tooltip. A different order here could put the dim
        // over the button it should sit under.
        for (Engine::GameObject* part : {dim, button, tooltip}) {
            if (part != nullptr) {
                part->GetTransform()->SetAsLastSibling();
            }
        }
        // The view sits on the lobby (always active) so that it can show the hidden button.
        auto* view = lobby->GetGameObject()->AddComponent<Tillora::SagaLobbyButtonView>();
        view->_root.Reset(button);
        view->_button.Reset(button->GetComponent<Engine::UI::Button>());
        // The label is optional, as are the tooltip and its text: a part that is missing leaves
        // its field unset and the view is still built.
        if (Engine::GameObject* label = button->FindChild("Label")) {
            view->_label.Reset(label->GetComponent<Engine::UI::TextLabel>());
        }
        view->_glow.Reset(button->FindChild("Glow"));
        view->_burst.Reset(button->FindChild("Burst"));
        if (tooltip != nullptr) {
            view->_tooltip.Reset(tooltip);
            if (Engine::GameObject* text = tooltip->FindChild("Text")) {
                view->_tooltipText.Reset(text->GetComponent<Engine::UI::TextLabel>());
            }
        }
        view->_dim.Reset(dim);
        // The view is published only after its parts are filled in, so neither the unlock lookup
        // nor BindButton sees a half-built one. If the feature is already there, the next line
        // gives the view its model.
        links_->button.Reset(view);
        BindButton(*game);
    }

    void Release(GameInstall&) override {
        // The three static slots are cleared only if this installer filled them, so a release
        // without a Present does not remove what another owner put there.
        if (installed_) {
            Tillora::SagaScreenEnvironment::Install(nullptr);
            Tillora::SagaVipOfferEnvironment::Install(nullptr);
            Tillora::VipOfferPopupAction::SetSubscriptionFollowUp(nullptr);
            installed_ = false;
        }
        // The saga's own bank retries its downloads as the main one does.
        if (feature_) {
            EndGameLevelBank(feature_->LevelBank());
        }
        feature_ = nullptr;
        // The fields are emptied but the record itself stays, so callbacks still holding it lock
        // it successfully and then find nothing in it. The same record can serve a later
        // InitFeatures and Present.
        links_->feature = nullptr;
        links_->vip.reset();
        links_->button.Reset(nullptr);
    }

private:
    // What the placement listeners read, held weakly by them.
    struct Links {
        std::shared_ptr<Tillora::SagaFeature> feature;
        // Weak, so the links do not keep the VIP feature alive; the multipliers' callback locks it
        // for each question.
        std::weak_ptr<Tillora::VipBenefitsFeature> vip;
        Engine::ObjectPtr<Tillora::SagaLobbyButtonView> button;
    };

    // The lobby's button over the composed feature, once both exist (whichever comes last binds them).
    void BindButton(PlayGame& game) {
        Tillora::SagaLobbyButtonView* view = links_->button.Get();
        // Called from both InitFeatures and Present. The first call finds the view or the feature
        // missing and returns; the later one binds. A view that already has a model keeps it, so a
        // repeated call changes nothing.
        if (view == nullptr || !feature_ || view->Model()) {
            return;
        }
        // The model gets the feature itself but reaches the player's last won level through a weak
        // reference to the game, so the button does not keep the game alive by that route.
        view->SetModel(std::make_shared<Tillora::SagaLobbyButtonModel>(
            feature_, LastWon(game.weak_from_this()), game.Data()->Texts(), game.Data()->Placements().get(),
            VipOffers(game.weak_from_this())));
    }

    // Answers 0 when the game is gone or has no profile yet, the same number a caller would take
    // for no level won.
    static std::function<std::int32_t()> LastWon(const std::weak_ptr<PlayGame>& weak) {
        return [weak]() -> std::int32_t {
            const auto game = weak.lock();
            return game && game->Data()->Profile() ? game->Data()->Profile()->LastLevelWon() : 0;
        };
    }

    // What the saga's screens use of the game, each part holding it weakly.
    Tillora::SagaScreenServices Screens(const std::shared_ptr<PlayGame>& game) {
        const std::weak_ptr<PlayGame> weak = game;
        const std::weak_ptr<Links> links = links_;
        // Shared by the farm and loading callbacks below. Each copies this small function and
        // looks the manager up when called, so a manager replaced later is picked up and a missing
        // one makes the call do nothing.
        const auto manager = [weak]() -> std::shared_ptr<Modes::GameManager> {
            const auto held = weak.lock();
            return held ? held->ManagerSide()->Manager() : nullptr;
        };
        Tillora::SagaScreenServices services;
        services.feature = [links]() -> std::shared_ptr<Tillora::SagaFeature> {
            const auto held = links.lock();
            return held ? held->feature : nullptr;
        };
        services.placements = game->Data()->Placements();
        services.lastWonLevel = LastWon(weak);
        // A missing game or inventory reads as an amount of 0, so the screens treat the item as
        // not owned.
        services.owned = [weak](std::uint16_t sku) -> std::int64_t {
            const auto held = weak.lock();
            const auto inventory = held ? held->Data()->PlayerInventory() : nullptr;
            return inventory ? inventory->GetAmount(static_cast<Tillora::SkuId>(sku)) : 0;
        };
        services.vipOffers = VipOffers(game);
        services.language = [] { return std::string("en"); };
        services.playSelectedLevel = [weak] {
            // The callback returns without waiting for the level to start. Nobody awaits the task,
            // so the handler is where an exception from the preload or the switch is logged.
            Forget(PlaySagaLevelAsync(weak), [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        };
        services.inFarmMode = [manager] {
            const auto held = manager();
            // False both in another mode and without a manager, so a true answer means that the
            // farm is really the current mode.
            return held && held->CurrentGameMode() == GameMode::Vistara;
        };
        services.switchToFarm = [manager] {
            if (const auto held = manager()) {
                held->GameModeTransition(GameMode::Vistara);
            }
        };
        services.closeVipDoubleReward = [] {
            if (Popups::PopupManager* popups = Popups::PopupEnvironment::Manager()) {
                popups->HidePopupByID(Popups::PopupID::vip_double_reward_popup, true);
            }
        };
        services.loadingIndicator = [manager](bool shown) {
            if (const auto held = manager()) {
                if (shown) {
                    held->StartLoadingCircle();
                } else {
                    held->StopLoadingCircle();
                }
            }
        };
        // The action gets the reward and the funnel with the call and uses nothing of the game, so
        // this callback captures nothing.
        services.rewardAction = [](const Tillora::SkuBundle& reward,
                                   Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
            return std::make_shared<Tillora::NonBlockingRewardAction>(reward, nullptr, std::move(funnel), false);
        };
        // The level's VIP extra was paid with the level (the VIP feature's share of the won level's reward, in the
        // frame that stores the saga level); the map only presents it, multiplied.
        services.vipMultipliers = [links]() -> Tillora::SagaVipMultipliers {
            const auto held = links.lock();
            const auto vip = held ? held->vip.lock() : nullptr;
            Tillora::VipCampaignBenefits campaign;
            // The tests run from left to right: a missing feature is never asked, and the campaign
            // is read only once the feature is initialized and enabled. If any test fails, a
            // default value goes back instead of a partly filled campaign.
            if (!vip || !vip->IsInitializedAndEnabled() || !vip->TryGetActiveCampaign(campaign)) {
                return {};
            }
            return {.Active = true,
                    .WordGame = campaign.wordGameRewardMultiplier,
                    .Brilliance = campaign.brilliancePointsMultiplier};
        };
        services.vipDoubleRewardAction = [](const Tillora::SkuBundle& reward, double multiplier,
                                            Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
            // The multiplier arrives as a double and is narrowed to float for the popup: 2.5
            // passes exactly, while 1.1 is rounded to the nearest float.
            return std::make_shared<Tillora::VipDoubleRewardPopupAction>(reward, static_cast<float>(multiplier),
                                                                         nullptr, std::move(funnel), true);
        };
        // The brilliance gained at the level, as the brilliance installer registered its progress (none: no widget).
        AM* root = AM::AliveInstance();
        // Looked up once, when Present builds the services. If the progress is not registered by
        // then, both callbacks below stay empty, so their users must test them before calling.
        if (const auto progress = root ? root->GetService<Tillora::IBrillianceProgress>() : nullptr) {
            const std::weak_ptr<Tillora::IBrillianceProgress> weakProgress = progress;
            services.brillianceGained = [weakProgress]() -> std::int32_t {
                const auto held = weakProgress.lock();
                return held ? held->GetChangedBrillianceBalance() : 0;
            };
            services.skipBrillianceAward = [weakProgress] {
                if (const auto held = weakProgress.lock()) {
                    held->SetSkipAwardAnimation(true);
                }
            };
        }
        services.pinchZoom = [](bool on) {
            // The camera is asked for on each call and may be absent, in which case the request is
            // dropped and not remembered for a later camera.
            if (Tillora::PinchZoom* camera = AM::PinchZoom()) {
                camera->SetIsPinchOn(on);
            }
        };
        services.showLobbyHud = [] {
            if (Tillora::UIVistaraHUD* hud = FoundLobbyHud()) {
                hud->ShowHUD();
            }
        };
        return services;
    }

    // Made together with vipOffers_ and shared with it. It is kept as a member too because Present
    // also hands it to the offers opened outside the saga.
    std::shared_ptr<const Tillora::IVipSubscriptionFollowUp> followUp_;
    std::shared_ptr<const Tillora::IVipOfferActions> vipOffers_;
    // True between Present and Release; it tells Release whether there are static environments to
    // withdraw.
    bool installed_ = false;
    bool contentListed_ = false;

    // The installer's own reference, dropped in Release. The links hold a second one for the
    // callbacks, so the two must be set and cleared together.
    std::shared_ptr<Tillora::SagaFeature> feature_;
    // Made with the installer and never replaced: the lookups hold this very record weakly, and a
    // new one would leave those handed out earlier with nothing to find.
    std::shared_ptr<Links> links_ = std::make_shared<Links>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeSagaInstaller() {
    return std::make_unique<SagaInstaller>();
}

} // namespace Corvella::App
