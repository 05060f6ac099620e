#pragma once

// The lobby's services under their former name (see LobbyServices.h), for the end-level task views' includes.

#include "tasks/lobby/LobbyServices.h"
