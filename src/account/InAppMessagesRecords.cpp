/*
 * Holds the JSON instantiation for InAppMessagesFeatureState that the header declares extern.
 */
#include "account/InAppMessagesRecords.h"

#include "framework/json/JsonCodec.h"

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppMessagesFeatureState);
