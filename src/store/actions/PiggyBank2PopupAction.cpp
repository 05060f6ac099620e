/*
 * Shows the piggy's popup and reports how it closed, putting off a popup queued by a listener
 * until the lobby is quiet. Such an action ends its first turn by starting a detached wait, and
 * the wait queues a fresh action marked as having looked, which shows or starts waiting again. The
 * feature, the story check, the default queue and the wait's cancellation source are shared
 * statics set by RegisterPlacements, so that call has to come before Create or a wait can give a
 * popup.
 */
#include "store/actions/PiggyBank2PopupAction.h"

#include "store/features/TilloraPiggyBankFeature.h"

#include "rewards/PiggyBreakPopupAction.h"
#include "ui/popups/actions/QuietLobbyWait.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

// Held weakly, so this static does not keep the feature alive; callers lock it and treat an
// expired one like none.
std::weak_ptr<TilloraPiggyBankFeature>& PiggyBank2PopupAction::Feature() {
    static std::weak_ptr<TilloraPiggyBankFeature> feature;
    return feature;
}

PiggyBank2PopupAction::QuietLobby& PiggyBank2PopupAction::Quiet() {
    static QuietLobby quiet;
    return quiet;
}

bool PiggyBank2PopupAction::LobbyQuiet() {
    return Popups::QuietLobbyWait::LobbyQuiet(Quiet().storyRunning);
}

// The source is replaced after the cancel because a cancelled one stays cancelled: the next wait
// would get a token that is already spent.
void PiggyBank2PopupAction::CancelQuietWait() {
    Quiet().wait.Cancel();
    Quiet().wait = CancellationTokenSource();
}

// Compares the pointer, not the coins: once another piggy is current, a popup queued for the old
// one is dropped even if the new one is full too.
bool PiggyBank2PopupAction::StillWanted(const std::shared_ptr<PiggyBank>& piggy, Queued queued) {
    const auto feature = Feature().lock();
    std::shared_ptr<PiggyBank> current;
    if (!feature || !feature->TryGetPiggy(current) || current != piggy) {
        return false;
    }
    return queued == Queued::Intro ? !feature->PiggyIntroShown() : current->IsFull();
}

Task<> PiggyBank2PopupAction::InvokeAsync(CancellationToken cancellationToken) {
    // A listener's popup takes its first look a check later: a popup another queue has asked for at the same
    // placement (the won level's reward on the way back) is still loading at its turn.
    if (!queued_ || (lookedQuiet_ && LobbyQuiet())) {
        return PopupAction::InvokeAsync(std::move(cancellationToken));
    }
    // Cancelled before the new token is taken below, so two waits never run side by side and queue
    // the popup twice.
    CancelQuietWait();
    // Not awaited, so the queue moves on while the lobby is busy. The wait gets its own copies of
    // what it needs because this action may be gone before it ends; a failure can only be logged,
    // as nobody awaits it.
    Forget(QueueOnceQuiet(inData_->Piggy, GetPlacement(), Funnel(), *queued_, priority_, Quiet().wait.Token()),
           [](std::exception_ptr error) {
               Engine::Debug::LogError("[PiggyBank] The piggy popup's wait for a quiet lobby failed");
               Engine::Debug::LogException(error);
           });
    return Task<>::CompletedTask();
}

Task<> PiggyBank2PopupAction::QueueOnceQuiet(std::shared_ptr<PiggyBank> piggy, std::shared_ptr<Placement> placement,
                                             FunnelPtr funnel, Queued queued, std::int32_t priority,
                                             CancellationToken token) {
    std::function<bool()> wanted = [piggy, queued] { return StillWanted(piggy, queued); };
    Task<bool> wait = Popups::QuietLobbyWait::WaitAsync(Quiet().storyRunning, std::move(wanted), token);
    const bool quiet = co_await wait;
    if (!quiet) {
        co_return;
    }
    // Without the queue the popup is dropped silently.
    if (const auto queue = Quiet().queue.lock()) {
        auto action = std::make_shared<PiggyBank2PopupAction>(std::move(piggy), std::move(placement), funnel);
        // Marked as queued again, so a lobby that turned busy before its turn starts another wait.
        // For a full piggy at -1: first turn waits, the new action joins at -1, its turn shows the
        // popup if the lobby is still quiet.
        action->WaitForQuietLobby(queued, priority);
        action->lookedQuiet_ = true;
        queue->Add(std::move(action), priority);
    }
}

