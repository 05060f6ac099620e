#pragma once

// Sizes its own rectangle to the minimum or preferred size of the object's layout elements (a layout
// group's content, a label's text), per axis.

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Engine::UI {

enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode HorizontalFit() const noexcept { return horizontal_; }
    void SetHorizontalFit(FitMode mode) noexcept { SetLayoutValue(horizontal_, mode); }
    FitMode VerticalFit() const noexcept { return vertical_; }
    void SetVerticalFit(FitMode mode) noexcept { SetLayoutValue(vertical_, mode); }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void Fit(Axis axis, FitMode mode);

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace Corvella::Engine::UI
