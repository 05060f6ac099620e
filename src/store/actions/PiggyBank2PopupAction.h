#pragma once

// The piggy bank's popup (`piggy_bank2_popup`, 179) as a placement action, shown without a connection check, with
// the piggy and the funnel as its in-data.
//
// RegisterPlacements listens on "AppLoaded" and "BackToLobby": with a current piggy whose intro has not been shown
// (TilloraPiggyBankFeature::PiggyIntroShown), the popup is queued at the lowest priority. The feature it is given
// is also the one Create asks (the follow-up of a reward holding a piggy): none without a current piggy.
//
// A popup the listeners queue (the intro here, the popup of a piggy that became full in PiggyBank2Action) shows
// only over a quiet lobby (LobbyQuiet: the lobby shown, no other popup or tutorial open, no farm script or story
// running). At its turn in a queue it ends without showing, and the same popup joins the placements' default
// queue again once two checks in a row (each QuietWait) find the lobby quiet and the popup still wanted
// (the intro not shown meanwhile, the piggy still the current one and, for a full one, still full); a player who
// has left the lobby by then drops it (the next return queues the intro again). The popup the wait queued shows
// at its turn when the lobby is still quiet, else waits again. One wait at a time: a newer one
// replaces it. The waits hold nothing of the action and end with CancelQuietWait.
//
// When the popup has closed, "PiggyBankClosed" is raised once with its outcome: 1 after a break (the break popup
// with the reward then runs next), 2 after a purchase attempt that broke nothing, 0 when the popup closed without
// an attempt. The break itself was granted by the feature before the popup heard of it. Main thread only.

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/actions/QuietLobbyWait.h"

#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuBundle.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class PiggyBank;
class TilloraPiggyBankFeature;

class PiggyBank2InData final : public Popups::PopupData {
public:
    PiggyBank2InData() = default;
    PiggyBank2InData(FunnelPtr funnel, std::shared_ptr<PiggyBank> piggy)
        : PopupData(std::move(funnel)), Piggy(std::move(piggy)) {}

    std::shared_ptr<PiggyBank> Piggy;
};

class PiggyBank2PopupOutData final : public Popups::PopupData {
public:
    PiggyBank2PopupOutData() = default;
    PiggyBank2PopupOutData(FunnelPtr funnel, bool purchaseSuccessful, SkuBundle reward)
        : PopupData(std::move(funnel)), PurchaseSuccessful(purchaseSuccessful), Reward(std::move(reward)) {}

    bool PurchaseSuccessful = false;
    SkuBundle Reward;
};

class PiggyBank2PopupAction final : public Popups::PopupAction {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
    static constexpr const char* ClosedPlacement = "PiggyBankClosed";
    static constexpr std::int32_t IntroPriority = std::numeric_limits<std::int32_t>::min();
    static constexpr std::chrono::milliseconds QuietWait = Popups::QuietLobbyWait::Interval;
    // What a popup queued by a listener is: its wait for a quiet lobby asks whether it is still wanted then.
    enum class Queued { Intro, Full };

    PiggyBank2PopupAction(std::shared_ptr<PiggyBank> piggy, std::shared_ptr<Placement> placement, FunnelPtr funnel);

    // The popup of the current piggy of the registered feature; none without one.
    static UiActionPtr Create(std::shared_ptr<Placement> placement, FunnelPtr funnel);
    // The popup of Create (without a placement) run at once beside the running queue, as a press on a banner that
    // offers the piggy runs it; false when Create gives none.
    static bool OpenAtOnce(PlacementCollection& placements, FunnelPtr funnel);
    // The intro's listeners over the feature, which Create then asks; nothing (and Create gives none) without one.
    // The placements' default queue is the one a popup that waited for a quiet lobby joins; `storyRunning` tells
    // whether a farm script, a story or anything else the lobby waits out (a full-screen ad) runs over the lobby
    // (none: never).
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<TilloraPiggyBankFeature> feature,
                                   std::function<bool()> storyRunning = {});
    // Before the feature's screens are part of the game: each placement gets a listener that queues nothing.
    static void RegisterPlacements(PlacementCollection& placements);

    // Marks the action as queued by a listener at `priority` (see above).
    void WaitForQuietLobby(Queued queued, std::int32_t priority) {
        queued_ = queued;
        priority_ = priority;
    }
    // The lobby shown (Vistara), no popup open, and no farm script or story running.
    static bool LobbyQuiet();
    // Ends the wait for a quiet lobby, when one runs.
    static void CancelQuietWait();

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<PiggyBank2InData>& InData() const noexcept { return inData_; }
    // The outcome "PiggyBankClosed" was raised with at the last closing.
    std::int32_t Outcome() const noexcept { return outcome_; }

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    static std::weak_ptr<TilloraPiggyBankFeature>& Feature();
    // The lobby's gate and the queue of a popup that waited for it (see RegisterPlacements).
    struct QuietLobby {
        std::function<bool()> storyRunning;
        std::weak_ptr<IUiActionQueue> queue;
        CancellationTokenSource wait;
    };
    static QuietLobby& Quiet();
    // Whether the popup of `piggy` queued as `queued` is still wanted now.
    static bool StillWanted(const std::shared_ptr<PiggyBank>& piggy, Queued queued);
    static Task<> QueueOnceQuiet(std::shared_ptr<PiggyBank> piggy, std::shared_ptr<Placement> placement,
                                 FunnelPtr funnel, Queued queued, std::int32_t priority, CancellationToken token);

    std::shared_ptr<PiggyBank2InData> inData_;
    std::int32_t outcome_ = 0;
    std::optional<Queued> queued_;
    // Queued by the wait, which found the lobby quiet.
    bool lookedQuiet_ = false;
    std::int32_t priority_ = 0;
};

} // namespace Corvella::Tillora
