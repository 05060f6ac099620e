/*
 * Connects the collections and their event to the game's lobby, popups, puzzles and SKU catalogue.
 * InitFeatures publishes the composed feature for others to find; Present then finds named parts
 * in the lobby, fills views from them and binds controllers to sets of callbacks. Those callbacks
 * hold the game weakly and look up its parts on each call. Two shared objects link the steps: a
 * holder through which the lobby placement reaches the event button's controller, and the reward
 * chain that carries data from one milestone popup to the next. Release takes the bindings apart
 * again, controllers first and then what they point to.
 */
#include "app/compose/CollectionsInstaller.h"
#include "app/compose/CollectionsParts.h"

#include "app/compose/ChallengeCtaActions.h"
#include "app/compose/GameInstaller.h"

#include "app/GameFeatures.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "challenges/CollectionEventSkuIconController.h"
#include "challenges/collections/CollectionsExtensions.h"
#include "challenges/collections/CollectionsHelper.h"
#include "challenges/collections/views/CollectionEventItemsLossController.h"
#include "challenges/collections/views/CollectionEventLobbyButton.h"
#include "challenges/collections/views/CollectionEventRewardPopup.h"
#include "challenges/collections/views/CollectionEventRewardsStep.h"
#include "challenges/collections/views/CollectionEventsAction.h"
#include "challenges/collections/views/CollectionPopup.h"
#include "challenges/collections/views/CollectionRewardPopup.h"
#include "challenges/collections/views/CollectionsAlbumBottomButton.h"
#include "challenges/collections/views/CollectionsAlbumPopup.h"
#include "challenges/collections/views/CollectionsInfoPopup.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"
#include "tasks/lobby/BaseBottomButton.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include <utility>

#include "app/compose/ILevelServices.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

using ButtonHolder = std::shared_ptr<Engine::ObjectPtr<Tillora::CollectionEventLobbyButtonController>>;

// The first object named `name` below `root`, depth first.
Engine::GameObject* CollectionsNamed(Engine::GameObject& root, std::string_view name) {
    // The root itself is never compared, only what lies below it.
    Engine::Transform* transform = root.GetTransform();
    for (std::size_t at = 0; at < transform->ChildCount(); ++at) {
        Engine::GameObject* object = transform->GetChild(at)->GetGameObject();
        if (object->Name() == name) {
            return object;
        }
        // A child's whole subtree is searched before its next sibling. With children A and X,
        // where A also contains an X, the one inside A is returned.
        if (Engine::GameObject* found = CollectionsNamed(*object, name)) {
            return found;
        }
    }
    return nullptr;
}

