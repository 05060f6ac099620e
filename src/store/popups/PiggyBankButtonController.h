#pragma once

// The piggy's button controller (lobby or end-of-level) over the piggy bank of the installed services. It refreshes
// only on the feature's change, when its view loads and when it is enabled.
//
// The state: shown with a game manager whose mode has a bit of 3 (Vistara | Word); an end-of-level button also
// needs "eol_button_enabled", a word level "word_game_button_enabled". Shown with a current piggy: the sale look is
// the piggy's option on sale or a forced sale; a look pending from before the view loaded (see the lock) shows the
// last seen coins, full only when the piggy is full and was seen full; during the add-coins count nothing changes;
// otherwise the fill, the coins and the full look of the piggy now (a button already shown runs its fill there). The
// view and `_viewContainer` show exactly when the button is shown.
//
// The add-coins sequence (the lobby step after a level, or the end-of-level screen): the lock shows the last seen
// coins until ShowAddCoinsToPiggy counts up to the coins now (the normal coin effect) or, for a piggy that was
// full and seen full, plays the full coin effect; either marks the balance seen and ends after 2000 ms of game
// time. Without a piggy, a view or a lock the count ends at once.
//
// A press: a lobby button ignores it while the placements are busy; offline the no-internet popup, before the store
// is ready the store-not-initialized popup; with a current piggy the piggy popup runs (an end-of-level button's at
// once in its own queue, the lobby's on the default queue at priority 0) with the funnel "PiggyBankButtonController"
// / "button_clicked", and the icon click is reported. The lobby button is the one the lobby step drives
// (PiggyBank2Action::SetLobbyButton). Main thread only.

#include "store/popups/PiggyBankButtonView.h"

#include "store/actions/PiggyBank2Action.h"
#include "store/features/TilloraPiggyBankFeature.h"

#include "features/framework/product/FeatureController.h"
#include "framework/core/Event.h"

#include <chrono>
#include <memory>

namespace Corvella::Tillora {

class PiggyBankButtonController final : public FeatureController<TilloraPiggyBankFeature, PiggyBankButtonView> {
public:
    static constexpr std::int32_t GameModeMask = 3;
    static constexpr std::chrono::milliseconds AddCoinsDuration{2000};
    static constexpr const char* FunnelSource = "PiggyBankButtonController";
    static constexpr const char* FunnelTrigger = "button_clicked";

    PiggyBankButtonController() = default;
    // An end-of-level screen's button: never the lobby's Instance.
    struct LevelCompleted {};
    explicit PiggyBankButtonController(LevelCompleted) : _isLobbyButton(false), _levelCompletedButton(true) {}
    PiggyBankButtonController(const PiggyBankButtonController& other);

    // Scene settings.
    Engine::ObjectPtr<Engine::GameObject> _viewContainer;
    bool _isLobbyButton = true;
    bool _levelCompletedButton = false;

    // The lobby's button; null when there is none.
    static PiggyBankButtonController* Instance() noexcept { return instance_.Get(); }

    // The sequence's handle on this button (as the lobby step holds the lobby's): nothing once it is gone.
    std::shared_ptr<IPiggyBankButton> Handle();
    // Takes a view made after the controller woke, as a loaded view.
    void AttachView(PiggyBankButtonView* view);
    void UpdateState() override;
    void LockStateBeforeAddCoinsSequence();
    Task<> ShowAddCoinsToPiggy(CancellationToken cancellationToken = {});
    void OnPressed();

    bool IsAddCoinsPending() const noexcept { return _pendingAddCoinsAnimation; }
    // Whether the last refresh showed the button.
    bool IsShown() const noexcept { return shown_; }

protected:
    void Awake() override;
    void OnViewLoaded() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::shared_ptr<TilloraPiggyBankFeature> InitFeature() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // The mode and end-of-level test of the state's first step (the word level's switch only when asked).
    bool IsShownInMode(bool askWordLevelSwitch);
    bool TryGetPiggy(std::shared_ptr<PiggyBank>& piggy);
    void ShowLastSeen(PiggyBankButtonView& view, const PiggyBank& piggy, bool isSale);
    void SetShown(bool shown);
    // Ends the running count: the counter stops, the lock goes and the state shows the coins.
    void EndCount();

    bool _pendingAddCoinsAnimation = false;
    bool _setLastSeenStateOnViewLoad = false;
    bool shown_ = false;
    // The count now running (a new lock, a disabling or a count's end moves it on).
    std::uint64_t countRun_ = 0;
    std::shared_ptr<IPiggyBankButton> lobbyLink_;
    EventSubscription pressed_;
    static inline Engine::ObjectPtr<PiggyBankButtonController> instance_;
};

} // namespace Corvella::Tillora
