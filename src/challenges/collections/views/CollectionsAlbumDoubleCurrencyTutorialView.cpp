/*
 * Runs a short tutorial in which a currency icon flies to the bar and a hand then points at the
 * button. ShowTutorial resets the view and schedules the flight and Landed; Landed raises the
 * bar's canvas and frees the input, and OnButton fades everything out. The flag tutorial_ tells
 * late callbacks whether the tutorial is still on. The bar's sorting is borrowed, so both ways
 * out, OnButton and Stop, pass through PutBarBack.
 */
#include "challenges/collections/views/CollectionsAlbumDoubleCurrencyTutorialView.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/widgets/AnimationsUtils.h"

namespace Corvella::Tillora {

namespace {

using TutorialParts = CollectionsViewParts;

// The group's alpha to `alpha` over `seconds`, then `done` (at once without tweens).
void FadeGroup(Engine::UI::CanvasGroup* group, float alpha, float seconds, std::function<void()> done) {
    // With no group or no tweens the end state is set at once and `done` still runs, so steps
    // chained on a fade aren't lost.
    if (group == nullptr || !Engine::EngineTweens::IsInstalled()) {
        if (group != nullptr) {
            group->SetAlpha(alpha);
        }
        if (done) {
            done();
        }
        return;
    }
    // Two fades on one group would both write its alpha, so the earlier one is killed; SetTarget
    // below is what makes it findable.
    Engine::EngineTweens::Manager().KillByTarget(group);
    Engine::ObjectPtr<Engine::UI::CanvasGroup> held(group);
    Engine::EngineTweens::Manager()
        .To<float>(
            [held] {
                const Engine::UI::CanvasGroup* faded = held.Get();
                return faded != nullptr ? faded->Alpha() : 0.0f;
            },
            [held](float value) {
                if (Engine::UI::CanvasGroup* faded = held.Get()) {
                    faded->SetAlpha(value);
                }
            },
            alpha, seconds)
        .SetTarget(group)
        .OnComplete(std::move(done));
}

Engine::UI::CanvasGroup* GroupOf(Engine::GameObject* part) {
    return part != nullptr ? part->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
}

} // namespace

// A filled wired_ means the click is already subscribed, so repeated calls don't make one press
// count twice.
void CollectionsAlbumDoubleCurrencyTutorialView::Wire() {
    if (!wired_.empty()) {
        return;
    }
    Engine::ObjectPtr<CollectionsAlbumDoubleCurrencyTutorialView> self(this);
    wired_.push_back(TutorialParts::OnClick(GetGameObject(), "Button", [self] {
        if (CollectionsAlbumDoubleCurrencyTutorialView* view = self.Get()) {
            view->OnButton();
        }
    }));
}

// Starts with Stop, so a second call during a running tutorial begins afresh with the bar's
// sorting restored. The locker stays on until the hand appears.
void CollectionsAlbumDoubleCurrencyTutorialView::ShowTutorial(const std::string& currencyIconUrl,
                                                              std::int32_t currencyValue,
                                                              const std::shared_ptr<Assets::IImageLoader>& images) {
    Stop();
    Engine::GameObject* view = GetGameObject();
    view->SetActive(true);
    tutorial_ = true;
    TutorialParts::SetShown(view, "Locker", true);
    TutorialParts::SetShown(view, "Hand", false);
    if (auto* group = GroupOf(view)) {
        group->SetAlpha(1);
    }
    TutorialParts::SetText(view, "Value", "x" + std::to_string(currencyValue));
    Engine::GameObject* mover = TutorialParts::Find(view, "Mover");
    TutorialParts::LoadPicture(mover != nullptr ? mover->GetComponent<Engine::UI::Image>() : nullptr, currencyIconUrl,
                               images);
    if (mover != nullptr) {
        // The rest position is taken on the first showing only. The flight leaves the mover at the
        // bar, so reading it again would make that the new start.
        moverRest_ = restTaken_ ? moverRest_ : mover->GetTransform()->LocalPosition();
        restTaken_ = true;
        mover->GetTransform()->SetLocalPosition(moverRest_);
        TutorialParts::SetScale(mover, 0);
        mover->SetActive(true);
    }
    // The bar's position is read when the flight begins, not at the showing. Without a bar the
    // icon only grows in place.
    later_.Later(*this, FlyDelaySeconds, [](CollectionsAlbumDoubleCurrencyTutorialView& flying) {
        Engine::GameObject* moved = TutorialParts::Find(flying.GetGameObject(), "Mover");
        if (moved == nullptr) {
            return;
        }
        Engine::Transform& transform = *moved->GetTransform();
        Engine::TransformTweens::ScaleTo(transform, {1, 1, 1}, GrowSeconds);
        if (Engine::GameObject* bar = flying.Bar.Get()) {
            Engine::GameObject* icon = bar->FindChild("Icon");
            const Engine::Vector3 end = (icon != nullptr ? icon : bar)->GetTransform()->Position();
            // The move waits until the growth and a pause are over, as both tweens start together
            // on the same transform.
            Engine::TransformTweens::MoveTo(transform, end, FlySeconds)
                .SetDelay(GrowSeconds + FlyWaitSeconds)
                .SetEase(Engine::Ease::InSine);
        }
    });
    // Landing is timed from the showing and not tied to the end of the move, so a change to the
    // flight's times has to be matched in LandedSeconds.
    later_.Later(*this, LandedSeconds, [](CollectionsAlbumDoubleCurrencyTutorialView& landed) { landed.Landed(); });
}

// Tells listeners first, then shrinks the icon, bumps the button and lifts the bar. The hand comes
// only after the view's fade has ended.
void CollectionsAlbumDoubleCurrencyTutorialView::Landed() {
    FlyItemEnd.Raise();
    Engine::GameObject* view = GetGameObject();
    if (Engine::GameObject* mover = TutorialParts::Find(view, "Mover")) {
        Engine::TransformTweens::ScaleTo(*mover->GetTransform(), {0, 0, 0}, ShrinkSeconds);
    }
    if (Engine::GameObject* button = TutorialParts::Find(view, "Button")) {
        Widgets::AnimationsUtils::PlayReactionAnimation(*button->GetTransform(), ButtonReactionSeconds);
    }
    if (auto* canvas = Bar.Get() != nullptr ? Bar.Get()->GetComponent<Engine::UI::Canvas>() : nullptr) {
        // The bar's own sorting is saved before it is overwritten. Landing twice without
        // PutBarBack between would save the raised values as the original ones.
        barRaised_ = true;
        barOverride_ = canvas->OverrideSorting();
        barOrder_ = canvas->SortingOrder();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(RaisedSortingOrder);
    }
    // The hand: the view to full, the input freed, the hand fading in.
    Engine::ObjectPtr<CollectionsAlbumDoubleCurrencyTutorialView> self(this);
    FadeGroup(GroupOf(view), 1, FadeInSeconds, [self] {
        CollectionsAlbumDoubleCurrencyTutorialView* shown = self.Get();
        // The tutorial may have been closed during the fade, in which case the hand must not
        // appear.
        if (shown == nullptr || !shown->tutorial_) {
            return;
        }
        TutorialParts::SetShown(shown->GetGameObject(), "Locker", false);
        Engine::GameObject* hand = TutorialParts::Find(shown->GetGameObject(), "Hand");
        if (hand != nullptr) {
            hand->SetActive(true);
            if (auto* group = GroupOf(hand)) {
                // Set to transparent before the fade, which starts from the current alpha.
                group->SetAlpha(0);
            }
            FadeGroup(GroupOf(hand), 1, FadeInSeconds, nullptr);
        }
    });
}

void CollectionsAlbumDoubleCurrencyTutorialView::OnButton() {
    if (!tutorial_) {
        return;
    }
    // Cleared first, so a second press is ignored and a pending hand step gives up.
    tutorial_ = false;
    Engine::ObjectPtr<CollectionsAlbumDoubleCurrencyTutorialView> self(this);
    FadeGroup(GroupOf(GetGameObject()), 0, FadeOutSeconds, [self] {
        if (CollectionsAlbumDoubleCurrencyTutorialView* closed = self.Get()) {
            // The bar keeps its raised order until the view has faded out.
            closed->PutBarBack();
            closed->GetGameObject()->SetActive(false);
            // Full alpha is restored only after the view is inactive, so it doesn't flash and the
            // next showing starts visible.
            if (auto* group = GroupOf(closed->GetGameObject())) {
                group->SetAlpha(1);
            }
        }
    });
    Engine::GameObject* hand = TutorialParts::Find(GetGameObject(), "Hand");
    Engine::ObjectPtr<Engine::GameObject> heldHand(hand);
    FadeGroup(GroupOf(hand), 0, FadeOutSeconds, [heldHand] {
        if (Engine::GameObject* gone = heldHand.Get()) {
            gone->SetActive(false);
        }
    });
}

// The flag makes this run once per raise; without it, calls from Stop would write saved values
// that were never taken. If the bar is gone, only the flag is cleared.
void CollectionsAlbumDoubleCurrencyTutorialView::PutBarBack() {
    if (!barRaised_) {
        return;
    }
    barRaised_ = false;
    if (auto* canvas = Bar.Get() != nullptr ? Bar.Get()->GetComponent<Engine::UI::Canvas>() : nullptr) {
        canvas->SetOverrideSorting(barOverride_);
        canvas->SetSortingOrder(barOrder_);
    }
}

// Ends the tutorial at any point without fades and may be called when none is running. It hides
// the icon and the hand but leaves the view itself active.
void CollectionsAlbumDoubleCurrencyTutorialView::Stop() {
    later_.StopAll();
    tutorial_ = false;
    // Done directly, since the closing fade that would otherwise do it is killed below.
    PutBarBack();
    Engine::GameObject* view = GetGameObject();
    for (const char* part : {"Mover", "Hand"}) {
        if (Engine::GameObject* found = TutorialParts::Find(view, part)) {
            Engine::TransformTweens::Kill(*found->GetTransform());
            found->SetActive(false);
        }
    }
    if (auto* group = GroupOf(view); group != nullptr && Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().KillByTarget(group);
        // A fade killed halfway would leave the view partly transparent.
        group->SetAlpha(1);
    }
}

} // namespace Corvella::Tillora
