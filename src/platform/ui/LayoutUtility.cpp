#include "platform/ui/LayoutUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/KindCast.h"
#include "platform/engine/SceneStructure.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectRefreshScope.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Corvella::Engine::UI {

namespace {

// What the layout pass needs of one object, gathered once per pass.
struct LayoutNode {
    RectTransform* rect = nullptr;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers; // self controllers first
    bool ignored = false;
    // An element of the object computes its layout input (the plain sizes of this folder's leaves do not).
    bool computesInput = false;
    // The children whose trees the pass calls into (those with a controller or an input to compute somewhere).
    std::vector<LayoutNode*> children;
    std::vector<RectTransform*> layoutChildren;

    // Nothing in this object's tree is called by the pass.
    bool Inert() const noexcept { return controllers.empty() && !computesInput && children.empty(); }
};

// The nodes of one pass. Passes reuse their caches (per thread and nesting depth), so that a pass over a tree
// of the same size allocates nothing: nodes keep their lists' room, the index keeps its table.
struct PassCache {
    std::deque<LayoutNode> nodes;
    std::size_t used = 0;
    // Open addressing over the nodes by rectangle (a power of two of slots, at most half of them taken); the
    // slots taken are listed so that the next pass frees only those.
    std::vector<std::pair<const RectTransform*, LayoutNode*>> byRect;
    std::vector<std::size_t> taken;
    // A layout part of the tree does not report its changes.
    bool untracked = false;

    void Reset() {
        used = 0;
        for (const std::size_t slot : taken) {
            byRect[slot] = {};
        }
        taken.clear();
        untracked = false;
    }
    LayoutNode& NewNode() {
        if (used == nodes.size()) {
            nodes.emplace_back();
        }
        LayoutNode& node = nodes[used++];
        node.rect = nullptr;
        node.elements.clear();
        node.controllers.clear();
        node.ignored = false;
        node.computesInput = false;
        node.children.clear();
        node.layoutChildren.clear();
        return node;
    }
    static std::size_t Slot(const RectTransform* rect, std::size_t mask) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(rect) >> 4) * 0x9E3779B97F4A7C15ull >> 20) &
               mask;
    }
    void Index(const RectTransform* rect, LayoutNode* node) {
        if (2 * (taken.size() + 1) > byRect.size()) {
            std::size_t size = 64;
            while (size < 4 * (taken.size() + 1)) {
                size *= 2;
            }
            std::vector<std::pair<const RectTransform*, LayoutNode*>> old(size);
            old.swap(byRect);
            taken.clear();
            for (const auto& [r, n] : old) {
                if (r != nullptr) {
                    Place(r, n);
                }
            }
        }
        Place(rect, node);
    }
    void Place(const RectTransform* rect, LayoutNode* node) {
        const std::size_t mask = byRect.size() - 1;
        for (std::size_t slot = Slot(rect, mask);; slot = (slot + 1) & mask) {
            if (byRect[slot].first == rect) {
                byRect[slot].second = node;
                return;
            }
            if (byRect[slot].first == nullptr) {
                byRect[slot] = {rect, node};
                taken.push_back(slot);
                return;
            }
        }
    }
    LayoutNode* Find(const RectTransform* rect) const {
        if (byRect.empty()) {
            return nullptr;
        }
        const std::size_t mask = byRect.size() - 1;
        for (std::size_t slot = Slot(rect, mask);; slot = (slot + 1) & mask) {
            if (byRect[slot].first == rect) {
                return byRect[slot].second;
            }
            if (byRect[slot].first == nullptr) {
                return nullptr;
            }
        }
    }
};

// The caches of the passes running on this thread, one per nesting depth.
struct PassCaches {
    std::vector<std::unique_ptr<PassCache>> byDepth;
    std::size_t depth = 0;
};
thread_local PassCaches passCaches;

// The layout types of this folder report every change of their settings (RectTransform::NoteLayoutChange);
// subclasses elsewhere may compute layout from state of their own and count only when they say so.
// Answered once per dynamic type (type comparisons compare names).
bool IsReportingType(const std::type_info& type) {
    struct Tag {};
    return PerTypeAnswer<Tag>(type, [&type] {
        return type == typeid(LayoutElement) || type == typeid(HorizontalLayoutGroup) ||
               type == typeid(VerticalLayoutGroup) || type == typeid(GridLayoutGroup) ||
               type == typeid(ContentSizeFitter) || type == typeid(TextLabel) || type == typeid(Image);
    });
}

bool ReportsItsChanges(const UIBehaviour& behaviour) {
    return IsReportingType(typeid(behaviour)) || behaviour.ReportsLayoutChanges();
}

// The element types of this folder whose layout input needs no computing (their sizes are read when asked).
bool ComputesNoInput(const std::type_info& type) {
    struct Tag {};
    return PerTypeAnswer<Tag>(
        type, [&type] { return type == typeid(LayoutElement) || type == typeid(TextLabel) || type == typeid(Image); });
}

