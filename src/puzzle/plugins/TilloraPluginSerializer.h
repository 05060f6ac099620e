#pragma once

#include "puzzle/plugins/ITilloraPluginContext.h"
#include "puzzle/serialization/PluginSerializer.h"
#include "puzzle/serialization/WordPuzzleSpecificPluginSerializer.h"

#include "framework/core/Exceptions.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

// The one table that writes every level plugin's state for the saved in-progress level and makes the plugin
// again from it, by plugin id. Entries are asked in table order: "SyncModel", "WordGameAnalytics", "Config",
// "Letters", "Beetle", "DailyChase", "InGameRewards", "Collections", "SeasonalQuest", "BubbleGift", "Save",
// "BonusWords", "LevelRush", "Tournaments". The plugins this library has no class of ("SyncModel" of the level
// screen, "LevelRush" of its feature) add their entries through `additionalEntries` (each at its place in that
// order; one for an id this library has an entry of stands in for it); a plugin or id without an entry fails with "The
// serializer is not implemented for a plugin <id>". The table never changes after construction.
class TilloraPluginSerializer final : public WordPuzzle::Serialization::PluginSerializer {
public:
    using Entry = std::shared_ptr<WordPuzzle::Serialization::ISpecificPluginSerializer>;
    using AdditionalEntries = std::vector<Entry>;

    // A missing context fails with an ArgumentNullException. The serializer holds the context weakly; a restore
    // after the context is gone fails with an ObjectDisposedException.
    explicit TilloraPluginSerializer(std::shared_ptr<ITilloraPluginContext> context,
                                     const AdditionalEntries& additionalEntries = {});

    // The entries of the plugins of this library, followed by the additional ones, all sorted into table
    // order by id (ids outside the table keep their place after the table).
    static std::vector<Entry> CreateEntries(const std::shared_ptr<ITilloraPluginContext>& context,
                                            const AdditionalEntries& additionalEntries);

    static constexpr const char* UnableToRestoreDailyChase = "Unable to restore the daily chase plugin.";

    // For the restore factory of "DailyChase": a saved chase belongs to the daily-chase feature's current
    // campaign, and without one the saved level cannot be restored (InvalidOperationException "Unable to
    // restore the daily chase plugin."; the word-game feature then drops the save).
    template <class TCampaign>
    static std::shared_ptr<TCampaign> RequireDailyChaseCampaign(std::shared_ptr<TCampaign> campaign) {
        if (!campaign) {
            throw InvalidOperationException(UnableToRestoreDailyChase);
        }
        return campaign;
    }
};

} // namespace Corvella::Tillora
