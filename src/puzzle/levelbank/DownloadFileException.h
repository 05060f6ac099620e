#pragma once

// The download error lives in backend/files; the bank names it in its own namespace.

#include "backend/files/DownloadFileException.h"

namespace Corvella::LevelBank::FileCache {

using Assets::DownloadFileException;
using Assets::DownloadFileExceptionKind;
using Assets::DownloadFileExceptionSource;
using Assets::ToString;

} // namespace Corvella::LevelBank::FileCache
