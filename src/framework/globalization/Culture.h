#pragma once

// Culture: the language-specific text rules of one culture name, backed by the Unicode library's locale data.
//
// - Cultures are looked up by name ("en", "pt-BR", "tr", "ar", ...; "" is the invariant culture). Names are
//   BCP-47 language tags; "_" is accepted in place of "-" and letter case is free ("PT_br" is "pt-BR").
// - A name is known when it is a well-formed tag whose language has locale data (for example "en", "tr",
//   "he"), and whose region, when given, is an ISO 3166 region code. Anything else ("xx", "english",
//   "en-QQ", "en--US") is unknown: Get fails with ArgumentException naming "name", TryGet answers false.
// - Instances are shared, cached for the life of the process and immutable; every operation may be called from
//   any thread.
//
// Comparison is culture-aware collation. With ignoreCase, only case (and other tertiary differences such as
// letter width) is ignored; accents still count, so "Ä" equals "ä" but not "a". Under "tr" and "az" the dotted
// and dotless i are separate letters: "İ" pairs with "i" and "I" with "ı".
//
// Case mapping works code point by code point (simple case mapping; the text keeps its number of code points:
// "ß" stays "ß"), with the Turkic rules for i under "tr" and "az".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Globalization {

class Culture final {
public:
    // The culture of `name`; ArgumentException ("Culture is not supported.", parameter "name") when unknown.
    static std::shared_ptr<const Culture> Get(std::string_view name);
    // False and `culture` unchanged when the name is unknown.
    static bool TryGet(std::string_view name, std::shared_ptr<const Culture>& culture);
    // The invariant culture (name "", language "iv", root collation, left to right).
    static const std::shared_ptr<const Culture>& Invariant();

    // The canonical name: "pt-BR" for "pt_br", "" for the invariant culture.
    const std::string& Name() const noexcept;
    // The language subtag: "pt" for "pt-BR"; "iv" for the invariant culture.
    const std::string& TwoLetterISOLanguageName() const noexcept;
    // True when the culture's script is written right to left ("ar", "he", "fa", "ur", ...).
    bool IsRightToLeft() const noexcept;
    bool IsInvariant() const noexcept;

    // Culture-aware order of two UTF-8 texts: negative, 0 or positive. Ill-formed UTF-8 fails with
    // FormatException.
    int Compare(std::string_view a, std::string_view b, bool ignoreCase = false) const;
    bool Equals(std::string_view a, std::string_view b, bool ignoreCase = false) const;
    // A hash that agrees with Equals under the same ignoreCase: equal texts give equal hashes.
    std::size_t GetHashCode(std::string_view text, bool ignoreCase = false) const;
    // The comparison key of the text: a byte string (the collation sort key without its closing zero) that is
    // the same for two texts exactly when Equals calls them equal under the same ignoreCase, so that lookups
    // can fold their texts once and then compare and hash plain bytes. AppendComparisonKey appends it to key
    // and allocates nothing once key has room. Ill-formed UTF-8 fails with FormatException.
    std::string GetComparisonKey(std::string_view text, bool ignoreCase = false) const;
    void AppendComparisonKey(std::string_view text, bool ignoreCase, std::string& key) const;
    // True when, compared with case ignored, two texts made only of the ASCII letters A-Z and a-z are equal
    // exactly when they are equal letter by letter after ASCII lower-casing: the culture's collation does not
    // tailor, contract or expand those letters, and tells each one apart from every other (false for "tr" and
    // "az", whose i is not I, and for cultures with letters such as "ch" or "aa"). Lookups of such texts may
    // then compare them without comparison keys.
    bool FoldsAsciiLettersByCaseOnly() const noexcept;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    char32_t ToUpper(char32_t codePoint) const noexcept;
    char32_t ToLower(char32_t codePoint) const noexcept;

    struct Impl;
    explicit Culture(std::unique_ptr<Impl> impl);
    ~Culture();
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

private:
    std::unique_ptr<Impl> impl_;
};

using CulturePtr = std::shared_ptr<const Culture>;

} // namespace Corvella::Globalization
