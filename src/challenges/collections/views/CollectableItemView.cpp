/*
 * Drives the parts of one album item by name and keeps no state of its own: what is shown is read
 * back from the parts themselves. Choosing, unchoosing and applying a card share the Selection
 * effect, so their delayed endings must not undo each other. Where no tween engine is installed,
 * choosing and unchoosing set their end state at once. Delayed callbacks hold the item through an
 * ObjectPtr and do nothing once it is gone.
 */
#include "challenges/collections/views/CollectableItemView.h"

#include "challenges/collections/views/CollectionsAlbumLayout.h"
#include "challenges/collections/views/CollectionsViewParts.h"

#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Image.h"
#include "ui/widgets/AnimationsUtils.h"

namespace Corvella::Tillora {

namespace {

using ItemParts = CollectionsViewParts;

void ShowItemSprite(Engine::GameObject& view, const char* path, const std::string& sprite) {
    if (auto* image = ItemParts::Get<Engine::UI::Image>(&view, path)) {
        image->SetSprite(sprite);
    }
}

} // namespace

// An empty sprite name leaves the pictures already on the item; the progress text and colour are
// refreshed regardless.
void CollectableItemView::UpdateView(Engine::GameObject& view, const CollectionsAlbumItem& item,
                                     const std::string& sprite) {
    SetProgress(view, item.Progress());
    if (!sprite.empty()) {
        ShowItemSprite(view, "Image", sprite);
        ShowItemSprite(view, "Stroke", sprite);
    }
}

void CollectableItemView::SetProgress(Engine::GameObject& view, IntProgress progress) {
    ItemParts::SetText(&view, "Progress", std::to_string(progress.Value()) + "/" + std::to_string(progress.MaxValue()));
    if (auto* image = ItemParts::Get<Engine::UI::Image>(&view, "Image")) {
        image->SetColor(CollectionsAlbumLayout::ItemColor(progress));
    }
}

// Red sits in the top byte and alpha in the lowest: 0xFF800040 gives 1.0, about 0.5, 0 and about
// 0.25. SetProgress writes the same colour, so whichever of the two runs last wins.
void CollectableItemView::SetIconColor(Engine::GameObject& view, std::uint32_t rgba) {
    if (auto* image = ItemParts::Get<Engine::UI::Image>(&view, "Image")) {
        auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
        image->SetColor({channel(24), channel(16), channel(8), channel(0)});
    }
}

void CollectableItemView::PlayInitView(Engine::GameObject& view, float initDelay, float multiplier, float itemScale) {
    if (initDelay == 0.0f) {
        return;
    }
    // Scaled to 0 now rather than when the pop begins, or the item would stand at full size during
    // the delay.
    ItemParts::SetScale(&view, 0);
    if (Engine::EngineTweens::IsInstalled()) {
        Widgets::AnimationsUtils::PlayScalarShow(*view.GetTransform(), PopSeconds, itemScale * multiplier, initDelay);
    }
}

void CollectableItemView::SetStroke(Engine::GameObject& view, bool shown) {
    ItemParts::SetShown(&view, "Stroke", shown);
}

void CollectableItemView::SetNewBadgeVisibility(Engine::GameObject& view, bool shown) {
    ItemParts::SetShown(&view, "New", shown);
}

void CollectableItemView::SetSelected(Engine::GameObject& view, bool selected) {
    Engine::GameObject* check = ItemParts::Find(&view, "Check");
    if (selected) {
        if (check != nullptr) {
            // A shrink still running from an earlier unchoosing would otherwise finish later and
            // hide the mark of an item that is chosen again.
            Engine::TransformTweens::Kill(*check->GetTransform());
        }
        ItemParts::SetShown(&view, "Check", true);
        ItemParts::SetShown(&view, "Selection", true);
        if (!Engine::EngineTweens::IsInstalled()) {
            ItemParts::SetScale(check, CheckScale);
            return;
        }
        Widgets::AnimationsUtils::PlayReactionAnimation(*view.GetTransform(), SelectReactionSeconds);
        if (check != nullptr) {
            // Starts from 0 even when the killed shrink left the mark at some size in between.
            ItemParts::SetScale(check, 0);
            Widgets::AnimationsUtils::PlayScalarShow(*check->GetTransform(), CheckSeconds, CheckScale);
        }
        return;
    }
    // With no visible mark to shrink, or no engine to animate it, both parts are hidden at once.
    if (check == nullptr || !check->ActiveSelf() || !Engine::EngineTweens::IsInstalled()) {
        ItemParts::SetShown(&view, "Check", false);
        ItemParts::SetShown(&view, "Selection", false);
        return;
    }
    // The mark shrinks away, then the mark and the effect go; choosing the item again meanwhile kills the shrink,
    // and with it this ending.
    Engine::ObjectPtr<Engine::GameObject> held(&view);
    Widgets::AnimationsUtils::PlayScalarHide(*check->GetTransform(), CheckSeconds, 0, [held] {
        if (Engine::GameObject* item = held.Get()) {
            ItemParts::SetShown(item, "Check", false);
            ItemParts::SetShown(item, "Selection", false);
        }
    });
}

// Lights the same effect that marks a chosen item, then lets a timer decide whether it may go out.
// Without the tween engine nothing is scheduled and the returned tween is empty.
Engine::Tween CollectableItemView::PlayApplyWildCardAnimation(Engine::GameObject& view) {
    ItemParts::SetShown(&view, "Selection", true);
    if (!Engine::EngineTweens::IsInstalled()) {
        return {};
    }
    Widgets::AnimationsUtils::PlayReactionAnimation(*view.GetTransform(), ApplyReactionSeconds);
    Engine::ObjectPtr<Engine::GameObject> held(&view);
    return Engine::EngineTweens::Manager().DelayedCall(AppliedGlowSeconds, [held] {
        Engine::GameObject* item = held.Get();
        // A visible check mark means the effect now belongs to the selection. This also holds
        // while the mark is shrinking, as that animation hides the effect itself when it ends.
        if (item != nullptr && !ItemParts::IsShown(item, "Check")) {
            ItemParts::SetShown(item, "Selection", false);
        }
    });
}

} // namespace Corvella::Tillora
