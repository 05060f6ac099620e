/*
 * Resolves culture names to shared, unchanging objects that compare, hash, fold and change the
 * case of texts with ICU. A name goes through a process-wide cache under a mutex; on a miss it is
 * parsed as a language tag, checked against ICU's languages and regions, and given two collators,
 * one that minds case and one that does not. Comparison, hash and key with the same case flag use
 * the same collator, so they agree with one another. The text methods only read the finished
 * object and take no lock.
 */
#include "framework/globalization/Culture.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uregion.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Globalization {

namespace {

// Lets unique_ptr own ICU's C handle, so a collator is closed on every way out, exceptions
// included.
struct CollatorCloser {
    void operator()(UCollator* collator) const noexcept { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// Languages for which the Unicode library has locale data ("en", "pt", "tr", ...).
const std::set<std::string, std::less<>>& KnownLanguages() {
    // Built once, on the first call. The transparent comparison allows lookups by string_view
    // without a copy.
    static const std::set<std::string, std::less<>> languages = [] {
        std::set<std::string, std::less<>> result;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            char language[ULOC_LANG_CAPACITY] = {};
            UErrorCode status = U_ZERO_ERROR;
            uloc_getLanguage(uloc_getAvailable(i), language, sizeof(language), &status);
            // Many locales share a language ("en_US", "en_GB"); the set keeps it once.
            if (U_SUCCESS(status) && language[0] != '\0') {
                result.emplace(language);
            }
        }
        return result;
    }();
    return languages;
}

// ISO 3166 region codes and UN M.49 area codes ("419") that the Unicode library knows.
bool IsKnownRegion(const char* region) {
    UErrorCode status = U_ZERO_ERROR;
    // The region object belongs to ICU and is not closed here.
    const URegion* known = uregion_getRegionFromCode(region, &status);
    if (U_FAILURE(status) || known == nullptr) {
        return false;
    }
    const URegionType type = uregion_getType(known);
    return type != URGN_UNKNOWN && type != URGN_DEPRECATED;
}

CollatorPtr OpenCollator(const char* localeId, UColAttributeValue strength) {
    UErrorCode status = U_ZERO_ERROR;
    // Owned before the status is checked, so the throws below do not leak it. A fallback to the
    // root collation is only a warning in ICU and passes as success.
    CollatorPtr collator(ucol_open(localeId, &status));
    if (U_FAILURE(status) || !collator) {
        throw InvalidOperationException(std::string("Unable to open the collation of culture '") + localeId + "'.");
    }
    // With normalization on, combining marks in a different but equivalent order compare equal:
    // "a" + U+0323 + U+0301 and "a" + U+0301 + U+0323. ICU calls do nothing once the status is a
    // failure, so one check after both is enough.
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, strength, &status);
    if (U_FAILURE(status)) {
        throw InvalidOperationException(std::string("Unable to set up the collation of culture '") + localeId + "'.");
    }
    return collator;
}

// Whether an item of the set (a code point range, or a string) concerns texts of ASCII letters: a range holding
// one, or a string made only of them.
bool HoldsAsciiLetters(const USet* set) {
    const auto isLetter = [](UChar32 c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const int32_t items = uset_getItemCount(set);
    for (int32_t i = 0; i < items; ++i) {
        UChar32 start = 0;
        UChar32 end = 0;
        UChar text[64];
        UErrorCode status = U_ZERO_ERROR;
        // A length of 0 means a range in start and end; otherwise the item is a string in `text`.
        const int32_t length = uset_getItem(set, i, &start, &end, text, 64, &status);
        if (U_FAILURE(status)) {
            return true; // a string too long to look at: assume the worst
        }
        if (length == 0) {
            // True when the range overlaps A-Z or a-z. The range U+005B..U+0060 lies between the
            // two alphabets and does not count.
            if (!(end < 'A' || start > 'Z') || !(end < 'a' || start > 'z')) {
                return true;
            }
            continue;
        }
        // A string such as "ch" counts. One with another character in it cannot occur in a text of
        // ASCII letters alone.
        bool lettersOnly = true;
        for (int32_t k = 0; k < length && lettersOnly; ++k) {
            lettersOnly = isLetter(text[k]);
        }
        if (lettersOnly) {
            return true;
        }
    }
    return false;
}

// Whether the collator compares texts of ASCII letters exactly as their ASCII lower-cased forms: none of those
// letters is tailored, contracted or expanded (so a text's collation elements are its letters' own, one after
// another), and each letter equals its capital and differs from every other letter and from nothing.
bool ComparesAsciiLettersByCaseOnly(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    // The caller owns this set and the two below, so they are closed before any return.
    USet* tailored = ucol_getTailoredSet(collator, &status);
    USet* contractions = uset_openEmpty();
    USet* expansions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, expansions, true, &status);
    // Must be worked out before the sets are closed. Turkish ends here with false, since its
    // collation tailors "I" to go with the dotless i.
    const bool plain = U_SUCCESS(status) && tailored != nullptr && !HoldsAsciiLetters(tailored) &&
                       !HoldsAsciiLetters(contractions) && !HoldsAsciiLetters(expansions);
    if (tailored != nullptr) {
        uset_close(tailored);
    }
    uset_close(contractions);
    uset_close(expansions);
    if (!plain) {
        return false;
    }
    // The sort key of a single letter; 0 stands for the empty text and gives the key of "nothing".
    const auto key = [collator](UChar letter) {
        std::uint8_t bytes[64];
        const int32_t length = ucol_getSortKey(collator, &letter, letter == 0 ? 0 : 1, bytes, sizeof(bytes));
        return std::string(reinterpret_cast<const char*>(bytes),
                           static_cast<std::size_t>(std::clamp<int32_t>(length, 0, sizeof(bytes))));
    };
    const std::string nothing = key(0);
    std::set<std::string> seen;
    for (UChar letter = 'a'; letter <= 'z'; ++letter) {
        const std::string lower = key(letter);
        // Three ways to fail: the letter is ignored by the collation, it differs from its capital,
        // or an earlier letter already has the same key. The second one needs a collator that
        // ignores case.
        if (lower == nothing || lower != key(static_cast<UChar>(letter - 'a' + 'A')) || !seen.insert(lower).second) {
            return false;
        }
    }
    return true;
}

std::size_t HashBytes(const std::uint8_t* bytes, std::size_t length) noexcept {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    // Where size_t has 32 bits, only the lower half of the hash is kept.
    return static_cast<std::size_t>(hash);
}

// Keeps error messages short: a name of 200 bytes gives its first 64 bytes and "...".
std::string Abbreviated(std::string_view text) {
    constexpr std::size_t maxLength = 64;
    return text.size() <= maxLength ? std::string(text) : std::string(text.substr(0, maxLength)) + "...";
}

} // namespace

