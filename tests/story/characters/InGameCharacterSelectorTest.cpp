/*
 * Drives the selector that chooses which story character stands in a level and loads its figure.
 * The fixture replaces the game behind the selector's hooks: known names, the parent flag and the
 * list of loads are fixture members that tests change or read between calls. A load does not
 * finish by itself but waits in a queue until a test calls FinishLoad, so a test decides how
 * enabling, disabling and load completion interleave. FakeFigure then tells whether a figure was
 * released, removed or left in place.
 */
#include "story/characters/InGameCharacterSelectorComponent.h"

#include "FakeFigure.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Corvella::Story {
namespace {

using Testing::FakeFigure;

// The story characters of the fixture and the members of those with in-level animations.
const std::map<std::string, CharactersEnum> Developed{{"mila", CharactersEnum::Mila}, {"otto", CharactersEnum::Otto}};

class SelectorTest : public ::testing::Test {
protected:
    // Builds a selector and runs Awake, leaving OnEnable to the test. The hooks capture the
    // fixture and read known and hasParent when called, so changes made after Make still count.
    std::shared_ptr<InGameCharacterSelectorComponent> Make(std::vector<InGameCharacterData_SO> characters,
                                                           std::uint64_t seed = 5) {
        InGameCharacterSelectorComponent::Hooks hooks;
        hooks.KnownCharacters = [this] { return known; };
        // The lookup is by exact lower-case name, so "mila" is found and "grandpa" is not. On
        // false, type is left untouched.
        hooks.CheckCharacterDeveloped = [](const std::string& name, CharactersEnum& type) {
            const auto found = Developed.find(name);
            if (found == Developed.end()) {
                return false;
            }
            type = found->second;
            return true;
        };
        hooks.HasAvatarParent = [this] { return hasParent; };
        // Only queues the callback. Calling it here would finish the load inside OnEnable and
        // leave no room to test late or overtaken loads.
        hooks.LoadFigure = [this](const std::string& reference,
                                  std::function<void(std::shared_ptr<IInGameCharacterFigure>)> done) {
            loads.push_back(reference);
            pending.push_back(std::move(done));
        };
        auto selector = std::make_shared<InGameCharacterSelectorComponent>(
            std::move(characters), std::move(hooks), std::make_shared<SeededRandom>(seed), nullptr);
        selector->Awake();
        return selector;
    }

    // Finishes the oldest pending load with a new figure, or with a failure.
    std::shared_ptr<FakeFigure> FinishLoad(bool fails = false) {
        // The callback leaves the queue before it runs, so a load started from inside it would be
        // appended without disturbing this one. At least one load must be pending, because front()
        // on an empty vector is undefined.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        auto figure = fails ? nullptr : std::make_shared<FakeFigure>();
        done(figure);
        return figure;
    }

