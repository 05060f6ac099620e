/*
 * Holds one weekly word campaign: it checks the record when built, then works out which letters
 * the player has to collect and whether they are all there. InitLetters picks the language and
 * turns that language's sentence into a list of letter ids, which IsCompleted checks against the
 * letters the feature reports as available. Picture addresses keep a language token until
 * Localized fills it in, so they follow the player's language at the time of the call. Times come
 * from the feature's time provider.
 */
#include "rewards/features/WeeklyBonusCampaign.h"

#include "rewards/features/WeeklyBonusFeature.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/globalization/Unicode.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::string_view LangToken = "%lang%";

std::string Picture(const std::optional<std::string>& name, const std::string& folder) {
    if (!name || name->empty()) {
        return {};
    }
    // The token stays in the address for Localized to replace: folder "img/" and name "a.png" give
    // "img/%lang%/a.png".
    return folder + std::string(LangToken) + "/" + *name;
}

// Invariant upper case; text that is no well-formed UTF-8 has only its ASCII letters raised.
std::string InvariantUpper(const std::string& text) {
    try {
        return Globalization::Culture::Invariant()->ToUpper(text);
    } catch (const std::exception&) {
        // Bytes of multi-byte characters lie outside a to z, so this loop leaves them as they are.
        std::string upper = text;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return upper;
    }
}

} // namespace

WeeklyBonusCampaign::WeeklyBonusCampaign(WeeklyBonusFeature& feature, const WeeklyBonusCampaignDto& record,
                                         const std::string& imagesFolder)
    : FeatureCampaign(feature, record), feature_(feature) {
    if (record.set) {
        // The list alternates language and sentence: "en", "hello", "de", "hallo" gives two
        // entries. A repeated language throws instead of silently replacing the first sentence.
        const auto& pairs = *record.set;
        // An odd last entry has no sentence and is ignored.
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            if (sentences_.ContainsKey(pairs[i])) {
                throw ArgumentException("The language " + pairs[i] + " is given twice", "set");
            }
            // Invariant rules: the device's culture never decides which letters match (a Turkish "i" stays "I").
            sentences_[pairs[i]] = InvariantUpper(pairs[i + 1]);
        }
    }
    // The schedule is dereferenced further down, so its absence has to stop the construction here.
    if (!record.ldp) {
        throw ArgumentException("The campaign has no letter schedule", "ldp");
    }
    reward_ = SkuBundleExtensions::ToBundle(record.r, true);
    iconUrl_ = record.iimg.value_or("");
    mainBackgroundUrl_ = record.mbi.value_or("");
    // The addresses built by Picture lie in a folder per language; those taken straight from the
    // record are used as given.
    popupTitleUrl_ = Picture(record.lpt, imagesFolder);
    tutorialTitleUrl_ = Picture(record.ltt, imagesFolder);
    mainDescriptionUrl_ = Picture(record.lpd, imagesFolder);
    congratsUrl_ = Picture(record.lci, imagesFolder);
    letterBackgroundUrl_ = record.lbi.value_or("");
    wordGameLetterBgUrl_ = record.wgb.value_or("");
    averageLevelsPlayed_ = record.alp;
    daysPercents_ = *record.ldp;
    minFrequency_ = record.minlaf;
    maxFrequency_ = record.maxlaf;
}

std::string WeeklyBonusCampaign::Localized(const std::string& url) const {
    if (url.empty()) {
        return url;
    }
    // The player's own language is used here, not langCode_, which may have fallen back to "en".
    const std::string& language = feature_.Player()->Language();
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = url.find(LangToken); at != std::string::npos; at = url.find(LangToken, from)) {
        result.append(url, from, at - from).append(language);
        // The search goes on behind the token in the source text, so the inserted language is
        // never searched itself. "img/%lang%/a.png" with "de" becomes "img/de/a.png".
        from = at + LangToken.size();
    }
    result.append(url, from);
    return result;
}

UtcTime WeeklyBonusCampaign::NowUtc() const {
    return feature_.TimeProvider()->Now();
}

