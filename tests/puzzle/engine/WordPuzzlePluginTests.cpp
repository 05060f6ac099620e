/*
 * Checks how a game works with its plugins: what they are told and in which order, what happens
 * when they throw, and how they are found by type. RecordingPlugin writes its events to a shared
 * log and can be made to fail at a chosen one, so the log shows the order across plugins and the
 * aggregate error shows the failures. During play a failing plugin stops neither the other plugins
 * nor the recording of the move, but a failure in Created makes Create throw. The last part walks
 * a long list of plugin types twice and compares the visits with dynamic_cast.
 */
#include "PuzzleTestSupport.h"

#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvella::WordPuzzle::Testing {
namespace {

using Status = WordPuzzleMoveResultStatus;

// A plugin that is not a RecordingPlugin, so that lookups by type have something to skip and an id
// can clash across two types.
class SecondKindPlugin : public WordPuzzlePlugin {
public:
    explicit SecondKindPlugin(std::string id) : WordPuzzlePlugin(std::move(id)) {}
};

// Turns the gathered failures into texts in the order the aggregate holds them, so one comparison
// checks their number, order and wording.
std::vector<std::string> Messages(const AggregateException& error) {
    std::vector<std::string> messages;
    for (const auto& inner : error.InnerExceptions()) {
        messages.push_back(ExceptionMessage(inner));
    }
    return messages;
}

TEST(WordPuzzlePlugins, AreToldEveryLifeStepInOrderAndCompletionBeforeTheWinningMove) {
    auto log = std::make_shared<std::vector<std::string>>();
    // Both plugins write to one log, which shows how their calls interleave: an event reaches a
    // and then b, the order given to Create, before the next event begins.
    auto game = WordPuzzleGame::Create(
        SquareLevel(), {std::make_shared<RecordingPlugin>("a", log), std::make_shared<RecordingPlugin>("b", log)});
    game->PlayWord("cat"); // before Start: not recorded, not told
    game->Start(0);
    game->PlayWord("ca"); // too short: not recorded, not told
    for (const char* word : {"cat", "cup", "top", "pup"}) {
        game->PlayWord(word);
    }
    // Four recorded moves give four pairs of Move entries. The Completed pair stands before the
    // last of them, so a plugin handling Completed has not yet been told of the move that caused
    // it.
    const std::vector<std::string> expected = {"a:Created",
                                               "b:Created",
                                               "a:Started",
                                               "b:Started",
                                               "a:Move CellsRevealed",
                                               "b:Move CellsRevealed",
                                               "a:Move CellsRevealed",
                                               "b:Move CellsRevealed",
                                               "a:Move CellsRevealed",
                                               "b:Move CellsRevealed",
                                               "a:Completed",
                                               "b:Completed",
                                               "a:Move CellsRevealed",
                                               "b:Move CellsRevealed"};
    EXPECT_EQ(*log, expected);
}

TEST(WordPuzzlePlugins, FailuresOfTwoPluginsComeAsOneAggregateAfterEveryPluginWasTold) {
    auto log = std::make_shared<std::vector<std::string>>();
    // The third argument names the event in which the plugin throws. It writes its log entry
    // first, so a and c appear in the log as well as among the failures, and the entry of b
    // between them shows that the failure of a does not cut the round short.
    auto game = StartedGame(SquareLevel(), {std::make_shared<RecordingPlugin>("a", log, "Move"),
                                            std::make_shared<RecordingPlugin>("b", log),
                                            std::make_shared<RecordingPlugin>("c", log, "Move")});
    // Drops Created and Started, leaving just the events of the play.
    log->clear();
    try {
        game->PlayWord("cat");
        FAIL() << "expected an aggregate error";
    } catch (const AggregateException& error) {
        EXPECT_EQ(Messages(error),
                  (std::vector<std::string>{"a failed in Move CellsRevealed", "c failed in Move CellsRevealed"}));
    }
    EXPECT_EQ(*log, (std::vector<std::string>{"a:Move CellsRevealed", "b:Move CellsRevealed", "c:Move CellsRevealed"}));
    // PlayWord threw, yet the move stands: it is recorded, the turn is used and cat is open. A
    // caller that catches the aggregate must not treat the word as unplayed.
    EXPECT_EQ(game->History().size(), 1u);
    EXPECT_EQ(game->TurnId(), 1);
    EXPECT_TRUE(game->Words().Words().Find("cat")->IsRevealed());
}

TEST(WordPuzzlePlugins, AFailingCompletionStillRecordsTheWinningMoveAndTellsItsMove) {
    auto log = std::make_shared<std::vector<std::string>>();
    // With a single turn xyz ends the game, so one play causes both Completed and Move. Plugin a
    // throws in the first and b in the second, and both failures arrive in one aggregate: the
    // error from Completed is held back until Move has been told to everyone.
    auto game = StartedGame(SquareLevel(1), {std::make_shared<RecordingPlugin>("a", log, "Completed"),
                                             std::make_shared<RecordingPlugin>("b", log, "Move")});
    log->clear();
    try {
        game->PlayWord("xyz");
        FAIL() << "expected an aggregate error";
    } catch (const AggregateException& error) {
        EXPECT_EQ(Messages(error), (std::vector<std::string>{"a failed in Completed", "b failed in Move WrongWord"}));
    }
    EXPECT_EQ(*log, (std::vector<std::string>{"a:Completed", "b:Completed", "a:Move WrongWord", "b:Move WrongWord"}));
    EXPECT_EQ(game->History().size(), 1u);
    EXPECT_TRUE(game->IsCompleted());
}

TEST(WordPuzzlePlugins, SetUpErrorsFailTheGame) {
    auto log = std::make_shared<std::vector<std::string>>();
    // Ids have to be unique among all plugins of a game; being of different types does not excuse
    // the clash.
    EXPECT_THROW(WordPuzzleGame::Create(SquareLevel(), {std::make_shared<RecordingPlugin>("same", log),
                                                        std::make_shared<SecondKindPlugin>("same")}),
                 ArgumentException);
    EXPECT_THROW(WordPuzzleGame::Create(SquareLevel(), {nullptr}), ArgumentNullException);
    EXPECT_THROW(WordPuzzleGame::Create(nullptr), ArgumentNullException);
    // One plugin failing in Created is enough to make Create throw, so the caller gets no game.
    // The error is an aggregate even for a single failure.
    EXPECT_THROW(WordPuzzleGame::Create(SquareLevel(), {std::make_shared<RecordingPlugin>("x", log, "Created")}),
                 AggregateException);
}

TEST(WordPuzzlePlugins, LookupFindsTheFirstPluginOfAType) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto first = std::make_shared<RecordingPlugin>("first", log);
    auto game = WordPuzzleGame::Create(SquareLevel(), {std::make_shared<SecondKindPlugin>("other"), first,
                                                       std::make_shared<RecordingPlugin>("second", log)});
    std::shared_ptr<RecordingPlugin> found;
    // The type to look for comes from the pointer passed in. The plugin other stands earlier but
    // has the wrong type, and second has the right type but stands later, so the answer is first.
    EXPECT_TRUE(Extensions::WordPuzzleGameExtensions::TryGetPlugin(*game, found));
    EXPECT_EQ(found, first);

