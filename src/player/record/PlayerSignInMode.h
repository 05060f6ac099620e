#pragma once

// How the player is signed in to the cloud backend. The enumeration lives with the cloud client, which
// reports sign-ins in it; the player record and its readers name it from here.

#include "backend/cloud/PlayerSignInMode.h"

namespace Corvella::Tillora {

using Cloud::PlayerSignInMode;

} // namespace Corvella::Tillora
