#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The collections (CollectionsInstaller.cpp): the composed collection events join the level plugins' services as
// the level's view of the running event, new levels carry their plugin ("Collections"), and the helper becomes the
// SKU catalogue's filter of the milestone items. The lobby gets the event's button ("CollectionEventButton"), and
// the return to the lobby its row (CollectionEventsAction): an expired event settled, a gain flown into the button.
// A press on a waiting reward pays every milestone through the helper before the reward popup presents it. The
// bottom bar gets the album's button, and the quit popups the warning of the event items a quit loses.
std::unique_ptr<GameInstaller> MakeCollectionsInstaller();

} // namespace Corvella::App