// Gives null both when the path leads nowhere and when the object there has no such component, so
// a layout without an optional part leaves that field of the view empty.
template <typename T> T* CollectionsPart(Engine::GameObject& root, const char* path) {
    Engine::GameObject* found = root.FindChild(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// The album's controller drives the lobby's bottom-bar button and its tooltip label.
class AlbumBottomButtonView final : public Tillora::ICollectionsAlbumButtonView {
public:
    AlbumBottomButtonView(Tillora::BaseBottomButton* button, Engine::UI::TextLabel* tooltip)
        : button_(button), tooltip_(tooltip) {}
    void SetVisible(bool visible) override {
        // SetActive is called only when the state really changes, so repeated calls with the same
        // value cost nothing.
        if (auto* button = button_.Get(); button && button->GetGameObject()->ActiveSelf() != visible) {
            button->GetGameObject()->SetActive(visible);
        }
    }
    // The tooltip is visible exactly while the button is locked. Each part has its own check, so
    // one still follows when the other is gone.
    void SetLocked(bool locked) override {
        if (auto* button = button_.Get()) {
            button->SetLocked(locked);
        }
        if (auto* tooltip = tooltip_.Get()) {
            tooltip->GetGameObject()->SetActive(locked);
        }
    }
    void SetNewBadgeActive(bool active) override {
        if (auto* button = button_.Get()) {
            button->SetNewBadgeActive(active);
        }
    }
    void SetOffline(bool offline) override {
        if (auto* button = button_.Get()) {
            button->SetOffline(offline);
        }
    }
    void SetTooltipText(const std::string& text) override {
        if (auto* tooltip = tooltip_.Get()) {
            tooltip->SetText(text);
        }
    }

private:
    // Both are asked through Get() on each use, and an empty pointer turns the call into nothing.
    Engine::ObjectPtr<Tillora::BaseBottomButton> button_;
    Engine::ObjectPtr<Engine::UI::TextLabel> tooltip_;
};

class CollectionsInstaller final : public GameInstaller {
public:
    // The return to the lobby over the composed collections: an expired event settled, a gain shown on the button.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // The registration captures the game weakly and the button's holder, not the controller,
        // which may not exist yet at this point.
        std::weak_ptr<PlayGame> weak = install.Game();
        ButtonHolder button = button_;
        registrations.Add("CollectionEventsAction", [weak, button](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            // Read when the registration runs and not when it is added, so the composition of that
            // moment is used.
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            Tillora::CollectionEventsActionServices services;
            services.Collections = features ? features->CollectionsHelper() : nullptr;
            services.CurrentGameMode = [weak] {
                const auto held = weak.lock();
                return held && held->ManagerSide()->Manager() ? held->ManagerSide()->Manager()->CurrentGameMode()
                                                              : Tillora::GameMode::None;
            };
            // A second, weak step: the services do not keep the holder alive, while the
            // registration around them does.
            std::weak_ptr<Engine::ObjectPtr<Tillora::CollectionEventLobbyButtonController>> slot = button;
            services.ShowChangedProgress = [slot](CancellationToken token) {
                // Either level may be empty, the holder gone or no controller in it yet. Both give
                // a finished task, so whoever awaits the progress is not held up.
                const auto held = slot.lock();
                auto* controller = held ? held->Get() : nullptr;
                return controller != nullptr ? controller->ShowChangedProgressAsync(std::move(token))
                                             : Task<>::CompletedTask();
            };
            Tillora::CollectionEventsAction::RegisterPlacements(std::move(services), collection);
        });
    }

    // The completed collection's reward popup and the collections' rules popup (CollectionsInstallerPopups.cpp).
    void ListPopups(GameInstall& install, ListedPopups& popups) override { ListCollectionPopups(install, popups); }

    // The content the features' key names ("Collections") is built in: the built-in collection's pictures.
    void AddFeatures(GameInstall&, FeatureCompositionSetup&) override {
        // The flag is set only after the assets are known to be installed, so an early call leaves
        // the way open for a later one, and repeated calls add the catalogue once.
        if (!Engine::EngineAssets::IsInstalled() || contentListed_) {
            return;
        }
        contentListed_ = true;
        Engine::EngineAssets::Addressables().AddCatalog(
            R"({"entries": [{"key": "Collections", "path": "collections/garden.json", "type": "json"}]})");
    }

    // Without the events feature nothing is registered at all. A feature that is set also proves
    // that `game` and `features` are set, which is why they are used below without checks.
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        if (!events) {
            return;
        }
        // The plugin reads the feature from the game's registry; the root offers it, and the running event's icon
        // for the SKU views' icon controller.
        game->Shell()->PluginServices().Add<Tillora::ITilloraCollectionEventsFeature>(events);
        install.Register<Tillora::ITilloraCollectionEventsFeature>(events);
        // One source serves both registrations. It is registered first and moved into the maker
        // afterwards, as the move leaves this variable empty.
        auto iconSource = std::make_shared<Tillora::CollectionEventIconSource>(events);
        install.Register<Tillora::ICollectionEventCampaign>(iconSource);
        // The generic SKU items draw the event item SKU as the running event's item through this maker.
        install.Register<Tillora::ICollectionSkuIconMaker>(
            std::make_shared<Tillora::CollectionEventSkuIconMaker>(std::move(iconSource)));
        if (const auto& loader = FoundPuzzleLoader()) {
            // The factory is kept by the loader, so it holds the shell weakly and gives no plugin
            // once the shell has gone.
            std::weak_ptr<Tillora::ITilloraPluginContext> context = game->Shell();
            loader->SetFeaturePlugin(Tillora::WordPuzzleCollectionsPlugin::PluginId, [context] {
                const auto held = context.lock();
                return held ? Tillora::TilloraPluginFactory::CreateCollections(*held, std::nullopt) : nullptr;
            });
        }
        if (const auto& helper = features->CollectionsHelper()) {
            // The catalogue is remembered only when a filter is about to be set, so that Release
            // clears the filter on this same object and leaves it alone otherwise.
            if ((catalog_ = Tillora::SkuCatalog::Default())) {
                catalog_->SetFilter(MilestoneItem, helper);
            }
        }
    }
    // The event's button in the lobby (shown only while an event runs).
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        LobbyScreen* lobby = game ? FoundLobbyScreen() : nullptr;
        Engine::GameObject* root = lobby != nullptr ? lobby->FindPart("CollectionEventButton") : nullptr;
        // A root that was found implies a lobby, and the events imply the game and its features,
        // so three conditions cover all the pointers used below. The last one stops a second
        // Present from adding a second view and controller.
        if (!events || root == nullptr || button_->Get() != nullptr) {
            return;
        }
        using Tillora::CollectionEventLobbyButtonView;
        auto* view = root->AddComponent<CollectionEventLobbyButtonView>();
        view->_button.Reset(root->GetComponent<Engine::UI::Button>());
        // The event item's picture beside the progress (the button's own image is its background).
        view->_icon.Reset(CollectionsPart<Engine::UI::Image>(*root, "Icon"));
        view->_titleText.Reset(CollectionsPart<Engine::UI::TextLabel>(*root, "Title"));
        view->_progressText.Reset(CollectionsPart<Engine::UI::TextLabel>(*root, "Progress"));
        view->_timerText.Reset(CollectionsPart<Engine::UI::TextLabel>(*root, "Timer"));
        view->_progressBar.Reset(CollectionsPart<Engine::UI::Slider>(*root, "Fill"));
        view->_rewardBadge.Reset(root->FindChild("Badge"));
        view->_rewardsCount.Reset(CollectionsPart<Engine::UI::TextLabel>(*root, "Badge/Count"));
        // "Fly" supplies three fields: the object itself, the picture on it and the text in its
        // child.
        view->_flyObject.Reset(root->FindChild("Fly"));
        view->_flyText.Reset(CollectionsPart<Engine::UI::TextLabel>(*root, "Fly/Text"));
        view->_flyIcon.Reset(CollectionsPart<Engine::UI::Image>(*root, "Fly"));
        view->_lastChanceBadge.Reset(root->FindChild("LastChance"));
        view->_offlineView.Reset(root->FindChild("Offline"));
        // The view's own object is shown and hidden by the controller, which lives on the lobby beside it.
        auto* controller = lobby->GetGameObject()->AddComponent<Tillora::CollectionEventLobbyButtonController>();
        controller->view.Reset(view);
        const std::weak_ptr<PlayGame> weak = game;
        Tillora::CollectionEventLobbyButtonServices services;
        services.Feature = events;
        services.Messenger = install.Facts().Messenger;
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        // A game or placements that have gone count as not busy.
        services.IsBusy = [weak] {
            const auto held = weak.lock();
            return held && held->Data()->Placements() && held->Data()->Placements()->IsBusy();
        };
        services.ShowNoConnection = [] {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        // Every waiting milestone, and the reward of the collection their copies complete, is paid before anything
        // shows (one change of the player record, then the save); the shared reward popup presents the SKU rewards,
        // the milestone popups the items one milestone at a time, then the completed collection's popup its reward,
        // then the album (with the duplicate-currency tutorial when it is due) or the collection.
        std::weak_ptr<Tillora::CollectionsHelper> helper = features->CollectionsHelper();
        // The chain is captured strongly and shared with the installer, so this callback and
        // Release work on the same object. The helper is weak like the game, and with either gone
        // the click does nothing.
        services.OpenMilestoneRewards = [weak, helper, chain = chain_, open = OpenCollectionPopup(install)](
                                            std::shared_ptr<Tillora::CollectionEventsCampaign> campaign,
                                            Tillora::FunnelPtr funnel) {
            const auto held = weak.lock();
            const auto collections = helper.lock();
            std::shared_ptr<Tillora::CollectionsCampaign> collection;
            // TryGetCollectionsCampaign fills `collection` as part of this test, so it stands
            // after the check of `campaign` and before the check of its result.
            if (!held || !collections || !campaign || !held->Data()->Placements() ||
                !campaign->TryGetCollectionsCampaign(collection) || !collection) {
                return;
            }
            // Has to be read before Collect pays out, because the popups start from the state the
            // player last saw.
            const auto before = Tillora::CollectionsCampaignExtensions::GetCollectionItemsState(*collection);
            // The number of the first milestone to show: one more than those already collected.
            // With five milestones of which two are collected, it is 3. It is counted ahead of
            // Collect, so this payment does not shift it.
            std::int32_t firstNumber = 1;
            for (const auto& milestone : campaign->Milestones()) {
                firstNumber += milestone->IsCollected() ? 1 : 0;
            }
            Tillora::CollectedEventRewards collected;
            // When Collect reports failure, nothing is saved and no popup is queued.
            if (!Tillora::CollectionEventRewardsStep::Collect(*collections, held->Data()->Record().get(), *campaign,
                                                              funnel, collected)) {
                return;
            }
            // Saved before the first popup is queued, so the payment does not depend on the player
            // seeing the popups through.
            held->Data()->SaveNow();
            Tillora::SkuBundle shown;
            bool duplicates = false;
            // The SKU rewards of all milestones go into one bundle for a single popup. One count
            // above zero anywhere is enough for `duplicates`: counts of 0, 0 in the first
            // milestone and 0, 2 in the second give true. A milestone without a reward adds
            // nothing to the bundle, but its counts are still looked at.
            for (const auto& reward : collected.Milestones) {
                if (reward.Reward) {
                    shown.Add(*reward.Reward);
                }
                for (const std::int32_t count : reward.DuplicatesCount) {
                    duplicates = duplicates || count > 0;
                }
            }
            auto& placements = *held->Data()->Placements();
            // Milestones that gave only collection items leave the bundle empty, and the shared
            // reward popup is left out.
            if (!shown.IsEmpty()) {
                placements.Invoke(std::make_shared<Tillora::NonBlockingRewardAction>(
                    shown, placements["CollectionEventLobbyButton"], funnel, false));
            }
            // The chain is one object used for every run, so it is reset before the new state is
            // put in. Setting the fields first would lose them to the reset.
            chain->Reset();
            chain->ItemsStateBeforeRewards = before;
            // All three have to hold: a duplicate in this payment, a profile to ask, and a
            // tutorial not yet watched.
            chain->RunDoubleCurrencyTutorial =
                duplicates && held->Data()->Profile() &&
                !held->Data()->Profile()->DidUserWatchTutorial("collections_double_currency");
            chain->Next = [weak](std::shared_ptr<Popups::PopupAction> action) {
                if (const auto game = weak.lock(); game && game->Data()->Placements()) {
                    game->Data()->Placements()->Invoke(std::move(action));
                }
            };
            // Copied out of `collected`, which is local and gone by the time End runs after the
            // last popup.
            std::shared_ptr<Tillora::CollectionsCampaign> completed = collected.CompletedCollection;
            std::shared_ptr<const Tillora::SkuBundle> completedReward = collected.CollectionReward;
            chain->End = [weak, open, funnel, completed,
                          completedReward](std::shared_ptr<Tillora::CollectionsCampaign> shownCollection, bool tutorial,
                                           std::map<std::int32_t, std::int32_t>) {
                const auto game = weak.lock();
                if (!game || !game->Data()->Placements()) {
                    return;
                }
                auto& queue = *game->Data()->Placements();
                // Queued ahead of the album or collection below. Both values are needed, so a
                // payment that completes no collection goes straight on.
                if (completed && completedReward) {
                    queue.Invoke(std::make_shared<Tillora::CollectionRewardPopupAction>(
                        completed, *completedReward, queue["CollectionEventLobbyButton"], funnel));
                }
                if (tutorial) {
                    queue.Invoke(std::make_shared<Tillora::CollectionsAlbumPopupAction>(nullptr, funnel, true));
                } else {
                    open(std::move(shownCollection), false, funnel);
                }
            };
            // Start may give no action. In that case End is called directly, so the completed
            // collection's reward and the tutorial are not lost with the missing milestone popups.
            auto first = Tillora::CollectionEventRewardPopupAction::Start(
                chain,
                Tillora::CollectionEventRewardChain::InDataFor(collection, collected.Milestones, before, firstNumber),
                funnel);
            if (first) {
                placements.Invoke(std::move(first));
            } else if (chain->End) {
                // No popup will finish this chain, so it is ended and reset by hand, in that
                // order, since End takes the tutorial flag from it.
                chain->End(collection, chain->RunDoubleCurrencyTutorial, before);
                chain->Reset();
            }
        };
        services.OpenCollection =
            [open = OpenCollectionPopup(install)](std::shared_ptr<Tillora::CollectionsCampaign> campaign,
                                                  Tillora::FunnelPtr funnel) {
                open(std::move(campaign), false, std::move(funnel));
            };
        // Bound before the holder below is filled, so the lobby placement never finds a controller
        // without its services.
        controller->Bind(std::move(services));
        *button_ = Engine::ObjectPtr<Tillora::CollectionEventLobbyButtonController>(controller);
        // Runs once per event button built, as the guard at the top returns on later calls. The
        // dereferences rely on that guard too.
        AddAlbumButton(*game, *lobby);
        WatchQuitPopup(events);
    }

    // The quit popups' warning of the event items a quit loses, beside its lose-progress hint, set up each time the
    // popup shows.
    void WatchQuitPopup(const std::shared_ptr<Tillora::TilloraCollectionEventsFeature>& events) {
        // The show event is reached through a static call and is not tied to the feature, so the
        // handler keeps only a weak pointer to it.
        std::weak_ptr<Tillora::TilloraCollectionEventsFeature> weak = events;
        quitShown_ = Popups::PopupManager::PopUpShowEvent().Subscribe([weak](Popups::PopupID id) {
            // Every popup that shows arrives here; only the two that ask about leaving a level go
            // on.
            if (id != Popups::PopupID::quit_level && id != Popups::PopupID::are_you_sure_popup) {
                return;
            }
            Popups::PopupManager* manager = GamePopupManager();
            Popups::APopup* popup = manager != nullptr ? manager->GetPopupByIdIfLoaded(id) : nullptr;
            if (popup == nullptr) {
                return;
            }
            Engine::GameObject& root = *popup->GetGameObject();
            // Looked up first, so a popup object that shows again reuses its controller, and the
            // component is added once per object.
            auto* loss = root.GetComponent<Tillora::CollectionEventItemsLossController>();
            if (loss == nullptr) {
                // Found by name at any depth, so its place in the popup's layout does not matter.
                // A popup without such an object simply shows no warning.
                Engine::GameObject* view = CollectionsNamed(root, "CollectionEventItemsLoss");
                if (view == nullptr) {
                    return;
                }
                loss = root.AddComponent<Tillora::CollectionEventItemsLossController>();
                loss->_view.Reset(view);
                loss->_itemImage.Reset(CollectionsPart<Engine::UI::Image>(*view, "Icon"));
                loss->_lostCountText.Reset(CollectionsPart<Engine::UI::TextLabel>(*view, "Count"));
            }
            // Outside the block above on purpose: a reused controller also gets the current
            // feature, or null once the feature has gone, and is refreshed on each show.
            loss->SetFeature(weak.lock());
            loss->Refresh();
        });
    }

    // The album's button in the bottom bar (its controller shows it while the album runs).
    void AddAlbumButton(PlayGame& game, LobbyScreen& lobby) {
        const auto& features = game.Features()->ComposedFeatures();
        const auto album = features ? features->CollectionsFeature() : nullptr;
        Engine::GameObject* root = lobby.FindPart("BottomBar/AlbumButton");
        // The last condition keeps a second call from adding another button and controller to the
        // same objects.
        if (!album || root == nullptr || albumController_.Get() != nullptr) {
            return;
        }
        auto* button = root->AddComponent<Tillora::BaseBottomButton>();
        button->button.Reset(root->GetComponent<Engine::UI::Button>());
        button->canvas.Reset(root->GetComponent<Engine::UI::Canvas>());
        button->newBadge.Reset(root->FindChild("New"));
        button->offlineView.Reset(root->FindChild("Offline"));
        // Owned by the installer, while the controller receives a plain pointer in Bind. The view
        // therefore has to outlive that binding.
        albumView_ =
            std::make_unique<AlbumBottomButtonView>(button, CollectionsPart<Engine::UI::TextLabel>(*root, "Tooltip"));
        // On the lobby beside the button, which it shows and hides.
        auto* controller = lobby.GetGameObject()->AddComponent<Tillora::CollectionsAlbumBottomButtonController>();
        // The method gets only a reference, so the weak pointer for the callbacks is taken from
        // the object itself.
        const std::weak_ptr<PlayGame> weak = game.shared_from_this();
        Tillora::CollectionsAlbumBottomButtonServices services;
        services.Album = album;
        services.Helper = features->CollectionsHelper();
        // Without a profile the level is 0, as for a player who has won nothing.
        services.LastWonLevel = [weak] {
            const auto held = weak.lock();
            return held && held->Data()->Profile() ? held->Data()->Profile()->LastLevelWon() : 0;
        };
        services.RemoteInt = [weak](const std::string& key, std::int32_t defaultValue) {
            const auto held = weak.lock();
            // The value counts only when TryGetInt reports success. In every other case the
            // default is returned explicitly, whatever the failed read left in `value`.
            std::int32_t value = defaultValue;
            if (held && held->Data()->Configuration() &&
                KeyValueStorageExtensions::TryGetInt(*held->Data()->Configuration(), key, value)) {
                return value;
            }
            return defaultValue;
        };
        services.IsBusy = [weak] {
            const auto held = weak.lock();
            return held && held->Data()->Placements() && held->Data()->Placements()->IsBusy();
        };
        services.ShowNoConnection = [] {
            if (Popups::PopupManager* popups = GamePopupManager()) {
                popups->ShowNoInternetPopup(nullptr);
            }
        };
        services.OpenAlbum = [weak](Tillora::FunnelPtr funnel) {
            const auto held = weak.lock();
            if (held && held->Data()->Placements()) {
                held->Data()->Placements()->Invoke(
                    std::make_shared<Tillora::CollectionsAlbumPopupAction>(nullptr, std::move(funnel), false));
            }
        };
        // The click reaches the controller through an object pointer that is checked on each
        // click, so a button that remains after its controller does nothing.
        Engine::ObjectPtr<Tillora::CollectionsAlbumBottomButtonController> self(controller);
        button->ClickAction = [self] {
            if (auto* held = self.Get()) {
                held->OnClick();
            }
        };
        // The controller is bound first and remembered afterwards; from then on albumController_
        // blocks a second setup.
        controller->Bind(albumView_.get(), std::move(services));
        albumController_.Reset(controller);
    }

    // The catalogue outlives the game: it lets go of the helper with it.
    void Release(GameInstall&) override {
        // Binding empty services drops the callbacks and, with them, their share of the chain. It
        // has to happen before the holder is cleared, as the controller is reached through it.
        if (auto* controller = button_->Get()) {
            controller->Bind({});
        }
        button_->Reset(nullptr);
        if (auto* album = albumController_.Get()) {
            // Has to come before albumView_ is reset, or the controller would keep a pointer to a
            // destroyed view.
            album->Bind(nullptr, {});
        }
        albumController_.Reset(nullptr);
        albumView_.reset();
        // Ends the subscription, so later quit popups no longer reach the handler.
        quitShown_.Dispose();
        chain_->Reset();
        // Next and End are cleared by name after the reset, which frees the funnel and the
        // collections that End captured.
        chain_->Next = nullptr;
        chain_->End = nullptr;
        // The exchange empties the member first, so a second Release finds nothing to do. The
        // filter is removed only if InitFeatures had a catalogue to set it on.
        if (const auto catalog = std::exchange(catalog_, nullptr)) {
            catalog->SetFilter(MilestoneItem, nullptr);
        }
    }

private:
    // The key under which the filter is set and later cleared; both calls have to use the same
    // one.
    static constexpr auto MilestoneItem = static_cast<std::uint16_t>(Tillora::SkuId::CollectionMilestoneItem);
    std::shared_ptr<Tillora::SkuCatalog> catalog_;
    Engine::ObjectPtr<Tillora::CollectionsAlbumBottomButtonController> albumController_;
    EventSubscription quitShown_;
    std::unique_ptr<AlbumBottomButtonView> albumView_;
    // A pointer to a pointer: the placement gets the outer one while the inner one is still empty,
    // and sees the controller as soon as Present puts it in. The outer pointer is never replaced,
    // only its content.
    ButtonHolder button_ = std::make_shared<Engine::ObjectPtr<Tillora::CollectionEventLobbyButtonController>>();
    // The milestone popups' shared record, reset when a chain ends.
    std::shared_ptr<Tillora::CollectionEventRewardChain> chain_ =
        std::make_shared<Tillora::CollectionEventRewardChain>();
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeCollectionsInstaller() {
    return std::make_unique<CollectionsInstaller>();
}

} // namespace Corvella::App
