/*
 * Runs the dropdown as a set of small time-driven animations over the element slots. Public calls
 * start ramps or queue work, and Advance, fed by Update, moves them on and fires their callbacks.
 * Two pointers carry the state of the header: defaultMainElement is the element that holds it, and
 * currentElement_ is the one on show, which differs while an animated update of another slot
 * plays. shown_ says whether the list is open and flips as soon as a toggle starts, ahead of the
 * animation.
 */
#include "events/dropdown/WordGameFeatureDropdownView.h"

#include "events/dropdown/DropdownOrder.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/IMessenger.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/BaseEffect.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora::Presentation {

namespace {

constexpr float HeaderFade = 0.33f;

bool IsActive(const WordGameFeatureElementView* slot) {
    return slot != nullptr && slot->GetGameObject()->ActiveSelf();
}

void SetAlpha(const Engine::ObjectPtr<Engine::UI::CanvasGroup>& group, float alpha) {
    if (Engine::UI::CanvasGroup* shown = group.Get()) {
        shown->SetAlpha(alpha);
    }
}

void SetActive(Engine::GameObject* go, bool active) {
    if (go != nullptr && go->ActiveSelf() != active) {
        go->SetActive(active);
    }
}

} // namespace

// The view starts at scale 0, so it stays unseen until EnableDropdown or an opening scales it up.
// initialAvatar_ remembers the default element because defaultMainElement is replaced when another
// element takes the header.
void WordGameFeatureDropdownView::Awake() {
    SetScale(0);
    initialAvatar_ = defaultMainElement;
    std::string order = services_ && services_->OrderSetting ? services_->OrderSetting() : std::string();
    SetButtonsOrder(DropdownOrder::Parse(order.empty() ? std::string(DropdownOrder::DefaultOrder) : order));
    if (services_ && services_->Messenger) {
        MessengerExtensions::Register<LevelStartedMessage>(
            *services_->Messenger, *this,
            [](WordGameFeatureDropdownView& view, LevelStartedMessage&) { view.OnLevelStarted(); });
    }
}

void WordGameFeatureDropdownView::Start() {
    Engine::ObjectPtr<WordGameFeatureDropdownView> self(this);
    for (Engine::UI::Button* button : {mainButton.Get(), dropMainButton.Get()}) {
        if (button != nullptr) {
            buttonClicks_.push_back(button->OnClick().Subscribe([self] {
                if (WordGameFeatureDropdownView* view = self.Get()) {
                    view->MainButtonClick();
                }
            }));
        }
    }
    currentElement_ = defaultMainElement;
    UpdateRoots();
}

void WordGameFeatureDropdownView::OnDestroy() {
    buttonClicks_.clear();
    // The messenger is shared and may outlive the view, so the handler registered in Awake is
    // taken off here.
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

void WordGameFeatureDropdownView::Update() {
    Advance(Engine::Time::DeltaTime());
}

void WordGameFeatureDropdownView::SetButtonsOrder(const std::vector<std::string>& names) {
    std::vector<std::string> ids;
    for (const auto& slot : elements) {
        // A null slot still gets an entry, which keeps ids and elements aligned: Positions answers
        // with indices into elements.
        ids.push_back(slot ? slot->featureId : std::string());
    }
    // The slots share one parent; each moves to its position after the order.
    const std::vector<std::size_t> positions = DropdownOrder::Positions(ids, names);
    std::vector<std::size_t> siblings;
    for (const auto& slot : elements) {
        siblings.push_back(slot ? slot->GetTransform()->GetSiblingIndex() : 0);
    }
    // The slots share out the sibling indices they already hold. With indices 4, 2, 3 the sorted
    // places are 2, 3, 4, and positions 1, 2, 0 put elements[1] at 2, elements[2] at 3 and
    // elements[0] at 4.
    std::vector<std::size_t> places = siblings;
    std::sort(places.begin(), places.end());
    for (std::size_t at = 0; at < positions.size(); ++at) {
        if (WordGameFeatureElementView* slot = elements[positions[at]].Get()) {
            slot->GetTransform()->SetSiblingIndex(places[at]);
        }
    }
}

// The frame's height is capped and the full list's is not. With the default 100 per slot and 6
// slots, 3 active slots give 316 and 416, while 8 give 600 (capped from 816) and 916.
void WordGameFeatureDropdownView::CalculateDropdownHeight(float& height, float& maxHeight) const {
    const auto n = static_cast<float>(GetActiveChildCount());
    height = std::min(slotHeight * n + 16, slotHeight * static_cast<float>(minimumSlotCount));
    maxHeight = slotHeight * (n + 1) + 16;
}

std::int32_t WordGameFeatureDropdownView::GetActiveChildCount() const {
    std::int32_t n = 0;
    for (const auto& slot : elements) {
        n += IsActive(slot.Get()) ? 1 : 0;
    }
    return n;
}

// Duplicate ids resolve to the first slot, and null slots are skipped. NoSlot is an ordinary
// number, so callers must compare with it before indexing elements.
std::size_t WordGameFeatureDropdownView::FindSlotByID(const std::string& id) const {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (const WordGameFeatureElementView* slot = elements[i].Get(); slot && slot->featureId == id) {
            return i;
        }
    }
    return NoSlot;
}

