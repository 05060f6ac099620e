#pragma once

// The level screen's gameplay HUD and word praise as the game composes them: the word game's HUD is wrapped
// before the screen is built, and the views are made inside the screen once it stands (the screen's root group
// is the level interface that the HUD shows and hides).

#include "wordgame/endlevel/GameplayWordGameHud.h"

#include "platform/engine/GameObject.h"

#include <memory>

namespace Corvella::App {

std::shared_ptr<Tillora::Presentation::GameplayWordGameHud>
WrapWithGameplayHud(std::shared_ptr<Tillora::IWordGameHud> inner);

// Builds the HUD and the praise under the screen's root and hands them to the wrapped HUD; nothing without a
// root.
void AttachGameplayHud(Engine::GameObject* screenRoot, Tillora::Presentation::GameplayWordGameHud& hud);

} // namespace Corvella::App
