#pragma once

// The puzzle adventure's card among the level-completed popup's task cards (node "PuzzleEntry" of
// resources/layouts/level_complete.json): the first unopened piece of the current campaign, "Piece {id}", its price
// ("Cost"), the reward look ("Reward") when the piece pays a reward of its own, and its videos ("Video" with its
// label "Video/Text" and its icons "Video/Icon" and "Video/Loading"). The card's own press is the level-completed
// popup's (the end-level task hooks); this view draws the offer and plays the videos.
//
// The offer is read each time the card shows. The video label reads "FREE" once the piece's target is reached,
// "{watched}/{target}" while a video is ready for "Task", else "Loading..." (localized), refreshed once a second.
// The video button plays rewarded videos back to back until the target is reached, then every popup closes and
// the main popup opens the piece without shovels; no video ready: the message that none is available. The chain
// of videos holds no card: it goes on when the card's popup has gone. Main thread only.

#include "events/adventure/PuzzleAdventureEntries.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora::Presentation {

class TodoPuzzleItemController : public Engine::Behaviour {
public:
    static constexpr const char* LoadingTextKey = "task.todoItem.loading";
    static constexpr const char* FreeTextKey = "task.todoItem.free";
    static constexpr float UpdateTimeoutSeconds = 1.0f;

    // The card on that node (made the first time), filled from the current campaign.
    static TodoPuzzleItemController& ShowOn(Engine::GameObject& card);

    // Fills the card from the current campaign; with every piece open (or no campaign) it offers nothing.
    void InitTaskItem();
    void UpdateRvButtonState();
    // The video button's press.
    void WatchVideo();

    const std::optional<PuzzleAdventureTaskEntry::Offer>& Offered() const;

protected:
    void Update() override;
    void OnDestroy() override { videoClick_.Dispose(); }

private:
    void Wire();

    // Shared with the chain of videos, which outlives the card.
    std::shared_ptr<std::optional<PuzzleAdventureTaskEntry::Offer>> offer_ =
        std::make_shared<std::optional<PuzzleAdventureTaskEntry::Offer>>();
    EventSubscription videoClick_;
    bool wired_ = false;
    float updateTimer_ = 0;
};

} // namespace Corvella::Tillora::Presentation