// Filled in by Create or CreateInvariant, then handed to a const Culture and not changed again.
struct Culture::Impl {
    // The canonical tag, such as "pt-BR"; empty for the invariant culture.
    std::string name;
    std::string language;
    bool rightToLeft = false;
    bool invariant = false;
    bool turkic = false;             // "tr" and "az": dotted and dotless i
    bool asciiLettersByCase = false; // see FoldsAsciiLettersByCaseOnly
    // Configured once at construction and only read afterwards; read-only use of a collator is thread-safe.
    CollatorPtr caseSensitive;
    // Secondary strength: case is ignored, but accents still count, so "a" equals "A" and differs
    // from "á".
    CollatorPtr ignoreCase;

    const UCollator* Collator(bool ignoreCaseFlag) const {
        return ignoreCaseFlag ? ignoreCase.get() : caseSensitive.get();
    }
};

namespace {

// Builds the culture of a name, or returns null when the name is unknown.
std::shared_ptr<const Culture> Create(std::string_view name) {
    std::string tag(name);
    // Accepts the underscore form that devices use: "pt_BR" is parsed as "pt-BR".
    std::replace(tag.begin(), tag.end(), '_', '-');
    // ICU reads the tag as a C string, so an embedded zero would hide whatever follows it.
    if (tag.empty() || tag.find('\0') != std::string::npos) {
        return nullptr;
    }
    char localeId[ULOC_FULLNAME_CAPACITY] = {};
    int32_t parsedLength = 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t idLength = uloc_forLanguageTag(tag.c_str(), localeId, sizeof(localeId), &parsedLength, &status);
    // ICU stops at the first part it cannot read and still reports success; the parsed length
    // reveals that. For "en-!!" it is 2 of 5, and the name is refused. A missing terminator is
    // also only a warning, yet the calls below read localeId as a C string.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || idLength <= 0 ||
        parsedLength != static_cast<int32_t>(tag.size())) {
        return nullptr;
    }

