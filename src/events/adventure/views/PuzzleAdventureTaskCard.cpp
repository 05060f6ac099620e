/*
 * Fills one task card with the offered piece and runs the chain of rewarded videos that its button
 * starts. ShowOn puts a controller on the node and InitTaskItem reads the offer; from then on
 * Update redraws the video state on a timer. A press goes through WatchVideo into PlayPieceVideo,
 * which passes itself on as the next step of the chain. Card and chain share one optional offer
 * through a shared pointer, so the chain keeps its data when the card is destroyed or filled
 * again.
 */
#include "events/adventure/views/PuzzleAdventureTaskCard.h"

#include "events/adventure/PuzzleAdventureBoard.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/widgets/UISafeTool.h"

#include <string>
#include <utility>

namespace Corvella::Tillora::Presentation {

using Engine::GameObject;
using Widgets::UISafeTool;

namespace {

using OfferPtr = std::shared_ptr<std::optional<PuzzleAdventureTaskEntry::Offer>>;

GameObject* CardPart(GameObject* card, const char* path) {
    return card != nullptr ? card->FindChild(path) : nullptr;
}

// A missing node, or a node without a label, is skipped, so callers can pass the result of
// CardPart unchecked.
void SetCardText(GameObject* object, const std::string& text) {
    if (auto* label = object != nullptr ? object->GetComponent<Engine::UI::TextLabel>() : nullptr) {
        label->SetText(text);
    }
}

// One rewarded video for the offered piece; a watched one counts, and either opens the piece (target reached) or
// plays the next at once. Held by the feature weakly and the card by its handle.
void PlayPieceVideo(std::weak_ptr<PuzzleAdventureFeature> feature, OfferPtr offer, std::shared_ptr<const Funnel> funnel,
                    Engine::ObjectPtr<TodoPuzzleItemController> card) {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    if (!services.PlayTaskVideo) {
        return;
    }
    // The callback holds the feature and the card by handles that may have emptied by the time the
    // video ends, and the offer by a shared pointer that keeps it alive. Without the feature or an
    // offer the chain stops here.
    services.PlayTaskVideo(PuzzleAdventureFeature::FeatureTag, std::move(funnel), [feature, offer, card] {
        const auto held = feature.lock();
        if (!held || !offer->has_value()) {
            return;
        }
        // The first video of a chain gets its funnel from TaskVideoFunnel(false) in WatchVideo;
        // later ones reuse this one, made with true.
        const auto watched = held->TaskVideoFunnel(true);
        PuzzleAdventureTaskEntry::Host host;
        host.OpenMainPopup = [](const PuzzleAdventureInData& open) {
            PuzzleAdventureViewServices::Current().OpenMainPopupOn(open);
        };
        // Starts this same function again with the same offer, so progress and chain stay tied to
        // the piece first pressed.
        host.PlayNextVideo = [feature, offer, watched, card] { PlayPieceVideo(feature, offer, watched, card); };
        PuzzleAdventureTaskEntry::VideoWatched(*held, **offer, host, watched);
        // Looked up only after VideoWatched, because that call may open the main popup through the
        // host, which closes the popups and can take the card with them.
        if (TodoPuzzleItemController* shown = card.Get()) {
            shown->UpdateRvButtonState();
        }
    });
}

} // namespace

// A node keeps a single controller: showing the card again refills the existing one instead of
// adding a second with its own button listener.
TodoPuzzleItemController& TodoPuzzleItemController::ShowOn(GameObject& card) {
    auto* controller = card.GetComponent<TodoPuzzleItemController>();
    if (controller == nullptr) {
        controller = card.AddComponent<TodoPuzzleItemController>();
    }
    controller->InitTaskItem();
    return *controller;
}

// The reference points into the current offer object. InitTaskItem replaces that object, so don't
// keep the reference across a refill.
const std::optional<PuzzleAdventureTaskEntry::Offer>& TodoPuzzleItemController::Offered() const {
    return *offer_;
}

// Runs on every InitTaskItem but subscribes once; a second subscription would start two videos for
// one press.
void TodoPuzzleItemController::Wire() {
    if (wired_) {
        return;
    }
    wired_ = true;
    GameObject* video = CardPart(GetGameObject(), "Video");
    if (auto* button = video != nullptr ? video->GetComponent<Engine::UI::Button>() : nullptr) {
        Engine::ObjectPtr<TodoPuzzleItemController> self(this);
        videoClick_ = button->OnClick().Subscribe([self] {
            if (TodoPuzzleItemController* card = self.Get()) {
                card->WatchVideo();
            }
        });
    }
}

void TodoPuzzleItemController::InitTaskItem() {
    Wire();
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // A new offer each time: a chain of videos still running keeps the one it started with.
    offer_ = std::make_shared<std::optional<PuzzleAdventureTaskEntry::Offer>>();
    // Without the cap callback the offer is filled as if 0 videos were left; without a feature it
    // stays empty.
    if (services.Feature) {
        *offer_ = PuzzleAdventureTaskEntry::Fill(*services.Feature,
                                                 services.VideosLeftUntilCap ? services.VideosLeftUntilCap() : 0);
    }
    GameObject* card = GetGameObject();
    const auto& offer = *offer_;
    if (offer) {
        SetCardText(CardPart(card, "Piece"), "Piece " + std::to_string(offer->PieceId));
        SetCardText(CardPart(card, "Cost"), std::to_string(offer->ShovelsCost));
    }
    // The offer is tested first, so an empty one hides both nodes without being read.
    UISafeTool::SetSceneItemActive(CardPart(card, "Reward"), offer && offer->RewardLook);
    UISafeTool::SetSceneItemActive(CardPart(card, "Video"), offer && offer->VideoButtonShown);
    UpdateRvButtonState();
}

void TodoPuzzleItemController::UpdateRvButtonState() {
    // Reset before the early return, so a card with nothing to draw also waits a full interval
    // before Update calls again. A direct call, as after a watched video, restarts the interval
    // too.
    updateTimer_ = 0;
    const auto& offer = *offer_;
    // A target of 0 or less means there is no video progress to show, and the label and icons stay
    // as they are.
    if (!offer || offer->RvProgress.MaxValue() <= 0) {
        return;
    }
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    const bool ready = services.CanShowTaskVideo && services.CanShowTaskVideo();
    const auto text = [&services](const char* key, const char* fallback) {
        return services.Localize ? services.Localize(key, fallback) : std::string(fallback);
    };
    // Only the progress is filled in; the other fields keep their defaults, as the card has no
    // full piece data at hand.
    PieceData piece;
    piece.RvProgress = offer->RvProgress;
    const PuzzleVideoState state =
        PuzzleVideoState::Of(piece, ready, services.VideosLeftUntilCap ? services.VideosLeftUntilCap() : 0,
                             text(FreeTextKey, "FREE"), text(LoadingTextKey, "Loading..."));
    GameObject* card = GetGameObject();
    SetCardText(CardPart(card, "Video/Text"), state.Label);
    // Icon and loading sign follow readiness alone and are opposites, so one of the two is
    // requested active whatever the label says.
    UISafeTool::SetSceneItemActive(CardPart(card, "Video/Icon"), ready);
    UISafeTool::SetSceneItemActive(CardPart(card, "Video/Loading"), !ready);
}

void TodoPuzzleItemController::WatchVideo() {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    if (!offer_->has_value() || !services.Feature) {
        return;
    }
    // A missing readiness callback counts as not ready. Readiness is asked again at the press
    // because the drawn state can be up to about a second old.
    if (!services.CanShowTaskVideo || !services.CanShowTaskVideo()) {
        if (services.ShowVideoNotReady) {
            services.ShowVideoNotReady();
        }
        return;
    }
    // Hands over the shared pointer, not a copy of the offer, so the card's redraw reads the same
    // object that VideoWatched was given.
    PlayPieceVideo(services.Feature, offer_, services.Feature->TaskVideoFunnel(false),
                   Engine::ObjectPtr<TodoPuzzleItemController>(this));
}

void TodoPuzzleItemController::Update() {
    updateTimer_ += Engine::Time::DeltaTime();
    // The overshoot is dropped: 0.99 s plus a frame of 0.03 s gives 1.02 s, and the count restarts
    // at 0, not 0.02.
    if (updateTimer_ >= UpdateTimeoutSeconds) {
        UpdateRvButtonState();
    }
}

} // namespace Corvella::Tillora::Presentation
