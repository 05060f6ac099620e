#pragma once

// The small pieces of the views the game builds in code rather than from a layout (the bonus-words button, the
// in-level characters, the farm's idle hand): a placed rectangle and a centred label that takes no touches.

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Corvella::App::CodeBuiltUi {

// A child of `parent` anchored at `anchor`, at `position` with `size`.
inline Engine::GameObject* Box(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::UI::RectTransform>()->SetPlacement(anchor, anchor, position, size);
    return go;
}

// A centred text over the middle of `parent`, moved by `position`.
inline Engine::UI::TextLabel* Label(const char* name, Engine::GameObject* parent, const std::string& text,
                                    float fontSize, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* go = Box(name, parent, {0.5f, 0.5f}, position, size);
    auto* label = go->AddComponent<Engine::UI::TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::UI::TextAlignment::Center);
    label->SetRaycastTarget(false);
    return label;
}

} // namespace Corvella::App::CodeBuiltUi
