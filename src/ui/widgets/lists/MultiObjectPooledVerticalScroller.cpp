/*
 * Shows a long column of rows of mixed heights with instances for just the rows near the viewport.
 * Generate checks its input, captures the scene's settings once, builds the tables of heights and
 * offsets and then creates the first rows; from then on scroll events drive OnScroll, which swaps
 * rows at either end. Each row created or removed trades its height against the group's padding on
 * that side. The offset table is the shared base: the visible range, the top padding and the jump
 * targets are all read from it, so it must match the row list.
 */
#include "ui/widgets/lists/MultiObjectPooledVerticalScroller.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"
#include "ui/widgets/lists/RectOffsetExtensions.h"
#include "ui/widgets/lists/VisibleRange.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Corvella::Widgets {

using Engine::GameObject;

namespace {
// Gives the shortest text that reads back as the same float, whatever the locale. The characters
// are not null-terminated, so the string is built from the end pointer.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

void MultiObjectPooledVerticalScroller::OnCloned(const Engine::CloneMap& map) {
    VerticalLayoutGroup::OnCloned(map);
    // The copy constructor takes over the source's pointer; remapping lets a list cloned together
    // with its scroll view follow the cloned view.
    scrollRect.Reset(map.Remap(scrollRect.Get()));
}

void MultiObjectPooledVerticalScroller::OnDestroy() {
    scrolled_.Dispose();
}

float MultiObjectPooledVerticalScroller::ViewportHeight() const {
    const Engine::UI::RectTransform* viewport = viewportRectTransform_.Get();
    return viewport ? viewport->GetRect().height : 0.0f;
}

float MultiObjectPooledVerticalScroller::ContentHeight() const {
    const Engine::UI::RectTransform* content = RectT();
    return content ? content->GetRect().height : 0.0f;
}

void MultiObjectPooledVerticalScroller::SetContentHeight(float height) {
    if (Engine::UI::RectTransform* content = RectT()) {
        content->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, height);
    }
}

// The content's anchored y grows as the list is scrolled down, so 0 is the top of the list.
float MultiObjectPooledVerticalScroller::ScrolledBy() const {
    const Engine::UI::RectTransform* content = RectT();
    return content ? content->AnchoredPosition().y : 0.0f;
}

// Runs once, on the first Generate. The padding has to be read here, before the list writes its
// own values over it; Clear and later generations rely on this saved copy.
void MultiObjectPooledVerticalScroller::Initialize() {
    Engine::UI::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) {
        throw InvalidOperationException("A pooled list needs its scroll view.");
    }
    viewportRectTransform_.Reset(scroll->Viewport());
    const Engine::UI::RectOffset& padding = GroupPadding();
    offsetPadding_ = {padding.top, padding.bottom, padding.left, padding.right};
    // The handler holds an object pointer instead of `this`, so an event arriving after the list
    // is gone does nothing.
    Engine::ObjectPtr<MultiObjectPooledVerticalScroller> self(this);
    scrolled_ = scroll->OnValueChanged().Subscribe([self](Engine::Vector2) {
        if (auto* list = self.Get()) {
            list->OnScroll();
        }
    });
    initialized_ = true;
}

// Both arguments are checked in full before any member changes, so a rejected call leaves the list
// as it was. An empty `items` is valid: the list then counts as generated but has no rows.
void MultiObjectPooledVerticalScroller::Generate(const std::vector<const GameObject*>& templates,
                                                 std::vector<std::int32_t> items, Callback onGenerate) {
    if (generated_) {
        throw InvalidOperationException("Already generated.");
    }
    for (const GameObject* t : templates) {
        if (t == nullptr) {
            throw ArgumentNullException("templates");
        }
    }
    for (std::int32_t item : items) {
        if (item < 0 || item >= static_cast<std::int32_t>(templates.size())) {
            throw ArgumentOutOfRangeException("items", "A row names a template that is not given.");
        }
    }
    if (!initialized_) {
        Initialize();
    }
    // Must come before InitParams, which reads the row count and the heights through itemTypes_.
    itemTypes_ = std::move(items);
    onCellGenerate_ = std::move(onGenerate);
    InitParams(templates);
    // Set only after InitParams: a scroll event raised while the content is being resized is
    // ignored by OnScroll, as the tables are not complete yet.
    generated_ = true;
    if (!itemTypes_.empty()) {
        GenerateAllCells();
    }
}

