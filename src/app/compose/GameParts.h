#pragma once

// The parts of the composed game as the others reach them: by the interface an installer registered them under
// (GameInstall::Register), looked up when they are needed, so that no part keeps another through a field of its
// own. A lookup finds nothing without a root, before the part is installed, and once the game has ended.

#include "app/root/AM.h"

#include <memory>

namespace Corvella::App {

template <typename T> std::shared_ptr<T> FindPart() {
    AM* root = AM::Instance();
    return root ? root->GetService<T>() : nullptr;
}

} // namespace Corvella::App
