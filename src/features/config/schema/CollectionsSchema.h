#pragma once

// The collections' configuration and saved states: the album ("collections"), the collection events
// ("collection_events") and the wild cards ("wild_cards").
//
// An album campaign adds to the framework's campaign keys: ciurl and bgurl (icon and background addresses), i (the
// items: id, url, mp copies needed, g golden), b (the reward), ln (the name {s, sl}), loc (locked), o (display
// order). Its state adds rc (reward collected) and ic (item id, collected count pairs).
// An event campaign adds csid (the album collection it fills), iurl (the item icon) and m (the milestones: t target,
// r reward, ir album item id and count pairs). Its state adds ic (committed items) and mci (collected milestones).
// A wild-card campaign adds wcp (the price), rdv and gdv (currency per regular and golden duplicate), ioc (copies one
// wild card opens), url (the currency icon) and r (one reward). Its state adds dc (currency) and lsdc (last seen).

#include "features/config/schema/SchemaFields.h"
#include "features/framework/FeatureRecords.h"
#include "player/skus/SkuBundleDto.h"

#include "backend/data/StructuredData.h"
#include "backend/localization/LocalizedTextDto.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DataTagTable;

// --- the album ---

struct CollectionsItemDto {
    std::int32_t id = 0;
    std::optional<std::string> url;
    std::int32_t mp = 0;
    bool g = false;
};
CORVELLA_JSON_FIELDS(CollectionsItemDto, id, url, mp, g)

struct CollectionsCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::string> ciurl;
    std::optional<std::string> bgurl;
    std::optional<std::vector<std::optional<CollectionsItemDto>>> i;
    SkuBundleDto b;
    std::optional<Localization::LocalizedTextDto> ln;
    bool loc = false;
    std::int32_t o = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(CollectionsCampaignDto, Features::FeatureCampaignDto, ciurl, bgurl, i, b, ln, loc, o)

struct CollectionsConfig : Features::FeatureCampaignConfig<CollectionsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"collections"};
};
TILLORA_SCHEMA_BASE_FIELDS(CollectionsConfig, Features::FeatureCampaignConfig<CollectionsCampaignDto>)

struct CollectionsCampaignState : Features::FeatureCampaignState {
    bool rc = false;
    std::optional<std::vector<std::int32_t>> ic;
};
CORVELLA_JSON_DERIVED_FIELDS(CollectionsCampaignState, Features::FeatureCampaignState, rc, ic)

struct CollectionsFeatureState {
    std::optional<std::vector<std::optional<CollectionsCampaignState>>> cs;
};
CORVELLA_JSON_FIELDS(CollectionsFeatureState, cs)

// --- the collection events ---

struct CollectionEventsMilestoneDto {
    std::int32_t t = 0;
    SkuBundleDto r;
    std::optional<std::vector<std::int32_t>> ir;
};
CORVELLA_JSON_FIELDS(CollectionEventsMilestoneDto, t, r, ir)

struct CollectionEventsCampaignDto : Features::FeatureCampaignDto {
    std::int32_t csid = 0;
    std::optional<std::string> iurl;
    std::optional<std::vector<std::optional<CollectionEventsMilestoneDto>>> m;
};
CORVELLA_JSON_DERIVED_FIELDS(CollectionEventsCampaignDto, Features::FeatureCampaignDto, csid, iurl, m)

struct CollectionEventsConfig : Features::FeatureCampaignConfig<CollectionEventsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"collection_events"};
};
TILLORA_SCHEMA_BASE_FIELDS(CollectionEventsConfig, Features::FeatureCampaignConfig<CollectionEventsCampaignDto>)

struct CollectionEventsCampaignState : Features::FeatureCampaignState {
    std::int32_t ic = 0;
    std::optional<std::vector<std::int32_t>> mci;
};
CORVELLA_JSON_DERIVED_FIELDS(CollectionEventsCampaignState, Features::FeatureCampaignState, ic, mci)

struct CollectionEventsFeatureState {
    std::optional<CollectionEventsCampaignState> c;
};
CORVELLA_JSON_FIELDS(CollectionEventsFeatureState, c)

// --- the wild cards ---

struct CollectionsWildCardsCampaignDto : Features::FeatureCampaignDto {
    std::int32_t wcp = 0;
    std::int32_t rdv = 0;
    std::int32_t gdv = 0;
    std::int32_t ioc = 0;
    std::optional<std::string> url;
    SkuBundleDto r;
};
CORVELLA_JSON_DERIVED_FIELDS(CollectionsWildCardsCampaignDto, Features::FeatureCampaignDto, wcp, rdv, gdv, ioc, url, r)

struct CollectionsWildCardsConfig : Features::FeatureCampaignConfig<CollectionsWildCardsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"wild_cards"};
};
TILLORA_SCHEMA_BASE_FIELDS(CollectionsWildCardsConfig, Features::FeatureCampaignConfig<CollectionsWildCardsCampaignDto>)

struct CollectionsWildCardsCampaignState : Features::FeatureCampaignState {
    std::int32_t dc = 0;
    std::int32_t lsdc = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(CollectionsWildCardsCampaignState, Features::FeatureCampaignState, dc, lsdc)

struct CollectionsWildCardsState {
    std::optional<CollectionsWildCardsCampaignState> c;
};
CORVELLA_JSON_FIELDS(CollectionsWildCardsState, c)

// The data tags of the three configuration records, for the configuration's tag table.
void AddCollectionsTags(DataTagTable& table);

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in CollectionsSchema.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsFeatureState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionEventsMilestoneDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionEventsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionEventsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionEventsCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionEventsFeatureState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsWildCardsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsWildCardsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsWildCardsCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::CollectionsWildCardsState);