// The heights are filled first, since Height looks up each row's template in them. A template
// without a RectTransform counts as 0 high.
void MultiObjectPooledVerticalScroller::InitParams(const std::vector<const GameObject*>& templates) {
    cellY_.clear();
    for (const GameObject* t : templates) {
        const auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(t->GetTransform());
        cellY_.push_back(rect ? rect->SizeDelta().y : 0.0f);
    }
    spacingY_ = Spacing();
    const std::int32_t n = ItemsCount();
    float rows = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        rows += Height(i);
    }
    // Heights 100, 50 and 100 with spacing 10 and paddings of 20 give 250 + 20 + 40 = 310. The
    // lower bound of 0 keeps an empty list from subtracting a spacing.
    SetContentHeight(rows + spacingY_ * static_cast<float>(std::max(0, n - 1)) +
                     static_cast<float>(offsetPadding_.Top + offsetPadding_.Bottom));
    for (auto& pool : pools_) {
        pool->Clear();
    }
    pools_.clear();
    // The pools stand in the order of the templates, because a row's template index also selects
    // its pool.
    for (const GameObject* t : templates) {
        pools_.push_back(std::make_unique<SceneItemsPool>(*GetTransform(), *t));
    }
    instances_.assign(static_cast<std::size_t>(n), Engine::ObjectPtr<GameObject>());
    // One entry more than there are rows, so that `i + 1` is valid for the last row too. Offsets
    // leave out the top padding: heights 100, 50 and 100 with spacing 10 give 0, 110, 170 and 280,
    // the last including a trailing spacing.
    positions_.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (std::int32_t i = 0; i < n; ++i) {
        positions_[static_cast<std::size_t>(i) + 1] = positions_[static_cast<std::size_t>(i)] + Height(i) + spacingY_;
    }
}

void MultiObjectPooledVerticalScroller::Clear() {
    if (!generated_) {
        return;
    }
    DestroyAllCells();
    // Cleared before the content is resized, so that a scroll event caused by the resize creates
    // no rows.
    generated_ = false;
    SetContentHeight(0);
    Engine::UI::RectOffset padding = GroupPadding();
    padding.top = offsetPadding_.Top;
    padding.bottom = offsetPadding_.Bottom;
    padding.left = offsetPadding_.Left;
    padding.right = offsetPadding_.Right;
    SetPadding(padding);
}

// A row counts as visible until its trailing spacing has also left the top edge. With offsets 0,
// 110, 170, 280 and top padding 20, a scroll of 140 gives an edge of 120, and row 1 is the first
// whose end (170) lies beyond it.
std::int32_t MultiObjectPooledVerticalScroller::GetEstimatedFirstRow() const {
    const float top = ScrolledBy() - static_cast<float>(offsetPadding_.Top);
    for (std::int32_t i = 0; i < ItemsCount(); ++i) {
        if (positions_[static_cast<std::size_t>(i) + 1] > top) {
            return i;
        }
    }
    return 0;
}

std::int32_t MultiObjectPooledVerticalScroller::GetEstimatedLastRow() const {
    const float bottom = ScrolledBy() + ViewportHeight() - static_cast<float>(offsetPadding_.Top);
    for (std::int32_t i = ItemsCount() - 1; i >= 0; --i) {
        // Strict comparison: a row that starts exactly at the viewport's bottom edge is not needed
        // yet.
        if (positions_[static_cast<std::size_t>(i)] < bottom) {
            return i;
        }
    }
    return ItemsCount() - 1;
}

void MultiObjectPooledVerticalScroller::GenerateAllCells() {
    const std::int32_t first = GetEstimatedFirstRow();
    const std::int32_t last = GetEstimatedLastRow();
    currentFirstRow_ = first;
    currentLastRow_ = last;
    Engine::UI::RectOffset padding = GroupPadding();
    padding.left = offsetPadding_.Left;
    padding.right = offsetPadding_.Right;
    // Stands in for the rows above the first one: with first row 1 at offset 110 and a designer's
    // padding of 20 it is 130, which puts the row where it would be in the full list.
    padding.top =
        offsetPadding_.Top + static_cast<std::int32_t>(std::trunc(positions_[static_cast<std::size_t>(first)]));
    padding.bottom =
        offsetPadding_.Bottom +
        static_cast<std::int32_t>(std::trunc(ContentHeight() - positions_[static_cast<std::size_t>(last) + 1]));
    SetPadding(padding);
    // Ascending order matters, as each row is appended as the last sibling.
    for (std::int32_t row = first; row <= last; ++row) {
        GenerateRow(row, false);
    }
}