std::optional<std::string> WeeklyBonusCampaign::Sentence() const {
    std::string sentence;
    // Before InitLetters has chosen a language, "en" is looked up. The result is empty when that
    // language has no sentence either.
    if (sentences_.TryGetValue(langCode_.value_or("en"), sentence)) {
        return sentence;
    }
    return std::nullopt;
}

std::string WeeklyBonusCampaign::LangCode() const {
    // While the player holds no letters the language is not fixed yet, so none is reported even if
    // one was chosen.
    if (feature_.AvailableLettersCount() == 0) {
        return {};
    }
    return langCode_.value_or("");
}

bool WeeklyBonusCampaign::IsActive() const {
    const UtcTime now = NowUtc();
    // The start belongs to the window and the end does not, so two campaigns that meet at one
    // instant are not both active.
    return now >= StartTime() && now < EndTime();
}

Features::FeatureCampaign::Span WeeklyBonusCampaign::TimeLeft() const {
    const UtcTime now = NowUtc();
    if (EndTime() <= now) {
        return Span::zero();
    }
    return EndTime() - now;
}

bool WeeklyBonusCampaign::IsCompleted() const {
    // Each id stands once in the list, so a letter that occurs several times in the sentence needs
    // only one item. With an empty list the result is true.
    for (const std::int32_t id : lettersToCollect_) {
        if (!feature_.IsLetterItemAvailable(id)) {
            return false;
        }
    }
    return true;
}

std::int32_t WeeklyBonusCampaign::CurrentDay() const {
    const UtcTime now = NowUtc();
    // A start at the earliest time means that there is no start to count from. Returning first
    // also avoids subtracting that extreme value below.
    if (StartTime() == UtcTime::min() || now <= StartTime()) {
        return 0;
    }
    // Days are full 24-hour spans since the start, not calendar days: 23 hours give 0, 47 give 1
    // and 48 give 2.
    const auto days = std::chrono::duration_cast<std::chrono::hours>(now - StartTime()).count() / 24;
    return static_cast<std::int32_t>(std::min<std::int64_t>(days, std::numeric_limits<std::int32_t>::max()));
}

void WeeklyBonusCampaign::InitLetters(const std::string& languageCode) {
    // Once the player holds letters the language stays, so that a change of language does not swap
    // the sentence they were collected for. With none held, the list is built anew.
    if (langCode_ && feature_.AvailableLettersCount() > 0) {
        return;
    }
    langCode_ = sentences_.ContainsKey(languageCode) ? languageCode : std::string("en");
    // Cleared before the sentence is looked up, so a missing sentence leaves no letters of an
    // earlier language behind.
    lettersToCollect_.clear();
    const auto sentence = Sentence();
    if (!sentence) {
        return;
    }
    std::size_t offset = 0;
    char32_t letter = 0;
    std::string text;
    while (offset < sentence->size()) {
        // Decoding moves offset forward, so the start is kept both to cut out the letter's bytes
        // and to step on after a failure.
        const std::size_t at = offset;
        if (!Globalization::Unicode::TryDecodeUtf8(*sentence, offset, letter)) {
            // A broken byte is no letter.
            offset = at + 1;
            continue;
        }
        if (Globalization::Unicode::IsWhiteSpace(letter)) {
            continue;
        }
        text.assign(*sentence, at, offset - at);
        for (const auto& [id, item] : feature_.IdToLettersMap()) {
            // The letter must match an item's text exactly; the sentence was raised to upper case
            // for this comparison. A character with no item, such as a punctuation mark without
            // one, is not asked of the player.
            if (item.Presentation() == text) {
                // Repeats are left out while the order of first appearance is kept: "HELLO" gives
                // the ids of H, E, L and O when each has an item.
                if (std::find(lettersToCollect_.begin(), lettersToCollect_.end(), id) == lettersToCollect_.end()) {
                    lettersToCollect_.push_back(id);
                }
                break;
            }
        }
    }
}

} // namespace Corvella::Tillora
