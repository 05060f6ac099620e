#include "platform/ui/RectTransform.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KindCast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectRefreshScope.h"
#include "platform/ui/UIBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace Corvella::Engine::UI {

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_),
      anchoredPosition_(other.anchoredPosition_), sizeDelta_(other.sizeDelta_), pivot_(other.pivot_),
      rect_(other.rect_) {}

void RectTransform::SetAnchorMin(Vector2 value) {
    const Placement before = CurrentPlacement();
    anchorMin_ = value;
    Placed(before);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    const Placement before = CurrentPlacement();
    anchorMax_ = value;
    Placed(before);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const Placement before = CurrentPlacement();
    anchorMin_ = min;
    anchorMax_ = max;
    Placed(before);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Placement before = CurrentPlacement();
    anchoredPosition_ = value;
    Placed(before);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    const Placement before = CurrentPlacement();
    sizeDelta_ = value;
    Placed(before);
}

void RectTransform::SetPivot(Vector2 value) {
    // Keep the rectangle in place. The pivot point moves by the pivot change times the size; the part of
    // the size that comes from stretched anchors moves the anchor reference point along with it.
    const Placement before = CurrentPlacement();
    anchoredPosition_ += Vector2{(value.x - pivot_.x) * sizeDelta_.x, (value.y - pivot_.y) * sizeDelta_.y};
    pivot_ = value;
    Placed(before);
}

Vector2 RectTransform::OffsetMin() const noexcept {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const noexcept {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Placement before = CurrentPlacement();
    const Vector2 change = value - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2{change.x * (1.0f - pivot_.x), change.y * (1.0f - pivot_.y)};
    Placed(before);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Placement before = CurrentPlacement();
    const Vector2 change = value - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2{change.x * pivot_.x, change.y * pivot_.y};
    Placed(before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Engine::Rect parent = ParentRectValue();
    const float parentSize = AxisValue(parent.Size(), axis);
    const float anchorSpan = AxisValue(anchorMax_, axis) - AxisValue(anchorMin_, axis);
    const Placement before = CurrentPlacement();
    AxisValue(sizeDelta_, axis) = size - parentSize * anchorSpan;
    Placed(before);
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && anchoredPosition == anchoredPosition_ &&
        sizeDelta == sizeDelta_) {
        return;
    }
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    NoteLayoutChange();
    Refresh();
}

void RectTransform::Stretch() {
    const Placement before = CurrentPlacement();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    Placed(before);
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Engine::Rect r = rect_;
    return {TransformPoint({r.XMin(), r.YMin(), 0.0f}).XY(), TransformPoint({r.XMin(), r.YMax(), 0.0f}).XY(),
            TransformPoint({r.XMax(), r.YMax(), 0.0f}).XY(), TransformPoint({r.XMax(), r.YMin(), 0.0f}).XY()};
}

Engine::Rect RectTransform::WorldRect() const {
    const std::uint64_t placements = PlacementChanges();
    if (worldRectPlacements_ == placements) {
        return worldRect_;
    }
    const auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    worldRect_ = {minX, minY, maxX - minX, maxY - minY};
    worldRectPlacements_ = placements;
    return worldRect_;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // A rectangle shrunk to nothing by a zero scale (its own or a parent's) covers no point: the inverse of its
    // transform would map every point to its pivot.
    if (const Vector3 scale = LossyScale(); scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const Vector3 local = InverseTransformPoint({world.x, world.y, 0.0f});
    // Inclusive on every edge, so that a point on a shared edge hits both neighbours.
    return local.x >= rect_.XMin() && local.x <= rect_.XMax() && local.y >= rect_.YMin() && local.y <= rect_.YMax();
}

RectTransform* RectTransform::ParentRect() const {
    return KindCast<RectTransform>(Parent());
}

Engine::Rect RectTransform::ParentRectValue() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->rect_ : Engine::Rect{};
}

Vector2 RectTransform::ReferencePoint(const Engine::Rect& parentRect) const noexcept {
    const Vector2 size = parentRect.Size();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parentRect.XMin() + size.x * ax, parentRect.YMin() + size.y * ay};
}

void RectTransform::Placed(const Placement& before) {
    if (!(before == CurrentPlacement())) {
        NoteLayoutChange();
    } else if (AgreesWith(ParentRectValue())) {
        // The same values on a rectangle computed from its parent's as it is: a refresh would leave it, and so
        // everything below it that agrees with it, as it is.
        return;
    }
    Refresh();
}

