/*
 * Climbs the parent chain from the element itself, so the nearest canvas wins over those above it
 * and a null element just skips the loop.
 */
#include "wordgame/screen/Utilities.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Lexiweave {

Engine::UI::Canvas* Utilities::GetCanvas(const Engine::Transform* placement) {
    for (const Engine::Transform* t = placement; t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject()->GetComponent<Engine::UI::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace Corvella::Lexiweave
