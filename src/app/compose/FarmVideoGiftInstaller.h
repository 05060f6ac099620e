#pragma once

// The farm's video gift: once the screens are presented, the lobby's gift (a labelled shape that crosses the
// screen, hidden until a gift is offered) with its controller and the farm's gift source beside it. The source is
// a stand-in until the in-game video gift comes, so no gift is offered yet; a popup gift would go to the placements'
// action queue. Released with the game.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeFarmVideoGiftInstaller();

} // namespace Corvella::App