namespace {
// The canvas of the object that counts for the trees below it: the last of its canvases.
Canvas* LastCanvasOn(const GameObject& go) {
    Canvas* last = nullptr;
    UIBehaviour::ForEach(go, [&last](UIBehaviour& behaviour) {
        if (Canvas* canvas = behaviour.Roles().canvas) {
            last = canvas;
        }
    });
    return last;
}
} // namespace

void RectTransform::NoteLayoutChange() noexcept {
    GameObject* go = GetGameObject();
    if (!go) {
        Canvas::NoteDetachedLayoutChange();
        return;
    }
    const std::uint64_t version = go->Runtime().HierarchyVersion();
    if (rootCanvasVersion_ != version) {
        // Most structure changes (an object shown or hidden, one moved inside the same tree) keep the root
        // canvas: it still is when the top of the tree above holds it. Otherwise the walk finds it again.
        const GameObject* top = go;
        while (top->Parent() != nullptr) {
            top = top->Parent();
        }
        if (rootCanvas_ == nullptr || LastCanvasOn(*top) != rootCanvas_) {
            rootCanvas_ = nullptr;
            for (const GameObject* at = go; at; at = at->Parent()) {
                if (Canvas* canvas = LastCanvasOn(*at)) {
                    rootCanvas_ = canvas;
                }
            }
        }
        rootCanvasVersion_ = version;
    }
    if (rootCanvas_) {
        rootCanvas_->NoteLayoutChange();
    } else {
        Canvas::NoteDetachedLayoutChange();
    }
}

namespace {
thread_local int openRefreshScopes = 0;
// Direct placements on this thread that left a rectangle waiting for a refresh (see OnLocalChanged).
thread_local std::uint64_t directPlacements = 0;

// Bit for bit (signed zeros, NaN): only then does a computation from either give the same result.
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) noexcept {
    return std::memcmp(&a, &b, sizeof(Engine::Rect)) == 0;
}

// The trees last brought in line, with the scene structure's version and the direct placements then.
struct InLineTree {
    const RectTransform* root = nullptr;
    std::int64_t id = 0;
    std::uint64_t version = 0;
    std::uint64_t placements = 0;
};
thread_local std::array<InLineTree, 8> inLineTrees{};
thread_local std::size_t nextInLineTree = 0;

Engine::Rect ParentRectOf(const RectTransform& rect) {
    const RectTransform* parent = rect.ParentRect();
    return parent ? parent->GetRect() : Engine::Rect{};
}

// The entry of the trees last brought in line that holds `root`, or null.
InLineTree* InLineEntry(const RectTransform& root) {
    for (InLineTree& tree : inLineTrees) {
        if (tree.root == &root && tree.id == root.InstanceId()) {
            return &tree;
        }
    }
    return nullptr;
}
} // namespace

RectRefreshWalk::RectRefreshWalk(RectTransform& root) : root_(root) {
    const GameObject* go = root.GetGameObject();
    if (!go) {
        return;
    }
    // What this walk starts from: a change made while it runs (by a size listener) leaves the tree to be walked
    // again next time.
    version_ = go->Runtime().HierarchyVersion();
    placements_ = directPlacements;
    const InLineTree* seen = InLineEntry(root);
    needed_ = seen == nullptr || seen->version != version_ || seen->placements != placements_;
}

bool RectRefreshWalk::Visit(RectTransform& rect, const Engine::Rect& parentRect) {
    // A rectangle computed from this parent rectangle, and not placed since, would come out the same: its
    // rectangle and position follow from the parent's rectangle and its own placement alone, and every change of
    // its placement computes it at once.
    if (rect.AgreesWith(parentRect)) {
        return true;
    }
    refreshed_ = true;
    rect.Refresh();
    // Outside a scope the refresh went through the whole subtree.
    return RectRefreshScope::IsOpen();
}

void RectRefreshWalk::VisitTree(RectTransform& rect, const Engine::Rect& parentRect) {
    if (!Visit(rect, parentRect)) {
        return;
    }
    const GameObject* go = rect.GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        if (auto* child = KindCast<RectTransform>(go->GetChild(i)->GetTransform())) {
            VisitTree(*child, rect.GetRect());
        }
    }
}

void RectRefreshWalk::Finish() {
    if (!needed_) {
        return;
    }
    InLineTree* seen = InLineEntry(root_);
    if (seen == nullptr) {
        seen = &inLineTrees[nextInLineTree];
        nextInLineTree = (nextInLineTree + 1) % inLineTrees.size();
    }
    *seen = {&root_, root_.InstanceId(), version_, placements_};
}