    // Local to this test and not passed to Create, so the game cannot hold a plugin of this type.
    struct Missing : WordPuzzlePlugin {
        Missing() : WordPuzzlePlugin("missing") {}
    };
    std::shared_ptr<Missing> missing;
    EXPECT_FALSE(Extensions::WordPuzzleGameExtensions::TryGetPlugin(*game, missing));
    try {
        // There is no out parameter to deduce the type from, so it is named here. A miss throws
        // where TryGetPlugin returns false.
        Extensions::WordPuzzleGameExtensions::GetPlugin<Missing>(*game);
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message().rfind("Unable to find plugin of the type ", 0), 0u) << error.Message();
        // The message carries the bare type name, without the namespace or the function in which
        // the struct is declared.
        EXPECT_EQ(error.Message(), "Unable to find plugin of the type Missing");
    }
}

TEST(WordPuzzlePlugins, ForEachPluginVisitsOnlyTheTypeAndGathersFailures) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto game = WordPuzzleGame::Create(
        SquareLevel(), {std::make_shared<RecordingPlugin>("a", log), std::make_shared<SecondKindPlugin>("skip"),
                        std::make_shared<RecordingPlugin>("b", log), std::make_shared<RecordingPlugin>("c", log)});
    std::vector<std::string> visited;
    try {
        // The callback notes b before it throws, and the walk still goes on to c. The error leaves
        // ForEachPlugin after the last visit, wrapped in an aggregate although there is just one.
        WordPuzzleGamePluginsExtensions::ForEachPlugin<RecordingPlugin>(*game, [&](RecordingPlugin& plugin) {
            visited.push_back(plugin.Id());
            if (plugin.Id() == "b") {
                throw InvalidOperationException("b broke");
            }
        });
        FAIL() << "expected an aggregate error";
    } catch (const AggregateException& error) {
        EXPECT_EQ(Messages(error), std::vector<std::string>{"b broke"});
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
}

