#pragma once

// Opacity and input settings for a whole subtree. Alpha multiplies down the hierarchy; a group that is not
// interactable disables every widget below it (which still receive hits, so they block what lies beneath);
// a group that does not block hits lets pointer events through to whatever is below. A group with
// IgnoreParentGroups stops the walk up the hierarchy.

#include "platform/ui/UIBehaviour.h"

namespace Corvella::Engine::UI {

class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float Alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha) noexcept;
    bool Interactable() const noexcept { return interactable_; }
    void SetInteractable(bool value) noexcept { interactable_ = value; }
    bool BlocksRaycasts() const noexcept { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) noexcept { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) noexcept { ignoreParentGroups_ = value; }

    // The product of the alphas of the enabled groups on `go` and above it.
    static float EffectiveAlpha(const GameObject& go);
    // False when an enabled group on `go` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& go);
    // False when an enabled group on `go` or above it does not block hits.
    static bool AllowsRaycasts(const GameObject& go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Corvella::Engine::UI
