/*
 * Turns the piggy bank's state into the look of its button and a press into the piggy popup. A
 * refresh reads mode, campaign and piggy, then writes the view. Around a coin award the order is
 * lock, then ShowAddCoinsToPiggy: the lock sets `_pendingAddCoinsAnimation`, which holds refreshes
 * off until the count has ended. `countRun_` numbers the counts, and an end callback acts just
 * while its own number is current. Callbacks hold the controller through an ObjectPtr, since
 * timers and counters may outlast it.
 */
#include "store/popups/PiggyBankButtonController.h"

#include "store/actions/PiggyBank2PopupAction.h"
#include "store/features/PiggyBankExtensions.h"
#include "store/popups/PiggyBankScreenServices.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

namespace {

// The add-coins sequence's handle on a button: nothing once the button is gone.
class PiggyButtonLink final : public IPiggyBankButton {
public:
    explicit PiggyButtonLink(PiggyBankButtonController* button) : button_(button) {}
    void LockStateBeforeAddCoinsSequence() override {
        if (PiggyBankButtonController* button = button_.Get()) {
            button->LockStateBeforeAddCoinsSequence();
        }
    }
    Task<> ShowAddCoinsToPiggy(CancellationToken token) override {
        PiggyBankButtonController* button = button_.Get();
        // A button that is gone gives a finished task, so a sequence waiting on it simply goes on.
        return button != nullptr ? button->ShowAddCoinsToPiggy(std::move(token)) : Task<>::CompletedTask();
    }

private:
    Engine::ObjectPtr<PiggyBankButtonController> button_;
};

// Completes after the game time of the sequence (`atEnd` first); a cancellation ends it quietly at once.
Task<> AfterAddCoinsDuration(const CancellationToken& token, std::function<void()> atEnd = nullptr) {
    TaskCompletionSource<> done;
    // With a token already cancelled no timer starts and `atEnd` is not called; a running count
    // then ends through the counter's own callback.
    if (token.IsCancellationRequested()) {
        done.TrySetResult();
        return done.Task();
    }
    const float seconds = std::chrono::duration<float>(PiggyBankButtonController::AddCoinsDuration).count();
    // `atEnd` runs before the result is set, so whoever waits on the task finds the button already
    // settled.
    Popups::PopupEnvironment::CallAfter(seconds, [done, atEnd = std::move(atEnd)] {
        if (atEnd) {
            atEnd();
        }
        done.TrySetResult();
    });
    return done.Task();
}

} // namespace

// Takes the scene settings alone: the lock, the count number, the shown flag and the press
// subscription start fresh in the copy.
PiggyBankButtonController::PiggyBankButtonController(const PiggyBankButtonController& other)
    : FeatureController(other), _viewContainer(other._viewContainer), _isLobbyButton(other._isLobbyButton),
      _levelCompletedButton(other._levelCompletedButton) {}

void PiggyBankButtonController::OnCloned(const Engine::CloneMap& map) {
    FeatureController::OnCloned(map);
    _viewContainer.Reset(map.Remap(_viewContainer.Get()));
}

std::shared_ptr<TilloraPiggyBankFeature> PiggyBankButtonController::InitFeature() {
    const auto& services = PiggyBankEnvironment::Current();
    return services.feature ? services.feature() : nullptr;
}

void PiggyBankButtonController::Awake() {
    FeatureController::Awake();
    // A button with both flags set counts as an end-of-level one and does not register as the
    // lobby's.
    if (_isLobbyButton && !_levelCompletedButton) {
        instance_.Reset(this);
        lobbyLink_ = Handle();
        PiggyBank2Action::SetLobbyButton(lobbyLink_);
    }
    SetUpdateInterval(-1.0f);
}

std::shared_ptr<IPiggyBankButton> PiggyBankButtonController::Handle() {
    return std::make_shared<PiggyButtonLink>(this);
}

void PiggyBankButtonController::AttachView(PiggyBankButtonView* view) {
    SetView(view);
    if (view != nullptr) {
        OnViewLoaded();
    }
}

void PiggyBankButtonController::OnViewLoaded() {
    // The old subscription goes first, so a view loaded or attached again raises one press per
    // click, and a removed view leaves none behind.
    pressed_.Dispose();
    if (PiggyBankButtonView* view = View()) {
        Engine::ObjectPtr<PiggyBankButtonController> self(this);
        pressed_ = view->Pressed().Subscribe([self](Widgets::IFeatureButtonView*) {
            if (PiggyBankButtonController* controller = self.Get()) {
                controller->OnPressed();
            }
        });
    }
    FeatureController::OnViewLoaded();
}

