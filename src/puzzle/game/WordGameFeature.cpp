/*
 * Applies the word game's remote configuration to the current player and keeps the small state
 * that goes with it. Initialize turns the configuration into rows, and Fetch then chooses the
 * settings for the player's segments, starts a level update, and restores the previous background
 * and the saves. Later queries mostly read the chosen settings, which can be empty, so each of
 * them has an answer for that case. Saved games are delegated to a store that asks back whether
 * saving is on. Changes to the background and ended levels go out through the StoreState callback,
 * which leads back to GetFeatureState.
 */
#include "puzzle/game/WordGameFeature.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/HexDigits.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/globalization/Unicode.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <utility>

namespace Corvella::Tillora {

namespace {

// Compares code point by code point after upper-casing, so "é" equals "É". The mapping is one to
// one: "ß" and "SS" differ because their lengths do. The invariant culture keeps the result
// independent of the player's language, which matters for letters such as the Turkish i.
bool EqualsOrdinalIgnoreCase(const std::string& a, const std::string& b) {
    std::u32string left;
    std::u32string right;
    if (!Globalization::Unicode::TryToCodePoints(a, left) || !Globalization::Unicode::TryToCodePoints(b, right) ||
        left.size() != right.size()) {
        // Text that cannot be decoded still matches itself byte for byte. For two decodable texts
        // of different length this is simply false.
        return a == b;
    }
    const auto& invariant = Globalization::Culture::Invariant();
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (invariant->ToUpper(left[i]) != invariant->ToUpper(right[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// --- backgrounds ---

WordGameBackgrounds::WordGameBackgrounds(const WordGameBackgroundDto& dto, std::int32_t id,
                                         std::shared_ptr<const IUrlResolver> urlResolver)
    : minLevel_(dto.minl), maxLevel_(dto.maxl), backgroundUrl_(dto.burl.value_or(std::string())),
      urlResolver_(std::move(urlResolver)), id_(id) {
    // A failed parse leaves the colour unwritten, so both a missing and an unreadable text end up
    // at the same grey.
    if (!dto.tc || !TryParseHtmlColor(*dto.tc, transitionColor_)) {
        transitionColor_ = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    }
}

std::string WordGameBackgrounds::ImageUrl() const {
    return urlResolver_ ? urlResolver_->Resolve(backgroundUrl_) : backgroundUrl_;
}

bool WordGameBackgrounds::HoldsLevel(std::int32_t level) const {
    // The first half ignores the maximum, so a new player at level 0 or 1 gets a row that starts
    // at 0 or 1. With a range of 1 to 10, levels 0 and 10 are held and 11 is not.
    return (level <= 1 && minLevel_ < 2) || (minLevel_ <= level && level <= maxLevel_);
}

// Writes color only on success, so the caller's value survives a false return. A lone "#" is too
// short for the hex branch and then fails the name lookup.
bool WordGameBackgrounds::TryParseHtmlColor(const std::string& text, Engine::Color& color) {
    if (text.size() > 1 && text[0] == '#') {
        const std::string digits = text.substr(1);
        const bool shortForm = digits.size() == 3 || digits.size() == 4;
        if (!shortForm && digits.size() != 6 && digits.size() != 8) {
            return false;
        }
        // Alpha starts at 1, so the forms with three or six digits, which fill only the first
        // three channels, come out opaque.
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        const std::size_t width = shortForm ? 1 : 2;
        for (std::size_t i = 0; i * width < digits.size(); ++i) {
            int value = 0;
            for (std::size_t j = 0; j < width; ++j) {
                const int digit = HexDigitValue(digits[i * width + j]);
                if (digit < 0) {
                    return false;
                }
                value = value * 16 + digit;
            }
            // Multiplying by 17 doubles a short digit, as "#RGB" requires: "#f80" gives 15 * 17 =
            // 255, 8 * 17 = 136 and 0, the same as "#ff8800". Dividing by 255 brings each channel
            // into 0 to 1.
            channels[i] = static_cast<float>(shortForm ? value * 17 : value) / 255.0f;
        }
        color = Engine::Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    static const std::pair<const char*, Engine::Color> names[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"gray", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    const std::string lower = AsciiText::ToLower(text);
    for (const auto& [name, value] : names) {
        if (lower == name) {
            color = value;
            return true;
        }
    }
    return false;
}

// --- feature ---

namespace {

// The cast is needed because the time provider takes a non-const clock handle, while the services
// hold a const one.
std::shared_ptr<const ITimeProvider> TimeProviderOf(const std::shared_ptr<const IClock>& clock) {
    return std::make_shared<UtcTimeProvider>(
        std::const_pointer_cast<IClock>(clock ? clock : std::shared_ptr<const IClock>(SystemClock::Shared())));
}

} // namespace

// The level entry provider is built from services_, so services_ has to be initialized first. Its
// constructor already rejects a missing LevelBank, LevelDiffConfig or Player, which is why the
// body checks only the other required services.
WordGameFeature::WordGameFeature(Services services)
    : services_(std::move(services)),
      levelEntryProvider_(services_.LevelBank, services_.LevelDiffConfig, services_.Player),
      timeProvider_(TimeProviderOf(services_.Clock)), beetleBoosterCampaigns_(timeProvider_, services_.Segments) {
    if (!services_.Segments) {
        throw ArgumentNullException("Segments");
    }
    if (!services_.PluginSerializer) {
        throw ArgumentNullException("PluginSerializer");
    }
    if (!services_.StoreState) {
        throw ArgumentNullException("StoreState");
    }
    // Must come before the options below copy the logger. From here on the code logs without a
    // null test.
    if (!services_.Logger) {
        services_.Logger = Logging::NullLogger::Instance();
    }
    WordGameSaveStore::Options options;
    // Asked at each use, not fixed now, because the answer changes with the player's level and the
    // chosen settings. The callback points at this object, which cannot be copied.
    options.IsUsingSaves = [this] { return IsUsingSaves(); };
    options.StoreState = services_.StoreState;
    options.PluginSerializer = services_.PluginSerializer;
    options.Logger = services_.Logger;
    options.Random = services_.Random;
    options.Clock = services_.Clock;
    saves_ = std::make_shared<WordGameSaveStore>(std::move(options));
}

bool WordGameFeature::IsInitializedAndEnabled() const {
    return initialized_ && (!services_.IsEnabled || services_.IsEnabled());
}

// Replaces the settings, backgrounds and revealed words, but leaves the campaigns, the chosen
// settings and the previous background alone. A missing configuration empties those three lists
// and still counts as initialized. The settings choice follows in Fetch.
void WordGameFeature::Initialize(const std::optional<WordGameConfig>& config) {
    settings_.clear();
    backgrounds_.clear();
    revealedLetterWords_.clear();
    if (config) {
        for (const auto& row : config->items.value_or(std::vector<WordGameDto>{})) {
            settings_.emplace_back(row);
        }
        std::int32_t id = 0;
        for (const auto& row : config->b.value_or(std::vector<WordGameBackgroundDto>{})) {
            // Numbering starts at 1 because 0 in the stored state stands for no background. The id
            // is only a position, so reordering the rows changes which background a stored id
            // refers to.
            backgrounds_.push_back(std::make_shared<const WordGameBackgrounds>(row, ++id, services_.UrlResolver));
        }
        for (const auto& row : config->bt.value_or(std::vector<BeetleBoosterDto>{})) {
            if (!beetleBoosterCampaigns_.TryAdd(std::make_shared<BeetleBoosterCampaign>(*this, row))) {
                services_.Logger->LogError("Beetle booster campaign {CampaignId} is already added; the row is dropped.",
                                           row.id);
            }
        }
        revealedLetterWords_ = config->rls.value_or(std::vector<WordGameWordRevealedLettersDto>{});
    }
    initialized_ = true;
}

// Needs the lists from Initialize: the stored background id is looked up in backgrounds_, and the
// settings are picked from settings_. The level update is only started here, so the chunk may
// still be loading when this returns.
void WordGameFeature::Fetch(const std::optional<WordGameFeatureState>& state) {
    ChooseLevelSettings();
    Forget(UpdateLevels(CancellationToken()));
    // An id that matches no row, for example 7 after the list shrank to 5, leaves
    // previousBackground_ as it was.
    if (state && state->currentBackgroundItemId != 0) {
        for (const auto& background : backgrounds_) {
            if (background->Id() == state->currentBackgroundItemId) {
                previousBackground_ = background;
                break;
            }
        }
    }
    Prewarm();
    // Without a stored state the store is handed an empty list.
    saves_->SetLevels(state ? state->levels.value_or(std::vector<WordGameFeatureLevelSave>{})
                            : std::vector<WordGameFeatureLevelSave>{});
}

WordGameFeatureState WordGameFeature::GetFeatureState() const {
    return WordGameFeatureState{previousBackground_ ? previousBackground_->Id() : 0, saves_->GetLevels()};
}

// Picks the row whose segment has the highest priority. Rows with priorities 10, 30 and 30 give
// the third. If no row matches, the choice stays empty, which means no saves, no return to the
// lobby, and coins paid.
void WordGameFeature::ChooseLevelSettings() {
    currentSettings_.reset();
    std::int32_t bestPriority = 0;
    const auto query = services_.Segments->Query();
    for (const auto& row : settings_) {
        const Segments::Segment* segment = query->Find(row.Segment());
        if (segment == nullptr) {
            continue;
        }
        const std::int32_t priority = segment->Priority();
        // On equal priority the later row wins.
        if (!currentSettings_ || priority >= bestPriority) {
            currentSettings_ = row;
            bestPriority = priority;
        }
    }
}

// The player's level is one behind the level played next, hence the minus 1: with a minimum of 5,
// saving starts at player level 4, when level 5 is up. The guard for minimums below 1 also keeps
// the subtraction from overflowing.
bool WordGameFeature::IsUsingSaves() const {
    if (!currentSettings_ || currentSettings_->MinSaveLevel() < 1) {
        return false;
    }
    return services_.Player->Level() >= currentSettings_->MinSaveLevel() - 1;
}

std::int32_t WordGameFeature::MinSaveLevel() const {
    return currentSettings_ ? currentSettings_->MinSaveLevel() : -1;
}

// Chooses the settings afresh, so a segment change since Fetch takes effect here. The new choice
// then also applies to the saves and the lobby rules. Coins are paid when no row matches.
bool WordGameFeature::LevelCoinsRewardEnabled() {
    ChooseLevelSettings();
    return !currentSettings_ || currentSettings_->LevelCoinsRewardEnabled();
}

bool WordGameFeature::HasSave(LevelType levelType) const {
    return saves_->HasSave(levelType);
}

bool WordGameFeature::TryRestoreLevel(LevelType levelType,
                                      WordPuzzle::Serialization::IPluginSerializer& pluginSerializer,
                                      std::shared_ptr<WordPuzzle::WordPuzzleGame>& game) {
    return saves_->TryRestoreLevel(levelType, pluginSerializer, game);
}

void WordGameFeature::SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game,
                                WordPuzzle::Serialization::IPluginSerializer& pluginSerializer) {
    saves_->SaveState(levelType, game, pluginSerializer);
}

void WordGameFeature::SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game) {
    saves_->SaveState(levelType, game);
}

void WordGameFeature::DeleteSave(LevelType levelType) {
    saves_->DeleteSave(levelType);
}

// Levels are counted only while a limit is set, but the state is stored in either case. The count
// is not part of GetFeatureState, so it starts again from 0 with a new feature object.
void WordGameFeature::EndLevel() {
    if (currentSettings_ && currentSettings_->BackToLobbyAfterXLevels() > 0) {
        ++levelCompletedImpressions_;
    }
    services_.StoreState();
}

// True once per batch of levels: with a limit of 3, the third EndLevel makes the next call return
// true and resets the count, so a second call returns false. A false answer leaves the count
// untouched, also while the feature is disabled.
bool WordGameFeature::TrySkipLevelCompletePopup() {
    if (!IsInitializedAndEnabled() || !currentSettings_ || currentSettings_->BackToLobbyAfterXLevels() <= 0 ||
        levelCompletedImpressions_ < currentSettings_->BackToLobbyAfterXLevels()) {
        return false;
    }
    levelCompletedImpressions_ = 0;
    return true;
}

bool WordGameFeature::ShouldGoBackToLobbyWhenOutOfTasks() const {
    return IsInitializedAndEnabled() && currentSettings_ && currentSettings_->BackToLobbyWhenOutOfTasks();
}

// Where ranges overlap, the row that comes first in the configuration wins. A level in a gap
// between ranges gives null.
std::shared_ptr<const WordGameBackgrounds> WordGameFeature::FindBackground(std::int32_t level) const {
    for (const auto& background : backgrounds_) {
        if (background->HoldsLevel(level)) {
            return background;
        }
    }
    return nullptr;
}

// The output is overwritten in either case and is null when the result is false.
bool WordGameFeature::TryGetCurrentBackground(std::shared_ptr<const WordGameBackgrounds>& background) const {
    background = FindBackground(std::max(1, services_.Player->Level()));
    return background != nullptr;
}

// The member is set before StoreState is called, because the state to be stored reads its id. Null
// is allowed: it clears the background, is stored as id 0 and starts no download.
void WordGameFeature::SetNewBackground(std::shared_ptr<const WordGameBackgrounds> background) {
    previousBackground_ = std::move(background);
    if (previousBackground_) {
        Prewarm();
    }
    services_.StoreState();
}

void WordGameFeature::Prewarm() {
    if (!services_.ImageLoader) {
        return;
    }
    // Searches by hand because it needs the position, to reach the row after it. That row is the
    // next in configuration order, whatever its level range. The last row has no follower, so only
    // its own image is loaded.
    const auto current = std::find_if(backgrounds_.begin(), backgrounds_.end(), [this](const auto& background) {
        return background->HoldsLevel(services_.Player->Level());
    });
    if (current == backgrounds_.end()) {
        return;
    }
    // Background images are never urgent: they go to the low-priority background queue.
    services_.ImageLoader->StartImagePrewarming("word_game_bg_next_" + std::to_string((*current)->Id()),
                                                (*current)->ImageUrl(), AsyncActionPriority::BackgroundLf);
    if (const auto following = std::next(current); following != backgrounds_.end()) {
        services_.ImageLoader->StartImagePrewarming("word_game_bg_curr_" + std::to_string((*following)->Id()),
                                                    (*following)->ImageUrl(), AsyncActionPriority::BackgroundLf);
    }
}

// The first row that passes the level, word and segment tests wins, so a row for every level hides
// a later one for a single level. No match gives nullopt, which differs from a matching row with
// an empty list.
std::optional<std::vector<std::int32_t>> WordGameFeature::GetRevealedLetters(const std::string& word,
                                                                             std::int32_t levelNumber) const {
    for (const auto& row : revealedLetterWords_) {
        if (row.l >= 1 && row.l != levelNumber) {
            continue;
        }
        if (!row.w || !EqualsOrdinalIgnoreCase(*row.w, word)) {
            continue;
        }
        if (row.ss) {
            const auto query = services_.Segments->Query();
            // A list that is present but empty matches nobody, unlike an absent list, which skips
            // this test.
            const bool inSegment = std::any_of(row.ss->begin(), row.ss->end(),
                                               [&query](std::int32_t segment) { return query->Contains(segment); });
            if (!inSegment) {
                continue;
            }
        }
        // A row without indexes reveals index 0, the first letter.
        return row.rls ? *row.rls : std::vector<std::int32_t>{0};
    }
    return std::nullopt;
}

// Tells only whether a campaign is running. It does not look at the feature's own switch, so
// callers of this overload combine it with IsCampaignEnabled.
bool WordGameFeature::TryGetBeetleBoosterCampaign(std::shared_ptr<const BeetleBoosterCampaign>& campaign) const {
    campaign = beetleBoosterCampaigns_.FilterOne();
    return campaign != nullptr;
}

bool WordGameFeature::IsCampaignEnabled(const BeetleBoosterCampaign* campaign) const {
    return campaign != nullptr && IsInitializedAndEnabled();
}

// The overload for the plugin-side interface, chosen by the argument's type. It adds the enabled
// test and clears the output on failure, so no campaign from an earlier call is left in it.
bool WordGameFeature::TryGetBeetleBoosterCampaign(std::shared_ptr<const IBeetleBoosterCampaign>& campaign) const {
    std::shared_ptr<const BeetleBoosterCampaign> running;
    if (!TryGetBeetleBoosterCampaign(running) || !IsCampaignEnabled(running.get())) {
        campaign.reset();
        return false;
    }
    campaign = std::move(running);
    return true;
}

std::shared_ptr<const Funnel> WordGameFeature::CreateFunnel(const std::optional<std::string>& source,
                                                            const std::optional<std::string>& trigger) const {
    std::optional<std::string> from = source;
    // Only an absent source is replaced by the game mode; an empty string counts as given. Without
    // AppInfo the source stays absent.
    if (!from && services_.AppInfo) {
        from = services_.AppInfo->GameModeId();
    }
    return Funnel::Create(std::move(from), trigger, std::string(Tag));
}

// The update asks for the chunk of one language, so a switch needs a new request even at the same
// level.
void WordGameFeature::OnLanguageChanged() {
    Forget(UpdateLevels(CancellationToken()));
}

// A new player level moves the next level too, and its chunk may be a different one.
void WordGameFeature::OnPlayerLevelChanged() {
    Forget(UpdateLevels(CancellationToken()));
}

std::vector<WordPuzzle::PluginPtr>
WordGameFeature::CreateNewLevelPlugins(bool dailyChaseActive, bool hasDailyChaseCampaign,
                                       const WordGameLevelPlugins::Factories& factories) const {
    WordGameLevelPlugins::Conditions conditions;
    conditions.DailyChaseActive = dailyChaseActive;
    conditions.HasDailyChaseCampaign = hasDailyChaseCampaign;
    // Read once for this set of plugins: if saving becomes available later, that shows in the next
    // set created.
    conditions.UsesSaves = IsUsingSaves();
    return WordGameLevelPlugins::CreateNewLevelPlugins(conditions, factories);
}

Task<> WordGameFeature::UpdateLevels(CancellationToken cancellationToken) {
    // Started and not awaited by the fetch and the message handlers: what the update needs after its wait is
    // handed over here, so that it never comes back to a feature that may be gone by then.
    return UpdateLevelsAsync(services_.LevelBank, services_.Player->Language(),
                             WordPuzzle::SaturatingArithmetic::Add(services_.Player->Level(), 1), services_.Logger,
                             std::move(cancellationToken));
}

// Static, with parameters taken by value, so the coroutine owns what it uses after the wait.
// References could dangle once the caller has dropped the task and returned.
Task<> WordGameFeature::UpdateLevelsAsync(std::shared_ptr<LevelBank::ILevelBank> levelBank, std::string language,
                                          std::int32_t level, std::shared_ptr<Logging::ILogger> logger,
                                          CancellationToken cancellationToken) {
    // The task's starters discard it, so a failure not caught here would go unnoticed. The bank
    // call sits inside the block too, which covers an exception thrown before there is a task to
    // await. Cancellation is caught first, or the general handler would log it as a warning.
    try {
        Task<> ensure = levelBank->EnsureLevelIsUpToDate(std::move(language), level, std::move(cancellationToken));
        co_await ensure;
    } catch (const OperationCanceledException&) {
        co_return;
    } catch (...) {
        logger->LogWarning(std::current_exception(), "Unable to update levels.");
    }
}

} // namespace Corvella::Tillora
