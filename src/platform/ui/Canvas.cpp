/*
 * Fits root canvases to the screen and counts changes that concern more than one canvas.
 * ApplyScreen takes its factor from ComputeScaleFactor, then settles scale, rotation, size and
 * position in turn, writing only what differs.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/KindCast.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Corvella::Engine::UI {

void Canvas::Awake() {
    EnsureRectTransform(*GetGameObject());
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject()->Parent();
    return !parent || FirstComponentOfKindInParent<Canvas>(*parent) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Climbs to the top instead of stopping at the first canvas found, so the outermost one wins
    // when several are nested.
    for (GameObject* go = GetGameObject()->Parent(); go; go = go->Parent()) {
        if (auto* c = FirstComponentOfKind<Canvas>(*go)) {
            root = c;
        }
    }
    return root;
}

bool Canvas::IsLayer() const {
    return overrideSorting_ || IsRootCanvas();
}

float Canvas::ComputeScaleFactor(Vector2 screenSize) const {
    if (!IsRootCanvas()) {
        return 1.0f;
    }
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) {
        return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    }
    // The ratios and their logarithms need sizes above zero.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms lets opposite ratios cancel: at twice the reference width and half its
    // height they are 1 and -1, so a match of 0.5 gives 0 and a factor of 1, where averaging the
    // ratios would give 1.25.
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    const float match = std::clamp(match_, 0.0f, 1.0f);
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void Canvas::ApplyScreen(Vector2 screenSize) {
    if (!IsRootCanvas()) {
        return;
    }
    RectTransform& rect = EnsureRectTransform(*GetGameObject());
    scaleFactor_ = ComputeScaleFactor(screenSize);
    // A root canvas may sit under plain objects (an application root): undo their scale.
    const Transform* parent = rect.Parent();
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // A parent scale of 0 cannot be undone, so the factor is then used unchanged.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    const Vector3 scale{divide(scaleFactor_, parentScale.x), divide(scaleFactor_, parentScale.y), 1.0f};
    if (rect.LocalScale() != scale) {
        rect.SetLocalScale(scale);
    }
    if (rect.LocalRotationZ() != 0.0f) {
        rect.SetLocalRotationZ(0.0f);
    }
    // A 2160 pixel wide screen at factor 2 gives a rectangle 1080 units wide, which the scale
    // brings back to 2160 pixels.
    const Vector2 size{screenSize.x / scaleFactor_, screenSize.y / scaleFactor_};
    if (rect.AnchorMin() != Vector2{} || rect.AnchorMax() != Vector2{} || rect.Pivot() != Vector2{0.5f, 0.5f} ||
        rect.SizeDelta() != size) {
        rect.SetPlacement({}, {}, rect.AnchoredPosition(), size);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta(size);
    }
    // Only x and y are centred; the depth stays as it was.
    const Vector3 centre{screenSize.x * 0.5f, screenSize.y * 0.5f, rect.Position().z};
    // The tolerance keeps rounding in the transform from causing a new write on every pass.
    if (Vector3::Distance(rect.Position(), centre) > 0.001f) {
        rect.SetPosition(centre);
        rect.Refresh();
    }
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UpdateLayout(UISystem::LayoutPass::Everything);
    }
}

namespace {
std::atomic<std::uint64_t> detachedLayoutChanges{0};
std::atomic<std::uint64_t> sortingChanges{0};
} // namespace

void Canvas::NoteSortingChange() noexcept {
    // Relaxed order is enough for a bare count through which no other data is published.
    sortingChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Canvas::SortingChanges() noexcept {
    return sortingChanges.load(std::memory_order_relaxed);
}

void Canvas::NoteDetachedLayoutChange() noexcept {
    detachedLayoutChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Canvas::DetachedLayoutChanges() noexcept {
    return detachedLayoutChanges.load(std::memory_order_relaxed);
}

} // namespace Corvella::Engine::UI
