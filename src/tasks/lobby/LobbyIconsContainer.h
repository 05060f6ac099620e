#pragma once

// The registry of lobby icons by feature tag: features whose icon sits somewhere in the lobby list it here so
// that popups can find it (as the target of flying rewards, for instance). The container that woke last
// answers the lookups; before any has woken they find nothing. Tags compare exactly. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

struct UIFeatureIconData {
    std::string featureTag;
    Engine::ObjectPtr<Engine::GameObject> sceneItem;
};

class LobbyIconsContainer : public Engine::Behaviour {
public:
    // Scene setting.
    std::vector<UIFeatureIconData> featureIcons;

    // The object of the first entry of the tag; true when that object exists.
    static bool TryGetIconSceneItem(const std::string& featureTag, Engine::GameObject*& item);
    // The component of type T on that object (or on it and its children); true when found.
    template <typename T> static bool TryGetIconComponent(const std::string& featureTag, T*& component) {
        Engine::GameObject* item = nullptr;
        component = TryGetIconSceneItem(featureTag, item) ? item->GetComponent<T>() : nullptr;
        return component != nullptr;
    }
    template <typename T> static bool TryGetIconComponentInChildren(const std::string& featureTag, T*& component) {
        Engine::GameObject* item = nullptr;
        component = TryGetIconSceneItem(featureTag, item) ? item->GetComponentInChildren<T>() : nullptr;
        return component != nullptr;
    }

    static LobbyIconsContainer* Instance() { return instance_.Get(); }

protected:
    void Awake() override { instance_.Reset(this); }
    void OnDestroy() override {
        if (instance_.Get() == this) {
            instance_.Reset();
        }
    }

private:
    static inline Engine::ObjectPtr<LobbyIconsContainer> instance_;
};

} // namespace Corvella::Tillora