WordGameFeatureElementView* WordGameFeatureDropdownView::FindSlotElementByID(const std::string& id) const {
    const std::size_t slot = FindSlotByID(id);
    return slot == NoSlot ? nullptr : elements[slot].Get();
}

// Replaces whatever frame animation is running, and the callback of the replaced one is never
// called. The first step starts here from the present height; Advance starts the rest one by one
// and calls done after the last.
void WordGameFeatureDropdownView::AnimateFrame(std::vector<FrameStep> steps, std::function<void()> done) {
    frameSteps_ = std::move(steps);
    frameDone_ = std::move(done);
    frame_.Kill();
    if (frameSteps_.empty()) {
        return;
    }
    const FrameStep first = frameSteps_.front();
    frameSteps_.erase(frameSteps_.begin());
    frame_.Start(FrameHeight(), first.to, first.duration, 0, nullptr);
}

float WordGameFeatureDropdownView::FrameHeight() const {
    const Engine::UI::RectTransform* frame = containerView.Get();
    return frame ? frame->SizeDelta().y : 0.0f;
}

void WordGameFeatureDropdownView::SetFrameHeight(float height) {
    if (Engine::UI::RectTransform* frame = containerView.Get()) {
        frame->SetSizeDelta({frame->SizeDelta().x, height});
    }
}

float WordGameFeatureDropdownView::Scale() const {
    return GetTransform()->LocalScale().x;
}

void WordGameFeatureDropdownView::SetScale(float scale) {
    GetTransform()->SetLocalScale({scale, scale, 1});
}

void WordGameFeatureDropdownView::SetPivotY(float pivot) {
    if (auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetPivot({rect->Pivot().x, pivot});
    }
}

void WordGameFeatureDropdownView::FlipArrow(bool open) {
    if (Engine::Transform* arrow = mainArrow.Get()) {
        const auto scale = arrow->LocalScale();
        arrow->SetLocalScale({scale.x, open ? -1.0f : 1.0f, scale.z});
    }
    SetAlpha(arrowHeaderGroup, open ? 0.0f : 1.0f);
    SetAlpha(arrowDropGroup, open ? 1.0f : 0.0f);
}

// Toggles the list by shown_, which changes at once, so a second click during the opening closes
// the list instead of restarting the opening.
void WordGameFeatureDropdownView::ShowHideToaster() {
    frame_.Kill();
    frameSteps_.clear();
    frameDone_ = nullptr;
    float height = 0;
    float maxHeight = 0;
    CalculateDropdownHeight(height, maxHeight);
    Engine::ObjectPtr<WordGameFeatureDropdownView> self(this);
    if (!shown_) {
        if (Engine::UI::RectTransform* list = container.Get()) {
            list->SetSizeDelta({list->SizeDelta().x, maxHeight});
        }
        // The frame overshoots and then settles. With 3 active slots and the default sizes it runs
        // to 428 in 0.24 seconds, then to 416 in 0.16. The auto-hide timer is armed after that, so
        // its time counts from the fully open list.
        AnimateFrame({{maxHeight + 12, 0.24f}, {height + slotGap + topGap, 0.16f}}, [self] {
            if (WordGameFeatureDropdownView* view = self.Get()) {
                view->hideTimerArmed_ = true;
                view->hideTimer_ = 0;
            }
        });
        shown_ = true;
        FlipArrow(true);
        scale_.Start(Scale(), 1, 0.16f, 0, nullptr);
        pivot_.Start(GetGameObject()->GetComponent<Engine::UI::RectTransform>()
                         ? GetGameObject()->GetComponent<Engine::UI::RectTransform>()->Pivot().y
                         : 1.0f,
                     1.2f, 0.16f, 0, nullptr);
        return;
    }
    // Closing swells by 12 from the present height before it shrinks to 0. The timer may stay
    // armed meanwhile; Advance checks shown_ when it runs out, so it can't reopen the list.
    AnimateFrame({{FrameHeight() + 12, 0.16f}, {0, 0.24f}}, [self] {
        if (WordGameFeatureDropdownView* view = self.Get()) {
            view->hideTimerArmed_ = false;
            view->hideTimer_ = 0;
        }
    });
    shown_ = false;
    FlipArrow(false);
    scale_.Start(Scale(), 0.8f, 0.16f, 0.04f, nullptr);
    pivot_.Start(GetGameObject()->GetComponent<Engine::UI::RectTransform>()
                     ? GetGameObject()->GetComponent<Engine::UI::RectTransform>()->Pivot().y
                     : 1.2f,
                 1.0f, 0.16f, 0, nullptr);
}

