/*
 * Folds the settings of the groups on an object and its ancestors into one answer. The three
 * static queries share one upward walk and differ only in their visitor: the alpha query lets the
 * walk run on, while the two yes/no queries end it at the first refusal. No result is stored, so a
 * changed setting shows in the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace Corvella::Engine::UI {

namespace {

// Visits the enabled groups from `go` upward until one ignores its parents; `visit` returns false to stop.
template <typename F> void WalkGroups(const GameObject& go, F&& visit) {
    for (const GameObject* current = &go; current; current = current->Parent()) {
        bool stop = false;
        bool done = false;
        // Returning from the lambda leaves only the current component, so the two flags carry the
        // decision out to the loop.
        current->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (done || !group.Enabled()) {
                return;
            }
            if (!visit(group)) {
                done = true;
                return;
            }
            // Acted on after the whole object is visited, so a second enabled group beside this
            // one still counts.
            stop = stop || group.IgnoreParentGroups();
        });
        if (done || stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) noexcept {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float alpha = 1.0f;
    WalkGroups(go, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allowed = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        allowed = allowed && g.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool allowed = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        allowed = allowed && g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

} // namespace Corvella::Engine::UI
