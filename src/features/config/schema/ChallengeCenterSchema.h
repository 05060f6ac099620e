#pragma once

// The challenge center's configuration ("ChallengeCenter") and its saved state. A campaign record adds to the
// framework's campaign keys: dc (the default campaign, offered on the first day after install), dcaao (daily
// challenges shown at once), dcmpd (daily challenges that may start in one day), rgcaao and gcaao (general random
// and general challenges shown at once), ardchc (completed daily challenges that fill the bar), dcar (the full
// bar's reward) and c (the challenge definitions). The campaign state adds to the framework's: ladct (the last
// daily selection, Unix seconds), lagci (the last general index), aac and cdchc (daily challenges started and
// completed today), pp (the bar value last shown), isarc (the bar's reward taken today), dcs and gcs (the daily and
// general lists), chwc (the challenges on cooldown), cchid (the collected general challenges' unique ids).

#include "features/config/schema/SchemaFields.h"
#include "features/framework/FeatureRecords.h"
#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "player/skus/SkuBundleDto.h"

#include "backend/data/StructuredData.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DataTagTable;

struct ChallengeCenterCampaignDto : Features::FeatureCampaignDto {
    bool dc = false;
    std::int32_t dcaao = 0;
    std::int32_t dcmpd = 0;
    std::int32_t rgcaao = 0;
    std::int32_t gcaao = 0;
    std::int32_t ardchc = 0;
    SkuBundleDto dcar;
    std::optional<std::vector<std::optional<Features::ChallengeCenterChallengeDto>>> c;
};
CORVELLA_JSON_DERIVED_FIELDS(ChallengeCenterCampaignDto, Features::FeatureCampaignDto, dc, dcaao, dcmpd, rgcaao, gcaao,
                             ardchc, dcar, c)

struct ChallengeCenterConfig : Features::FeatureCampaignConfig<ChallengeCenterCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"ChallengeCenter"};
};
TILLORA_SCHEMA_BASE_FIELDS(ChallengeCenterConfig, Features::FeatureCampaignConfig<ChallengeCenterCampaignDto>)

struct ChallengeCenterCampaignState : Features::FeatureCampaignState {
    std::int64_t ladct = 0;
    std::int32_t lagci = -1;
    std::int32_t aac = 0;
    std::int32_t cdchc = 0;
    std::int32_t pp = 0;
    bool isarc = false;
    std::vector<Features::ChallengeCenterChallengeState> dcs{};
    std::vector<Features::ChallengeCenterChallengeState> gcs{};
    std::vector<Features::ChallengeCenterChallengeState> chwc{};
    std::vector<std::string> cchid{};
};
CORVELLA_JSON_DERIVED_FIELDS(ChallengeCenterCampaignState, Features::FeatureCampaignState, ladct, lagci, aac, cdchc, pp,
                             isarc, dcs, gcs, chwc, cchid)

struct ChallengeCenterState {
    std::optional<ChallengeCenterCampaignState> c{};
};
CORVELLA_JSON_FIELDS(ChallengeCenterState, c)

// The data tag of the configuration record, for the configuration's tag table.
void AddChallengeCenterTags(DataTagTable& table);

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in ChallengeCenterSchema.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::ChallengeCenterCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ChallengeCenterConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ChallengeCenterCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ChallengeCenterState);
