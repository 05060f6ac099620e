#pragma once

// Everything of the JSON record mapping: field tables, both flavours, UnixSeconds and JsonText.

#include "framework/json/DefaultSettingsJson.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonCodec.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonText.h"
#include "framework/json/JsonTextWriter.h"
#include "framework/json/UnixSeconds.h"
