#pragma once

#include "framework/app/IAsyncInitializable.h"

namespace Corvella::States {

using Corvella::IAsyncInitializable;

} // namespace Corvella::States
