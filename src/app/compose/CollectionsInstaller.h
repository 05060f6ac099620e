#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The collections (CollectionsInstaller.cpp): the composed collection events join the level plugins' services as
// the level's view of the running event, new levels carry their plugin ("Collections"), and the helper becomes the
// SKU catalogue's filter of the milestone items.
std::unique_ptr<GameInstaller> MakeCollectionsInstaller();

} // namespace Corvella::App
