#include "features/config/schema/TileConfig.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of TileConfig.h, compiled once for every reader and writer of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TileDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TileConfig);
