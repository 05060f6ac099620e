/*
 * Shows a long vertical list with few objects: only rows inside the viewport have a cell, and
 * cells that scroll out wait in a pool for reuse. Generate stores the template and binder, sizes
 * the content for all rows and subscribes to the scroll rect; from then on each scroll change runs
 * Refresh, which swaps cells between the pool and the display. The jump methods turn a row index
 * into a normalized scroll position. Until Generate has run, Refresh and the jumps do nothing.
 */
#include "platform/ui/UnlimitedScroller.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine::UI {

// Copies the settings only. Template, binder, cells, pool and subscription stay with the source,
// so a copy shows nothing until its own Generate.
VerticalUnlimitedScroller::VerticalUnlimitedScroller(const VerticalUnlimitedScroller& other)
    : UIBehaviour(other), scroll_(other.scroll_), spacing_(other.spacing_), paddingTop_(other.paddingTop_),
      paddingBottom_(other.paddingBottom_) {}

void VerticalUnlimitedScroller::OnCloned(const CloneMap& map) {
    // The copy constructor took over the source's scroll rect; this switches to the counterpart in
    // the cloned tree.
    scroll_.Reset(map.Remap(scroll_.Get()));
}

float VerticalUnlimitedScroller::ViewportHeight() const {
    const ScrollRect* scroll = scroll_.Get();
    const RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    return viewport ? viewport->GetRect().height : 0.0f;
}

float VerticalUnlimitedScroller::ContentHeight() const {
    const ScrollRect* scroll = scroll_.Get();
    const RectTransform* content = scroll ? scroll->Content() : nullptr;
    return content ? content->GetRect().height : 0.0f;
}

// Clear runs first and moves the shown cells into the pool, so the same template reuses them and a
// different one destroys them with the rest of the pool. A negative count is treated as 0.
void VerticalUnlimitedScroller::Generate(const GameObject& cellTemplate, std::int32_t count, Binder bind) {
    Clear();
    ScrollRect* scroll = scroll_.Get();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    if (template_ != &cellTemplate) {
        for (auto& instance : pool_) {
            if (GameObject* go = instance.Get()) {
                Object::Destroy(go);
            }
        }
        pool_.clear();
    }
    template_ = &cellTemplate;
    bind_ = std::move(bind);
    count_ = std::max(0, count);
    const auto* templateRect = dynamic_cast<const RectTransform*>(cellTemplate.GetTransform());
    rowHeight_ = templateRect ? templateRect->SizeDelta().y : 0.0f;
    // Anchored and pivoted at the top edge, so the content grows downwards and its anchored y is
    // the distance scrolled from the top, as Refresh and TryGetPosition read it.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // Spacing lies only between rows: 5 rows of 40 with spacing 5 and paddings of 10 give 20 + 200
    // + 20 = 240.
    const float height = count_ == 0 ? 0.0f
                                     : paddingTop_ + paddingBottom_ + rowHeight_ * static_cast<float>(count_) +
                                           spacing_ * static_cast<float>(count_ - 1);
    content->SetSizeWithCurrentAnchors(Axis::Vertical, height);
    // Subscribed once and kept across later calls. The callback holds an ObjectPtr rather than
    // `this`, so it does nothing once the list is gone.
    if (!scrolled_.IsActive()) {
        ObjectPtr<VerticalUnlimitedScroller> self(this);
        scrolled_ = scroll->OnValueChanged().Subscribe([self](Vector2) {
            if (auto* list = self.Get()) {
                list->Refresh();
            }
        });
    }
    Refresh();
}

// Keeps the template and the pool, so a following Generate can reuse the cells. Index -1 marks a
// cell that shows no row.
void VerticalUnlimitedScroller::Clear() {
    for (const auto& cell : displayed_) {
        if (cell.instance != nullptr && cell.instance->IsAlive()) {
            if (auto* standard = cell.instance->GetComponent<UnlimitedScrollCell>()) {
                standard->index_ = -1;
            }
            cell.instance->SetActive(false);
            pool_.emplace_back(cell.instance);
        }
    }
    displayed_.clear();
    count_ = 0;
    bind_ = nullptr;
}

// Pool entries whose object was destroyed meanwhile are dropped on the way. The result is inactive
// in both cases, so the caller can place it before it is shown.
GameObject* VerticalUnlimitedScroller::Take() {
    while (!pool_.empty()) {
        GameObject* go = pool_.back().Get();
        pool_.pop_back();
        if (go != nullptr) {
            return go;
        }
    }
    GameObject* parent = scroll_ && scroll_->Content() ? scroll_->Content()->GetGameObject() : GetGameObject();
    GameObject* copy = GameObject::Instantiate(*template_, parent);
    if (copy->GetComponent<UnlimitedScrollCell>() == nullptr) {
        copy->AddComponent<UnlimitedScrollCell>();
    }
    copy->SetActive(false);
    return copy;
}

// Stretches the cell across the content's width and offsets it down from the top, hence the minus
// sign. With padding 10, height 40 and spacing 5, row 3 sits at -(10 + 3 * 45) = -145.
void VerticalUnlimitedScroller::Place(GameObject& instance, std::int32_t row) const {
    auto& rect = EnsureRectTransform(instance);
    rect.SetPivot({0.5f, 1});
    rect.SetPlacement({0, 1}, {1, 1}, {0, -(paddingTop_ + static_cast<float>(row) * (rowHeight_ + spacing_))},
                      {0, rowHeight_});
}

