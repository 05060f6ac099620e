#pragma once

// The level screen's holder of what the pre-game boosters need on the screen: the four spawn points bounding
// where ants appear, the ants' parent, the pre-game boosters' field, the woodpecker's object, the blocker over
// the pre-game boosters and the beetle panel's parent. All but the beetle's parent are required
// (CheckAllLinks).

#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <functional>

namespace Corvella::Lexiweave {

class PreGameBoostersDataHolderComponent : public Engine::Behaviour {
public:
    static constexpr const char* LinksDamagedError = "Pre-game boosters links damaged!";

    PreGameBoostersDataHolderComponent() = default;
    PreGameBoostersDataHolderComponent(const PreGameBoostersDataHolderComponent&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> leftSpawnPoint;
    Engine::ObjectPtr<Engine::UI::RectTransform> rightSpawnPoint;
    Engine::ObjectPtr<Engine::UI::RectTransform> topSpawnPoint;
    Engine::ObjectPtr<Engine::UI::RectTransform> bottomSpawnPoint;
    Engine::ObjectPtr<Engine::UI::RectTransform> antsParent;
    Engine::ObjectPtr<Engine::GameObject> pregameBoostersField;
    Engine::ObjectPtr<Engine::GameObject> woodpeckerBoosterGO;
    Engine::ObjectPtr<Engine::GameObject> pregameBoostersBlocker;
    Engine::ObjectPtr<Engine::UI::RectTransform> _beetleParent;

    Engine::UI::RectTransform* LeftSpawnPoint() const { return leftSpawnPoint.Get(); }
    Engine::UI::RectTransform* RightSpawnPoint() const { return rightSpawnPoint.Get(); }
    Engine::UI::RectTransform* TopSpawnPoint() const { return topSpawnPoint.Get(); }
    Engine::UI::RectTransform* BottomSpawnPoint() const { return bottomSpawnPoint.Get(); }
    Engine::UI::RectTransform* AntsParent() const { return antsParent.Get(); }
    Engine::GameObject* PregameBoostersField() const { return pregameBoostersField.Get(); }
    Engine::GameObject* WoodpeckerBoosterGO() const { return woodpeckerBoosterGO.Get(); }
    Engine::GameObject* PregameBoostersBlocker() const { return pregameBoostersBlocker.Get(); }
    // Not required: null when the screen has no beetle panel.
    Engine::UI::RectTransform* Beetle() const { return _beetleParent.Get(); }

    // True when every required link is present; otherwise logs LinksDamagedError (when `logger` is set).
    bool CheckAllLinks(Logging::ILogger* logger) const;

    // The holder under `screen` (its first, inactive ones included), or a new one built there with every link:
    // the spawn points just outside the screen's left, right, top and bottom edges, the ants' parent, the field,
    // the woodpecker's object (inactive), the blocker (inactive) and the beetle panel's parent.
    static PreGameBoostersDataHolderComponent& FindOrCreate(Engine::GameObject& screen);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

// The data holder of the level screen now loaded; null without one.
using PreGameBoostersDataHolderSource = std::function<PreGameBoostersDataHolderComponent*()>;

} // namespace Corvella::Lexiweave
