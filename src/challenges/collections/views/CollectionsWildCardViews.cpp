/*
 * Plays the wild-card views by running tweens for the motion beside delayed calls for the state
 * changes, so the delays have to match the tween lengths. The closing views share one path, in
 * which a shrink is followed by a delayed deactivation. The receiver and the apply animation chain
 * several delayed steps and report their end through an event. Restarting or cutting short a
 * sequence first drops its pending delayed calls, otherwise a step of the old run would fire into
 * the new one. Wire has to run before the buttons respond.
 */
#include "challenges/collections/views/CollectionsWildCardViews.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Image.h"
#include "ui/widgets/AnimationsUtils.h"

#include <cmath>

namespace Corvella::Tillora {

namespace {

using Parts = CollectionsViewParts;

constexpr float WildCardFramesPerSecond = 60;

} // namespace

// Frame counts are rounded to whole frames before they become seconds. With the defaults, in is 30
// / 60 = 0.5 s and out is 45 / 60 = 0.75 s, which gives InClipStart 0.45, ClaimShown 0.95,
// CardLeaves 0.675 and Received 1.25. The flight back ends at 0.675 + 0.5 = 1.175 s, just before
// Received.
WildCardReceiverTiming WildCardReceiverTiming::For(float flySeconds, float inClipFrames, float outClipFrames) {
    WildCardReceiverTiming timing;
    const float in = std::round(inClipFrames) / FramesPerSecond;
    const float out = std::round(outClipFrames) / FramesPerSecond;
    timing.InClipStart = 0.9f * flySeconds;
    timing.ClaimShown = timing.InClipStart + in;
    timing.CardLeaves = 0.9f * out;
    timing.Received = out + flySeconds;
    return timing;
}

// A count of 0 or below also prints the bare value, the same as a count of 1.
std::string WildCardViews::AmountText(std::int32_t value, std::int32_t count) {
    return count < 2 ? std::to_string(value) : std::to_string(count) + "x" + std::to_string(value);
}

// --- closing through "out"

float WildCardClosingView::OutSeconds() const {
    // The default 15 frames give 0.25 s.
    return std::round(outFrames_) / WildCardFramesPerSecond;
}

void WildCardClosingView::Open() {
    // Dropping the delayed call matters most here: a close still under way would otherwise
    // deactivate the view shortly after it was reopened. The kill and the reset to scale 1 undo a
    // shrink stopped halfway.
    later_.StopAll();
    closing_ = false;
    Engine::GameObject* view = GetGameObject();
    Engine::TransformTweens::Kill(*view->GetTransform());
    Parts::SetScale(view, 1);
    view->SetActive(true);
}

void WildCardClosingView::CloseView() {
    Engine::GameObject* view = GetGameObject();
    // A second close during the shrink is ignored, so the delayed deactivation is queued once.
    if (closing_ || !view->ActiveSelf()) {
        return;
    }
    const float length = OutSeconds();
    // With no clip length or no tween engine there is nothing to wait for, so the view goes
    // inactive at once and closing_ stays false.
    if (length <= 0.0f || !Engine::EngineTweens::IsInstalled()) {
        view->SetActive(false);
        return;
    }
    closing_ = true;
    Engine::TransformTweens::ScaleTo(*view->GetTransform(), {0, 0, 0}, length).SetEase(Engine::Ease::InSine);
    // The delay equals the shrink's length. The scale returns to 1 only after the view is
    // inactive, so the full-size view does not flash up, and code that activates it without Open
    // still finds it at full size.
    later_.Later(*this, length, [](WildCardClosingView& closed) {
        closed.closing_ = false;
        Engine::GameObject* object = closed.GetGameObject();
        object->SetActive(false);
        Parts::SetScale(object, 1);
    });
}

void UseWildCardView::Wire() {
    // The stored subscriptions double as the wired flag; a second pass would make one click run
    // the handler twice.
    if (!wired_.empty()) {
        return;
    }
    Engine::ObjectPtr<UseWildCardView> self(this);
    wired_.push_back(Parts::OnClick(GetGameObject(), "Use", [self] {
        // The Closing check keeps a second press during the shrink from raising UseButtonClicked
        // again. The event is raised before CloseView, so listeners run while the view is still
        // active.
        if (UseWildCardView* view = self.Get(); view != nullptr && !view->Closing()) {
            view->UseButtonClicked.Raise();
            view->CloseView();
        }
    }));
    wired_.push_back(Parts::OnClick(GetGameObject(), "Back", [self] {
        if (UseWildCardView* view = self.Get()) {
            view->CloseView();
        }
    }));
}

void WildCardTutorialView::Wire() {
    if (!wired_.empty()) {
        return;
    }
    Engine::ObjectPtr<WildCardTutorialView> self(this);
    wired_.push_back(Parts::OnClick(GetGameObject(), "Back", [self] {
        if (WildCardTutorialView* view = self.Get()) {
            view->CloseView();
        }
    }));
    // Sits behind the wired check, so a later Wire call does not overwrite progress set in the
    // meantime. The sample shows "3" and "/4".
    SetProgress(WildCardViews::TutorialSample);
}

void WildCardTutorialView::SetProgress(IntProgress progress) {
    Parts::SetSlider(GetGameObject(), "Fill", progress.Normalized());
    Parts::SetText(GetGameObject(), "Value", std::to_string(progress.Value()));
    Parts::SetText(GetGameObject(), "Max", "/" + std::to_string(progress.MaxValue()));
}

// --- the receiver

Engine::GameObject* CollectionsWildCardReceiverView::Card() const {
    return Parts::Find(GetGameObject(), "Card");
}

void CollectionsWildCardReceiverView::Wire() {
    if (!wired_.empty()) {
        return;
    }
    // The resting scale and place must be read before the first play moves the card, since
    // PutCardBack restores exactly these values. Without a Card part they stay at scale 1 and the
    // origin.
    if (Engine::GameObject* card = Card()) {
        startScale_ = card->GetTransform()->LocalScale();
        restPosition_ = card->GetTransform()->LocalPosition();
    }
    Engine::ObjectPtr<CollectionsWildCardReceiverView> self(this);
    wired_.push_back(Parts::OnClick(GetGameObject(), "Claim", [self] {
        if (CollectionsWildCardReceiverView* view = self.Get()) {
            view->ClaimWildCard();
        }
    }));
    wired_.push_back(Parts::OnClick(GetGameObject(), "Info", [self] {
        if (CollectionsWildCardReceiverView* view = self.Get()) {
            view->OnInfo();
        }
    }));
}

void CollectionsWildCardReceiverView::PlayWildCardReceiver() {
    later_.StopAll();
    claiming_ = false;
    // Must come before the position is read below, because a replay in mid-flight would otherwise
    // take a point on the way as the card's rest.
    PutCardBack();
    Parts::SetShown(GetGameObject(), "Claim", false);
    const auto timing = WildCardReceiverTiming::For();
    Engine::GameObject* card = Card();
    if (card != nullptr && Engine::EngineTweens::IsInstalled()) {
        Engine::Transform& moved = *card->GetTransform();
        // From the bar into the receiver, growing on the way; a squash as it lands.
        const Engine::Vector3 rest = moved.Position();
        // Without a bar the card starts at its rest, so only the growth is seen.
        if (Engine::GameObject* bar = BarAnchor.Get()) {
            moved.SetPosition(bar->GetTransform()->Position());
        }
        Engine::TransformTweens::MoveTo(moved, rest, WildCardReceiverTiming::FlySeconds)
            .SetEase(Engine::Ease::InSine)
            .OnComplete([held = Engine::ObjectPtr<Engine::GameObject>(card)] {
                if (Engine::GameObject* landed = held.Get()) {
                    Widgets::AnimationsUtils::PlayReactionAnimation(*landed->GetTransform(), ReactionSeconds);
                }
            });
        Engine::TransformTweens::ScaleTo(moved, ReceiverScale, WildCardReceiverTiming::FlySeconds)
            .SetEase(Engine::Ease::InSine);
    }
    later_.Later(*this, timing.InClipStart, [](CollectionsWildCardReceiverView& view) { view.state_ = InClip; });
    later_.Later(*this, timing.ClaimShown,
                 [](CollectionsWildCardReceiverView& view) { Parts::SetShown(view.GetGameObject(), "Claim", true); });
}

void CollectionsWildCardReceiverView::ClaimWildCard() {
    // Requiring a visible button keeps a claim from starting before ClaimShown, and claiming_
    // together with hiding the button stops a second claim from queuing another WildCardReceived.
    if (claiming_ || !Parts::IsShown(GetGameObject(), "Claim")) {
        return;
    }
    claiming_ = true;
    Parts::SetShown(GetGameObject(), "Claim", false);
    state_ = OutClip;
    const auto timing = WildCardReceiverTiming::For();
    Engine::GameObject* card = Card();
    if (card != nullptr && Engine::EngineTweens::IsInstalled()) {
        Engine::Transform& moved = *card->GetTransform();
        if (Engine::GameObject* bar = BarAnchor.Get()) {
            Engine::TransformTweens::MoveTo(moved, bar->GetTransform()->Position(), WildCardReceiverTiming::FlySeconds)
                .SetDelay(timing.CardLeaves)
                .SetEase(Engine::Ease::OutSine);
        }
        Engine::TransformTweens::ScaleTo(moved, startScale_, WildCardReceiverTiming::FlySeconds)
            .SetDelay(timing.CardLeaves)
            .SetEase(Engine::Ease::OutSine);
    }
    // Runs on the delayed call and not on the tween's completion, so the claim also finishes when
    // there are no tweens or no card. The card is reset and the view deactivated before the event,
    // so a listener may show the receiver again without this step hiding it afterwards.
    later_.Later(*this, timing.Received, [](CollectionsWildCardReceiverView& view) {
        view.claiming_ = false;
        view.PutCardBack();
        view.GetGameObject()->SetActive(false);
        view.WildCardReceived.Raise();
    });
}

void CollectionsWildCardReceiverView::OnInfo() {
    // Drops a claim's pending finish too, so WildCardReceived is raised once even when Info is
    // pressed during the flight back.
    later_.StopAll();
    claiming_ = false;
    PutCardBack();
    GetGameObject()->SetActive(false);
    InfoButtonClicked.Raise();
    WildCardReceived.Raise();
}

void CollectionsWildCardReceiverView::PutCardBack() {
    if (Engine::GameObject* card = Card()) {
        // The tweens are stopped first, since a running one would overwrite the restored scale and
        // position on its next step.
        Engine::TransformTweens::Kill(*card->GetTransform());
        card->GetTransform()->SetLocalScale(startScale_);
        card->GetTransform()->SetLocalPosition(restPosition_);
    }
    state_.clear();
}

// --- a card applied to an item

void ApplyWildCardToCollectionView::Stop() {
    later_.StopAll();
    // Clearing this also silences a landing that is already past the delayed calls, because that
    // step checks it before raising WildCardApplied.
    playing_ = false;
    for (const char* part : {"Card", "Item"}) {
        if (Engine::GameObject* found = Parts::Find(GetGameObject(), part)) {
            Engine::TransformTweens::Kill(*found->GetTransform());
        }
    }
}

void ApplyWildCardToCollectionView::PlayApplyWildCardAnimation(Engine::GameObject& item) {
    Stop();
    playing_ = true;
    Engine::GameObject* view = GetGameObject();
    Engine::GameObject* card = Parts::Find(view, "Card");
    Engine::GameObject* picture = Parts::Find(view, "Item");
    Parts::SetShown(view, "Sparks", false);
    // The background from nothing to dark.
    if (auto* background = view->GetComponent<Engine::UI::Image>()) {
        background->SetAlpha(0);
    }
    CollectionsModeLook::FadeTo(view, 0.9f, 0.44f, nullptr);
    // The card and the picture at the middle, at nothing; the picture is the item's.
    for (Engine::GameObject* part : {card, picture}) {
        if (part != nullptr) {
            const Engine::Vector3 at = part->GetTransform()->Position();
            // Moves the part to the middle in x and y but keeps its z, so its depth relative to
            // the rest stays the same.
            part->GetTransform()->SetPosition({0, 0, at.z});
            Parts::SetScale(part, 0);
        }
    }
    auto* itemImage = Parts::Get<Engine::UI::Image>(&item, "Image");
    if (auto* shown = picture != nullptr ? picture->GetComponent<Engine::UI::Image>() : nullptr;
        shown != nullptr && itemImage != nullptr) {
        shown->SetSprite(itemImage->Sprite());
    }
    if (card != nullptr) {
        Widgets::AnimationsUtils::PlayScalarShow(*card->GetTransform(), 0.33f, 1);
    }
    // The item's view can go away during the 2.9 s, so the later steps carry this handle and look
    // the object up again instead of keeping the reference.
    Engine::ObjectPtr<Engine::GameObject> target(&item);
    later_.Later(*this, BetweenSeconds, [](ApplyWildCardToCollectionView& applying) {
        // The card turns: its width to nothing.
        if (Engine::GameObject* turned = Parts::Find(applying.GetGameObject(), "Card")) {
            const Engine::Vector3 scale = turned->GetTransform()->LocalScale();
            Engine::TransformTweens::ScaleTo(*turned->GetTransform(), {0, scale.y, scale.z}, 0.33f);
        }
    });
    // The sparks and the picture start at 1.16 s, about halfway through the card's 0.33 s turn.
    // From there the nested delays put the background's fade at 1.66 s, the flight at 2.16 s, the
    // landing at 2.66 s and the event at 2.9 s.
    later_.Later(*this, BetweenSeconds + 0.16f, [target](ApplyWildCardToCollectionView& applying) {
        Engine::GameObject* own = applying.GetGameObject();
        Parts::SetShown(own, "Sparks", true);
        Engine::GameObject* flying = Parts::Find(own, "Item");
        if (flying != nullptr) {
            Widgets::AnimationsUtils::PlayScalarShow(*flying->GetTransform(), 0.33f, 1);
        }
        applying.later_.Later(applying, BetweenSeconds * 0.5f, [](ApplyWildCardToCollectionView& fading) {
            CollectionsModeLook::FadeTo(fading.GetGameObject(), 0, 0.4f, nullptr);
        });
        // The flight onto the item after its own wait; as it lands the picture shrinks away, and then the item has
        // its copy.
        applying.later_.Later(applying, BetweenSeconds, [target](ApplyWildCardToCollectionView& flown) {
            Engine::ObjectPtr<ApplyWildCardToCollectionView> self(&flown);
            auto landed = [self, target] {
                ApplyWildCardToCollectionView* done = self.Get();
                if (done == nullptr || !done->playing_) {
                    return;
                }
                done->playing_ = false;
                Parts::SetShown(done->GetGameObject(), "Sparks", false);
                done->WildCardApplied.Raise(target.Get());
            };
            Engine::GameObject* moving = Parts::Find(flown.GetGameObject(), "Item");
            Engine::GameObject* item = target.Get();
            // If the picture or the item is gone, the sequence ends here at once so that listeners
            // still hear of it. The event then carries null when the item is the missing one.
            if (moving == nullptr || item == nullptr) {
                landed();
                return;
            }
            Engine::ObjectPtr<Engine::GameObject> heldMoving(moving);
            Engine::TransformTweens::MoveTo(*moving->GetTransform(), item->GetTransform()->Position(), FlySeconds)
                .SetEase(Engine::Ease::InSine)
                .OnComplete([heldMoving, landed] {
                    if (Engine::GameObject* shrinking = heldMoving.Get()) {
                        Widgets::AnimationsUtils::PlayScalarHide(*shrinking->GetTransform(), ShrinkSeconds, 0, landed);
                    }
                });
        });
    });
}

// --- an amount of duplicate currency

void WildCardCurrencyItem::SetAmountText(Engine::GameObject& item, std::int32_t value, std::int32_t count) {
    // An item without the label is left as it is.
    if (Parts::Find(&item, "Amount") != nullptr) {
        Parts::SetText(&item, "Amount", WildCardViews::AmountText(value, count));
    }
}

void WildCardCurrencyItem::SetItemIconUrl(Engine::GameObject& item, const std::string& url,
                                          const std::shared_ptr<Assets::IImageLoader>& images) {
    Parts::LoadPicture(&item, "Icon", url, images);
}

} // namespace Corvella::Tillora