thread_local PassCache* activePass = nullptr;

// What IsLayoutInertTree found, per rectangle, as of one count of the scene's structure: a change of the
// structure forgets it all (an address may then be another rectangle's).
struct InertTreeAnswers {
    std::uint64_t structure = ~std::uint64_t{0};
    std::unordered_map<const RectTransform*, bool> byRect;
};
thread_local InertTreeAnswers inertTreeAnswers;

// Whether nothing in the tree of `rect` takes part in a pass from a parent that lays nothing out: no controller,
// no ignorer, no element that computes its input or that does not report its changes. Such a tree gives the pass
// nothing to gather; its rectangles are only brought in line. Inactive objects and disabled behaviours count
// too, so that switching them on leaves the answer true; roles and reporting are fixed per type, so the answer
// holds until the scene's structure changes (objects or components added, moved or removed).
bool IsLayoutInertTree(const RectTransform& rect) {
    InertTreeAnswers& answers = inertTreeAnswers;
    const std::uint64_t structure = SceneStructureVersion();
    if (answers.structure != structure) {
        answers.byRect.clear();
        answers.structure = structure;
    } else if (const auto found = answers.byRect.find(&rect); found != answers.byRect.end()) {
        return found->second;
    }
    const GameObject* go = rect.GetGameObject();
    bool inert = true;
    UIBehaviour::ForEach(*go, [&inert](UIBehaviour& behaviour) {
        const UIRoles& roles = behaviour.Roles();
        if (roles.controller || roles.ignorer ||
            (roles.element && (!ComputesNoInput(typeid(behaviour)) || !ReportsItsChanges(behaviour)))) {
            inert = false;
        }
    });
    for (std::size_t i = 0; inert && i < go->ChildCount(); ++i) {
        const auto* childRect = KindCast<RectTransform>(go->GetChild(i)->GetTransform());
        inert = childRect == nullptr || IsLayoutInertTree(*childRect);
    }
    answers.byRect[&rect] = inert;
    return inert;
}

void Describe(const RectTransform& rect, LayoutNode& node, bool& untracked) {
    node.rect = const_cast<RectTransform*>(&rect);
    std::size_t selfControllers = 0;
    UIBehaviour::ForEach(*rect.GetGameObject(), [&](UIBehaviour& behaviour) {
        if (!behaviour.IsActiveAndEnabled()) {
            return;
        }
        const UIRoles& roles = behaviour.Roles();
        if ((roles.element || roles.controller || roles.ignorer) && !untracked && !ReportsItsChanges(behaviour)) {
            untracked = true;
        }
        if (roles.element) {
            node.elements.push_back(roles.element);
            if (!node.computesInput && !ComputesNoInput(typeid(behaviour))) {
                node.computesInput = true;
            }
        }
        if (roles.controller) {
            if (roles.selfController) {
                node.controllers.insert(node.controllers.begin() + static_cast<std::ptrdiff_t>(selfControllers++),
                                        roles.controller);
            } else {
                node.controllers.push_back(roles.controller);
            }
        }
        if (roles.ignorer && roles.ignorer->IgnoreLayout()) {
            node.ignored = true;
        }
    });
}

// Gathers the tree of `rect`. Only the nodes the layout parts ask for are indexed: a controller's own and its
// children's (the others, asked for by code of other types, are gathered again when asked); the trees the pass
// would only walk through are left out of their parent's children, and those without layout parts below an
// object that lays nothing out are not gathered at all. With a refresh walk, each rectangle is brought
// in line with its parent (whose rectangle is `parentRect`) before it is gathered, inactive subtrees included.
LayoutNode* Build(PassCache& cache, RectTransform& rect, bool askedFor, RectRefreshWalk* refresh,
                  const Engine::Rect& parentRect) {
    if (refresh != nullptr && !refresh->Visit(rect, parentRect)) {
        refresh = nullptr;
    }
    LayoutNode& node = cache.NewNode();
    Describe(rect, node, cache.untracked);
    const bool controls = !node.controllers.empty();
    const bool indexed = askedFor || controls;
    if (indexed) {
        cache.Index(&rect, &node);
    }
    const GameObject* go = rect.GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        auto* childRect = KindCast<RectTransform>(child->GetTransform());
        if (!child->ActiveInHierarchy()) {
            if (refresh != nullptr && childRect != nullptr) {
                refresh->VisitTree(*childRect, rect.GetRect());
            }
            continue;
        }
        if (childRect != nullptr) {
            // Under an object that lays nothing out, a tree without layout parts of its own is only brought in
            // line (it is not ignored: it has no ignorer).
            if (!controls && IsLayoutInertTree(*childRect)) {
                if (refresh != nullptr) {
                    refresh->VisitTree(*childRect, rect.GetRect());
                }
                if (indexed) {
                    node.layoutChildren.push_back(childRect);
                }
                continue;
            }
            LayoutNode* childNode = Build(cache, *childRect, controls, refresh, rect.GetRect());
            if (!childNode->Inert()) {
                node.children.push_back(childNode);
            }
            if (indexed && !childNode->ignored) {
                node.layoutChildren.push_back(childRect);
            }
        }
    }
    return &node;
}