    // The canonical tag also turns legacy codes into current ones ("iw" -> "he", "in" -> "id"), as some devices
    // still report them.
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    // Reset before each independent call, since ICU functions return at once on a status that
    // already holds a failure.
    status = U_ZERO_ERROR;
    uloc_toLanguageTag(localeId, canonical, sizeof(canonical), /*strict*/ true, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) {
        return nullptr;
    }
    const std::string_view canonicalName(canonical);
    // Without a hyphen, find gives npos and the whole tag is the language.
    const std::string language(canonicalName.substr(0, canonicalName.find('-')));
    if (language.empty() || !KnownLanguages().contains(std::string_view(language))) {
        return nullptr;
    }
    char region[ULOC_COUNTRY_CAPACITY] = {};
    status = U_ZERO_ERROR;
    uloc_getCountry(localeId, region, sizeof(region), &status);
    // A name without a region is accepted; one with a region must use a code that ICU knows.
    if (U_FAILURE(status) || (region[0] != '\0' && !IsKnownRegion(region))) {
        return nullptr;
    }

    auto impl = std::make_unique<Culture::Impl>();
    impl->name = canonical;
    impl->language = language;
    // Direction and collation come from the parsed locale ID, whereas name and language come from
    // the canonical tag.
    impl->rightToLeft = uloc_isRightToLeft(localeId) != 0;
    impl->turkic = impl->language == "tr" || impl->language == "az";
    impl->caseSensitive = OpenCollator(localeId, UCOL_TERTIARY);
    impl->ignoreCase = OpenCollator(localeId, UCOL_SECONDARY);
    // Tested on the collator that ignores case, so the flag says nothing about comparisons that
    // mind case.
    impl->asciiLettersByCase = ComparesAsciiLettersByCaseOnly(impl->ignoreCase.get());
    return std::make_shared<const Culture>(std::move(impl));
}

// Goes around tag parsing and both cache maps; Invariant keeps the only instance.
std::shared_ptr<const Culture> CreateInvariant() {
    auto impl = std::make_unique<Culture::Impl>();
    impl->language = "iv";
    impl->invariant = true;
    impl->caseSensitive = OpenCollator("", UCOL_TERTIARY);
    impl->ignoreCase = OpenCollator("", UCOL_SECONDARY);
    impl->asciiLettersByCase = ComparesAsciiLettersByCaseOnly(impl->ignoreCase.get());
    return std::make_shared<const Culture>(std::move(impl));
}

struct Cache {
    // Guards both maps; hold it for every read and write of them.
    std::mutex mutex;
    // By the name as asked for and by canonical name; null entries remember unknown names.
    std::unordered_map<std::string, std::shared_ptr<const Culture>> byName;
    // Holds known cultures only, so its entries are not null.
    std::unordered_map<std::string, std::shared_ptr<const Culture>> byCanonicalName;
};

Cache& GetCache() {
    // Created on the first call, so it is ready even for a lookup made while other static objects
    // are being constructed.
    static Cache cache;
    return cache;
}

std::shared_ptr<const Culture> Lookup(std::string_view name) {
    // Answered before the lock, as the invariant culture has its own static.
    if (name.empty()) {
        return Culture::Invariant();
    }
    constexpr std::size_t maxNameLength = 128;
    // Refused before it can be copied or stored in the cache.
    if (name.size() > maxNameLength) {
        return nullptr;
    }
    Cache& cache = GetCache();
    // Held during Create as well: threads asking for the same new name build it once, while other
    // lookups wait for that.
    std::lock_guard lock(cache.mutex);
    // The entry found may be null, which reports an unknown name without parsing it again.
    if (auto found = cache.byName.find(std::string(name)); found != cache.byName.end()) {
        return found->second;
    }
    // If this throws, nothing has been cached and the next request tries again.
    std::shared_ptr<const Culture> culture = Create(name);
    if (culture) {
        // One instance per canonical name, so "pt_BR" and "pt-BR" give the same object.
        auto [entry, added] = cache.byCanonicalName.emplace(culture->Name(), culture);
        // emplace keeps an entry that is already there. After "pt_BR", a first request for "pt-BR"
        // builds a second object, drops it here and returns the existing one.
        culture = entry->second;
    }
    constexpr std::size_t maxCachedNames = 1024; // bounds the memory spent on names from outside
    // Once the cache is full, new names still resolve but are parsed again on every request.
    if (cache.byName.size() < maxCachedNames) {
        cache.byName.emplace(std::string(name), culture);
    }
    return culture;
}

} // namespace

