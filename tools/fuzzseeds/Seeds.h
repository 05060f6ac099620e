/*
 * Declares the functions that fill a SeedWriter with example inputs, grouped by the source file
 * that defines them. They share one signature so that SeedTable.cpp can store their addresses in
 * SeedSet entries, and the main program reaches them through that table. A new maker needs a
 * declaration here and a line in the table.
 */
#pragma once

// The seed makers, one per fuzz target with generated seeds (see SeedTable.cpp).

#include "tools/fuzzseeds/SeedWriter.h"

namespace Corvella::Tools::FuzzSeeds {

// PuzzleSeeds.cpp
void LevelRecordSeeds(SeedWriter& seeds);
// Saves one game at four stages of play, so its seeds build on each other.
void SavedGameSeeds(SeedWriter& seeds);
// Covers whole chunks as well as the nested level archive and a difficulty archive alone.
void ChunkArchiveSeeds(SeedWriter& seeds);
void ChunkParamsSeeds(SeedWriter& seeds);
void CacheFileNameSeeds(SeedWriter& seeds);

// FrameworkSeeds.cpp
void JsonSeeds(SeedWriter& seeds);
void CsvTokenizerSeeds(SeedWriter& seeds);
void SemVersionSeeds(SeedWriter& seeds);
void SkuIconsSeeds(SeedWriter& seeds);

// PlatformSeeds.cpp
void PreferencesSeeds(SeedWriter& seeds);
void UILayoutSeeds(SeedWriter& seeds);
void RichTextSeeds(SeedWriter& seeds);
void RemoteImageSeeds(SeedWriter& seeds);
void SpritePngSeeds(SeedWriter& seeds);
void WavClipSeeds(SeedWriter& seeds);

// BackendSeeds.cpp
void HttpResponseSeeds(SeedWriter& seeds);
void SettingsFileSeeds(SeedWriter& seeds);
void ArchiveIndexSeeds(SeedWriter& seeds);
void ConfigurationArchiveSeeds(SeedWriter& seeds);
void InboxMessageSeeds(SeedWriter& seeds);

// PlayerSeeds.cpp
void SkuRecordsSeeds(SeedWriter& seeds);
void PlayerRecordsSeeds(SeedWriter& seeds);
void JwtSeeds(SeedWriter& seeds);
void PackedJsonSeeds(SeedWriter& seeds);
void SegmentedValuesSeeds(SeedWriter& seeds);

// FarmAnimationSeeds.cpp
void FarmAnimationSeeds(SeedWriter& seeds);

// FarmSeeds.cpp
void FarmDataSeeds(SeedWriter& seeds);
void FarmTablesSeeds(SeedWriter& seeds);

// FeatureSeeds.cpp
void SegmentsSeeds(SeedWriter& seeds);
void RemoteConfigSeeds(SeedWriter& seeds);

// StorySeeds.cpp
void StoryScriptSeeds(SeedWriter& seeds);

} // namespace Corvella::Tools::FuzzSeeds