// enabled_ starts false, so a first call with false does nothing. The call drives the scale alone:
// shown_, the frame and the auto-hide timer go on as they were.
void WordGameFeatureDropdownView::EnableDropdown(bool enable) {
    if (enable == enabled_) {
        return;
    }
    enabled_ = enable;
    // The scale effect: in from nothing on its in-curve, out to nothing on its out-curve.
    scale_.Start(enable ? 0.0f : Scale(), enable ? 1.0f : 0.0f, 0.3f, 0, nullptr);
}

void WordGameFeatureDropdownView::MainButtonClick() {
    if (Effects::BaseEffect* reaction = mainButtonReactionEffect.Get()) {
        reaction->Play();
    }
    ShowHideToaster();
}

void WordGameFeatureDropdownView::PlayClip(const std::string& clip) {
    clips_.push_back(clip);
    clipPlayed_.Raise(clip);
}

void WordGameFeatureDropdownView::PlaySoloReceive() {
    PlayClip("receive");
}

void WordGameFeatureDropdownView::PlayWaveReceive(float delay) {
    Engine::ObjectPtr<WordGameFeatureDropdownView> self(this);
    // waveDelay_ serves as a plain timer: its values and duration are 0, and the callback after
    // the delay does the work.
    waveDelay_.Start(0, 0, 0, delay, [self] {
        if (WordGameFeatureDropdownView* view = self.Get()) {
            view->PlayClip("receive_wave");
        }
    });
}

void WordGameFeatureDropdownView::UpdateRoots() {
    const std::int32_t n = GetActiveChildCount();
    const bool any = n > 0;
    if (Engine::Transform* arrow = mainArrow.Get()) {
        SetActive(arrow->GetGameObject(), any);
    }
    for (Engine::UI::Button* button : {mainButton.Get(), dropMainButton.Get()}) {
        if (button != nullptr) {
            SetActive(button->GetGameObject(), any);
        }
    }
    SetActive(avatarRoot.Get(), any);
    if (Engine::UI::RectTransform* frame = containerView.Get()) {
        SetActive(frame->GetGameObject(), any);
    }
}

void WordGameFeatureDropdownView::SetVisible(const std::string& id, bool visible) {
    WordGameFeatureElementView* slot = FindSlotElementByID(id);
    if (slot == nullptr) {
        return;
    }
    // Only a change re-lays the list: the controllers confirm their visibility every second, and a re-layout that
    // replaced the opening would keep the list from ever closing by itself.
    const bool changed = slot->GetGameObject()->ActiveSelf() != visible;
    SetActive(slot->GetGameObject(), visible);
    UpdateRoots();
    // Hiding the last active element closes an open list, so the count has to be taken after
    // SetActive above.
    if (shown_ && GetActiveChildCount() < 1) {
        ShowHideToaster();
    }
    const WordGameFeatureElementView* main = defaultMainElement.Get();
    if (!visible && main != nullptr && main->featureId == id) {
        AssignElementState(DefaultId, ElementState::Default);
    }
    // After a hide the slot is inactive and visible is false, so the frame is laid out anew just
    // for an element that has appeared. When a fourth slot joins three at the default sizes, the
    // frame goes to 416 + 100 = 516.
    if (changed && shown_ && (IsActive(slot) || visible)) {
        float height = 0;
        float maxHeight = 0;
        CalculateDropdownHeight(height, maxHeight);
        if (Engine::UI::RectTransform* list = container.Get()) {
            list->SetSizeDelta({list->SizeDelta().x, maxHeight});
        }
        // It may replace the opening's animation: the auto-hide timer is armed at its end all the same.
        Engine::ObjectPtr<WordGameFeatureDropdownView> self(this);
        AnimateFrame({{height + slotGap, 0.1f}}, [self] {
            WordGameFeatureDropdownView* view = self.Get();
            if (view != nullptr && view->shown_ && !view->hideTimerArmed_) {
                view->hideTimerArmed_ = true;
                view->hideTimer_ = 0;
            }
        });
    }
}