// The node of `rect`: from the running pass, or gathered now into `scratch` (made only then: the layout groups
// ask for their children's sizes many times per pass, and the pass knows them all).
const LayoutNode& NodeOf(const RectTransform& rect, std::optional<LayoutNode>& scratch) {
    if (activePass) {
        if (const LayoutNode* node = activePass->Find(&rect)) {
            return *node;
        }
    }
    scratch.emplace();
    bool untracked = false;
    Describe(rect, *scratch, untracked);
    return *scratch;
}

template <typename F> float Winning(const RectTransform& rect, F&& read) {
    std::optional<LayoutNode> scratch;
    const LayoutNode& node = NodeOf(rect, scratch);
    float best = 0.0f;
    int bestPriority = -1000000;
    for (const ILayoutElement* e : node.elements) {
        const float value = read(*e);
        if (value < 0.0f) {
            continue;
        }
        const int priority = e->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

void CalculateInputs(LayoutNode& node, Axis axis) {
    for (LayoutNode* child : node.children) {
        CalculateInputs(*child, axis);
    }
    for (ILayoutElement* e : node.elements) {
        if (axis == Axis::Horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

void SetLayouts(LayoutNode& node, Axis axis) {
    for (ILayoutController* c : node.controllers) {
        if (axis == Axis::Horizontal) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    }
    for (LayoutNode* child : node.children) {
        SetLayouts(*child, axis);
    }
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return Winning(rect,
                   [axis](const ILayoutElement& e) { return axis == Axis::Horizontal ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    const float preferred = Winning(rect, [axis](const ILayoutElement& e) {
        return axis == Axis::Horizontal ? std::max(e.MinWidth(), e.PreferredWidth())
                                        : std::max(e.MinHeight(), e.PreferredHeight());
    });
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return Winning(rect, [axis](const ILayoutElement& e) {
        return axis == Axis::Horizontal ? e.FlexibleWidth() : e.FlexibleHeight();
    });
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    std::optional<LayoutNode> scratch;
    return NodeOf(rect, scratch).ignored;
}

std::vector<RectTransform*> LayoutUtility::LayoutChildren(const RectTransform& rect) {
    if (activePass) {
        if (const LayoutNode* node = activePass->Find(&rect)) {
            return node->layoutChildren;
        }
    }
    std::vector<RectTransform*> out;
    const GameObject* go = rect.GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        auto* childRect = KindCast<RectTransform>(child->GetTransform());
        if (child->ActiveInHierarchy() && childRect && !IsIgnored(*childRect)) {
            out.push_back(childRect);
        }
    }
    return out;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    RebuildLayout(root);
}

bool LayoutRebuilder::RebuildLayout(RectTransform& root) {
    if (!root.GetGameObject() || !root.GetGameObject()->ActiveInHierarchy()) {
        return true;
    }
    PassCaches& caches = passCaches;
    if (caches.depth == caches.byDepth.size()) {
        caches.byDepth.push_back(std::make_unique<PassCache>());
    }
    PassCache& cache = *caches.byDepth[caches.depth++];
    PassCache* outer = activePass;
    try {
        // The tree is brought in line while it is gathered. A rectangle recomputed then told its size listeners,
        // which may have changed what was gathered before it: the tree is gathered again, all in line now.
        cache.Reset();
        RectRefreshWalk refresh(root);
        LayoutNode* top = nullptr;
        if (refresh.Needed()) {
            const RectTransform* parent = root.ParentRect();
            top = Build(cache, root, true, &refresh, parent ? parent->GetRect() : Engine::Rect{});
            refresh.Finish();
            if (refresh.Refreshed()) {
                cache.Reset();
                top = nullptr;
            }
        }
        if (top == nullptr) {
            top = Build(cache, root, true, nullptr, {});
        }
        // The root's tree agrees with the root now: a rectangle the pass places refreshes only what its change
        // moves.
        const RectRefreshScope refreshes;
        activePass = &cache;
        CalculateInputs(*top, Axis::Horizontal);
        SetLayouts(*top, Axis::Horizontal);
        CalculateInputs(*top, Axis::Vertical);
        SetLayouts(*top, Axis::Vertical);
    } catch (...) {
        activePass = outer;
        --caches.depth;
        throw;
    }
    activePass = outer;
    --caches.depth;
    return !cache.untracked;
}

} // namespace Corvella::Engine::UI