void MultiObjectPooledVerticalScroller::GenerateCell(std::int32_t row, bool onTop) {
    const std::int32_t type = itemTypes_[static_cast<std::size_t>(row)];
    GameObject& instance = pools_[static_cast<std::size_t>(type)]->Get([&](GameObject& go) {
        // The layout group places children in sibling order, so a row entering at the top must
        // become the first child and one entering at the bottom the last. This also corrects the
        // order of a reused instance.
        go.SetSiblingIndex(onTop ? 0 : go.Parent()->ChildCount());
        if (onCellGenerate_) {
            onCellGenerate_(type, row, go);
        }
    });
    // Recorded after Get has returned, so TryGetDisplayedItem does not find the row yet from
    // inside the generate callback.
    instances_[static_cast<std::size_t>(row)].Reset(&instance);
}

void MultiObjectPooledVerticalScroller::DestroyCell(std::int32_t row) {
    auto& slot = instances_[static_cast<std::size_t>(row)];
    if (GameObject* instance = slot.Get()) {
        pools_[static_cast<std::size_t>(itemTypes_[static_cast<std::size_t>(row)])]->Return(*instance);
    }
    // The slot is emptied even when the instance no longer exists, so that it never names an
    // object that may be showing another row.
    slot.Reset();
}

void MultiObjectPooledVerticalScroller::AddPadding(bool top, std::int32_t delta) {
    Engine::UI::RectOffset padding = GroupPadding();
    (top ? padding.top : padding.bottom) += delta;
    SetPadding(padding);
}

// The padding on the row's side shrinks by what the row now fills, so the other rows stay in
// place. DestroyRow must truncate the same sum: a height of 50.5 with spacing 10 takes 60 away
// here and gives 60 back there, leaving no drift.
void MultiObjectPooledVerticalScroller::GenerateRow(std::int32_t row, bool onTop) {
    GenerateCell(row, onTop);
    AddPadding(onTop, -static_cast<std::int32_t>(std::trunc(Height(row) + spacingY_)));
}

void MultiObjectPooledVerticalScroller::DestroyRow(std::int32_t row, bool onTop) {
    DestroyCell(row);
    AddPadding(onTop, static_cast<std::int32_t>(std::trunc(Height(row) + spacingY_)));
}

// Leaves the padding alone; the callers set it anew, GenerateAllCells for the next range and Clear
// to the designer's values.
void MultiObjectPooledVerticalScroller::DestroyAllCells() {
    for (auto& pool : pools_) {
        pool->ReturnAll();
    }
    for (auto& slot : instances_) {
        slot.Reset();
    }
}

void MultiObjectPooledVerticalScroller::OnScroll() {
    // For an empty list the estimated last row would be -1, so no range is computed for it.
    if (!generated_ || ItemsCount() <= 0) {
        return;
    }
    // The callbacks remove a row at the top or bottom, add one at the top or bottom, or rebuild
    // the whole range. The per-row ones adjust the padding, while the rebuild computes it afresh.
    VisibleRange::Update(
        currentFirstRow_, currentLastRow_, GetEstimatedFirstRow(), GetEstimatedLastRow(),
        [this](std::int32_t row) { DestroyRow(row, true); }, [this](std::int32_t row) { DestroyRow(row, false); },
        [this](std::int32_t row) { GenerateRow(row, true); }, [this](std::int32_t row) { GenerateRow(row, false); },
        [this] {
            DestroyAllCells();
            GenerateAllCells();
        });
}

