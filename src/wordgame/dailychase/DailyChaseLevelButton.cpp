/*
 * Builds the hive button in code and runs its visibility and its flying bees. SetUpView asks the
 * services whether the hive or the piggy's place shows, and SetViewActive and Hide then switch the
 * hive on and off. FlyBees sends pooled bees out through a chain of delayed calls: departure, arc,
 * landing, return to the pool, and finally the hive's own hiding. Those callbacks can fire after
 * the button or a bee is gone, so they hold ObjectPtr handles and check them first.
 */
#include "wordgame/dailychase/DailyChaseLevelButton.h"

#include "framework/platform/ComponentUtility.h"
#include "ui/effects/MoveByArcEffect.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <memory>

namespace Corvella::Tillora::Presentation {

namespace {

// Makes a child whose rect is set by anchors alone. With a zero size delta it covers exactly the
// parent's share between `min` and `max`: {0.8, 0.72} to {0.96, 0.81} in a 1000 x 1000 parent is
// 160 x 90. Equal anchors, as the bees use, give a point without size.
Engine::GameObject* AddHivePart(Engine::GameObject& owner, const char* name, Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject* part = Engine::GameObject::Create(name, &owner);
    auto* rect = part->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0, 0});
    return part;
}

} // namespace

// Both the hive and the piggy's place start inactive, so nothing shows until SetUpView finds an
// offer. The services must be moved in before a press can arrive, as OnPressed reads them.
DailyChaseLevelButton* DailyChaseLevelButton::Create(Engine::GameObject& parent,
                                                     DailyChaseLevelButtonServices services) {
    // Under the bar's right end, in the part of the level's content that the screen shows.
    Engine::GameObject* root = AddHivePart(parent, "DailyChaseLevelButton", {0.8f, 0.72f}, {0.96f, 0.81f});
    auto* button = root->AddComponent<DailyChaseLevelButton>();
    button->services_ = std::move(services);
    // Named states timed as the hive's clips are; the first is the default.
    button->mainAnimator_.Reset(root->AddComponent<Engine::AnimatorComponent>());
    Engine::Animator& animator = button->mainAnimator_->GetAnimator();
    animator.AddState({.name = "idle", .frameRate = 60, .length = 1.0f, .loop = true});
    animator.AddState({.name = "hive_active", .frameRate = 60, .length = 1.0f, .loop = true});
    // The clip's length is the same constant that Hide waits for, so the hive is switched off just
    // as its animation ends. Change both together.
    animator.AddState({.name = "hide", .frameRate = 60, .length = HideSeconds, .loop = false});
    Engine::GameObject* hive = AddHivePart(*root, "Hive", {0, 0}, {1, 1});
    hive->AddComponent<Engine::UI::Image>()->SetSprite("daily_chase_hive");
    button->mainButton_.Reset(hive->AddComponent<Engine::UI::Button>());
    auto* caption = AddHivePart(*hive, "Label", {0, 0}, {1, 0.35f})->AddComponent<Engine::UI::TextLabel>();
    caption->SetText(Caption);
    // The caption lies over the hive, so it must let presses through to the hive's button.
    caption->SetRaycastTarget(false);
    hive->SetActive(false);
    button->viewContainer_.Reset(hive);
    Engine::GameObject* piggy = AddHivePart(*root, "PiggyPlace", {0, 0}, {1, 1});
    piggy->SetActive(false);
    button->piggyViewContainer_.Reset(piggy);
    button->beesStartPoint_.Reset(AddHivePart(*root, "BeesStartPoint", {0.5f, 0.5f}, {0.5f, 0.5f})->GetTransform());
    button->beesPoolRoot_.Reset(AddHivePart(*root, "BeesPool", {0, 0}, {1, 1}));
    // A ready bee goes into both lists: `bees_` holds the bees made so far for counting, `idle_`
    // those free to be taken.
    for (std::size_t i = 0; i < ReadyBees; ++i) {
        Engine::GameObject* bee = AddHivePart(*button->beesPoolRoot_, "DCBeeFlyItem", {0.5f, 0.5f}, {0.5f, 0.5f});
        bee->AddComponent<Engine::UI::Image>()->SetSprite("daily_chase");
        auto* arc = bee->AddComponent<Effects::MoveByArcEffect>();
        arc->SetAnimatedTransform(bee->GetTransform());
        arc->duration = BeeFlySeconds;
        bee->SetActive(false);
        button->bees_.emplace_back(bee);
        button->idle_.emplace_back(bee);
    }
    Engine::ObjectPtr<DailyChaseLevelButton> self(button);
    button->press_ = button->mainButton_->OnClick().Subscribe([self] {
        if (DailyChaseLevelButton* held = self.Get()) {
            held->OnPressed();
        }
    });
    return button;
}

