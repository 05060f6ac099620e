#pragma once

// A virtualised vertical list on a scroll view, as the unlimited-scroll package offers it: rows are made from
// one template of a fixed height, only the rows the viewport touches exist (recycled from a pool of inactive
// instances), and a callback binds each row instance to its data index when it comes into view. The list
// reports its displayed cells from the first displayed row to the last, jumps to a row (only as far as needed
// to show it, or centred; at once or animated) and gives the content and viewport heights.
//
// The list lays its rows out itself under the scroll view's content (top edge first, `spacing` apart, after
// `paddingTop`); the content is anchored to the top of the viewport. Rows carry the package's standard cell
// (`UnlimitedScrollCell`), which plays its appear animation each time its row comes into view. Main thread
// only.

#include "framework/core/Event.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Engine::UI {

enum class UnlimitedScrollJump : std::int32_t { OnScreen = 0, Center = 1 };

// The package's standard cell: the row instance's component, with its appear animation.
class UnlimitedScrollCell : public UIBehaviour {
public:
    UnlimitedScrollCell() = default;
    UnlimitedScrollCell(const UnlimitedScrollCell& other) : UIBehaviour(other) {}

    // The data index the row shows now (-1 while pooled).
    std::int32_t Index() const noexcept { return index_; }
    // How often the appear animation ran.
    std::int32_t AppearCount() const noexcept { return appearCount_; }

protected:
    // The appear animation (headless: counted).
    virtual void OnAppear() { ++appearCount_; }

private:
    friend class VerticalUnlimitedScroller;
    std::int32_t index_ = -1;
    std::int32_t appearCount_ = 0;
};

class VerticalUnlimitedScroller : public UIBehaviour {
public:
    struct DisplayedCell {
        std::int32_t row = 0;
        GameObject* instance = nullptr;
    };
    using Binder = std::function<void(std::int32_t index, GameObject& cell)>;

    VerticalUnlimitedScroller() = default;
    VerticalUnlimitedScroller(const VerticalUnlimitedScroller& other);

    ScrollRect* Scroll() const noexcept { return scroll_.Get(); }
    void SetScroll(ScrollRect* scroll) { scroll_.Reset(scroll); }
    float Spacing() const noexcept { return spacing_; }
    void SetSpacing(float spacing) noexcept { spacing_ = spacing; }
    float PaddingTop() const noexcept { return paddingTop_; }
    float PaddingBottom() const noexcept { return paddingBottom_; }
    void SetPadding(float top, float bottom) noexcept {
        paddingTop_ = top;
        paddingBottom_ = bottom;
    }

    // Builds the list of `count` rows of `cellTemplate` (a template with a rectangle) and shows the rows in
    // view; `bind` is called for each row instance that comes into view. Replaces an earlier list.
    void Generate(const GameObject& cellTemplate, std::int32_t count, Binder bind);
    // Takes every row away (instances stay pooled) and forgets the count.
    void Clear();
    void JumpTo(std::int32_t index, UnlimitedScrollJump method);
    void JumpToAnimated(std::int32_t index, UnlimitedScrollJump method, float duration);

    std::int32_t Count() const noexcept { return count_; }
    // Displayed rows in order, from the first displayed row to the last.
    const std::vector<DisplayedCell>& DisplayedCells() const noexcept { return displayed_; }
    // -1 when nothing is displayed.
    std::int32_t FirstDisplayedRow() const noexcept { return displayed_.empty() ? -1 : displayed_.front().row; }
    std::int32_t LastDisplayedRow() const noexcept { return displayed_.empty() ? -1 : displayed_.back().row; }
    float ContentHeight() const;
    float ViewportHeight() const;
    float RowHeight() const noexcept { return rowHeight_; }
    // Re-evaluates which rows are in view (also run on every scroll).
    void Refresh();

protected:
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool TryGetPosition(std::int32_t index, UnlimitedScrollJump method, float& position) const;
    GameObject* Take();
    void Place(GameObject& instance, std::int32_t row) const;

    ObjectPtr<ScrollRect> scroll_;
    float spacing_ = 0;
    float paddingTop_ = 0;
    float paddingBottom_ = 0;
    std::int32_t count_ = 0;
    float rowHeight_ = 0;
    const GameObject* template_ = nullptr;
    Binder bind_;
    std::vector<DisplayedCell> displayed_;
    std::vector<ObjectPtr<GameObject>> pool_;
    EventSubscription scrolled_;
    bool refreshing_ = false;
};

} // namespace Corvella::Engine::UI
