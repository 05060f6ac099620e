#pragma once

#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/IWordGameSaves.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/serialization/PluginSerializer.h"
#include "puzzle/serialization/WordPuzzleSpecificPluginSerializer.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

// What the restore factories of the plugin serializer take from the application. Every getter is asked at
// restore time, so a restored level gets the services of that moment.
class ITilloraPluginContext {
public:
    virtual ~ITilloraPluginContext() = default;
    // The application as service provider.
    virtual States::IServiceProvider& ServiceProvider() = 0;
    virtual std::shared_ptr<IPlayerInventory> PlayerInventory() = 0;
    virtual std::shared_ptr<IWordGameSaves> WordGameFeature() = 0;
    // May be null.
    virtual std::shared_ptr<IPreGameBoosterController> PreGameBoosterController() = 0;
    // May be null.
    virtual std::shared_ptr<IVistaraSwitchController> SwitchController() = 0;
    // The level screen's logger; may be null.
    virtual std::shared_ptr<Logging::ILogger> WordGameLogger() = 0;
};

// The one table that writes every level plugin's state for the saved in-progress level and makes the plugin
// again from it, by plugin id. Entries are asked in table order: "SyncModel", "WordGameAnalytics", "Config",
// "Letters", "Beetle", "DailyChase", "InGameRewards", "Collections", "SeasonalQuest", "BubbleGift", "Save",
// "BonusWords", "LevelRush", "Tournaments". The plugins of the level screen and of the item features add their
// entries through `additionalEntries` (each at its place in that order); a plugin or id without an entry fails
// with "The serializer is not implemented for a plugin <id>". The table never changes after construction.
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