void VerticalUnlimitedScroller::Refresh() {
    // The binder or OnAppear may scroll the list and come back here while the cells are being
    // swapped; the nested call is ignored.
    if (refreshing_) {
        return;
    }
    ScrollRect* scroll = scroll_.Get();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr || template_ == nullptr) {
        return;
    }
    refreshing_ = true;
    // This empty range stands when there are no rows or the pitch is not positive, and sends every
    // shown cell to the pool.
    std::int32_t first = 0;
    std::int32_t last = -1;
    const float pitch = rowHeight_ + spacing_;
    if (count_ > 0 && pitch > 0) {
        const float y = content->AnchoredPosition().y;
        const float view = ViewportHeight();
        // With padding 10, pitch 45, y = 100 and a view of 200, first is floor(90 / 45) = 2 and
        // last is floor(290 / 45) = 6. The clamp covers scrolling past either end.
        first = std::clamp(static_cast<std::int32_t>(std::floor((y - paddingTop_) / pitch)), 0, count_ - 1);
        last = std::clamp(static_cast<std::int32_t>(std::floor((y + view - paddingTop_) / pitch)), 0, count_ - 1);
    }
    // Cells that left the range are pooled before new rows are filled, so Take can hand them out
    // again in the same call.
    std::vector<DisplayedCell> kept;
    for (const auto& cell : displayed_) {
        if (cell.instance == nullptr || !cell.instance->IsAlive()) {
            continue;
        }
        if (cell.row >= first && cell.row <= last) {
            kept.push_back(cell);
        } else {
            if (auto* standard = cell.instance->GetComponent<UnlimitedScrollCell>()) {
                standard->index_ = -1;
            }
            cell.instance->SetActive(false);
            pool_.emplace_back(cell.instance);
        }
    }
    std::vector<DisplayedCell> next;
    for (std::int32_t row = first; row <= last; ++row) {
        const auto it = std::find_if(kept.begin(), kept.end(), [row](const DisplayedCell& c) { return c.row == row; });
        if (it != kept.end()) {
            // A row that stays visible keeps its cell and is not bound again.
            next.push_back(*it);
            continue;
        }
        GameObject* instance = Take();
        Place(*instance, row);
        instance->SetActive(true);
        auto* standard = instance->GetComponent<UnlimitedScrollCell>();
        if (standard != nullptr) {
            standard->index_ = row;
        }
        next.push_back({row, instance});
        if (bind_) {
            bind_(row, *instance);
        }
        // The binder may have destroyed the instance, so this is checked before OnAppear.
        if (standard != nullptr && instance->IsAlive()) {
            standard->OnAppear();
        }
    }
    displayed_ = std::move(next);
    refreshing_ = false;
}

// Returns false and leaves `position` untouched when there are no rows, when the content fits the
// view, or when a method other than Center finds the row fully visible. Past the first test
// `range` is above zero, so the division below holds.
bool VerticalUnlimitedScroller::TryGetPosition(std::int32_t index, UnlimitedScrollJump method, float& position) const {
    const float content = ContentHeight();
    const float view = ViewportHeight();
    if (count_ == 0 || content <= view) {
        return false;
    }
    index = std::clamp(index, 0, count_ - 1);
    const float range = content - view;
    const float rowTop = paddingTop_ + static_cast<float>(index) * (rowHeight_ + spacing_);
    // Normalized 1 shows the top; the viewport's top at distance d from the content's top is 1 - d / range.
    float top = 0;
    if (method == UnlimitedScrollJump::Center) {
        // With content 1000, view 200 and a row of 40 at 400, top is 400 + 20 - 100 = 320 and the
        // position is 1 - 320 / 800 = 0.6.
        top = rowTop + rowHeight_ / 2 - view / 2;
    } else {
        const float y = scroll_->Content()->AnchoredPosition().y;
        if (rowTop >= y && rowTop + rowHeight_ <= y + view) {
            return false;
        }
        // Moves as little as needed: a row above the view is aligned to its top edge, one below to
        // its bottom edge.
        top = rowTop < y ? rowTop : rowTop + rowHeight_ - view;
    }
    position = std::clamp(1 - top / range, 0.0f, 1.0f);
    return true;
}

void VerticalUnlimitedScroller::JumpTo(std::int32_t index, UnlimitedScrollJump method) {
    float position = 0;
    if (scroll_ && TryGetPosition(index, method, position)) {
        // Ends a running animation, which would otherwise overwrite the new position in the next
        // frame.
        StopAllCoroutines();
        scroll_->SetVerticalNormalizedPosition(position);
    }
}

// A refused jump returns before StopAllCoroutines, so an animation already running goes on.
void VerticalUnlimitedScroller::JumpToAnimated(std::int32_t index, UnlimitedScrollJump method, float duration) {
    float target = 0;
    if (!scroll_ || !TryGetPosition(index, method, target)) {
        return;
    }
    StopAllCoroutines();
    ObjectPtr<ScrollRect> scroll = scroll_;
    StartCoroutine([scroll, target, duration]() -> Routine {
        ScrollRect* s = scroll.Get();
        if (s == nullptr) {
            co_return;
        }
        const float start = s->VerticalNormalizedPosition();
        float elapsed = 0;
        // A duration of zero or less skips the loop, and with it the division, and goes straight
        // to the target.
        while (elapsed < duration) {
            {
                NextFrame wait{};
                co_await wait;
            }
            elapsed += Time::DeltaTime();
            // Fetched again after each wait, since the scroll rect may be destroyed between
            // frames.
            s = scroll.Get();
            if (s == nullptr) {
                co_return;
            }
            s->SetVerticalNormalizedPosition(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        }
        if ((s = scroll.Get()) != nullptr) {
            s->SetVerticalNormalizedPosition(target);
        }
    });
}

void VerticalUnlimitedScroller::OnDestroy() {
    scrolled_.Dispose();
}

} // namespace Corvella::Engine::UI