Culture::Culture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Culture::~Culture() = default;

std::shared_ptr<const Culture> Culture::Get(std::string_view name) {
    auto culture = Lookup(name);
    if (!culture) {
        throw ArgumentException(
            "Culture is not supported. '" + Abbreviated(name) + "' is an invalid culture identifier.", "name");
    }
    return culture;
}

// On failure `culture` keeps its former value.
bool Culture::TryGet(std::string_view name, std::shared_ptr<const Culture>& culture) {
    auto found = Lookup(name);
    if (!found) {
        return false;
    }
    culture = std::move(found);
    return true;
}

const std::shared_ptr<const Culture>& Culture::Invariant() {
    // The static is initialized once, even with several threads. If that throws, the next call
    // tries again.
    static const std::shared_ptr<const Culture> invariant = CreateInvariant();
    return invariant;
}

const std::string& Culture::Name() const noexcept {
    return impl_->name;
}
// Three letters where the language has no two-letter code, such as "fil"; "iv" for the invariant
// culture.
const std::string& Culture::TwoLetterISOLanguageName() const noexcept {
    return impl_->language;
}
bool Culture::IsRightToLeft() const noexcept {
    return impl_->rightToLeft;
}
bool Culture::IsInvariant() const noexcept {
    return impl_->invariant;
}
// Only while this is true may a caller replace a comparison that ignores case, for texts of ASCII
// letters, by comparing their lower-cased bytes.
bool Culture::FoldsAsciiLettersByCaseOnly() const noexcept {
    return impl_->asciiLettersByCase;
}

int Culture::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
    // Checked first because ICU reads ill-formed bytes as U+FFFD, which would make different
    // broken texts compare equal.
    if (!Unicode::IsValidUtf8(a) || !Unicode::IsValidUtf8(b)) {
        throw FormatException("The text is not valid UTF-8.");
    }
    // ICU takes lengths as int32_t, so a longer text would be cut or turn negative in the casts
    // below.
    if (a.size() > static_cast<std::size_t>(INT32_MAX) || b.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw ArgumentOutOfRangeException("a", "The text is too long to compare.");
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(impl_->Collator(ignoreCase), a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) {
        throw InvalidOperationException("Unable to compare the texts.");
    }
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

bool Culture::Equals(std::string_view a, std::string_view b, bool ignoreCase) const {
    // Identical bytes need no collation, but they are still validated, so ill-formed text throws
    // here just as it does in Compare.
    if (a == b) {
        if (!Unicode::IsValidUtf8(a)) {
            throw FormatException("The text is not valid UTF-8.");
        }
        return true;
    }
    // Different bytes can still be equal, as "a" and "A" are with ignoreCase.
    return Compare(a, b, ignoreCase) == 0;
}

std::size_t Culture::GetHashCode(std::string_view text, bool ignoreCase) const {
    // The collation sort key is equal exactly for texts the collator calls equal.
    const std::u16string units = Unicode::ToUtf16(text);
    if (units.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw ArgumentOutOfRangeException("text", "The text is too long to hash.");
    }
    const UCollator* collator = impl_->Collator(ignoreCase);
    std::uint8_t local[256];
    // ICU returns the full length needed even when the key does not fit, so most texts need one
    // call and long ones a second with an exact buffer.
    int32_t length = ucol_getSortKey(collator, units.data(), static_cast<int32_t>(units.size()), local,
                                     static_cast<int32_t>(sizeof(local)));
    if (length <= static_cast<int32_t>(sizeof(local))) {
        // The length includes the key's closing zero byte, which AppendComparisonKey drops;
        // hashing its key gives another number than this.
        return HashBytes(local, static_cast<std::size_t>(std::max<int32_t>(length, 0)));
    }
    std::vector<std::uint8_t> key(static_cast<std::size_t>(length));
    length = ucol_getSortKey(collator, units.data(), static_cast<int32_t>(units.size()), key.data(), length);
    return HashBytes(key.data(), static_cast<std::size_t>(std::max<int32_t>(
                                     std::min<int32_t>(length, static_cast<int32_t>(key.size())), 0)));
}

// Keys made with the same culture and flag, compared byte by byte, sort as Compare orders the
// texts.
std::string Culture::GetComparisonKey(std::string_view text, bool ignoreCase) const {
    std::string key;
    AppendComparisonKey(text, ignoreCase, key);
    return key;
}

void Culture::AppendComparisonKey(std::string_view text, bool ignoreCase, std::string& key) const {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw ArgumentOutOfRangeException("text", "The text is too long to fold.");
    }
    // A text has at most as many UTF-16 units as UTF-8 bytes: short texts (every word) convert on the stack.
    constexpr std::size_t LocalUnits = 64;
    // Used without a terminator: 64 ASCII bytes fill it exactly, and ICU reports that as a
    // warning, which U_FAILURE lets pass.
    UChar local[LocalUnits];
    std::u16string longText;
    const UChar* units = local;
    int32_t count = 0;
    if (text.size() <= LocalUnits) {
        // The strict conversion refuses ill-formed UTF-8 (stray, overlong, surrogate or truncated sequences).
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(local, static_cast<int32_t>(LocalUnits), &count, text.data(), static_cast<int32_t>(text.size()),
                      &status);
        if (U_FAILURE(status)) {
            throw FormatException("The text is not valid UTF-8.");
        }
    } else {
        // Validated before the conversion, so that long texts fail with the same exception as
        // short ones.
        if (!Unicode::IsValidUtf8(text)) {
            throw FormatException("The text is not valid UTF-8.");
        }
        longText = Unicode::ToUtf16(text);
        units = longText.data();
        count = static_cast<int32_t>(longText.size());
    }
    const UCollator* collator = impl_->Collator(ignoreCase);
    const std::size_t start = key.size();
    // Uses the spare capacity of a reused string first. Otherwise it guesses four bytes per input
    // byte plus 16, so 5 bytes get 36.
    std::size_t room = std::max<std::size_t>(key.capacity() - start, 4 * text.size() + 16);
    key.resize(start + room);
    // The pointer is taken after the resize, which may have moved the storage.
    int32_t length = ucol_getSortKey(collator, units, count, reinterpret_cast<std::uint8_t*>(key.data() + start),
                                     static_cast<int32_t>(std::min<std::size_t>(room, INT32_MAX)));
    // The guess was too small: nothing usable was written, so the key is made again with the exact
    // length.
    if (length > static_cast<int32_t>(room)) {
        room = static_cast<std::size_t>(length);
        key.resize(start + room);
        length = ucol_getSortKey(collator, units, count, reinterpret_cast<std::uint8_t*>(key.data() + start),
                                 static_cast<int32_t>(room));
    }
    // A length of 0 is how ICU reports an error. Cutting back to `start` leaves what the caller
    // had in `key` before.
    if (length <= 0 || length > static_cast<int32_t>(room)) {
        key.resize(start);
        throw InvalidOperationException("Unable to fold the text.");
    }
    // The key ends with one zero byte, the same for every text.
    key.resize(start + static_cast<std::size_t>(length) - 1);
}

