/*
 * Binds each fuzz target's folder name to the function that makes its seeds, as one constant
 * table. The main program walks the table through AllSeedSets, uses the name both to match its
 * arguments and as the output folder, then calls the function with a writer for that folder. A
 * maker that is only declared in Seeds.h is not run until it has a line here.
 */
#include "tools/fuzzseeds/Seeds.h"

#include <array>

namespace Corvella::Tools::FuzzSeeds {

namespace {

// One line per fuzz target (its folder name under fuzz/) with generated seeds.
constexpr std::array SeedSets{
    SeedSet{"archive_index", &ArchiveIndexSeeds},
    SeedSet{"cache_file_names", &CacheFileNameSeeds},
    SeedSet{"chunk_archive", &ChunkArchiveSeeds},
    SeedSet{"chunk_params", &ChunkParamsSeeds},
    SeedSet{"configuration_archive", &ConfigurationArchiveSeeds},
    SeedSet{"csv_tokenizer", &CsvTokenizerSeeds},
    SeedSet{"farm_animations", &FarmAnimationSeeds},
    SeedSet{"farm_data", &FarmDataSeeds},
    SeedSet{"farm_tables", &FarmTablesSeeds},
    SeedSet{"http_response", &HttpResponseSeeds},
    SeedSet{"inbox_message", &InboxMessageSeeds},
    SeedSet{"json", &JsonSeeds},
    SeedSet{"jwt", &JwtSeeds},
    SeedSet{"level_record", &LevelRecordSeeds},
    SeedSet{"packed_json", &PackedJsonSeeds},
    SeedSet{"player_records", &PlayerRecordsSeeds},
    SeedSet{"preferences", &PreferencesSeeds},
    SeedSet{"remote_config", &RemoteConfigSeeds},
    SeedSet{"remote_image", &RemoteImageSeeds},
    SeedSet{"rich_text", &RichTextSeeds},
    SeedSet{"saved_game", &SavedGameSeeds},
    SeedSet{"segmented_values", &SegmentedValuesSeeds},
    SeedSet{"segments", &SegmentsSeeds},
    SeedSet{"sem_version", &SemVersionSeeds},
    SeedSet{"settings_file", &SettingsFileSeeds},
    SeedSet{"sku_icons", &SkuIconsSeeds},
    SeedSet{"sku_records", &SkuRecordsSeeds},
    SeedSet{"sprite_png", &SpritePngSeeds},
    SeedSet{"story_script", &StoryScriptSeeds},
    SeedSet{"ui_layout", &UILayoutSeeds},
    SeedSet{"wav_clip", &WavClipSeeds},
};

} // namespace

// The span points into the constant table, which has static storage, so callers may keep it for
// the whole run.
std::span<const SeedSet> AllSeedSets() {
    return SeedSets;
}

} // namespace Corvella::Tools::FuzzSeeds