// Replaces the press subscription with an empty one, so the click handler is let go along with the
// component.
void DailyChaseLevelButton::OnDestroy() {
    press_ = {};
}

// Without an offer, or without a CanOffer function, this returns early and leaves the current view
// as it is. Otherwise exactly one of the two places shows. With free bees but the view switched
// off, the piggy's place stands in until SetViewActive(true) swaps them.
void DailyChaseLevelButton::SetUpView() {
    if (!services_.CanOffer || !services_.CanOffer()) {
        return;
    }
    const bool freeBees = services_.FreeBeesAvailable && services_.FreeBeesAvailable();
    // Kept apart from `showView_`, so a hive that is switched off now is still known to belong
    // here when the view is switched on later.
    hivePlace_ = freeBees;
    const bool hive = freeBees && showView_;
    viewContainer_->SetActive(hive);
    piggyViewContainer_->SetActive(!hive);
    mainButton_->SetInteractable(freeBees);
}

void DailyChaseLevelButton::SetViewActive(bool state) {
    showView_ = state;
    if (state) {
        // Makes a pending hide stale. If Hide ran as number 1 and the view is shown again 0.2 s
        // later, the counter reads 2 when that hide's callback fires, so it leaves the hive on.
        ++hideGeneration_;
        mainAnimator_->GetAnimator().Play("idle");
        // Only where the set-up placed the hive: the piggy's place keeps the piggy, and no offer shows neither.
        if (hivePlace_) {
            viewContainer_->SetActive(true);
            piggyViewContainer_->SetActive(false);
        }
    } else {
        Hide();
    }
}

// Plays the clip first and deactivates the hive after it, since an inactive hive would show no
// animation. The piggy's place is not touched.
void DailyChaseLevelButton::Hide() {
    mainAnimator_->GetAnimator().Play("hide");
    const int generation = ++hideGeneration_;
    Engine::ObjectPtr<DailyChaseLevelButton> self(this);
    ComponentUtility::DelayedCall(*this, HideSeconds, [self, generation] {
        DailyChaseLevelButton* held = self.Get();
        if (held != nullptr && held->hideGeneration_ == generation) {
            held->viewContainer_->SetActive(false);
        }
    });
}

void DailyChaseLevelButton::OnPressed() {
    if (services_.OfferFreeBees) {
        services_.OfferFreeBees();
    }
}

// Takes the last idle bee, dropping handles whose object is gone, and makes a new one when none is
// left. A new bee enters `bees_` but not `idle_`, because it is about to fly. Five targets with
// three ready bees make two more, which then stay in the pool.
Engine::GameObject* DailyChaseLevelButton::TakeBee() {
    while (!idle_.empty()) {
        Engine::GameObject* bee = idle_.back().Get();
        idle_.pop_back();
        if (bee != nullptr) {
            return bee;
        }
    }
    Engine::GameObject* bee = AddHivePart(*beesPoolRoot_, "DCBeeFlyItem", {0.5f, 0.5f}, {0.5f, 0.5f});
    bee->AddComponent<Engine::UI::Image>()->SetSprite("daily_chase");
    auto* arc = bee->AddComponent<Effects::MoveByArcEffect>();
    arc->SetAnimatedTransform(bee->GetTransform());
    arc->duration = BeeFlySeconds;
    bee->SetActive(false);
    bees_.emplace_back(bee);
    return bee;
}

