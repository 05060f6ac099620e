/*
 * Loads a small block list into a WordFilter and checks words against the entry forms: a bare
 * word, a trailing plus and a leading star.
 */
#include "tools/levelgen/WordFilter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Tools::LevelGen {
namespace {

TEST(WordFilter, MatchesEntriesByTheirForm) {
    std::istringstream list("# comment\n"
                            "\n"
                            "spic\n"        // that word only
                            "rape+\n"       // with its inflections
                            "  Dope+  \r\n" // trimmed and lowered
                            "*fuck\n"       // anywhere in a word
                            "pimp+\n");
    WordFilter filter;
    filter.Load(list);

    struct Case {
        const char* word;
        bool blocked;
    };
    // The near misses matter most. A plus entry covers inflections that drop or double a letter,
    // but not a word that merely contains the entry or goes on differently. The comment line must
    // not become an entry, and the empty word is not blocked.
    const Case cases[] = {
        {"spic", true},         {"spicy", false},  {"spices", false}, {"spiced", false},  {"rape", true},
        {"rapes", true},        {"raped", true},   {"raping", true},  {"grape", false},   {"drape", false},
        {"dope", true},         {"doped", true},   {"dopey", true},   {"fuck", true},     {"fucking", true},
        {"motherfucker", true}, {"pimpped", true}, {"pimple", false}, {"comment", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filter.IsBlocked(c.word), c.blocked) << c.word;
    }
}

} // namespace
} // namespace Corvella::Tools::LevelGen