void WordGameFeatureDropdownView::SetElementOffline(const std::string& id, bool offline) {
    if (WordGameFeatureElementView* slot = FindSlotElementByID(id)) {
        slot->SetOffline(offline);
    }
}

void WordGameFeatureDropdownView::LoadImageURL(const std::string& id, const std::string& url) {
    if (WordGameFeatureElementView* slot = FindSlotElementByID(id)) {
        slot->SetupImagesByURL(url);
    }
}

void WordGameFeatureDropdownView::LoadImageSprite(const std::string& id, const std::string& sprite) {
    if (WordGameFeatureElementView* slot = FindSlotElementByID(id)) {
        slot->SetupImagesSprite(sprite);
    }
}

void WordGameFeatureDropdownView::UpdateFeatureElement(const std::string& id, const DropdownValue& value) {
    if (WordGameFeatureElementView* slot = FindSlotElementByID(id)) {
        slot->UpdateElementValue(value);
    }
}

void WordGameFeatureDropdownView::UpdateFeatureElementAnimated(const std::string& id, const DropdownValue& value,
                                                               float delay) {
    const std::size_t slot = FindSlotByID(id);
    if (slot == NoSlot) {
        return;
    }
    // Even a delay of 0 waits for Advance to run it, and negative delays count as 0. The index
    // stays right through SetButtonsOrder, which moves transforms and not the entries of elements;
    // elements must not shrink while updates wait.
    pending_.push_back({slot, value, std::max(delay, 0.0f)});
}

// Shows one slot's new value in place of the header and then gives the header back. Counted from
// this call, the slot is fully in and takes the value at 0.3 seconds, the fades back begin at 1.3,
// and the header is current again at 1.8.
void WordGameFeatureDropdownView::RunAnimatedUpdate(std::size_t index, DropdownValue value) {
    WordGameFeatureElementView* slot = elements[index].Get();
    WordGameFeatureElementView* main = defaultMainElement.Get();
    if (slot == nullptr) {
        return;
    }
    if (WordGameFeatureElementView* shown = currentElement_.Get()) {
        shown->StopFade();
        if (main != nullptr) {
            main->StopFade();
        }
        if (shown != slot) {
            shown->FadeTo(0, 0.5f);
        }
        if (shown != main && main != nullptr) {
            // An earlier update was cut off before the header had returned. The header may be part
            // of the way in, so it is hidden again before the new slot comes up.
            main->SetAlpha(0);
            shown->UpdateElementValue(shown->LastValue());
        }
    }
    PlaySoloReceive();
    currentElement_ = slot;
    currentElementValue_ = value;
    Engine::ObjectPtr<WordGameFeatureDropdownView> self(this);
    Engine::ObjectPtr<WordGameFeatureElementView> shownSlot(slot);
    slot->FadeTo(1, 0.3f, 0, [self, shownSlot, value] {
        WordGameFeatureDropdownView* view = self.Get();
        WordGameFeatureElementView* element = shownSlot.Get();
        if (view == nullptr || element == nullptr) {
            return;
        }
        element->UpdateElementValue(value);
        WordGameFeatureElementView* header = view->defaultMainElement.Get();
        if (element != header) {
            element->FadeTo(0, 0.5f, 1);
        }
        if (header != nullptr) {
            header->FadeTo(1, 0.5f, 1, [self] {
                if (WordGameFeatureDropdownView* done = self.Get()) {
                    // currentElement_ goes back at the end of the fade, so an update that arrives
                    // earlier still finds the slot it has to fade out.
                    done->currentElement_ = done->defaultMainElement;
                }
            });
        } else {
            view->currentElement_ = nullptr;
        }
    });
}

void WordGameFeatureDropdownView::FlyItem(const std::string& id, const DropdownValue& data) {
    if (WordGameFeatureElementView* slot = FindSlotElementByID(id)) {
        slot->FlyElementItem(data);
    }
}