char32_t Culture::ToUpper(char32_t codePoint) const noexcept {
    // Surrogates and values above U+10FFFF come back unchanged.
    if (!Unicode::IsScalarValue(codePoint)) {
        return codePoint;
    }
    // Only the dotted i needs a special case: the general mapping already turns the dotless U+0131
    // into "I".
    if (impl_->turkic && codePoint == U'i') {
        return U'\u0130';
    }
    // A one-to-one mapping, so "ß" stays as it is and does not become "SS".
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
}

char32_t Culture::ToLower(char32_t codePoint) const noexcept {
    if (!Unicode::IsScalarValue(codePoint)) {
        return codePoint;
    }
    // The reverse pair: "I" becomes the dotless i, while the general mapping takes U+0130 to "i".
    if (impl_->turkic && codePoint == U'I') {
        return U'\u0131';
    }
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(codePoint)));
}

std::string Culture::ToUpper(std::string_view text) const {
    std::u32string codePoints = Unicode::ToCodePoints(text);
    // The number of code points stays the same, but the byte length may not: a Turkish "i" grows
    // from one byte to two.
    for (char32_t& codePoint : codePoints) {
        codePoint = ToUpper(codePoint);
    }
    return Unicode::ToUtf8(codePoints);
}

std::string Culture::ToLower(std::string_view text) const {
    std::u32string codePoints = Unicode::ToCodePoints(text);
    // Each code point is mapped without its neighbours, so a capital sigma becomes "σ" even at the
    // end of a word.
    for (char32_t& codePoint : codePoints) {
        codePoint = ToLower(codePoint);
    }
    return Unicode::ToUtf8(codePoints);
}

} // namespace Corvella::Globalization
