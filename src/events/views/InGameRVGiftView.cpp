/*
 * Flies a gift object across its parent, and back again with `flyBack`. MoveInWave restarts the
 * clock and raises the moving flag, Update turns elapsed time into a progress from 0 to 1, and
 * Place turns that progress into a position. ResetView can end the flight at any point. Hiding the
 * gift alone does not end it, since Update looks only at the moving flag.
 */
#include "events/views/InGameRVGiftView.h"

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvella::Tillora {

namespace {

Engine::UI::RectTransform* RectOf(Engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

const char* KindName(FlyGiftType type) {
    switch (type) {
    case FlyGiftType::Install:
        return "Install gift";
    case FlyGiftType::Popup:
        return "Video gift";
    case FlyGiftType::Balloon:
        break;
    }
    return "Balloon gift";
}

} // namespace

void InGameRVGiftView::SetActive(bool active) {
    if (gift) {
        gift->SetActive(active);
    }
}

void InGameRVGiftView::SetTimerActive(bool active) {
    if (timer) {
        timer->SetActive(active);
    }
}

void InGameRVGiftView::SetGiftType(FlyGiftType type) {
    type_ = type;
    if (kindText) {
        kindText->SetText(KindName(type));
    }
}

void InGameRVGiftView::MoveInWave(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0.0f;
    moving_ = true;
    returning_ = false;
    Place(0.0f);
}

void InGameRVGiftView::FlyTest() {
    SetActive(true);
    MoveInWave(FlyTestSeconds);
}

void InGameRVGiftView::SetTimerText(const std::string& text) {
    if (timerText) {
        timerText->SetText(text);
    }
}

void InGameRVGiftView::ResetView(bool hide) {
    moving_ = false;
    returning_ = false;
    elapsed_ = 0.0f;
    Place(0.0f);
    if (hide) {
        SetActive(false);
    }
}

bool InGameRVGiftView::IsGiftOnScreen() const {
    Engine::UI::RectTransform* rect = RectOf(gift.Get());
    Engine::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (rect == nullptr || !gift->ActiveInHierarchy()) {
        return false;
    }
    // Without a parent rectangle there is nothing to be outside of, so an active gift counts as on
    // screen.
    return parent == nullptr || rect->WorldRect().Overlaps(parent->WorldRect());
}

void InGameRVGiftView::Update() {
    if (!moving_) {
        return;
    }
    elapsed_ += Engine::Time::DeltaTime();
    // A zero duration counts as finished at once, which avoids a division by zero; 1 second into a
    // 4-second flight gives 0.25.
    const float progress = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    // On the way back the same path runs from its end to its start.
    Place(returning_ ? 1.0f - progress : progress);
    if (progress < 1.0f) {
        return;
    }
    // The end of the first leg restarts the clock instead of ending the flight, so IsMoving stays
    // true until the way back is done.
    if (flyBack && !returning_) {
        returning_ = true;
        elapsed_ = 0.0f;
        return;
    }
    moving_ = false;
    returning_ = false;
}

// From just beyond the parent's right edge (progress 0) to just beyond its left one (1), on a sine wave.
void InGameRVGiftView::Place(float progress) {
    Engine::UI::RectTransform* rect = RectOf(gift.Get());
    Engine::UI::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (rect == nullptr || parent == nullptr) {
        return;
    }
    // Half of both widths together clears the edge when anchors and pivot are centred: a parent
    // 800 wide and a gift 100 wide give 450, so x runs from 450 to -450.
    const float reach = (parent->Size().x + rect->Size().x) / 2.0f;
    const float x = reach - 2.0f * reach * progress;
    const float y = waveHeight * std::sin(2.0f * std::numbers::pi_v<float> * waves * progress);
    rect->SetAnchoredPosition({x, y});
}

} // namespace Corvella::Tillora