// The result is the viewport's distance from the content's bottom edge, divided by the scrollable
// height: 1 is the top of the list, 0 its end. Content 310, viewport 150, top padding 20 and a row
// at offset 110 give rowTop 180; FirstInView leaves 30, and 30 / 160 is 0.1875.
bool MultiObjectPooledVerticalScroller::TryGetScrollPosition(std::int32_t index, ScrollingJumpMethod method,
                                                             float& position) const {
    position = 0;
    const float content = ContentHeight();
    const float view = ViewportHeight();
    // Requiring content larger than the viewport also keeps the divisor below positive.
    if (index < 0 || index >= ItemsCount() || content <= view) {
        return false;
    }
    // The distance from the content's bottom edge to the row's top edge.
    const float rowTop = content - static_cast<float>(offsetPadding_.Top) - positions_[static_cast<std::size_t>(index)];
    const float h = Height(index);
    float bottom = 0;
    switch (method) {
    case ScrollingJumpMethod::Center:
        bottom = rowTop - 0.5f * h - 0.5f * view;
        break;
    case ScrollingJumpMethod::FirstInView:
        bottom = rowTop - view;
        break;
    case ScrollingJumpMethod::OnScreen:
        // A row that is only partly in view counts as on screen, so no jump is made for it.
        if (index >= GetEstimatedFirstRow() && index <= GetEstimatedLastRow()) {
            return false;
        }
        // Moves by the shorter way: a row below the view gets its bottom edge at the viewport's
        // bottom, a row above it gets its top edge at the viewport's top.
        bottom = index > GetEstimatedLastRow() ? rowTop - h : rowTop - view;
        break;
    default:
        throw NotImplementedException("Provided jump method " + std::to_string(static_cast<std::int32_t>(method)) +
                                      " is not implemented.");
    }
    // Rows near the end cannot reach the wanted place: a rowTop of 120 with a viewport of 150
    // gives -30, which becomes 0, the end of the list.
    position = std::clamp(bottom / (content - view), 0.0f, 1.0f);
    return true;
}

void MultiObjectPooledVerticalScroller::JumpTo(std::int32_t index, ScrollingJumpMethod method) {
    // The inner max keeps the clamp's bounds in order for an empty list; index 0 is then turned
    // down by TryGetScrollPosition.
    index = std::clamp(index, 0, std::max(0, ItemsCount() - 1));
    float position = 0;
    if (TryGetScrollPosition(index, method, position) && scrollRect) {
        Engine::Debug::Log("Jump to " + std::to_string(index) + " " + FloatText(position) + " " + ToString(method));
        scrollRect->SetVerticalNormalizedPosition(position);
    }
}

void MultiObjectPooledVerticalScroller::JumpToAnimated(std::int32_t index, ScrollingJumpMethod method, float duration) {
    index = std::clamp(index, 0, std::max(0, ItemsCount() - 1));
    float position = 0;
    if (TryGetScrollPosition(index, method, position)) {
        Engine::Debug::Log("Jump animate to " + std::to_string(index) + " " + FloatText(position) + " " +
                           ToString(method));
        AnimateTo(position, duration);
    }
}

void MultiObjectPooledVerticalScroller::AnimateTo(float target, float duration) {
    // Two animations would both write the scroll position, so the earlier one has to end first.
    // This stops every coroutine of the component, including any started for another purpose.
    StopAllCoroutines();
    StartCoroutine(RectOffsetExtensions::AnimateNormalizedPosition(scrollRect, 1, target, duration));
}

bool MultiObjectPooledVerticalScroller::TryGetItemPosition(std::int32_t itemIndex, float& position) const {
    // An index equal to the row count is accepted and gives the end of the rows. The test for an
    // empty table covers index 0 before the first Generate, when no offsets exist.
    if (itemIndex < 0 || itemIndex > ItemsCount() || positions_.empty()) {
        position = 0;
        return false;
    }
    position = positions_[static_cast<std::size_t>(itemIndex)];
    return true;
}

float MultiObjectPooledVerticalScroller::GetItemPosition(std::int32_t itemIndex) const {
    float position = 0;
    if (!TryGetItemPosition(itemIndex, position)) {
        throw ArgumentOutOfRangeException("itemIndex", "");
    }
    return position;
}

// Fails for a row that is in the list but has no instance now. The pool keeps the instance, and
// scrolling can give it to another row, so callers should not hold on to it.
bool MultiObjectPooledVerticalScroller::TryGetDisplayedItem(std::int32_t itemIndex, GameObject*& instance) const {
    instance = nullptr;
    if (itemIndex < 0 || itemIndex >= ItemsCount()) {
        return false;
    }
    instance = instances_[static_cast<std::size_t>(itemIndex)].Get();
    return instance != nullptr;
}

} // namespace Corvella::Widgets