    const std::vector<InGameCharacterData_SO> all{
        {.characterName = "Bramwell", .prefab = "figures/bramwell"},
        {.characterName = "Mila", .prefab = "figures/mila"},
        {.characterName = "Otto", .prefab = "figures/otto"},
    };
    std::optional<std::vector<std::string>> known;
    bool hasParent = true;
    std::vector<std::string> loads;
    std::vector<std::function<void(std::shared_ptr<IInGameCharacterFigure>)>> pending;
};

TEST_F(SelectorTest, BramwellWhenNoKnownCharacterHasInLevelAnimations) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> known;
    };
    const Case cases[] = {
        {"no player record", std::nullopt},
        {"knows nobody", std::vector<std::string>{}},
        {"knows only characters without animations", std::vector<std::string>{"grandpa", "postman"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        known = c.known;
        EXPECT_EQ(Make(all)->ChooseCharacter(), CharactersEnum::Bramwell);
    }
}

TEST_F(SelectorTest, PicksAKnownDevelopedCharacterAtRandom) {
    known = std::vector<std::string>{"grandpa", "mila", "otto"};
    auto selector = Make(all, 42);
    std::multiset<CharactersEnum> picks;
    // The seed is fixed, so these 40 draws are the same on every run and the checks below cannot
    // fail by chance. "grandpa" is known but has no entry in Developed, so the choice is between
    // Mila and Otto.
    for (int i = 0; i < 40; ++i) {
        picks.insert(selector->ChooseCharacter());
    }
    EXPECT_EQ(picks.count(CharactersEnum::Bramwell), 0u);
    EXPECT_GT(picks.count(CharactersEnum::Mila), 0u);
    EXPECT_GT(picks.count(CharactersEnum::Otto), 0u);

    // The same seed gives the same character.
    EXPECT_EQ(Make(all, 7)->ChooseCharacter(), Make(all, 7)->ChooseCharacter());
}

TEST_F(SelectorTest, EnableLoadsTheChosenFigureAndTheFirstEntryOfANameWins) {
    known = std::vector<std::string>{"mila"};
    // Three entries leave one in the map: the blank name is dropped and the second Mila does not
    // replace the first, so figures/mila is what gets loaded.
    auto selector = Make({{.characterName = " ", .prefab = "figures/blank"},
                          {.characterName = "Mila", .prefab = "figures/mila"},
                          {.characterName = "Mila", .prefab = "figures/mila_old"}});
    EXPECT_EQ(selector->CharactersMap().size(), 1u);
    selector->OnEnable();
    ASSERT_EQ(loads, std::vector<std::string>{"figures/mila"});
    auto figure = FinishLoad();
    EXPECT_EQ(selector->CurrentAvatar(), figure);

    // Disabling releases the figure once but does not remove it. Removal comes with a later
    // enable, as EachEnableReplacesTheEarlierFigure shows.
    selector->OnDisable();
    EXPECT_EQ(figure->releases, 1);
    EXPECT_FALSE(figure->removed);
}

TEST_F(SelectorTest, NothingIsLoadedWithoutAParentOrAFigureForTheCharacter) {
    hasParent = false;
    Make(all)->OnEnable();
    hasParent = true;
    // This time there is a parent, but known is unset, so the choice falls on Bramwell, who is not
    // in this one-entry list.
    Make({{.characterName = "Otto", .prefab = "figures/otto"}})->OnEnable();
    EXPECT_TRUE(loads.empty());
}

// With known unset both enables choose Bramwell, so the figure is replaced even though the
// character stays the same.
TEST_F(SelectorTest, EachEnableReplacesTheEarlierFigure) {
    auto selector = Make(all);
    selector->OnEnable();
    auto first = FinishLoad();
    selector->OnDisable();
    selector->OnEnable();
    auto second = FinishLoad();

    EXPECT_TRUE(first->removed);
    EXPECT_FALSE(second->removed);
    EXPECT_EQ(selector->CurrentAvatar(), second);
}

TEST_F(SelectorTest, ALoadThatFinishesAfterANewerEnablePlacesNothing) {
    auto selector = Make(all);
    selector->OnEnable();
    selector->OnDisable();
    selector->OnEnable();
    // Two loads are pending here and FinishLoad takes the older one, which belongs to the first
    // enable. Its figure arrives after the second enable and must be removed, or two figures could
    // end up on the same parent.
    auto stale = FinishLoad();
    EXPECT_TRUE(stale->removed);
    EXPECT_EQ(selector->CurrentAvatar(), nullptr);

    // The load of the current enable now fails with a null figure, which must leave the avatar
    // empty.
    FinishLoad(/*fails=*/true);
    EXPECT_EQ(selector->CurrentAvatar(), nullptr);
}

// Builds the selector by hand because Make does not pass the visibility flag. With the view
// hidden, Awake maps no characters, so OnEnable has nothing to load although a parent exists.
TEST_F(SelectorTest, HiddenCharactersDoNothing) {
    InGameCharacterSelectorComponent::Hooks hooks;
    hooks.HasAvatarParent = [] { return true; };
    hooks.LoadFigure = [this](const std::string& reference, auto) { loads.push_back(reference); };
    auto selector = std::make_shared<InGameCharacterSelectorComponent>(all, hooks, std::make_shared<SeededRandom>(1),
                                                                       nullptr, /*charactersViewVisible=*/false);
    selector->Awake();
    selector->OnEnable();
    EXPECT_TRUE(selector->CharactersMap().empty());
    EXPECT_TRUE(loads.empty());
}

} // namespace
} // namespace Corvella::Story
