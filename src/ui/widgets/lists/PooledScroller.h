#pragma once

// The virtualised list for rows of one uniform size, on either axis: it is the layout group on the scroll
// view's content object, holds only the rows the viewport touches (taken from a ContinuousObjectPool of the
// row template) and rewrites the group's padding so that the first visible row lands where it would be if
// every row above it existed. The content size, the visible range and the jump targets are arithmetic on
// the template's size. `PooledVerticalScroller` and `PooledHorizontalScroller` are its two axes.
//
// Geometry, with c the row size, s the spacing, N the row count, Pb and Pe the designer's leading and
// trailing padding, V the viewport size and y how far the content is scrolled: row i occupies
// [Pb + i(c + s), Pb + i(c + s) + c] from the content's leading edge; the first visible row is
// clamp(trunc((y - Pb) / (c + s)), 0, N - 1) and the last clamp(trunc((y + V - Pb) / (c + s)), 0, N - 1).
// Main thread only.

#include "framework/core/Event.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/ContinuousObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/widgets/lists/RectOffsetExtensions.h"
#include "ui/widgets/lists/ScrollingJumpMethod.h"
#include "ui/widgets/lists/VisibleRange.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Widgets {

template <typename Group, std::int32_t AxisNumber> class PooledScroller : public Group {
public:
    using Callback = std::function<void(std::int32_t index, Engine::GameObject& instance)>;

    // The designer's padding, axis-generic.
    struct Padding {
        std::int32_t _top = 0;
        std::int32_t _bottom = 0;
        std::int32_t _left = 0;
        std::int32_t _right = 0;
        std::int32_t GetBegin(std::int32_t axis) const { return axis == 1 ? _top : _left; }
        std::int32_t GetEnd(std::int32_t axis) const { return axis == 1 ? _bottom : _right; }
        std::int32_t GetSideBegin(std::int32_t axis) const { return axis == 1 ? _left : _top; }
        std::int32_t GetSideEnd(std::int32_t axis) const { return axis == 1 ? _right : _bottom; }
        void From(const Engine::UI::RectOffset& p) {
            _top = p.top;
            _bottom = p.bottom;
            _left = p.left;
            _right = p.right;
        }
        void CopyTo(Engine::UI::RectOffset& p) const {
            p.left = _left;
            p.right = _right;
            p.top = _top;
            p.bottom = _bottom;
        }
    };

    static constexpr std::int32_t _axis = AxisNumber;

    PooledScroller() = default;
    PooledScroller(const PooledScroller& other)
        : Group(other), cacheSize(other.cacheSize), scrollRect(other.scrollRect) {}

    // Instances the pool is prewarmed to when a list is generated.
    std::uint32_t cacheSize = 0;
    // The scroll view whose content object carries this component.
    Engine::ObjectPtr<Engine::UI::ScrollRect> scrollRect;

    bool Generated() const noexcept { return generated_; }
    std::int32_t TotalCount() const noexcept { return totalCount_; }
    std::int32_t CurrentFirstIndex() const noexcept { return currentFirstIndex_; }
    std::int32_t CurrentLastIndex() const noexcept { return currentLastIndex_; }
    float CellSize() const noexcept { return cellSize_; }
    const ContinuousObjectPool* Pool() const noexcept { return pool_.get(); }

    // Builds the list for wherever the content is scrolled now; ignored while generated. The callback binds
    // a row to an instance before the instance is activated.
    void Generate(const Engine::GameObject& rowTemplate, std::int32_t newTotalCount, Callback onGenerate) {
        if (generated_) {
            return;
        }
        if (!onGenerate) {
            throw ArgumentNullException("onGenerate");
        }
        if (!initialized_) {
            Initialize();
        }
        totalCount_ = std::max(0, newTotalCount);
        onCellGenerate_ = std::move(onGenerate);
        InitParams(rowTemplate);
        generated_ = true;
        if (totalCount_ > 0) {
            GenerateAllCells();
        }
    }

    // Returns every row to the pool (kept inactive for reuse), sets the content size to 0 and restores the
    // designer's padding.
    void Clear() {
        if (!generated_) {
            return;
        }
        DestroyAllCells();
        generated_ = false;
        SetContentSize(0);
        Engine::UI::RectOffset padding = GroupPadding();
        offsetPadding_.CopyTo(padding);
        this->SetPadding(padding);
    }

    // Binds the rows on screen again, with consecutive indices from the first generated row.
    void RefreshCurrentCells() {
        if (!generated_ || !onCellGenerate_ || !pool_) {
            return;
        }
        std::int32_t index = firstVisibleCell_;
        for (Engine::GameObject* instance : pool_->GetTakenObjects()) {
            if (instance != nullptr) {
                onCellGenerate_(index, *instance);
            }
            ++index;
        }
    }

    // The index is clamped to the rows; nothing while not generated.
    void JumpTo(std::int32_t index, ScrollingJumpMethod method) {
        float position = 0;
        if (TryGetJumpPosition(index, method, position) && scrollRect) {
            RectOffsetExtensions::SetNormalizedPosition(*scrollRect, position, _axis);
        }
    }

    void JumpToAnimated(std::int32_t index, ScrollingJumpMethod method, float duration) {
        float position = 0;
        if (TryGetJumpPosition(index, method, position)) {
            AnimateTo(position, duration);
        }
    }

    // Stops every routine of this component and moves the normalized position linearly to `target`.
    void AnimateTo(float target, float duration) {
        this->StopAllCoroutines();
        this->StartCoroutine(RectOffsetExtensions::AnimateNormalizedPosition(scrollRect, _axis, target, duration));
    }

    // The normalized position that shows row `index` as `method` says; false (and 0) for a row outside the
    // list, for a list that fits its viewport, and (OnScreen) for a row already in view. Not clamped.
    bool TryGetScrollPosition(std::int32_t index, ScrollingJumpMethod method, float& position) const {
        position = 0;
        const float c = cellSize_;
        const float s = spacing_;
        const auto n = static_cast<float>(totalCount_);
        const float content = ContentSize();
        const float view = ViewportSize();
        if (index < 0 || index >= totalCount_ || content <= view) {
            return false;
        }
        const auto i = static_cast<float>(index);
        const auto pb = static_cast<float>(offsetPadding_.GetBegin(_axis));
        const auto pe = static_cast<float>(offsetPadding_.GetEnd(_axis));
        const float range = content - view;
        if constexpr (AxisNumber == 1) {
            // 1 shows the top: the distance from the content's bottom edge to the viewport's, over the range.
            const float firstInView = (c * (n - i) + pe + s * (n - i - 1) - view) / range;
            switch (method) {
            case ScrollingJumpMethod::Center:
                position = (s * (n - i - 1) + c * (n - i - 0.5f) + pe - 0.5f * view) / range;
                return true;
            case ScrollingJumpMethod::FirstInView:
                position = firstInView;
                return true;
            case ScrollingJumpMethod::OnScreen:
                if (index >= FirstItemIndex() && index <= LastItemIndex()) {
                    return false;
                }
                position = index > LastItemIndex() ? ((s + c) * (n - i - 1) + pe) / range : firstInView;
                return true;
            }
        } else {
            // 0 shows the left end: the viewport's offset into the content, over the range.
            const float firstInView = (c * i + pb + s * i) / range;
            switch (method) {
            case ScrollingJumpMethod::Center:
                position = ((i + 0.5f) * c + pb + s * i - 0.5f * view) / range;
                return true;
            case ScrollingJumpMethod::FirstInView:
                position = firstInView;
                return true;
            case ScrollingJumpMethod::OnScreen:
                if (index >= FirstItemIndex() && index <= LastItemIndex()) {
                    return false;
                }
                position = index > LastItemIndex() ? (c * (i + 1) + pb + s * i - view) / range : firstInView;
                return true;
            }
        }
        throw ArgumentOutOfRangeException("method");
    }

    // The row's leading edge measured from the end of the leading padding; false (and 0) outside 0 .. N.
    bool TryGetItemPosition(std::int32_t itemIndex, float& position) const {
        if (itemIndex < 0 || itemIndex > totalCount_) {
            position = 0;
            return false;
        }
        position = static_cast<float>(itemIndex) * (cellSize_ + spacing_);
        return true;
    }

    // Prewarms the pool (the `cacheSize` setting stays).
    void SetCacheSize(std::uint32_t newSize) {
        if (pool_) {
            pool_->Prewarm(static_cast<std::int32_t>(newSize));
        }
    }

    // The rows the viewport covers now.
    std::int32_t FirstItemIndex() const { return VisibleIndex(ScrolledBy()); }
    std::int32_t LastItemIndex() const { return VisibleIndex(ScrolledBy() + ViewportSize()); }
    float ViewportSize() const {
        const Engine::UI::RectTransform* viewport = viewportRectTransform_.Get();
        return viewport ? Engine::UI::AxisValue(viewport->GetRect().Size(), Axis()) : 0.0f;
    }
    float ContentSize() const {
        const Engine::UI::RectTransform* content = this->RectT();
        return content ? Engine::UI::AxisValue(content->GetRect().Size(), Axis()) : 0.0f;
    }
    void SetContentSize(float size) {
        if (Engine::UI::RectTransform* content = this->RectT()) {
            content->SetSizeWithCurrentAnchors(Axis(), size);
        }
    }

    // The layout group's padding as the list has written it (the nested Padding type hides the group's
    // accessor).
    const Engine::UI::RectOffset& GroupPadding() const {
        return static_cast<const Engine::UI::LayoutGroup&>(*this).Padding();
    }

    // Keeps the generated rows equal to the visible range (run on every scroll and after a size change).
    void UpdateScroll() {
        isDirty_ = false;
        if (!generated_ || totalCount_ <= 0) {
            return;
        }
        VisibleRange::Update(
            currentFirstIndex_, currentLastIndex_, FirstItemIndex(), LastItemIndex(),
            [this](std::int32_t) { DestroyItem(true); }, [this](std::int32_t) { DestroyItem(false); },
            [this](std::int32_t row) { GenerateItem(row, true); },
            [this](std::int32_t row) { GenerateItem(row, false); },
            [this] {
                DestroyAllCells();
                GenerateAllCells();
            });
    }

protected:
    void OnRectTransformDimensionsChange() override {
        Group::OnRectTransformDimensionsChange();
        isDirty_ = true;
    }
    void Update() override {
        if (isDirty_) {
            UpdateScroll();
        }
    }
    void OnDestroy() override {
        scrolled_.Dispose();
        Group::OnDestroy();
    }
    void OnCloned(const Engine::CloneMap& map) override {
        Group::OnCloned(map);
        scrollRect.Reset(map.Remap(scrollRect.Get()));
    }

private:
    bool TryGetJumpPosition(std::int32_t index, ScrollingJumpMethod method, float& position) const {
        return generated_ && TryGetScrollPosition(std::clamp(index, 0, std::max(0, totalCount_ - 1)), method, position);
    }

    static constexpr Engine::UI::Axis Axis() {
        return AxisNumber == 1 ? Engine::UI::Axis::Vertical : Engine::UI::Axis::Horizontal;
    }

    float ScrolledBy() const {
        const Engine::UI::RectTransform* content = this->RectT();
        if (content == nullptr) {
            return 0;
        }
        return AxisNumber == 1 ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
    }

    std::int32_t VisibleIndex(float edge) const {
        const float pitch = cellSize_ + spacing_;
        if (totalCount_ <= 0 || pitch <= 0) {
            return 0;
        }
        const float raw = (edge - static_cast<float>(offsetPadding_.GetBegin(_axis))) / pitch;
        const float limit = static_cast<float>(totalCount_ - 1);
        return static_cast<std::int32_t>(std::clamp(std::trunc(raw), 0.0f, limit));
    }

    void Initialize() {
        Engine::UI::ScrollRect* scroll = scrollRect.Get();
        if (scroll == nullptr) {
            throw InvalidOperationException("A pooled list needs its scroll view.");
        }
        viewportRectTransform_.Reset(scroll->Viewport());
        offsetPadding_.From(GroupPadding());
        Engine::ObjectPtr<PooledScroller> self(this);
        scrolled_ = scroll->OnValueChanged().Subscribe([self](Engine::Vector2) {
            if (auto* list = self.Get()) {
                list->UpdateScroll();
            }
        });
        initialized_ = true;
    }

    void InitParams(const Engine::GameObject& rowTemplate) {
        const auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(rowTemplate.GetTransform());
        cellSize_ = rect ? Engine::UI::AxisValue(rect->SizeDelta(), Axis()) : 0.0f;
        spacing_ = this->Spacing();
        const auto n = static_cast<float>(totalCount_);
        const auto gaps = static_cast<float>(std::max(0, totalCount_ - 1));
        SetContentSize(n * cellSize_ + gaps * spacing_ + static_cast<float>(offsetPadding_.GetBegin(_axis)) +
                       static_cast<float>(offsetPadding_.GetEnd(_axis)));
        if (pool_ && pool_->IsSamePrefab(rowTemplate)) {
            pool_->ReturnAll();
            pool_->Prewarm(static_cast<std::int32_t>(cacheSize));
            return;
        }
        if (pool_) {
            pool_->ReturnAll();
            pool_->Clear();
        }
        pool_ = std::make_unique<ContinuousObjectPool>(*this->GetTransform(), rowTemplate,
                                                       [this](Engine::GameObject& instance, std::int32_t index) {
                                                           if (onCellGenerate_) {
                                                               onCellGenerate_(index, instance);
                                                           }
                                                       });
        pool_->Prewarm(static_cast<std::int32_t>(cacheSize));
    }

    void GenerateAllCells() {
        const std::int32_t first = FirstItemIndex();
        const std::int32_t last = LastItemIndex();
        currentFirstIndex_ = first;
        currentLastIndex_ = last;
        const float pitch = cellSize_ + spacing_;
        Engine::UI::RectOffset padding = GroupPadding();
        RectOffsetExtensions::SetBegin(padding, _axis,
                                       offsetPadding_.GetBegin(_axis) +
                                           static_cast<std::int32_t>(std::trunc(static_cast<float>(first) * pitch)));
        RectOffsetExtensions::SetEnd(
            padding, _axis,
            offsetPadding_.GetEnd(_axis) +
                static_cast<std::int32_t>(std::trunc(pitch * static_cast<float>(totalCount_ - 1 - last))));
        RectOffsetExtensions::SetSideBegin(padding, _axis, offsetPadding_.GetSideBegin(_axis));
        RectOffsetExtensions::SetSideEnd(padding, _axis, offsetPadding_.GetSideEnd(_axis));
        this->SetPadding(padding);
        for (std::int32_t row = first; row <= last; ++row) {
            GenerateCell(row, false);
        }
    }

    void GenerateCell(std::int32_t index, bool front) {
        if (front) {
            firstVisibleCell_ = index;
            pool_->GetBeforeFirst(index);
        } else {
            pool_->GetAfterLast(index);
            if (pool_->TakenCount() == 1) {
                firstVisibleCell_ = index;
            }
        }
    }

    void DestroyCell(bool front) {
        if (front) {
            pool_->ReturnFirst();
            firstVisibleCell_ = pool_->TakenCount() == 0 ? -1 : firstVisibleCell_ + 1;
        } else {
            pool_->ReturnLast();
            if (pool_->TakenCount() == 0) {
                firstVisibleCell_ = -1;
            }
        }
    }

    void AddPadding(bool front, std::int32_t delta) {
        Engine::UI::RectOffset padding = GroupPadding();
        if (front) {
            RectOffsetExtensions::AddToBegin(padding, _axis, delta);
        } else {
            RectOffsetExtensions::AddToEnd(padding, _axis, delta);
        }
        this->SetPadding(padding);
    }

    std::int32_t Step() const { return static_cast<std::int32_t>(std::trunc(cellSize_ + spacing_)); }

    void GenerateItem(std::int32_t index, bool front) {
        GenerateCell(index, front);
        AddPadding(front, -Step());
    }

    void DestroyItem(bool front) {
        DestroyCell(front);
        AddPadding(front, Step());
    }

    void DestroyAllCells() {
        firstVisibleCell_ = -1;
        if (pool_) {
            pool_->ReturnAll();
        }
    }

    bool generated_ = false;
    std::int32_t totalCount_ = 0;
    bool initialized_ = false;
    Engine::ObjectPtr<Engine::UI::RectTransform> viewportRectTransform_;
    float cellSize_ = 0;
    float spacing_ = 0;
    Padding offsetPadding_{};
    std::int32_t currentFirstIndex_ = 0;
    std::int32_t currentLastIndex_ = -1;
    Callback onCellGenerate_;
    std::unique_ptr<ContinuousObjectPool> pool_;
    std::int32_t firstVisibleCell_ = -1;
    bool isDirty_ = false;
    EventSubscription scrolled_;
};

class PooledVerticalScroller : public PooledScroller<Engine::UI::VerticalLayoutGroup, 1> {
public:
    PooledVerticalScroller() = default;
    PooledVerticalScroller(const PooledVerticalScroller&) = default;
};

class PooledHorizontalScroller : public PooledScroller<Engine::UI::HorizontalLayoutGroup, 0> {
public:
    PooledHorizontalScroller() = default;
    PooledHorizontalScroller(const PooledHorizontalScroller&) = default;
};

} // namespace Corvella::Widgets
