#include "platform/ui/SafeArea.h"

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <mutex>

namespace Corvella::Engine::UI {

namespace {
// Every safe area alive, in the order they were made. The list outlives every component (it is never freed), and
// a lock keeps it whole where tests make components on more than one thread.
struct Live {
    std::mutex mutex;
    std::vector<SafeArea*> areas;
};
Live& LiveAreas() {
    static Live* live = new Live();
    return *live;
}

// Whether `object` is `root` or below it, with every object on the way active.
bool ActiveUnder(const GameObject& object, const GameObject& root) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    for (const GameObject* go = &object; go != nullptr; go = go->Parent()) {
        if (go == &root) {
            return true;
        }
    }
    return false;
}
} // namespace

SafeArea::SafeArea() {
    Live& live = LiveAreas();
    const std::lock_guard lock(live.mutex);
    live.areas.push_back(this);
}

SafeArea::SafeArea(const SafeArea& other) : UIBehaviour(other) {
    Live& live = LiveAreas();
    const std::lock_guard lock(live.mutex);
    live.areas.push_back(this);
}

SafeArea::~SafeArea() {
    Live& live = LiveAreas();
    const std::lock_guard lock(live.mutex);
    live.areas.erase(std::remove(live.areas.begin(), live.areas.end(), this), live.areas.end());
}

std::vector<SafeArea*> SafeArea::InTree(const GameObject& root) {
    std::vector<SafeArea*> found;
    if (!root.ActiveInHierarchy()) {
        return found;
    }
    {
        Live& live = LiveAreas();
        const std::lock_guard lock(live.mutex);
        for (SafeArea* area : live.areas) {
            const GameObject* object = area->GetGameObject();
            if (object != nullptr && ActiveUnder(*object, root)) {
                found.push_back(area);
            }
        }
    }
    // More than one: the tree's own order, as a walk would give it.
    if (found.size() > 1) {
        found = root.GetComponentsInChildren<SafeArea>();
    }
    return found;
}

void SafeArea::Apply(const Engine::Rect& safeArea, Vector2 screen) {
    if (lastArea_ && *lastArea_ == safeArea && lastScreen_ == screen) {
        return;
    }
    RectTransform* rect = RectT();
    if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    lastArea_ = safeArea;
    lastScreen_ = screen;
    const Vector2 min{safeArea.XMin() / screen.x, safeArea.YMin() / screen.y};
    const Vector2 max{safeArea.XMax() / screen.x, safeArea.YMax() / screen.y};
    rect->SetPlacement(min, max, {}, {});
    applied_.Raise();
}

} // namespace Corvella::Engine::UI
