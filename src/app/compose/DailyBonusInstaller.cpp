/*
 * Connects the daily bonus and the dormant calendar to the game: their placements, their popups,
 * the lobby's button and the saving of what the player collects. The callbacks it hands out that
 * need the game hold it weakly and look up its parts on each call, so they can be set up before
 * the features are composed. ListPopups and Present share one save relay: Present makes the
 * collected messages ask it for a write, and the popup can hold those writes back through the
 * service from ListPopups. Release unregisters the relay and clears the popup's services.
 */
#include "app/compose/DailyBonusInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"

#include "features/segments/ISegmentQuery.h"
#include "placements/PlacementCollection.h"
#include "player/state/Player2.h"
#include "rewards/popups/DailyBonusAction.h"
#include "rewards/popups/DailyBonusButtonController.h"
#include "rewards/popups/DailyBonusPopup.h"
#include "ui/popups/framework/PopupManager.h"

#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/PlayerPrefs.h"

#include "framework/app/MessengerExtensions.h"

#include "app/compose/ILobby.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Corvella::App {

namespace {

using Tillora::Presentation::DailyBonusAction;
using Tillora::Presentation::DailyBonusButtonController;
using Tillora::Presentation::DailyBonusPopup;
using Tillora::Presentation::DormantCalendarAction;
using Tillora::Presentation::DormantCalendarPopup;

// Null while the game's features are not composed yet and after the game is gone, so callers have
// to check the result each time.
std::shared_ptr<Tillora::DailyBonusFeature> DailyBonusOf(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    return game && game->Features()->ComposedFeatures() ? game->Features()->ComposedFeatures()->DailyBonusFeature()
                                                        : nullptr;
}

// A collection's reward and calendar are in the player's stores: the game writes them to the file at once. While
// the daily bonus popup collects the day and the month's chests together it holds the writes, and one write after
// both holds them all (two writes could be split by a kill, the day paid and its chests left for a later day).
struct CalendarSaveRelay {
    // Weak, because the relay can outlive the game through a hold or the popup's services. A write
    // asked for after the game is gone is dropped.
    std::weak_ptr<PlayGame> game;
    // The number of holds now alive. Holds may overlap, and writes resume when the count is back
    // at 0.
    std::int32_t holds = 0;
    // Set when a write was asked for during a hold. It is a flag and not a count, which is what
    // merges several requests into one write.
    bool pending = false;

