/*
 * Builds the table that saves and restores level plugins by id. An entry made here pairs a plugin
 * id with a factory and, except for the stateless bonus words, with a getter that reads the state
 * from the live plugin. CreateEntries makes the library's own entries, lets additional ones
 * replace them, and sorts the result by the rank that TablePosition finds. The factories share a
 * weak hold on the application context and lock it only when a plugin is being restored.
 */
#include "puzzle/plugins/TilloraPluginSerializer.h"

#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleBonusWordsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "puzzle/plugins/WordPuzzleTournamentsPlugin.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Corvella::Tillora {

namespace {

// An id's index here is its rank in the finished table, so moving a name moves its entry. The size
// is written out and has to change together with the list.
constexpr std::array<std::string_view, 14> TableOrder{
    "SyncModel",   "WordGameAnalytics", "Config",     "Letters", "Beetle",     "DailyChase", "InGameRewards",
    "Collections", "SeasonalQuest",     "BubbleGift", "Save",    "BonusWords", "LevelRush",  "Tournaments",
};

// Finds the rank by offering the entry each name in turn and taking the first it accepts: an entry
// for "Beetle" gives 4, one for "Save" 10. An entry that accepts none of the names gets 14, one
// past the last rank, and so sorts behind the table.
std::size_t TablePosition(const TilloraPluginSerializer::Entry& entry) {
    for (std::size_t i = 0; i < TableOrder.size(); ++i) {
        if (entry->CanDeserialize(std::string(TableOrder[i]))) {
            return i;
        }
    }
    return TableOrder.size();
}

// The application context of a restore; a context that is gone fails the restore.
class Context {
public:
    explicit Context(const std::shared_ptr<ITilloraPluginContext>& context) : context_(context) {}
    std::shared_ptr<ITilloraPluginContext> Lock() const {
        // Locking and testing are one step: a strong pointer that was obtained cannot expire while
        // it is being used.
        auto context = context_.lock();
        if (!context) {
            throw ObjectDisposedException("ITilloraPluginContext");
        }
        return context;
    }
    // Returns a temporary strong pointer that lives until the end of the full expression, so a
    // call like services->ServiceProvider() keeps the context alive while the plugin's constructor
    // runs.
    std::shared_ptr<ITilloraPluginContext> operator->() const { return Lock(); }

private:
    std::weak_ptr<ITilloraPluginContext> context_;
};

template <class TPlugin, class TState> using Specific = WordPuzzleSpecificPluginSerializer<TPlugin, TState>;

} // namespace