void RefreshChangedRects(RectTransform& root) {
    if (!root.GetGameObject()) {
        return;
    }
    RectRefreshWalk walk(root);
    if (walk.Needed()) {
        walk.VisitTree(root, ParentRectOf(root));
        walk.Finish();
    }
}

RectRefreshScope::RectRefreshScope() noexcept {
    ++openRefreshScopes;
}

RectRefreshScope::~RectRefreshScope() {
    --openRefreshScopes;
}

bool RectRefreshScope::IsOpen() noexcept {
    return openRefreshScopes > 0;
}

void RectTransform::Refresh() {
    const Engine::Rect before = rect_;
    RefreshSelf();
    if (RectRefreshScope::IsOpen() && before.x == rect_.x && before.y == rect_.y && before.width == rect_.width &&
        before.height == rect_.height) {
        return;
    }
    RefreshChildren();
}

void RectTransform::RefreshSelf() {
    if (!GetGameObject()) {
        return;
    }
    const Engine::Rect parent = ParentRectValue();
    const Vector2 parentSize = parent.Size();
    const Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    const Engine::Rect old = rect_;
    rect_ = {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    if (!SameRect(old, rect_)) {
        NotePlacementChange();
    }
    const Vector2 point = ReferencePoint(parent) + anchoredPosition_;
    const Vector3 local = LocalPosition();
    if (local.x != point.x || local.y != point.y) {
        syncing_ = true;
        SetLocalPosition({point.x, point.y, local.z});
        syncing_ = false;
    }
    // Before the listeners below, which may place the rectangle again.
    computedFrom_ = parent;
    computed_ = true;
    const bool resized = old.width != rect_.width || old.height != rect_.height;
    if (resized || old.x != rect_.x || old.y != rect_.y || local.x != point.x || local.y != point.y) {
        NoteLayoutChange();
    }
    if (resized) {
        NotifyDimensionsChanged();
    }
}

void RectTransform::RefreshChildren() {
    const GameObject* go = GetGameObject();
    if (!go) {
        return;
    }
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        if (auto* child = KindCast<RectTransform>(go->GetChild(i)->GetTransform())) {
            if (child->AgreesWith(rect_)) {
                // Computed from this very rectangle and not placed since: its own refresh would change nothing,
                // so only the rectangles below it are looked at.
                if (!RectRefreshScope::IsOpen()) {
                    child->RefreshChildren();
                }
            } else {
                child->Refresh();
            }
        }
    }
}

bool RectTransform::AgreesWith(const Engine::Rect& parentRect) const noexcept {
    return computed_ && SameRect(computedFrom_, parentRect);
}

void RectTransform::OnLocalChanged() {
    if (syncing_ || !GetGameObject()) {
        return;
    }
    // Someone placed the transform directly: keep the anchors and move the anchored position.
    const Vector2 anchoredBefore = anchoredPosition_;
    const bool computedBefore = computed_;
    const Vector3 local = LocalPosition();
    const Vector2 reference = ReferencePoint(ParentRectValue());
    anchoredPosition_ = Vector2{local.x, local.y} - reference;
    // A refresh places the transform at the reference point plus the anchored position: where that is not exactly
    // this position (rounding), the rectangle waits for the next one.
    const Vector2 point = reference + anchoredPosition_;
    if (point.x != local.x || point.y != local.y) {
        computed_ = false;
        ++directPlacements;
    }
    // A value set to the one it had, which leaves the anchored position and the refresh as they were, changes
    // nothing a layout pass or a reader of the screen works from (a view placing its button every frame).
    if (LocalValueMoved() || std::memcmp(&anchoredBefore, &anchoredPosition_, sizeof(Vector2)) != 0 ||
        computedBefore != computed_) {
        NoteLayoutChange();
    }
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = GetGameObject();
    if (!go || !go->IsAlive()) {
        return;
    }
    std::vector<ObjectPtr<UIBehaviour>> listeners;
    UIBehaviour::ForEach(*go, [&](UIBehaviour& behaviour) { listeners.emplace_back(&behaviour); });
    for (const auto& listener : listeners) {
        UIBehaviour* behaviour = listener.Get();
        if (!behaviour || !behaviour->IsActiveAndEnabled()) {
            continue;
        }
        // A failing listener is written to the console; the layout goes on.
        try {
            behaviour->NotifyDimensionsChanged();
        } catch (...) {
            Debug::LogException(std::current_exception(), behaviour);
        }
    }
}

} // namespace Corvella::Engine::UI
