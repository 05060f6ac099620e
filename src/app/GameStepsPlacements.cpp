// The game's placement step (WireGamePlacementsAsync, of GameSteps.h).

#include "app/GameSteps.h"

#include "app/GameFeatureMessageHandlers.h"
#include "app/GamePlacements.h"
#include "app/GameReactions.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "player/state/Player2.h"

#include "framework/app/DisposableAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <memory>
#include <utility>

namespace Corvella::App {

namespace {

// The callbacks that need the game hold it weakly and look it up when they run, so inputs kept by
// the root do not prolong its life. The placements and the analytics are read at once, which is
// why the caller checks Placements() first.
AMPlacementsInputs GameInputs(const std::shared_ptr<PlayGame>& game) {
    const std::weak_ptr<PlayGame> weak = game;
    return AMPlacementsInputs{
        .Placements = game->Data()->Placements(),
        .EventManager = game->Data()->Analytics(),
        // The root's real-time clock.
        .Clock = nullptr,
        .SubscribeOutOfCoins = [weak](std::function<void(Tillora::FunnelPtr)> handler) -> std::shared_ptr<IDisposable> {
            const auto held = weak.lock();
            // A game that is gone, or one without a player record, gives a null subscription and
            // not an error.
            if (!held || !held->Data()->Record()) {
                return nullptr;
            }
            auto subscription =
                std::make_shared<EventSubscription>(held->Data()->Record()->Inventory().OutOfCoins().Subscribe(
                    [handler = std::move(handler)](Tillora::PlayerInventory&,
                                                   const Tillora::OutOfCoinsEventArgs& args) {
                        handler(args.Funnel());
                    }));
            // The returned action shares ownership of the subscription, so it lasts as long as
            // that action, and disposing the action ends it.
            return std::make_shared<DisposableAction>([subscription] { subscription->Dispose(); });
        },
        .ShowLowDiskSpacePopup =
            [] {
                if (Popups::PopupManager* manager = GamePopupManager()) {
                    manager->ShowLowDiskSpacePopup();
                }
            },
        // No feature of the game listens on the root's messages yet.
        .RegisterMessages = nullptr,
        // The handlers under the composed features, held by the root until its disposal.
        .RegisterMessageHandlers =
            [weak] {
                const auto held = weak.lock();
                AM* root = AM::AliveInstance();
                if (held && root) {
                    // A daily chase level's piggy credit is its reward popup's.
                    RegisterGameFeatureMessageHandlers(
                        *root, held->Features()->ComposedFeatures().get(), [game = weak] {
                            // Looked up on each call, so the answer follows the mode being played;
                            // no game or no manager counts as no daily chase.
                            const auto locked = game.lock();
                            return locked && locked->ManagerSide()->Manager() &&
                                   locked->ManagerSide()->Manager()->IsDailyChaseActive();
                        });
                }
            },
    };
}

} // namespace

// The steps are locked only long enough to get the task. A strong pointer held over the wait would
// keep alive the very signal whose end cancels it.
Task<> WireGamePlacementsAsync(std::weak_ptr<GameSteps> steps) {
    Task<> composed = Task<>::CompletedTask();
    {
        const auto held = steps.lock();
        if (!held) {
            co_return;
        }
        composed = held->Composed().WaitAsync();
    }
    co_await composed;
    // Steps, root and game may all have gone during the wait, so each is looked up again. The
    // composition also counts as ended when it failed, hence the separate test for placements
    // below.
    const auto held = steps.lock();
    AM* root = AM::AliveInstance();
    if (!held || !root || !held->Game()) {
        co_return;
    }
    const std::shared_ptr<PlayGame> game = held->Game();
    if (!game->Data()->Placements()) {
        co_return;
    }
    ConnectGameReactions(*root, game, held->Notifications());
    const std::weak_ptr<PlayGame> weak = game;
    root->InitPlacements(GameInputs(game), [weak](AMPlacements& wiring) {
        if (const auto current = weak.lock()) {
            current->InitPlacements(wiring);
        }
    });
}

} // namespace Corvella::App
