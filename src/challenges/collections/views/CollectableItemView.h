#pragma once

// One album item on the collection popup, over its parts: Image (the picture), Stroke (its gold stroke), Progress
// ("value/max"), Check, Selection, New, and the item's own Button. The picture's colour follows the progress
// (CollectionsAlbumLayout::ItemColor); choosing the item grows its check mark over the selection effect and a
// reaction, unchoosing shrinks the mark away and then hides the mark and the effect; an applied card lights the
// effect for 2 s with a reaction. Missing parts are skipped. Main thread only.

#include "challenges/collections/CollectionsFeature.h"

#include "framework/common/IntProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

struct CollectableItemView {
    static constexpr float DefaultItemScale = 1.5f;
    static constexpr float PopSeconds = 0.22f;
    static constexpr float SelectReactionSeconds = 0.4f;
    static constexpr float CheckScale = 2.4f;
    static constexpr float CheckSeconds = 0.33f;
    static constexpr float ApplyReactionSeconds = 0.36f;
    static constexpr float AppliedGlowSeconds = 2.0f;

    // The item's progress, and its picture when `sprite` names one (the picture keeps its height and takes the
    // sprite; the stroke takes it too).
    static void UpdateView(Engine::GameObject& view, const CollectionsAlbumItem& item, const std::string& sprite);
    static void SetProgress(Engine::GameObject& view, IntProgress progress);
    // The picture's colour from a 32-bit RGBA value (0xRRGGBBAA).
    static void SetIconColor(Engine::GameObject& view, std::uint32_t rgba);
    // Nothing for a delay of 0; otherwise at scale 0 at once, popping in after the delay to the item scale ×
    // multiplier.
    static void PlayInitView(Engine::GameObject& view, float initDelay, float multiplier,
                             float itemScale = DefaultItemScale);
    static void SetStroke(Engine::GameObject& view, bool shown);
    static void SetNewBadgeVisibility(Engine::GameObject& view, bool shown);
    // Chosen: the check mark grows over the selection effect; unchosen: the mark shrinks away, then both go.
    static void SetSelected(Engine::GameObject& view, bool selected);
    // The effect lit with a reaction, off after 2 s unless the item is chosen by then. The returned timer may be
    // killed (the effect then stays as it is).
    static Engine::Tween PlayApplyWildCardAnimation(Engine::GameObject& view);
};

} // namespace Corvella::Tillora
