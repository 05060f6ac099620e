#pragma once

#include "framework/app/DisposableCollection.h"

namespace Corvella::States {

using Corvella::DisposableCollection;
using Corvella::IDisposableRegistry;

} // namespace Corvella::States