void WordGameFeatureDropdownView::FadeDefaultHeader(float alpha) {
    const Engine::UI::CanvasGroup* group = defaultHeaderGroup.Get();
    if (group == nullptr) {
        return;
    }
    Engine::ObjectPtr<Engine::UI::CanvasGroup> target = defaultHeaderGroup;
    headerFade_.Start(group->Alpha(), alpha, HeaderFade, 0, nullptr);
}

// MainIcon and Alert raise the slot of id into the header and fade the default header out; a slot
// already in that state is left alone. Default ignores id and acts on whichever element holds the
// header now.
void WordGameFeatureDropdownView::AssignElementState(const std::string& id, ElementState state) {
    switch (state) {
    case ElementState::MainIcon: {
        WordGameFeatureElementView* slot = FindSlotElementByID(id);
        if (slot == nullptr || slot->elementState == ElementState::MainIcon) {
            return;
        }
        if (slot->elementState == ElementState::Alert) {
            slot->SetupAlertState(false);
        }
        slot->elementState = ElementState::MainIcon;
        SetupAvatarHeaderByID(id);
        FadeDefaultHeader(0);
        return;
    }
    case ElementState::Alert: {
        WordGameFeatureElementView* slot = FindSlotElementByID(id);
        if (slot == nullptr || slot->elementState == ElementState::Alert) {
            return;
        }
        slot->SetupAlertState(true);
        slot->elementState = ElementState::Alert;
        SetupAvatarHeaderByID(id);
        FadeDefaultHeader(0);
        return;
    }
    case ElementState::Default: {
        WordGameFeatureElementView* main = defaultMainElement.Get();
        if (main == nullptr || main->featureId == DefaultId) {
            return;
        }
        if (main->IsAlerting()) {
            main->SetupAlertState(false);
        }
        // Without this reset a later request for the element's old state would be taken as a
        // repeat and ignored. main is still the element being replaced, because defaultMainElement
        // changes when its fade-out ends.
        main->elementState = ElementState::Default;
        SetupAvatarHeaderByID(DefaultId);
        FadeDefaultHeader(1);
        return;
    }
    }
}

// Crossfades from the element holding the header to the one for id. defaultMainElement and
// currentHeaderId_ change when the old one has faded out, 0.5 seconds later, or at once when there
// is none to fade. onCompleted runs at that moment; it is not called on the early returns, when id
// has no element or there is nothing to swap.
void WordGameFeatureDropdownView::SetupAvatarHeaderByID(const std::string& id, std::function<void()> onCompleted) {
    WordGameFeatureElementView* next = id == DefaultId ? initialAvatar_.Get() : FindSlotElementByID(id);
    if (next == nullptr) {
        return;
    }
    if (std::fabs(next->Alpha() - 1.0f) > 0.001f) {
        next->inTransition = true;
        Engine::ObjectPtr<WordGameFeatureElementView> fading(next);
        next->FadeTo(1, 0.4f, 0, [fading] {
            if (WordGameFeatureElementView* done = fading.Get()) {
                done->inTransition = false;
            }
        });
    }
    WordGameFeatureElementView* main = defaultMainElement.Get();
    WordGameFeatureElementView* leaving = main;
    if (main != nullptr && main->featureId == next->featureId) {
        // The element already leads, yet the default one may still be fully visible beside it;
        // then that one is faded out. Otherwise there is nothing to swap.
        WordGameFeatureElementView* initial = initialAvatar_.Get();
        if (initial == nullptr || std::fabs(initial->Alpha() - 1.0f) > 0.001f || initial == next) {
            return;
        }
        leaving = initial;
    }
    const std::size_t index = FindSlotByID(id);
    // The header id is the slot's index in elements, so elements[2] gives 2; the default header,
    // or an element without a slot, gives -1.
    const std::int32_t header = id == DefaultId || index == NoSlot ? -1 : static_cast<std::int32_t>(index);
    Engine::ObjectPtr<WordGameFeatureDropdownView> self(this);
    Engine::ObjectPtr<WordGameFeatureElementView> incoming(next);
    const auto complete = [self, incoming, header, onCompleted] {
        if (WordGameFeatureDropdownView* view = self.Get()) {
            view->currentHeaderId_ = header;
            view->defaultMainElement = incoming;
            if (onCompleted) {
                onCompleted();
            }
        }
    };
    if (leaving == nullptr) {
        complete();
        return;
    }
    leaving->inTransition = true;
    Engine::ObjectPtr<WordGameFeatureElementView> outgoing(leaving);
    leaving->FadeTo(0, 0.5f, 0, [outgoing, complete] {
        if (WordGameFeatureElementView* done = outgoing.Get()) {
            done->inTransition = false;
        }
        complete();
    });
}