    void Save() {
        if (holds > 0) {
            pending = true;
            return;
        }
        if (const auto held = game.lock()) {
            held->Data()->SaveNow();
        }
    }
    // The writes wait while the returned hold lives; its release writes once when one was asked for meanwhile.
    static std::shared_ptr<void> Hold(const std::shared_ptr<CalendarSaveRelay>& relay) {
        // Two overlapping holds make the count 2. Two Save calls in that time only set pending.
        // Releasing the first hold gives 1 and writes nothing; releasing the second gives 0, finds
        // pending set and writes once.
        ++relay->holds;
        // A shared pointer with a custom deleter runs it even for a null pointer, when the last
        // copy goes. The caller must therefore keep the result: dropping it ends the hold at once.
        // The deleter's own copy of the relay keeps it alive until then.
        return std::shared_ptr<void>(nullptr, [relay](void*) {
            // The count drops before Save is called, otherwise Save would see a hold and only set
            // pending again. The exchange clears the flag, so a later hold during which nothing
            // was collected ends without a write.
            if (--relay->holds == 0 && std::exchange(relay->pending, false)) {
                relay->Save();
            }
        });
    }
};

class DailyBonusInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        // One set of services serves both actions. Each registration below captures its own copy,
        // so it can run after this method has returned.
        Tillora::Presentation::DayCalendarActionServices services;
        services.DailyBonus = [weak] { return DailyBonusOf(weak); };
        services.DormantCalendar = [weak]() -> std::shared_ptr<Tillora::DormantCalendarFeature> {
            const auto game = weak.lock();
            return game && game->Features()->ComposedFeatures()
                       ? game->Features()->ComposedFeatures()->DormantCalendarFeature()
                       : nullptr;
        };
        services.Player = [weak]() -> std::shared_ptr<Tillora::IPlayer> {
            const auto game = weak.lock();
            return game ? game->Data()->Record() : nullptr;
        };
        services.HasPreference = [](const char* key) { return Engine::PlayerPrefs::HasKey(key); };
        services.SetPreference = [](const char* key, std::int32_t value) { Engine::PlayerPrefs::SetInt(key, value); };
        // The game asks no notification permission: no in-app message is scheduled after the first popup.
        registrations.Add("DailyBonusAction", [services](Tillora::PlacementCollection& placements) {
            DailyBonusAction::RegisterPlacements(services, placements);
        });
        registrations.Add("DormantCalendarAction", [services](Tillora::PlacementCollection& placements) {
            DormantCalendarAction::RegisterPlacements(services, placements);
        });
    }

    // The content the features' keys name ("DailyBonus", "DormantCalendar") is built in: their popups' layouts.
    void AddFeatures(GameInstall&, FeatureCompositionSetup&) override {
        // Returns without setting the flag when the engine's assets are not installed, so a later
        // call can still add the catalog. Once added, it is not added again by this installer.
        if (!Engine::EngineAssets::IsInstalled() || contentListed_) {
            return;
        }
        contentListed_ = true;
        // The two literals join into a single JSON text, so the comma that ends the first one is
        // needed between the entries.
        Engine::EngineAssets::Addressables().AddCatalog(
            R"({"entries": [{"key": "DailyBonus", "path": "layouts/daily_bonus_popup.json", "type": "json"}, )"
            R"({"key": "DormantCalendar", "path": "layouts/dormant_calendar_popup.json", "type": "json"}]})");
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        Tillora::Presentation::DayCalendarPopupServices services;
        services.DailyBonus = [weak] { return DailyBonusOf(weak); };
        services.MonthlyRewards = [weak]() -> std::shared_ptr<Tillora::MonthlyRewardsFeature> {
            const auto game = weak.lock();
            return game && game->Features()->ComposedFeatures()
                       ? game->Features()->ComposedFeatures()->MonthlyRewardsFeature()
                       : nullptr;
        };
        services.DormantCalendar = [weak]() -> std::shared_ptr<Tillora::DormantCalendarFeature> {
            const auto game = weak.lock();
            return game && game->Features()->ComposedFeatures()
                       ? game->Features()->ComposedFeatures()->DormantCalendarFeature()
                       : nullptr;
        };
        services.Messenger = install.Facts().Messenger;
        services.Logger = install.Logger("DailyBonus");
        // The relay is fetched now and the callback keeps a shared copy, so the popup's holds act
        // on the same object that Present registers for the collected messages.
        services.HoldCollectionSaves = [relay = Relay(weak)] { return CalendarSaveRelay::Hold(relay); };
        DailyBonusPopup::SetServices(std::move(services));
        // Wraps the list built so far instead of replacing it: the earlier popups are listed
        // first, then these two. The earlier function may be empty, hence the check before calling
        // it.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            DailyBonusPopup::RegisterLayout(loader);
            DormantCalendarPopup::RegisterLayout(loader);
            // The key listed for each popup is that of the layout registered just above, so the
            // two have to stay in step.
            listed.push_back({Popups::PopupID::daily_bonus, DailyBonusPopup::LayoutKey});
            listed.push_back({Popups::PopupID::dormant_calendar, DormantCalendarPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        // Can be called more than once: a controller that is already there ends the call, while a
        // missing lobby or button leaves controller_ empty and lets a later call try again.
        if (!game || controller_.Get() != nullptr) {
            return;
        }
        const std::weak_ptr<PlayGame> weak = game;
        // Comes before the search for the button, so collected rewards are written even when the
        // lobby has no such button.
        RelaySaves(install, weak);
        // The lobby is reached through the game until its part is registered with the root.
        LobbyScreen* lobby = FoundLobbyScreen();
        Engine::GameObject* button = lobby != nullptr ? lobby->FindPart("DailyBonusButton") : nullptr;
        if (button == nullptr) {
            return;
        }
        Tillora::Presentation::DailyBonusButtonServices services;
        services.Feature = [weak] { return DailyBonusOf(weak); };
        services.Player = [weak]() -> std::shared_ptr<Tillora::IPlayer> {
            const auto held = weak.lock();
            return held ? held->Data()->Record() : nullptr;
        };
        // Goes through the living root and not through the game, and gives null when there is no
        // root or no segment service.
        services.Segments = []() -> std::shared_ptr<const Segments::ISegmentQuery> {
            AM* root = AM::AliveInstance();
            const auto segments = root ? root->GetService<Segments::ISegmentQueryable>() : nullptr;
            return segments ? segments->Query() : nullptr;
        };
        services.IsFarmMode = [weak] {
            const auto held = weak.lock();
            return held && held->ManagerSide()->Manager() &&
                   held->ManagerSide()->Manager()->CurrentGameMode() == GameMode::Vistara;
        };
        // Without a game or its placements the answer is busy, the opposite default to
        // PopupShowing, which answers false when there is no popup manager.
        services.PlacementsBusy = [weak] {
            const auto held = weak.lock();
            return !held || !held->Data()->Placements() || held->Data()->Placements()->IsBusy();
        };
        services.PopupShowing = [] {
            const Popups::PopupManager* manager = GamePopupManager();
            return manager != nullptr && manager->HasActivePopups();
        };
        // An action that arrives after the game or its placements are gone is dropped silently.
        services.InvokeImmediate = [weak](Tillora::UiActionPtr action) {
            if (const auto held = weak.lock(); held && held->Data()->Placements()) {
                held->Data()->Placements()->InvokeImmediate(std::move(action));
            }
        };
        services.Messenger = install.Facts().Messenger;
        // The controller is a component of the lobby's object, not of the button's; the button is
        // only its view. The services are set first, so they are in place when SetView runs.
        auto* controller = lobby->GetGameObject()->AddComponent<DailyBonusButtonController>();
        controller->SetServices(std::move(services));
        controller->SetView(button);
        controller_.Reset(controller);
    }

    void Release(GameInstall& install) override {
        // The relay is the key its messages were registered under, so this has to happen before
        // relay_ is reset.
        if (relay_ && install.Facts().Messenger) {
            MessengerExtensions::UnregisterAll(*install.Facts().Messenger, *relay_);
        }
        relay_.reset();
        controller_.Reset(nullptr);
        // Besides the lookups, the popup's services contain the callback that holds the relay, so
        // replacing them with empty ones lets go of that copy too.
        DailyBonusPopup::SetServices({});
        DailyBonusAction::ResetForTests();
    }

private:
    // Makes the relay on first use, because either ListPopups or Present may need it first. The
    // game given in that first call is the one it keeps; later arguments are ignored while the
    // relay exists.
    const std::shared_ptr<CalendarSaveRelay>& Relay(const std::weak_ptr<PlayGame>& weak) {
        if (!relay_) {
            relay_ = std::make_shared<CalendarSaveRelay>(CalendarSaveRelay{weak});
        }
        return relay_;
    }

    void RelaySaves(GameInstall& install, const std::weak_ptr<PlayGame>& weak) {
        const auto& messenger = install.Facts().Messenger;
        // A missing messenger leaves the flag unset, so a later call can still register. The flag
        // keeps repeated Present calls, as with a lobby that has no button, from registering the
        // handlers again.
        if (!messenger || relayed_) {
            return;
        }
        relayed_ = true;
        // Called for its effect: relay_ must exist before it is used as the recipient below.
        Relay(weak);
        // The handlers capture nothing and work on the relay passed to them. With no hold each
        // message writes at once, so a day and a chest collected then make two writes; under a
        // hold they make one.
        MessengerExtensions::Register<Tillora::DailyBonusCollectedMessage>(
            *messenger, relay_, [](CalendarSaveRelay& relay, Tillora::DailyBonusCollectedMessage&) { relay.Save(); });
        MessengerExtensions::Register<Tillora::MonthlyRewardsCampaignRewardCollectedMessage>(
            *messenger, relay_,
            [](CalendarSaveRelay& relay, Tillora::MonthlyRewardsCampaignRewardCollectedMessage&) { relay.Save(); });
        MessengerExtensions::Register<Tillora::DormantCalendarCollectedMessage>(
            *messenger, relay_,
            [](CalendarSaveRelay& relay, Tillora::DormantCalendarCollectedMessage&) { relay.Save(); });
    }

    // Also serves as the sign that Present has finished its work.
    Engine::ObjectPtr<DailyBonusButtonController> controller_;
    std::shared_ptr<CalendarSaveRelay> relay_;
    bool relayed_ = false;
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeDailyBonusInstaller() {
    return std::make_unique<DailyBonusInstaller>();
}

} // namespace Corvella::App