// Many plugin types, every third one a kind of Marked, so that the per-type answers of the plugin walk share
// their slots: the walk still visits exactly the plugins dynamic_cast accepts, for every target type and on
// every walk.
class Marked : public WordPuzzlePlugin {
public:
    using WordPuzzlePlugin::WordPuzzlePlugin;
};
// Puts a level between Marked and the plugins below, so a walk for Marked also has to accept types
// that derive from it indirectly.
class MarkedTwice : public Marked {
public:
    using Marked::Marked;
};
// Of the numbers 0 to 89, 30 are divisible by 3, so 30 of these types are Marked. The constructor
// repeats the condition because its initializer has to name the base that was really chosen.
template <int N> class NumberedPlugin : public std::conditional_t<N % 3 == 0, Marked, WordPuzzlePlugin> {
public:
    NumberedPlugin() : std::conditional_t<N % 3 == 0, Marked, WordPuzzlePlugin>(std::to_string(N)) {}
};
// The prefix keeps these ids apart from those of NumberedPlugin with the same N, so a list of ids
// tells exactly which plugins were visited.
template <int N> class NumberedTwice : public MarkedTwice {
public:
    NumberedTwice() : MarkedTwice("twice" + std::to_string(N)) {}
};

// Every instantiation has the same signature whatever P is, which lets them all sit in one table
// of function pointers.
template <class P> PluginPtr MakeNumberedPlugin() {
    return std::make_shared<P>();
}

// Each plugin is made by a function of its own, called through a table: one function of all 180 constructions
// inlined into each other takes the optimiser most of a minute.
template <int... N> std::vector<PluginPtr> NumberedPlugins(std::integer_sequence<int, N...>) {
    using Maker = PluginPtr (*)();
    // Expands to one pair for each N, so the plugins come out as 0, twice0, 1, twice1 and so on.
    // Types that match Marked and types that do not are thereby mixed along the list.
    static constexpr std::array<Maker, 2> makers[] = {
        {&MakeNumberedPlugin<NumberedPlugin<N>>, &MakeNumberedPlugin<NumberedTwice<N>>}...};
    std::vector<PluginPtr> plugins;
    for (const auto& pair : makers) {
        for (Maker make : pair) {
            plugins.push_back(make());
        }
    }
    return plugins;
}

// Uses the form of ForEachPlugin that takes a plain list, so no game has to be created around the
// plugins.
template <class T> std::vector<std::string> Visited(const std::vector<PluginPtr>& plugins) {
    std::vector<std::string> visited;
    WordPuzzleGamePluginsExtensions::ForEachPlugin<T>(plugins, [&](T& plugin) { visited.push_back(plugin.Id()); });
    return visited;
}

// The reference answer, found by casting each plugin in list order. Comparing it with Visited
// therefore checks the order of the visits as well as the choice of plugins.
template <class T> std::vector<std::string> CastAccepts(const std::vector<PluginPtr>& plugins) {
    std::vector<std::string> accepted;
    for (const auto& plugin : plugins) {
        if (dynamic_cast<T*>(plugin.get()) != nullptr) {
            accepted.push_back(plugin->Id());
        }
    }
    return accepted;
}

TEST(WordPuzzlePlugins, ForEachPluginAcceptsWhatDynamicCastAcceptsForManyTypes) {
    const auto plugins = NumberedPlugins(std::make_integer_sequence<int, 90>{});
    // Answers kept from the first walk are put to use in the second, so a wrong one would show up
    // there even if the first walk was right.
    for (int walk = 0; walk < 2; ++walk) {
        EXPECT_EQ(Visited<Marked>(plugins), CastAccepts<Marked>(plugins)) << walk;
        EXPECT_EQ(Visited<MarkedTwice>(plugins), CastAccepts<MarkedTwice>(plugins)) << walk;
        // The two extremes: no plugin in the list is a RecordingPlugin, so nothing may be visited,
        // and the common interface has to reach all 180.
        EXPECT_EQ(Visited<RecordingPlugin>(plugins), std::vector<std::string>{}) << walk;
        EXPECT_EQ(Visited<IWordPuzzlePlugin>(plugins).size(), plugins.size()) << walk;
    }
    // 30 from NumberedPlugin and 90 from NumberedTwice. Without a fixed number, two empty lists
    // would compare equal and the checks in the loop would prove nothing.
    EXPECT_EQ(CastAccepts<Marked>(plugins).size(), 120u);
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