void PiggyBankButtonController::OnDisable() {
    _pendingAddCoinsAnimation = false;
    // Moving the number on before the counter is stopped makes both end callbacks of a running
    // count stale, even if stopping were to raise one of them.
    ++countRun_;
    // A count cut off here writes nothing more: the next refresh shows the coins.
    if (PiggyBankButtonView* view = View()) {
        view->StopCounterEffect();
    }
}

void PiggyBankButtonController::OnDestroy() {
    pressed_.Dispose();
    // The lobby slot is cleared just when it still points here, so destroying an older button does
    // not unhook its successor.
    if (instance_.Get() == this) {
        instance_.Reset(nullptr);
        PiggyBank2Action::SetLobbyButton({});
    }
    FeatureController::OnDestroy();
}

// The feature is tested here before callers use Feature() directly. The lock passes false, so it
// also holds in a word level whose button switch is off, while UpdateState passes true and hides
// the button there.
bool PiggyBankButtonController::IsShownInMode(bool askWordLevelSwitch) {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    if (!popups.gameManager) {
        return false;
    }
    const auto mode = static_cast<std::int32_t>(popups.CurrentGameMode());
    if ((mode & GameModeMask) == 0) {
        return false;
    }
    const auto& feature = Feature();
    if (!feature) {
        return false;
    }
    if (_levelCompletedButton && !feature->LevelCompletedButtonEnabled()) {
        return false;
    }
    return !askWordLevelSwitch || (mode & static_cast<std::int32_t>(GameMode::Word)) == 0 ||
           feature->WordGameButtonEnabled();
}

bool PiggyBankButtonController::TryGetPiggy(std::shared_ptr<PiggyBank>& piggy) {
    piggy = nullptr;
    // The last test turns down a feature that reports success but leaves the pointer null, so
    // callers may use the piggy whenever this returns true.
    return IsFeatureEnabled() && Feature()->TryGetPiggy(piggy) && piggy;
}

void PiggyBankButtonController::ShowLastSeen(PiggyBankButtonView& view, const PiggyBank& piggy, bool isSale) {
    view.SetEnabled(true);
    // The cast keeps the division from being an integer one: 250 seen of 1000 gives 0.25, not 0. A
    // capacity of zero gives an empty fill instead of a division by zero.
    view.SetProgressFill(piggy.Capacity() > 0 ? static_cast<float>(piggy.LastSeenCoins()) / piggy.Capacity() : 0.0f);
    // With 1000 of 1000 coins but 800 seen, the button is not yet shown full, so the coming count
    // still has something to fill. SetFull follows the fill because a full look overrides it with
    // 1.
    view.SetFull(piggy.IsFull() && piggy.LastSeenCoins() >= piggy.Coins(), isSale);
    view.SetCoinsText(piggy.LastSeenCoins(), piggy.Capacity());
}

void PiggyBankButtonController::SetShown(bool shown) {
    // Recorded even without a view, so IsShown reflects the refresh and not the loading of the
    // view.
    shown_ = shown;
    if (PiggyBankButtonView* view = View()) {
        view->SetEnabled(shown);
    }
    if (Engine::GameObject* container = _viewContainer.Get()) {
        container->SetActive(shown);
    }
}

void PiggyBankButtonController::UpdateState() {
    PiggyBankButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    std::shared_ptr<PiggyBank> piggy;
    // The order matters: IsShownInMode returns false without a feature, which guards the Feature()
    // call after it.
    if (!IsShownInMode(true) || !Feature()->ActiveCampaign() || !TryGetPiggy(piggy)) {
        SetShown(false);
        return;
    }
    const auto& services = PiggyBankEnvironment::Current();
    const auto store = services.store ? services.store() : nullptr;
    const bool sale = PiggyBankExtensions::IsSalePiggy(store.get(), *piggy);
    // This comes before the lock test: the lock may have been taken before there was a view, and
    // the last seen look must still be drawn once.
    if (_setLastSeenStateOnViewLoad) {
        _setLastSeenStateOnViewLoad = false;
        ShowLastSeen(*view, *piggy, sale);
        SetShown(true);
        return;
    }
    // A refresh during the count would write the final coins under the running counter; EndCount
    // refreshes once the lock is lifted.
    if (_pendingAddCoinsAnimation) {
        return;
    }
    // A button already shown runs its fill to the coins now; one that comes into sight shows them at once.
    const float fill = piggy->Capacity() > 0 ? static_cast<float>(piggy->Coins()) / piggy->Capacity() : 0.0f;
    if (shown_ && view->Enabled()) {
        view->TweenProgressFill(fill);
    } else {
        view->SetProgressFill(fill);
    }
    view->SetCoinsText(piggy->Coins(), piggy->Capacity());
    // Set after the fill, so a piggy that is full finds the tween started above and sends it on to
    // the top. SetShown comes last because the choice above needs the previous `shown_`.
    view->SetFull(piggy->IsFull(), sale);
    SetShown(true);
}

