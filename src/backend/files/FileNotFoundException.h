#pragma once

// FileNotFoundException is one of the framework's error kinds (framework/core/Exceptions.h); this header
// stays for the files that include it from here.

#include "framework/core/Exceptions.h"
