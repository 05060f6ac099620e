#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The shipped SKU icon table (SkuPicturesInstaller.cpp): registered with the root as ISkuPictures at the first
// player step, read at the first part that asks for it.
std::unique_ptr<GameInstaller> MakeSkuPicturesInstaller();

} // namespace Corvella::App