void PiggyBankButtonController::LockStateBeforeAddCoinsSequence() {
    std::shared_ptr<PiggyBank> piggy;
    if (!IsShownInMode(false) || !TryGetPiggy(piggy)) {
        return;
    }
    _pendingAddCoinsAnimation = true;
    // Makes an earlier count's callbacks stale, so they cannot lift this new lock.
    ++countRun_;
    if (PiggyBankButtonView* view = View()) {
        view->StopCounterEffect();
        ShowLastSeen(*view, *piggy, false);
        shown_ = true;
    } else {
        _setLastSeenStateOnViewLoad = true;
    }
}

Task<> PiggyBankButtonController::ShowAddCoinsToPiggy(CancellationToken cancellationToken) {
    std::shared_ptr<PiggyBank> piggy;
    PiggyBankButtonView* view = View();
    // Clearing the flag here matters: a lock left on without a count would block later refreshes.
    if (!TryGetPiggy(piggy) || view == nullptr || !_pendingAddCoinsAnimation) {
        _pendingAddCoinsAnimation = false;
        return Task<>::CompletedTask();
    }
    // Nothing is left to count, so the lock goes at once and the task just waits out the effect's
    // time.
    if (piggy->IsFull() && piggy->LastSeenCoins() >= piggy->Coins()) {
        view->PlayDirector(view->_fullCoinEffect.Get(), view->_fullCoinEffectSeconds);
        _pendingAddCoinsAnimation = false;
        piggy->SetBalanceViewed();
        return AfterAddCoinsDuration(cancellationToken);
    }
    view->PlayDirector(view->_normalCoinEffect.Get(), view->_normalCoinEffectSeconds);
    view->SetProgressFill(piggy->Capacity() > 0 ? static_cast<float>(piggy->LastSeenCoins()) / piggy->Capacity()
                                                : 0.0f);
    Engine::ObjectPtr<PiggyBankButtonController> self(this);
    // Start and difference are read before the balance is marked as seen, since they rest on the
    // last seen value. With 300 seen and 450 now, the count starts at 300 and adds 150.
    const std::int64_t start = piggy->LastSeenCoins();
    const std::int64_t added = static_cast<std::int64_t>(piggy->Coins()) - piggy->LastSeenCoins();
    piggy->SetBalanceViewed();
    // The count ends at the counter's end or, still running, at the sequence's: the sequence never hands over a
    // button half counted. Only this count's end counts: a later lock is not ended by an earlier count.
    const std::uint64_t count = ++countRun_;
    const auto endCount = [self, count] {
        if (PiggyBankButtonController* controller = self.Get();
            controller != nullptr && controller->countRun_ == count) {
            controller->EndCount();
        }
    };
    // The counter and the timer share one callback; whichever comes first moves `countRun_` on,
    // and the other then finds a different number and does nothing.
    view->PlayCounterEffect(start, added, endCount);
    return AfterAddCoinsDuration(cancellationToken, endCount);
}

void PiggyBankButtonController::EndCount() {
    // The number moves on before the counter stops, and the lock goes before UpdateState, which
    // would otherwise return early.
    ++countRun_;
    _pendingAddCoinsAnimation = false;
    PiggyBankButtonView* shown = View();
    if (shown == nullptr) {
        return;
    }
    shown->StopCounterEffect();
    if (shown->GetGameObject()->ActiveInHierarchy()) {
        UpdateState();
    }
}

void PiggyBankButtonController::OnPressed() {
    const auto& services = PiggyBankEnvironment::Current();
    const auto placements = services.placements.lock();
    const bool lobby = !_levelCompletedButton;
    if (lobby && placements && placements->IsBusy()) {
        return;
    }
    if (!Popups::PopupManager::CanOpenPurchaseOffer()) {
        return;
    }
    std::shared_ptr<PiggyBank> piggy;
    if (!TryGetPiggy(piggy) || !placements) {
        return;
    }
    const auto& feature = Feature();
    // One funnel goes to both the popup's action and the click report, which ties the two
    // together. A press turned away above reports no click.
    auto funnel = feature->CreateFunnel(FunnelSource, FunnelTrigger);
    auto action = std::make_shared<PiggyBank2PopupAction>(piggy, nullptr, funnel);
    if (lobby) {
        placements->Invoke(std::move(action), 0);
    } else {
        placements->InvokeImmediate(std::move(action));
    }
    if (const auto& analytics = feature->AnalyticsAdapter(); analytics && feature->ActiveCampaign()) {
        analytics->SendIconClicked(feature->ActiveCampaign().get(), piggy.get(), funnel);
    }
}

} // namespace Corvella::Tillora
