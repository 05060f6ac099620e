#pragma once

// The parts of the layout pass. Every frame (and on ForceRebuildLayoutImmediate) the pass runs, for each
// axis, horizontal first: CalculateLayoutInput* on every layout element from the leaves up, then
// SetLayout* on every controller from the root down (self controllers such as a content size fitter before
// the group on the same object). Only UI behaviours (UIBehaviour) take part.

namespace Corvella::Engine::UI {

// Something that states how large it wants to be. Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among the elements of one object, the highest priority that has an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// Something that places or sizes rectangles.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own object rather than its children.
class ILayoutSelfController : public ILayoutController {};

// An object that layout groups leave out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace Corvella::Engine::UI
