/*
 * Tests OrderedMap as a hash map that remembers insertion order, covering erasing, reinsertion,
 * lookups of missing keys, custom key comparison, and copies and moves. Keys flattens a map into a
 * vector, so that order and content are compared in one step. Lookups are checked next to
 * iteration, since both views of the map have to agree after each change.
 */
#include "framework/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

using Corvella::ArgumentException;
using Corvella::KeyNotFoundException;
using Corvella::OrderedMap;

namespace {

// Takes the keys in iteration order, not sorted, so a comparison with a vector fails on a wrong
// order as well as on a wrong key.
template <typename Map> std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

// ASCII case-insensitive key comparison, to show that hash and equality are the map's, not std::hash's.
struct AsciiNoCaseHash {
    // Hash and equality must agree: "Cat" and "CAT" both lower to "cat" and so get the same hash.
    // Otherwise equal keys could land in different buckets and never be compared. The cast to
    // unsigned char is needed because std::tolower is undefined for negative values other than
    // EOF.
    std::size_t operator()(const std::string& key) const {
        std::string lower;
        for (char c : key) {
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        return std::hash<std::string>{}(lower);
    }
};
struct AsciiNoCaseEq {
    bool operator()(const std::string& a, const std::string& b) const {
        // The size check must come first, because this form of std::equal reads as many characters
        // from b as a has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
};

} // namespace

TEST(OrderedMap, IteratesInInsertionOrderAcrossEraseAndReinsert) {
    OrderedMap<std::string, int> map;
    for (const char* key : {"delta", "alpha", "charlie", "bravo"}) {
        // The size before each insertion serves as the value, so delta gets 0 and bravo gets 3.
        map.Add(key, static_cast<int>(map.size()));
    }
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"delta", "alpha", "charlie", "bravo"}));

    EXPECT_EQ(map.erase("alpha"), 1u);
    EXPECT_EQ(map.erase("alpha"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"delta", "charlie", "bravo"}));

    map["alpha"] = 9; // a key inserted again goes to the end
    map["delta"] = 7; // assigning keeps the key's place
    map.InsertOrAssign("charlie", 8);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"delta", "charlie", "bravo", "alpha"}));
    EXPECT_EQ(map.at("delta"), 7);
    EXPECT_EQ(map.at("charlie"), 8);
    EXPECT_EQ(map.at("alpha"), 9);

    // Erasing by iterator returns the entry that followed in insertion order. The order is delta,
    // charlie, bravo, alpha here, so removing charlie yields bravo.
    auto next = map.erase(map.find("charlie"));
    // Asserted, not just expected, because the next line dereferences the iterator.
    ASSERT_NE(next, map.end());
    EXPECT_EQ(next->first, "bravo");
    EXPECT_EQ(map.size(), 3u);
    EXPECT_FALSE(map.contains("charlie"));
}

TEST(OrderedMap, AddingOperationsNeverOverwrite) {
    OrderedMap<std::string, int> map;
    map.Add("a", 1);
    // These four calls report a present key through their result and leave the value at 1; Add,
    // below, throws for the same case.
    EXPECT_FALSE(map.TryAdd("a", 2));
    EXPECT_FALSE(map.insert({"a", 3}).second);
    EXPECT_FALSE(map.emplace("a", 4).second);
    EXPECT_FALSE(map.try_emplace("a", 5).second);
    EXPECT_EQ(map.at("a"), 1);

    try {
        map.Add("a", 6);
        FAIL() << "Add of a present key must fail";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: a");
    }
    EXPECT_EQ(map.at("a"), 1);
    EXPECT_EQ(map.size(), 1u);

    // The returned iterator refers to the existing entry, now holding 7, and the flag is false
    // because no new key was added.
    auto [entry, inserted] = map.InsertOrAssign("a", 7);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(entry->second, 7);
}

TEST(OrderedMap, MissingKeysAreReportedWithoutInserting) {
    OrderedMap<int, std::string> map{{1, "one"}, {2, "two"}};
    EXPECT_THROW((void)map.at(3), KeyNotFoundException);

    std::string value = "unchanged";
    // On a miss the output argument keeps its old value, so a caller may set a default before the
    // call.
    EXPECT_FALSE(map.TryGetValue(3, value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(map.TryGetValue(2, value));
    EXPECT_EQ(value, "two");

    EXPECT_EQ(map.find(3), map.end());
    EXPECT_EQ(map.size(), 2u);
    try {
        (void)map.at(42);
        FAIL();
    } catch (const KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("42"), std::string::npos);
    }
}

TEST(OrderedMap, UsesTheGivenKeyComparisonAndKeepsTheFirstSpelling) {
    OrderedMap<std::string, int, AsciiNoCaseHash, AsciiNoCaseEq> map;
    map.Add("Cat", 1);
    EXPECT_TRUE(map.contains("CAT"));
    EXPECT_FALSE(map.TryAdd("cat", 2));
    // Assigning through another spelling changes the value only. The stored key stays "Cat", as
    // first inserted, and the size stays 1.
    map["CAT"] = 3;
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, "Cat");
    EXPECT_EQ(map.at("cAt"), 3);
    EXPECT_THROW(map.Add("cAT", 4), ArgumentException);
    EXPECT_EQ(map.erase("caT"), 1u);
    EXPECT_TRUE(map.empty());
}

TEST(OrderedMap, CopiesAreIndependentAndMovesTransferEverything) {
    OrderedMap<std::string, int> original{{"x", 1}, {"y", 2}, {"z", 3}};
    // Erasing before the copy and the move means that both start from a map with a removed entry
    // in its history, not a freshly filled one.
    original.erase("y");

    OrderedMap<std::string, int> copy = original;
    copy["x"] = 10;
    copy.erase("z");
    copy["w"] = 4;
    EXPECT_EQ(Keys(original), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(original.at("x"), 1);
    EXPECT_EQ(Keys(copy), (std::vector<std::string>{"x", "w"}));

    OrderedMap<std::string, int> moved = std::move(original);
    EXPECT_TRUE(original.empty()); // NOLINT(bugprone-use-after-move): a moved-from map is empty
    EXPECT_FALSE(original.contains("x"));
    EXPECT_EQ(Keys(moved), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(moved.at("z"), 3);
    // Erasing by key after the move shows that lookup works in the new map, not only iteration.
    moved.erase("x");
    EXPECT_EQ(Keys(moved), (std::vector<std::string>{"z"}));

    // Assignment replaces what copy held, x and w, instead of merging the two maps.
    copy = moved;
    EXPECT_EQ(Keys(copy), (std::vector<std::string>{"z"}));
    EXPECT_TRUE(copy == moved);
    // The key stays the same and only the value changes, so the comparison must take values into
    // account.
    copy["z"] = 0;
    EXPECT_FALSE(copy == moved);
}