PiggyBank2PopupAction::PiggyBank2PopupAction(std::shared_ptr<PiggyBank> piggy, std::shared_ptr<Placement> placement,
                                             FunnelPtr funnel)
    : PopupAction(Popups::PopupID::piggy_bank2_popup, nullptr, std::move(placement), funnel, false),
      inData_(std::make_shared<PiggyBank2InData>(funnel, std::move(piggy))) {
    SetPopupInData(inData_);
}

// The action made here is not marked by WaitForQuietLobby, so it shows at its turn whatever the
// lobby is doing.
UiActionPtr PiggyBank2PopupAction::Create(std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    const auto feature = Feature().lock();
    std::shared_ptr<PiggyBank> piggy;
    if (!feature || !feature->TryGetPiggy(piggy)) {
        return nullptr;
    }
    return std::make_shared<PiggyBank2PopupAction>(std::move(piggy), std::move(placement), std::move(funnel));
}

bool PiggyBank2PopupAction::OpenAtOnce(PlacementCollection& placements, FunnelPtr funnel) {
    UiActionPtr action = Create(nullptr, std::move(funnel));
    if (!action) {
        return false;
    }
    placements.InvokeImmediate(std::move(action));
    return true;
}

void PiggyBank2PopupAction::RegisterPlacements(PlacementCollection& placements) {
    Feature().reset();
    CancelQuietWait();
    Quiet().storyRunning = nullptr;
    Quiet().queue.reset();
    for (const char* placement : Placements) {
        placements[placement]->AddListener([](IUiActionQueue&, PlacementArgs&) {});
    }
}

void PiggyBank2PopupAction::RegisterPlacements(PlacementCollection& placements,
                                               std::shared_ptr<TilloraPiggyBankFeature> feature,
                                               std::function<bool()> storyRunning) {
    // Set before the check for a feature, so registering without one also clears the earlier
    // feature and ends its wait.
    Feature() = feature;
    CancelQuietWait();
    Quiet().storyRunning = std::move(storyRunning);
    Quiet().queue = placements.DefaultQueue();
    if (!feature) {
        return;
    }
    const std::weak_ptr<TilloraPiggyBankFeature> weak = feature;
    for (const char* placement : Placements) {
        placements[placement]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
            const auto held = weak.lock();
            std::shared_ptr<PiggyBank> piggy;
            if (held && held->TryGetPiggy(piggy) && !held->PiggyIntroShown()) {
                auto action =
                    std::make_shared<PiggyBank2PopupAction>(std::move(piggy), args.GetPlacement(), args.Funnel());
                action->WaitForQuietLobby(Queued::Intro, IntroPriority);
                queue.Add(std::move(action), IntroPriority);
            }
        });
    }
}

void PiggyBank2PopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // One raising per closing: the break popup's listener on it shows rewards deferred until now, and a second
    // raising would run it twice.
    outcome_ = 0;
    // The cast gives null for missing or other out-data, which leaves the outcome at 0.
    if (const auto* result = dynamic_cast<const PiggyBank2PopupOutData*>(outData.get())) {
        if (result->PurchaseSuccessful) {
            outcome_ = 1;
            // Scheduled before the placement is raised below, so the break popup is already set as
            // next when the listeners run.
            ScheduleNextAction(std::make_shared<PiggyBreakPopupAction>(result->Reward, GetPlacement(), Funnel()));
        } else {
            outcome_ = 2;
        }
    }
    InvokePlacement(ClosedPlacement,
                    std::make_shared<PlacementArgs>(outcome_, Funnel() ? Funnel() : Corvella::Funnel::CreateDefault()));
}

} // namespace Corvella::Tillora
