#pragma once

// The collections' own parts (CollectionsInstaller.cpp), shared by the files that build them: the installer and its
// popups' services over the game (CollectionsInstallerPopups.cpp).
//
// Main thread only.

#include "app/compose/GameInstaller.h"

#include "placements/PlacementArgs.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {
class CollectionsCampaign;
}

namespace Corvella::App {

// Lists the completed collection's reward popup, the rules popup, the album, the collection popup and the milestone
// rewards' popup with the popup manager, over the game's composed features (held weakly).
void ListCollectionPopups(GameInstall& install, ListedPopups& popups);
// Opens a collection's popup at once through the placements, after its pictures are preloaded (the loading circle
// while that is slow; the no-internet popup when they cannot load).
std::function<void(std::shared_ptr<Tillora::CollectionsCampaign>, bool, Tillora::FunnelPtr)>
OpenCollectionPopup(GameInstall& install);

} // namespace Corvella::App
