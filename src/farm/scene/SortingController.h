#pragma once

// The registry through which tutorials, hints and flying rewards raise a named UI element above everything
// else (another sorting layer and order of its canvas) and later put it back. Entries are matched by name
// only; several may share a name and are all changed; entries whose element is gone or cannot change are
// skipped. Dynamic entries (elements that add themselves when enabled) are dropped whenever the controller
// is disabled; configured ones stay. The controller of the main scene is `Current()` while it lives.
// Main thread only.

#include "farm/scene/BaseSortingChangeble.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class UISortingChangeble;

struct SortingObject {
    std::string Name = "Defoult";
    Engine::ObjectPtr<BaseSortingChangeble> SortingChangeble;
    bool isDynamic = false;
};

class SortingController : public BaseSortingChangeble {
public:
    SortingController() = default;
    SortingController(const SortingController& other);
    ~SortingController() override;

    static SortingController* Current() noexcept { return current_; }

    void SetLayer(const std::string& sortingLayerName, std::int32_t layer, const std::string& name) override;
    void Restore() override;
    void Restore(const std::string& name) override;
    bool IsPossible() override { return true; }

    void AddSortingObject(std::string name, BaseSortingChangeble* changeble);
    void DynamicUIObjectAdded(UISortingChangeble& changeble);
    const std::vector<SortingObject>& SortingObjects() const noexcept { return sortingObjects_; }

    bool IsInited() const noexcept { return isInited_; }
    void Init() { isInited_ = true; }
    void Reinit() { isInited_ = true; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static inline SortingController* current_ = nullptr;

    bool isInited_ = false;
    std::vector<SortingObject> sortingObjects_;
};

} // namespace Corvella::Tillora