void WordGameFeatureDropdownView::ElementTooltipShow(const std::string& id, std::int32_t tooltip) {
    if (WordGameFeatureElementView* slot = FindSlotElementByID(id)) {
        slot->ShowTooltip(tooltip);
    }
}

WordGameFeatureElementTooltipView* WordGameFeatureDropdownView::FindElementTooltip(const std::string& id,
                                                                                   std::int32_t tooltip) const {
    WordGameFeatureElementView* slot = FindSlotElementByID(id);
    return slot ? slot->ElementTooltipData(tooltip) : nullptr;
}

// Goes by ActiveInHierarchy while GetActiveChildCount goes by ActiveSelf, so an active slot under
// an inactive parent is counted there but not listed here. With none set, "none" comes first even
// when ids follow it.
std::vector<std::string> WordGameFeatureDropdownView::DropdownActiveFeaturesID(bool none) const {
    std::vector<std::string> ids;
    if (none) {
        ids.emplace_back("none");
    }
    for (const auto& slot : elements) {
        if (slot && slot->GetGameObject()->ActiveInHierarchy()) {
            ids.push_back(slot->featureId);
        }
    }
    return ids;
}

void WordGameFeatureDropdownView::OnLevelStarted() {
    const bool any = GetActiveChildCount() > 0;
    const bool connected = !services_ || !services_->IsConnected || services_->IsConnected();
    // The two roots exclude each other: 2 active elements and no connection turn avatarRoot off
    // and offlineRoot on, and without an active element both are off.
    SetActive(avatarRoot.Get(), any && connected);
    SetActive(offlineRoot.Get(), any && !connected);
}

void WordGameFeatureDropdownView::Advance(float seconds) {
    if (const auto height = frame_.Advance(seconds)) {
        SetFrameHeight(*height);
        if (!frame_.active) {
            // The height was set just above, so the next step starts where this one ended. One
            // step ends per call at most, and time left over is not carried into the next.
            if (!frameSteps_.empty()) {
                const FrameStep next = frameSteps_.front();
                frameSteps_.erase(frameSteps_.begin());
                frame_.Start(FrameHeight(), next.to, next.duration, 0, nullptr);
            } else if (auto done = std::exchange(frameDone_, nullptr)) {
                // frameDone_ was emptied before this call, so the callback may start a new
                // animation without its own callback being lost.
                done();
            }
        }
    }
    if (const auto scale = scale_.Advance(seconds)) {
        SetScale(*scale);
    }
    if (const auto pivot = pivot_.Advance(seconds)) {
        SetPivotY(*pivot);
    }
    if (const auto alpha = headerFade_.Advance(seconds)) {
        SetAlpha(defaultHeaderGroup, *alpha);
    }
    waveDelay_.Advance(seconds);
    for (const auto& slot : elements) {
        if (WordGameFeatureElementView* element = slot.Get()) {
            element->AdvanceFade(seconds);
        }
    }
    // The default element may stand outside elements and then needs its own advance. If its id has
    // a slot, the loop above has moved it already, and a second advance would run its fades at
    // double speed.
    if (WordGameFeatureElementView* initial = initialAvatar_.Get();
        initial != nullptr && FindSlotByID(initial->featureId) == NoSlot) {
        initial->AdvanceFade(seconds);
    }
    for (std::size_t i = 0; i < pending_.size();) {
        pending_[i].wait -= seconds;
        if (pending_[i].wait > 0) {
            ++i;
            continue;
        }
        // The entry is taken out before it runs, because listeners of the clip may queue further
        // updates and reallocate pending_. i stays put, since the next entry has moved into its
        // place.
        AnimatedUpdate update = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        RunAnimatedUpdate(update.slot, std::move(update.value));
    }
    if (hideTimerArmed_) {
        hideTimer_ += seconds;
        // With the default 3 seconds the list closes on the first frame past 3. The timer is
        // disarmed before the toggle, so it can't toggle the list again on the next frame.
        if (hideTimer_ > autoHideTime) {
            hideTimerArmed_ = false;
            hideTimer_ = 0;
            if (shown_) {
                ShowHideToaster();
            }
        }
    }
}

} // namespace Corvella::Tillora::Presentation
