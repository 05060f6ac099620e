#pragma once

// The team gift lobby button's attention mark ("!", top right) and no-connection overlay ("Offline", over the whole
// button) as labelled shapes, both hidden, with the view that shows them (TeamsGiftLobbyButtonView) on the button's
// host. Main thread only.

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {
class TeamsGiftLobbyButtonView;
}

namespace Corvella::App {

// `host` holds the button's "Button" root; without it nothing is added.
Tillora::TeamsGiftLobbyButtonView* AddTeamGiftLobbyButtonParts(Engine::GameObject& host);

} // namespace Corvella::App