void DailyChaseLevelButton::FlyBees(const std::vector<Engine::Transform*>& targets,
                                    std::function<void(std::size_t)> onLanded) {
    // FlyBees does not switch presses back on; SetUpView is what sets the button's state again.
    mainButton_->SetInteractable(false);
    globalDelay_ = flyInterval;
    hiveActive_ = true;
    mainAnimator_->GetAnimator().SetBool("active", true);
    mainAnimator_->GetAnimator().Play("hive_active");
    // The callbacks of all bees share this one copy of `onLanded`, which outlives the call to
    // FlyBees.
    auto landed = std::make_shared<std::function<void(std::size_t)>>(std::move(onLanded));
    Engine::ObjectPtr<DailyChaseLevelButton> self(this);
    for (std::size_t index = 0; index < targets.size(); ++index) {
        Engine::GameObject* bee = TakeBee();
        auto* arc = bee->GetComponent<Effects::MoveByArcEffect>();
        arc->SetStartAnchor(beesStartPoint_.Get());
        arc->SetEndAnchor(targets[index]);
        auto* cellRect = targets[index] != nullptr
                             ? targets[index]->GetGameObject()->GetComponent<Engine::UI::RectTransform>()
                             : nullptr;
        // A cell to the right of its anchor point gets a bee flipped along x; a null target or one
        // without a RectTransform counts as not mirrored.
        const bool mirrored = cellRect != nullptr && cellRect->AnchoredPosition().x > 0;
        Engine::ObjectPtr<Engine::GameObject> flying(bee);
        ComponentUtility::DelayedCall(*this, globalDelay_, [self, flying, mirrored, index, landed] {
            Engine::GameObject* held = flying.Get();
            if (held == nullptr || !self) {
                return;
            }
            held->SetActive(true);
            held->GetTransform()->SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
            auto* effect = held->GetComponent<Effects::MoveByArcEffect>();
            // Set again for each flight, since a pooled bee's arc would otherwise still report the
            // previous flight's index.
            effect->SetOnCompleteAction([self, flying, index, landed] {
                DailyChaseLevelButton* button = self.Get();
                if (button == nullptr) {
                    return;
                }
                if (*landed) {
                    (*landed)(index);
                }
                // The bee stays visible for this moment after landing, so BeesFlying still counts
                // it. It becomes idle only at the end, which keeps another flight from taking it
                // early.
                ComponentUtility::DelayedCall(*button, BeeReturnSeconds, [self, flying] {
                    DailyChaseLevelButton* owner = self.Get();
                    Engine::GameObject* bee = flying.Get();
                    if (owner == nullptr || bee == nullptr) {
                        return;
                    }
                    bee->SetActive(false);
                    bee->GetTransform()->SetLocalScale({1, 1, 1});
                    owner->idle_.emplace_back(bee);
                });
            });
            effect->Play();
        });
        globalDelay_ += flyInterval;
    }
    // At the default interval two bees give 1.6 s, raised to 1.65 s, while five give 4 s. The
    // fifth bee leaves at 2 s, flies 0.5 s and is back in the pool about 2.8 s in, before the hive
    // hides. With no targets the hive still plays its active state for the minimum time.
    const float activeSeconds = std::max(MinActiveSeconds, 2.0f * flyInterval * static_cast<float>(targets.size()));
    ComponentUtility::DelayedCall(*this, activeSeconds, [self] {
        if (DailyChaseLevelButton* held = self.Get()) {
            held->hiveActive_ = false;
            held->mainAnimator_->GetAnimator().SetBool("active", false);
            held->Hide();
        }
    });
}

bool DailyChaseLevelButton::IsHiveShown() const {
    return viewContainer_ && viewContainer_->ActiveSelf();
}

bool DailyChaseLevelButton::IsPiggyShown() const {
    return piggyViewContainer_ && piggyViewContainer_->ActiveSelf();
}

bool DailyChaseLevelButton::IsInteractable() const {
    return mainButton_ && mainButton_->Interactable();
}

// Counts active bees and skips handles whose object is gone, whereas BeeCount is the plain size of
// the list.
std::size_t DailyChaseLevelButton::BeesFlying() const {
    return static_cast<std::size_t>(
        std::count_if(bees_.begin(), bees_.end(), [](const auto& bee) { return bee && bee->ActiveSelf(); }));
}

} // namespace Corvella::Tillora::Presentation
