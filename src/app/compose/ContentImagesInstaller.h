#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

class GameInstaller;

// The game's image loader (ContentImagesInstaller.cpp), handed to the service composition when the services step
// begins: the content pictures (banners, badges, promotions) from the offline copy of the content server under
// the resources ("<resources>/content"), for the addresses under the content base address the features resolve
// against (the game's "--content-server", else the root's assets address). Every other address is a missing
// picture, logged under "ContentImages". Registers nothing with the root.
std::unique_ptr<GameInstaller> MakeContentImagesInstaller();

// The content base address the features resolve a relative content path against, asked when called: the game's
// "--content-server" (`server`), else the living root's assets address, ending in "/" as the features' resolver
// makes it. The offline copy of the content server answers the addresses under it (pictures and files alike).
std::function<std::string()> OfflineContentBaseAddress(std::optional<std::string> server);
// The base a content file (a house video) is downloaded under: the one above, or where that is no address (a game
// without a content server or assets address) the production content address. The offline copy answers every
// address under it, so the download never leaves the machine.
std::function<std::string()> OfflineContentFileBase(std::optional<std::string> server);

} // namespace Corvella::App
