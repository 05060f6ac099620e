/*
 * Instantiates the JSON code that the header declares as extern.
 */
#include "promotions/badges/InAppBadgesRecords.h"

#include "framework/json/JsonCodec.h"

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Badges::InAppBadgesFeatureState);
