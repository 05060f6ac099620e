#pragma once

// A fresh folder per test for the stand-in's database file, removed at the end.

#include "support/ScratchFolder.h"

namespace Corvella::Testing {

using CloudTestFolder = ScratchFolder;

} // namespace Corvella::Testing