std::vector<TilloraPluginSerializer::Entry>
TilloraPluginSerializer::CreateEntries(const std::shared_ptr<ITilloraPluginContext>& context,
                                       const AdditionalEntries& additionalEntries) {
    // Tested up front, so that a null context shows when the table is built and not as an expired
    // context at the first restore.
    if (!context) {
        throw ArgumentNullException("context");
    }
    // The factories hold the context weakly, so that a context holding the serializer makes no cycle.
    const Context services{context};
    std::vector<Entry> entries;

    using Analytics = WordGameAnalyticsPlugin;
    // Naming the getter type picks the form that is called with the plugin alone; the item plugins
    // further down use StateGetter, which also gets the game. A missing state is passed on as it
    // is, and the plugin's constructor chooses the defaults.
    entries.push_back(std::make_shared<Specific<Analytics, Analytics::State>>(
        Analytics::PluginId, typename Specific<Analytics, Analytics::State>::PluginStateGetter([](Analytics& plugin) {
            return std::optional<Analytics::State>(plugin.GetState());
        }),
        [services](std::optional<Analytics::State> state) -> PluginPtr {
            return std::make_shared<Analytics>(services->ServiceProvider(), services->PreGameBoosterController(),
                                               services->SwitchController(), services->WordGameLogger(), state);
        }));

    using Config = WordPuzzleLevelConfigPlugin;
    entries.push_back(std::make_shared<Specific<Config, Config::State>>(
        Config::PluginId, typename Specific<Config, Config::State>::PluginStateGetter([](Config& plugin) {
            return std::optional<Config::State>(plugin.GetState());
        }),
        [services](std::optional<Config::State> state) -> PluginPtr {
            // This plugin takes a plain state, so a missing one becomes a default-constructed
            // State.
            return std::make_shared<Config>(services->PlayerInventory(), state.value_or(Config::State{}));
        }));

    using Letters = WordPuzzleLetterWheelPlugin;
    entries.push_back(std::make_shared<Specific<Letters, Letters::State>>(
        Letters::PluginId, typename Specific<Letters, Letters::State>::PluginStateGetter([](Letters& plugin) {
            return std::optional<Letters::State>(plugin.GetState());
        }),
        [](std::optional<Letters::State> state) -> PluginPtr {
            // Needs nothing from the context and captures nothing, so this restore does not depend
            // on the context still being there.
            return std::make_shared<Letters>(state.value_or(Letters::State{}));
        }));

    // The item plugins take their state from the plugin and its game.
    const auto full = [&entries, services]<class TPlugin, class TState>(
                          const char* id,
                          std::shared_ptr<TPlugin> (*create)(ITilloraPluginContext&, std::optional<TState>),
                          auto getter) {
        using Entry = Specific<TPlugin, TState>;
        // The plugin and state types are deduced from the create function, so a call of this
        // helper names just the id, the function and the getter.
        entries.push_back(std::make_shared<Entry>(id, typename Entry::StateGetter(getter),
                                                  [services, create](std::optional<TState> state) -> PluginPtr {
                                                      // The create functions take a plain reference, so
                                                      // the strong pointer is held in a local until the
                                                      // plugin is finished.
                                                      const auto context = services.Lock();
                                                      return create(*context, std::move(state));
                                                  }));
    };
    full(WordPuzzleGameBeetlePlugin::PluginId, &TilloraPluginFactory::CreateBeetle,
         [](WordPuzzleGameBeetlePlugin& plugin, WordPuzzleGame& game) { return plugin.GetState(game); });
    // Restoring this one can fail even with a living context, because its create function throws
    // when there is no current campaign.
    full(WordPuzzleGameDailyChasePlugin::PluginId, &TilloraPluginFactory::CreateDailyChase,
         [](WordPuzzleGameDailyChasePlugin& plugin, WordPuzzleGame& game) {
             return std::optional<WordPuzzleGameDailyChasePlugin::State>(plugin.GetState(game));
         });
    full(WordPuzzleInGameRewardsPlugin::PluginId, &TilloraPluginFactory::CreateInGameRewards,
         [](WordPuzzleInGameRewardsPlugin& plugin, WordPuzzleGame& game) {
             return std::optional<WordPuzzleInGameRewardsPlugin::StateDto>(plugin.GetState(game));
         });
    full(WordPuzzleCollectionsPlugin::PluginId, &TilloraPluginFactory::CreateCollections,
         [](WordPuzzleCollectionsPlugin& plugin, WordPuzzleGame& game) { return plugin.GetState(game); });
    full(WordPuzzleSeasonalQuestPlugin::PluginId, &TilloraPluginFactory::CreateSeasonalQuest,
         [](WordPuzzleSeasonalQuestPlugin& plugin, WordPuzzleGame& game) { return plugin.GetState(game); });
    full(WordPuzzleBubbleGiftPlugin::PluginId, &TilloraPluginFactory::CreateBubbleGift,
         [](WordPuzzleBubbleGiftPlugin& plugin, WordPuzzleGame& game) { return plugin.GetState(game); });

    using Save = WordPuzzleGameSavePlugin;
    entries.push_back(std::make_shared<Specific<Save, Save::State>>(
        Save::PluginId, typename Specific<Save, Save::State>::PluginStateGetter([](Save& plugin) {
            return std::optional<Save::State>(plugin.GetState());
        }),
        [services](std::optional<Save::State> state) -> PluginPtr {
            return std::make_shared<Save>(services->WordGameFeature(), state);
        }));

    using BonusWords = WordPuzzleBonusWordsPlugin;
    // There is no state to write for this plugin, so the entry has no getter and its factory takes
    // no argument.
    entries.push_back(std::make_shared<Specific<BonusWords, NoPluginState>>(
        BonusWords::PluginId, typename Specific<BonusWords, NoPluginState>::StatelessFactory([services]() -> PluginPtr {
            return std::make_shared<BonusWords>(services->ServiceProvider());
        })));

    using Tournaments = WordPuzzleTournamentsPlugin;
    entries.push_back(std::make_shared<Specific<Tournaments, Tournaments::State>>(
        Tournaments::PluginId,
        typename Specific<Tournaments, Tournaments::State>::PluginStateGetter(
            [](Tournaments& plugin) { return plugin.GetState(); }),
        [services](std::optional<Tournaments::State> state) -> PluginPtr {
            return std::make_shared<Tournaments>(services->ServiceProvider(), state);
        }));

    // Additional entries are handled one by one in the given order, so of two entries for the same
    // table id the later one stays.
    for (const auto& entry : additionalEntries) {
        if (!entry) {
            throw ArgumentNullException("additionalEntries");
        }
        // An owner's entry for an id of the table stands in for this library's own one.
        const auto position = TablePosition(entry);
        // Ids outside the table all share rank 14. Erasing by that rank would remove unrelated
        // entries, so replacing is limited to ids the table knows.
        if (position < TableOrder.size()) {
            std::erase_if(entries, [position](const Entry& own) { return TablePosition(own) == position; });
        }
        // Goes to the end for now: a replacement for "Config" loses its place at this point, and
        // the sort below brings it back to rank 2.
        entries.push_back(entry);
    }
    // The sort has to be stable: entries of equal rank, which are those outside the table, keep
    // the order in which they were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return TablePosition(a) < TablePosition(b); });
    return entries;
}

// CreateEntries is static because it runs before the base class exists. The shared pointer taken
// here ends with the constructor, and only the weak one inside the factories remains.
TilloraPluginSerializer::TilloraPluginSerializer(std::shared_ptr<ITilloraPluginContext> context,
                                                 const AdditionalEntries& additionalEntries)
    : PluginSerializer(CreateEntries(context, additionalEntries)) {}

} // namespace Corvella::Tillora
