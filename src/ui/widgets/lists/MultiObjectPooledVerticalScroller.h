#pragma once

// The virtualised vertical list for rows of several kinds: each row names one of several templates, each
// template has its own height, and only the rows in view exist, taken from one SceneItemsPool per template.
// Like PooledVerticalScroller it is the layout group on the scroll view's content and replaces the rows out
// of view by padding, but it keeps a table of cumulative row offsets (`_positions[i]` = the heights and
// spacings of the rows before i) and remembers which instance shows which row. Only scrolling updates the
// visible range. Main thread only.
//
// Jump targets land the row where the single-template list lands it: they measure from the content's top
// edge including the top padding, so a FirstInView jump puts the row's top edge at the viewport's top edge
// also with non-zero paddings.

#include "framework/core/Event.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/widgets/lists/SceneItemsPool.h"
#include "ui/widgets/lists/ScrollingJumpMethod.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Widgets {

class MultiObjectPooledVerticalScroller : public Engine::UI::VerticalLayoutGroup {
public:
    using Callback = std::function<void(std::int32_t templateIndex, std::int32_t row, Engine::GameObject& instance)>;

    struct Padding {
        std::int32_t Top = 0;
        std::int32_t Bottom = 0;
        std::int32_t Left = 0;
        std::int32_t Right = 0;
    };

    MultiObjectPooledVerticalScroller() = default;
    MultiObjectPooledVerticalScroller(const MultiObjectPooledVerticalScroller& other)
        : VerticalLayoutGroup(other), scrollRect(other.scrollRect) {}

    Engine::ObjectPtr<Engine::UI::ScrollRect> scrollRect;

    bool Generated() const noexcept { return generated_; }
    // Fails with "Already generated." while generated. `items` names each row's template; the callback may
    // be empty (rows are then shown unbound).
    void Generate(const std::vector<const Engine::GameObject*>& templates, std::vector<std::int32_t> items,
                  Callback onGenerate);
    void Clear();
    void JumpTo(std::int32_t index, ScrollingJumpMethod method);
    void JumpToAnimated(std::int32_t index, ScrollingJumpMethod method, float duration);
    void AnimateTo(float target, float duration);
    // Clamped to [0, 1]; false (and 0) for a row outside the list or a list that fits its viewport, and
    // (OnScreen) for a row already in view. A method outside the enumeration fails with
    // "Provided jump method {0} is not implemented.".
    bool TryGetScrollPosition(std::int32_t index, ScrollingJumpMethod method, float& position) const;
    bool TryGetItemPosition(std::int32_t itemIndex, float& position) const;
    // ArgumentOutOfRangeException outside 0 .. ItemsCount().
    float GetItemPosition(std::int32_t itemIndex) const;
    bool TryGetDisplayedItem(std::int32_t itemIndex, Engine::GameObject*& instance) const;
    std::int32_t GetEstimatedFirstRow() const;
    std::int32_t GetEstimatedLastRow() const;

    std::int32_t ItemsCount() const noexcept { return static_cast<std::int32_t>(itemTypes_.size()); }
    float ViewportHeight() const;
    float ContentHeight() const;
    void SetContentHeight(float height);
    const std::vector<float>& Positions() const noexcept { return positions_; }
    std::int32_t CurrentFirstRow() const noexcept { return currentFirstRow_; }
    std::int32_t CurrentLastRow() const noexcept { return currentLastRow_; }

    // The layout group's padding as the list has written it (the nested Padding type hides the group's
    // accessor).
    const Engine::UI::RectOffset& GroupPadding() const { return static_cast<const LayoutGroup&>(*this).Padding(); }

    // The scroll view's value-change handler.
    void OnScroll();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Initialize();
    void InitParams(const std::vector<const Engine::GameObject*>& templates);
    void GenerateAllCells();
    void GenerateRow(std::int32_t row, bool onTop);
    void DestroyRow(std::int32_t row, bool onTop);
    void GenerateCell(std::int32_t row, bool onTop);
    void DestroyCell(std::int32_t row);
    void DestroyAllCells();
    float Height(std::int32_t row) const {
        return cellY_[static_cast<std::size_t>(itemTypes_[static_cast<std::size_t>(row)])];
    }
    float ScrolledBy() const;
    void AddPadding(bool top, std::int32_t delta);

    bool generated_ = false;
    std::vector<std::int32_t> itemTypes_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> instances_;
    std::vector<float> positions_;
    bool initialized_ = false;
    Engine::ObjectPtr<Engine::UI::RectTransform> viewportRectTransform_;
    std::vector<float> cellY_;
    float spacingY_ = 0;
    Padding offsetPadding_{};
    std::int32_t currentFirstRow_ = 0;
    std::int32_t currentLastRow_ = -1;
    Callback onCellGenerate_;
    std::vector<std::unique_ptr<SceneItemsPool>> pools_;
    EventSubscription scrolled_;
};

} // namespace Corvella::Widgets
