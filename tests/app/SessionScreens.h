#pragma once

// What the terminal sessions read of the game's screen and save: the save file's object, a counter's number,
// the board's rows and the words it spells out, and the words of a level typed one after another.

#include "GameProcess.h"

#include "framework/json/JsonText.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "support/GzipFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Corvella::App::Testing {

namespace fs = std::filesystem;
using Tillora::WordLevelRulesV2;

// The first lines a new player meets: the first farm's tutorial story over the lobby, and the story before the
// first puzzle.
inline constexpr const char* FarmTutorialLine = "Welcome to Venice! Every task you finish brings it back to life.";
inline constexpr const char* GameIntroLine =
    "Hello there! Before we fix up the farm, let's warm up with a word puzzle.";

// The save file's object (gzip JSON).
// The level tutorials' first texts: the hammer tip and its second step.
inline constexpr const char* TipText = "If you get stuck, try tapping the booster";
inline constexpr const char* SecondStepText = "Tap to reveal a letter";

// The number of the first button whose text starts with `text` ("7" for "  [7] Start  1", "6" for "  [6] Clean the
// fountain 1"); empty when none.
inline std::string NumberOfButtonStarting(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const auto open = line.find('[');
        const auto close = line.find("] ");
        if (open != std::string::npos && close != std::string::npos && close > open &&
            line.compare(close + 2, text.size(), text) == 0) {
            return line.substr(open + 1, close - open - 1);
        }
    }
    return {};
}

// The number of the last button whose line is "[n] <label>", indented or not; empty when the screen has none.
inline std::string ButtonNumber(const std::string& screen, const std::string& label) {
    std::istringstream lines(screen);
    std::string line;
    std::string number;
    while (std::getline(lines, line)) {
        line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        const std::size_t close = line.find("] ");
        if (!line.empty() && line.front() == '[' && close != std::string::npos && line.substr(close + 2) == label) {
            number = line.substr(1, close - 1);
        }
    }
    return number;
}

// The "[n] Buy" of the store row naming `pack`: the first buy button after its name's line.
inline std::string StoreBuyButtonOf(const std::string& screen, const std::string& pack) {
    std::istringstream lines(screen);
    std::string line;
    bool inRow = false;
    while (std::getline(lines, line)) {
        const std::size_t text = line.find_first_not_of(' ');
        const std::string shown = text == std::string::npos ? std::string() : line.substr(text);
        if (shown == pack) {
            inRow = true;
        } else if (inRow && !shown.empty() && shown.front() == '[' && shown.ends_with("] Buy")) {
            return shown.substr(1, shown.find(']') - 1);
        }
    }
    return {};
}

inline Json::JsonValue ReadSave(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return {};
    }
    return Json::JsonValue::parse(Corvella::Testing::ReadGzipText(file), nullptr, false);
}

// A feature's saved state in a save (the player's features store keeps its text with single quotes); null when the
// save holds none under that tag.
inline Json::JsonValue SavedFeatureState(const Json::JsonValue& save, const std::string& tag) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return nullptr;
    }
    for (const Json::JsonValue& entry : features) {
        if (entry.is_object() && entry.value("f", std::string()) == tag && entry["s"].is_string()) {
            std::string text = entry["s"].get<std::string>();
            std::replace(text.begin(), text.end(), '\'', '"');
            return Json::JsonValue::parse(text, nullptr, false);
        }
    }
    return nullptr;
}

// Waits (up to the game's patience) until the save owes no bought task's completion: the story of a task, skipped,
// ends out of sight, and a game quit before that tells it again at its next start. False when it never did.
inline bool WaitUntilNoTaskIsOwed(const fs::path& file) {
    const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
    while (std::chrono::steady_clock::now() < end) {
        const Json::JsonValue save = ReadSave(file);
        if (save.is_object() && !save["player"]["vars"].contains("owed_task")) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the save still owes a task's completion";
    return false;
}

// Writes a save object as the game does (gzip JSON).
inline void WriteSave(const fs::path& file, const Json::JsonValue& save) {
    const std::string text = save.dump();
    gzFile zipped = gzopen(file.c_str(), "wb");
    ASSERT_NE(zipped, nullptr);
    EXPECT_EQ(gzwrite(zipped, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
    gzclose(zipped);
}

// The number a counter titled `title` shows on the screen (its title's line, then the number); none when the
// screen has no such counter.
inline std::optional<std::int64_t> CounterOf(const std::string& screen, const std::string& title) {
    const std::string line = "\n" + title + "\n";
    const std::size_t at = ("\n" + screen).find(line);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::size_t digits = at + line.size() - 1;
    const std::size_t start = digits;
    while (digits < screen.size() && std::isdigit(static_cast<unsigned char>(screen[digits]))) {
        ++digits;
    }
    if (digits == start || digits >= screen.size() || screen[digits] != '\n') {
        return std::nullopt;
    }
    return std::stoll(screen.substr(start, digits - start));
}

// What a won level pays in coins: its rules row's coins, 5 when the row gives none, never below 5.
inline std::int64_t CoinsOf(const WordLevelRulesV2& rules) {
    return std::max<std::int64_t>(rules.c == 0 ? 5 : rules.c, 5);
}

inline bool Contains(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// The records of an event log's JSON-lines text (a line that is not an object is kept as null, so that a test sees
// it).
inline std::vector<Json::JsonValue> EventLogRecordsOf(const std::string& text) {
    std::vector<Json::JsonValue> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        records.push_back(Json::JsonValue::parse(line, nullptr, false));
    }
    return records;
}

// Every batch file of the event log's folder ("<data>/AnalyticsV2") with its records.
inline std::vector<std::pair<std::string, std::vector<Json::JsonValue>>> EventLogBatchFiles(const fs::path& folder) {
    std::vector<std::pair<std::string, std::vector<Json::JsonValue>>> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           EventLogRecordsOf({std::istreambuf_iterator<char>(file), {}}));
    }
    return files;
}

// The records of the event `name` in every batch file of the folder.
inline std::vector<Json::JsonValue> EventLogRecordsNamed(const fs::path& folder, const std::string& name) {
    std::vector<Json::JsonValue> found;
    for (const auto& [file, records] : EventLogBatchFiles(folder)) {
        for (const auto& record : records) {
            if (record.is_object() && record.value("e", std::string()) == name) {
                found.push_back(record);
            }
        }
    }
    return found;
}

// "tap <row> <column>" (from 1) of the first hidden cell of a board as the terminal draws it; empty when none is.
inline std::string TapFirstHiddenCell(const std::string& board) {
    std::istringstream rows(board);
    std::string row;
    for (std::size_t r = 1; std::getline(rows, row); ++r) {
        for (std::size_t i = 0; i < row.size(); i += 2) {
            if (row[i] == '_') {
                return "tap " + std::to_string(r) + " " + std::to_string(i / 2 + 1);
            }
        }
    }
    return {};
}

// advertisement.json's text with each budget tier's gaps between two videos taken away, so that a video is there
// whenever a session asks for one.
inline void RemoveTheGapsBetweenVideos(std::string& advertisement) {
    Json::JsonValue ads = Json::JsonValue::parse(advertisement);
    for (auto& budget : ads["generalCaps"]) {
        budget["cd1"] = 0;
        budget["cd2"] = 0;
        budget["cd3"] = 0;
    }
    advertisement = ads.dump();
}

// The store's starter offer, which the first store a player closes without buying shows: closed by its Close.
inline void CloseTheStoreStarterOffer(GameProcess& game) {
    const auto shown = [](const std::string& s) {
        return Contains(s, "Store starter offer\n") && Contains(s, "] $4.99\n");
    };
    const std::string offer = game.WaitForScreen("the store's starter offer", shown);
    game.Type(ButtonNumber(offer, "Close"));
    game.WaitForScreen("the starter offer closed", [shown](const std::string& s) { return !shown(s); });
}

// The loading screen with its progress, whole screen or a layer over what is made behind it (the farm's badge).
inline bool ShowsLoadingScreen(const std::string& screen) {
    return std::regex_search(screen, std::regex(R"((^|\n) *Tillora\n *Loading \d+%\n)"));
}

// The board's rows: the screen's lines of single-character cells ("_" hidden, "." no cell, a letter found)
// separated by spaces.
// The story layer is on screen with its skip button.
inline bool ShowsStory(const std::string& screen) {
    return Contains(screen, "+ StoryLayer\n") && Contains(screen, "] Skip\n");
}

// The story's input popup on the screen: its lines (its title's and those inside it, as shown) and the button
// that answers it: the name prompt's confirmation (its input keeps the name it shows), the first answer of a
// two-answer choice, the button of a one-button popup or of a story's message. Both empty when none shows. A
// skipped story still stops at these until they are answered.
struct StoryPrompt {
    std::string lines;
    std::string answer;
};

inline StoryPrompt StoryPromptOf(const std::string& screen) {
    for (const std::string popup : {"ChooseNamePopup", "TwoChoicePopup", "SingleChoicePopup", "GenericMessagePopup"}) {
        const std::size_t title = ("\n" + screen).find(" " + popup + "\n");
        if (title == std::string::npos) {
            continue;
        }
        const std::size_t begin = screen.rfind('\n', title == 0 ? 0 : title - 1);
        const std::size_t lineStart = begin == std::string::npos ? 0 : begin + 1;
        const std::size_t indent = screen.find('+', lineStart) - lineStart;
        std::vector<std::string> buttons;
        std::size_t line = screen.find('\n', title) + 1;
        while (line != 0 && line < screen.size()) {
            std::size_t end = screen.find('\n', line);
            end = end == std::string::npos ? screen.size() : end;
            const std::string row = screen.substr(line, end - line);
            const std::size_t text = row.find_first_not_of(' ');
            // A window over the prompt (the house banner's strip with its "X") is not the prompt's.
            if (text == std::string::npos || text <= indent || row[text] == '+') {
                break;
            }
            const std::size_t label = row.find("] ", text);
            if (row[text] == '[' && label != std::string::npos && row.find(": ", label) == std::string::npos) {
                buttons.push_back(row.substr(label + 2));
            }
            line = end + 1;
        }
        if (!buttons.empty()) {
            return {screen.substr(lineStart, line - lineStart),
                    popup == "TwoChoicePopup" ? buttons.front() : buttons.back()};
        }
    }
    return {};
}

// The button that answers the story's input popup on the screen, or empty when none shows (see StoryPromptOf).
inline std::string StoryPromptAnswer(const std::string& screen) {
    return StoryPromptOf(screen).answer;
}

// What tells a prompt from another: its lines without their indents and their buttons' numbers, which change as
// the layers under it come and go ("[8] That's me" over the story is "[6] That's me" once the story has gone).
inline std::string PromptIdentity(const std::string& lines) {
    std::string identity;
    std::size_t line = 0;
    while (line < lines.size()) {
        const std::size_t end = std::min(lines.find('\n', line), lines.size());
        std::size_t text = lines.find_first_not_of(' ', line);
        if (text < end && lines[text] == '[') {
            const std::size_t label = lines.find("] ", text);
            text = label < end ? label + 2 : text;
        }
        if (text < end) {
            identity.append(lines, text, end - text).push_back('\n');
        }
        line = end + 1;
    }
    return identity;
}

// The story's line on the screen ("mila: Let us get to work.", as far as it has been written), or empty while
// the story shows none (its characters coming in, its layer going). The layer may be over another popup, and
// indented as its child.
inline std::string StoryLineOf(const std::string& screen) {
    constexpr std::string_view title = "+ StoryLayer\n";
    std::size_t line = 0;
    std::size_t indent = std::string::npos;
    while (line < screen.size() && indent == std::string::npos) {
        const std::size_t text = screen.find_first_not_of(' ', line);
        if (text != std::string::npos && screen.compare(text, title.size(), title) == 0) {
            indent = text - line;
        }
        const std::size_t end = screen.find('\n', line);
        line = end == std::string::npos ? screen.size() : end + 1;
    }
    // The layer's own rows are indented once more than its title; the popups inside it further.
    while (indent != std::string::npos && line < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', line), screen.size());
        const std::size_t text = line + indent + 2;
        if (text >= end || screen.find_first_not_of(' ', line) < text) {
            break;
        }
        if (screen[text] != ' ' && screen[text] != '[' && screen[text] != '+' && screen.find(": ", text) < end) {
            return screen.substr(text, end - text);
        }
        line = end + 1;
    }
    return {};
}

// The next screen the game writes within `time`; empty when it stays on the last one.
inline std::string NextScreenWithin(GameProcess& game, std::chrono::milliseconds time) {
    return game.WaitForScreenWithin(time, [](const std::string&) { return true; });
}

// What a story shows on the screen, without its buttons' numbers: its layer's rows (its characters, its line as
// far as it has been written, the popups inside it) and the input popup it stops at; empty when none shows. The
// screen under the story is not the story's: a screen on which only a clock there ticked (a lobby button's
// timer, the lives' countdown) shows the story where it was.
inline std::string StoryPartOf(const std::string& screen) {
    constexpr std::string_view title = "+ StoryLayer\n";
    std::string layer;
    std::size_t line = 0;
    std::size_t indent = std::string::npos;
    while (line < screen.size()) {
        const std::size_t end = std::min(screen.find('\n', line), screen.size());
        const std::size_t text = screen.find_first_not_of(' ', line);
        if (indent == std::string::npos) {
            if (text < end && screen.compare(text, title.size(), title) == 0) {
                indent = text - line;
            }
        } else if (text >= end || text - line <= indent) {
            break;
        } else {
            layer.append(screen, line, end - line).push_back('\n');
        }
        line = end + 1;
    }
    const std::string prompt = StoryPromptOf(screen).lines;
    if (indent == std::string::npos && prompt.empty()) {
        return {};
    }
    return PromptIdentity(layer) + "--\n" + PromptIdentity(prompt);
}

// The first screen within `time` on which the story differs from what `current` showed (another line, further
// written, a prompt, the story gone) or that satisfies `wanted`; empty when the story stays as it was all that
// time, however many screens the game writes meanwhile for what changes under it.
inline std::string NextStoryChangeWithin(GameProcess& game, std::chrono::milliseconds time, const std::string& current,
                                         const std::function<bool(const std::string&)>& wanted) {
    const std::string shown = StoryPartOf(current);
    const auto end = std::chrono::steady_clock::now() + time;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return {};
        }
        const std::string next = NextScreenWithin(game, left);
        // On a screen without a story, any next screen is news.
        if (next.empty() || shown.empty() || wanted(next) || StoryPartOf(next) != shown) {
            return next;
        }
    }
}

// How long the helpers that skip or read stories go on before they fail: the longest road of stories a session
// meets (a farm's welcome read line by line, on a loaded machine) takes a fraction of it.
inline std::chrono::milliseconds StoriesPatience() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(4 * GameProcess::Patience);
}

// The end of a screen for a failure's message.
inline std::string ScreenEnd(const std::string& screen) {
    constexpr std::size_t Shown = 3000;
    return screen.size() > Shown ? screen.substr(screen.size() - Shown) : screen;
}

// The first screen that satisfies `wanted`, skipping every story that comes before it and answering the input
// popups the skipped stories stop at (`StoryPromptAnswer`). `press` "Next" reads each story through line by line
// instead, as a player who does not skip. Fails (and returns empty) once `deadline` has passed.
//
// Each press of "Skip" ends the story on screen, and each answer its popup; a press left over would wait in the
// game's input for a button that is gone, for the front end's whole wait, so each story line is skipped once
// and each prompt answered once. The game takes a line on a settled screen, which may be a later one than the
// screen it was typed on: the story's screens after a press, until one shows another line, are still those of
// the story it skips. A screen that shows no line (the characters coming in) waits for the line; when the story
// stays as it is for a while after a story's screen or a prompt, the press is made (again) there. That the story
// stays is read from the story itself, not from the game writing no screen: a clock under the story (a lobby
// button's countdown) writes one every second, and a "Next" that only finished writing a line leaves the story
// waiting for another one while they come.
inline std::string WaitSkippingStoriesUntil(GameProcess& game, const std::string& what,
                                            const std::function<bool(const std::string&)>& wanted,
                                            const std::string& press, std::chrono::steady_clock::time_point deadline) {
    const auto begun = std::chrono::steady_clock::now();
    const auto waited = [&](const std::string& s) {
        return wanted(s) || ShowsStory(s) || !StoryPromptAnswer(s).empty();
    };
    // A story that stays as it is for this long is the story waiting for its press.
    const auto still = std::chrono::duration_cast<std::chrono::milliseconds>(GameProcess::Patience) / 30;
    // The prompt answered last, and the line of the story skipped last (empty for a press on a screen without
    // a line, which the next line shown belongs to).
    std::string answered;
    std::optional<std::string> skipped;
    // The screen after a press: a "Skip" always changes it, a "Next" that only finishes writing the line may not.
    const auto afterPress = [&](const std::string& current) {
        if (press == "Skip") {
            return game.WaitForScreen(what, waited);
        }
        const std::string next = game.WaitForScreenWithin(still, waited);
        return next.empty() ? current : next;
    };
    // The next screen when the story did not stay: the one that changed it, or the next one that matters.
    const auto changed = [&](const std::string& next) {
        return waited(next) ? next : game.WaitForScreen(what, waited);
    };
    // The story as it showed last and since when (a press starts the time anew): a screen that shows it otherwise
    // for a moment (one read while the game still wrote it) and then as it was does not.
    std::string shownPart;
    auto shownSince = std::chrono::steady_clock::now();
    // Empty once the story on `current` has stayed as it is for `still`; else the next screen on which it changed.
    const auto stayedOr = [&](const std::string& current) {
        const auto now = std::chrono::steady_clock::now();
        if (std::string part = StoryPartOf(current); part != shownPart) {
            shownPart = std::move(part);
            shownSince = now;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(shownSince + still - now);
        return left.count() > 0 ? NextStoryChangeWithin(game, left, current, wanted) : std::string();
    };
    const auto typePress = [&](const std::string& line) {
        game.Type(line);
        shownSince = std::chrono::steady_clock::now();
    };
    // A reader may come to a story whose line is the last screen written, read by an earlier wait.
    std::string screen = press == "Skip" ? game.WaitForScreen(what, waited) : game.WaitForScreenWithin(still, waited);
    if (screen.empty()) {
        const std::size_t last = game.Output().rfind("----\n");
        screen = last == std::string::npos ? game.WaitForScreen(what, waited) : game.Output().substr(last + 5);
    }
    int presses = 0;
    // Every turn but a press reads a screen on which the story changed, or waits out the rest of `still`, which
    // ends in a press.
    for (int turns = 0; presses < 40 && turns < 2000; ++turns) {
        if (screen.empty() || wanted(screen)) {
            return screen;
        }
        if (const auto now = std::chrono::steady_clock::now(); now >= deadline) {
            ADD_FAILURE() << what << " did not come in the "
                          << std::chrono::duration_cast<std::chrono::seconds>(now - begun).count()
                          << " s the stories before it were given (" << presses << " presses of " << press
                          << " or a prompt's answer); the last screen read:\n"
                          << ScreenEnd(screen);
            return {};
        }
        const StoryPrompt prompt = StoryPromptOf(screen);
        if (!prompt.answer.empty()) {
            if (PromptIdentity(prompt.lines) != answered || Contains(screen, "] " + prompt.answer + " is covered\n")) {
                answered = PromptIdentity(prompt.lines);
                typePress(prompt.answer);
            } else if (const std::string next = stayedOr(screen); !next.empty()) {
                screen = changed(next);
                continue;
            } else {
                // The answer was taken and the prompt stays: it is another one of the same lines.
                typePress(prompt.answer);
            }
            ++presses;
            screen = game.WaitForScreen(what, waited);
            continue;
        }
        const std::string line = StoryLineOf(screen);
        // The line skipped last as far as it had been written, or written further since.
        const bool same = skipped && (skipped->empty() || line.rfind(*skipped, 0) == 0 || skipped->rfind(line, 0) == 0);
        if (!line.empty() && !same) {
            skipped = line;
            answered.clear();
            typePress(press);
            ++presses;
            screen = afterPress(screen);
            continue;
        }
        if (skipped && skipped->empty() && !line.empty()) {
            skipped = line;
        }
        if (const std::string next = stayedOr(screen); !next.empty()) {
            screen = changed(next);
            continue;
        }
        // The story stays where it is: it waits for a press.
        skipped = line;
        answered.clear();
        typePress(press);
        ++presses;
        screen = afterPress(screen);
    }
    // The screen after the last press allowed may be the one waited for.
    if (!screen.empty() && wanted(screen)) {
        return screen;
    }
    ADD_FAILURE() << "stories kept coming before " << what << " (" << presses << " presses of " << press
                  << " or a prompt's answer); the last screen read:\n"
                  << ScreenEnd(screen);
    return {};
}

// WaitSkippingStoriesUntil given the stories' patience from now.
inline std::string WaitSkippingStories(GameProcess& game, const std::string& what,
                                       const std::function<bool(const std::string&)>& wanted,
                                       const std::string& press = "Skip") {
    return WaitSkippingStoriesUntil(game, what, wanted, press, std::chrono::steady_clock::now() + StoriesPatience());
}

// Presses `label` and returns the first screen that satisfies `done`, skipping the stories that come before it;
// when a story that began after the press's screen covered the button, the button is pressed again. The stories'
// patience counts for all the presses together.
inline std::string PressSkippingStories(GameProcess& game, const std::string& label, const std::string& what,
                                        const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + StoriesPatience();
    for (int presses = 0; presses < 10; ++presses) {
        game.Type(label);
        // The front end names a covered button by its label or its number.
        const auto covered = [&](const std::string& s) {
            return Contains(s, "] " + label + " is covered\n") ||
                   (Contains(s, "! [" + label + "] ") && Contains(s, " is covered\n"));
        };
        const std::string screen = WaitSkippingStoriesUntil(
            game, what, [&](const std::string& s) { return done(s) || covered(s); }, "Skip", deadline);
        if (screen.empty() || done(screen)) {
            return screen;
        }
        if (!ShowsStory(screen)) {
            // Covered by no story: a popup or panel still coming in (its move runs in frames, which a loaded
            // machine makes longer); the press is made again once it has settled.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            continue;
        }
        // Covered: the story over it is skipped before the next press.
        if (WaitSkippingStoriesUntil(
                game, what + " (the story over it passed)", [](const std::string& s) { return !ShowsStory(s); }, "Skip",
                deadline)
                .empty()) {
            return {};
        }
    }
    ADD_FAILURE() << label << " stayed covered before " << what;
    return {};
}

// The first screen that shows `text` with no story on it, skipping every story that comes before it.
inline std::string WaitForTextSkippingStories(GameProcess& game, const std::string& text) {
    return WaitSkippingStories(game, text, [&](const std::string& s) { return Contains(s, text) && !ShowsStory(s); });
}

// Opens the lobby's task rows and buys the task of that shown name (its row reads "name  price").
inline void BuyTaskFromRows(GameProcess& game, const std::string& task) {
    // A story that starts just after the farm shows covers the button: the press waits for it.
    PressSkippingStories(game, "Tasks", "the task rows",
                         [&task](const std::string& s) { return Contains(s, "] " + task + "  "); });
    game.Type(task);
}

// In the choices popup: taps the option of that name and confirms it. A bought task's choices come from its
// story, so every story before them is skipped.
inline void ChooseOption(GameProcess& game, const std::string& option) {
    WaitSkippingStories(game, "the option " + option,
                        [&](const std::string& s) { return Contains(s, "] " + option + " "); });
    game.Type(option);
    game.WaitForScreen("the option " + option + " chosen", [](const std::string& s) { return Contains(s, "] OK\n"); });
    game.Type("OK");
}

inline std::string BoardOf(const std::string& screen) {
    std::string board;
    std::size_t line = 0;
    while (line < screen.size()) {
        std::size_t end = screen.find('\n', line);
        if (end == std::string::npos) {
            end = screen.size();
        }
        const std::string row = screen.substr(line, end - line);
        bool cells = row.size() >= 3 && row.size() % 2 == 1;
        for (std::size_t i = 0; cells && i < row.size(); ++i) {
            cells = i % 2 == 1 ? row[i] == ' '
                               : (row[i] == '_' || row[i] == '*' || row[i] == '.' ||
                                  std::islower(static_cast<unsigned char>(row[i])));
        }
        if (cells) {
            board += row + "\n";
        }
        line = end + 1;
    }
    return board;
}

// The board's rows and columns as text without the spaces between cells.
inline std::vector<std::string> LinesOf(const std::string& board) {
    std::vector<std::string> rows;
    std::size_t line = 0;
    while (line < board.size()) {
        const std::size_t end = board.find('\n', line);
        std::string row;
        for (std::size_t i = line; i < end; i += 2) {
            row.push_back(board[i]);
        }
        rows.push_back(row);
        line = end + 1;
    }
    std::vector<std::string> lines = rows;
    for (std::size_t column = 0; !rows.empty() && column < rows[0].size(); ++column) {
        std::string text;
        for (const auto& row : rows) {
            text.push_back(column < row.size() ? row[column] : '.');
        }
        lines.push_back(text);
    }
    return lines;
}

// The word is spelled out on the board, across or down.
inline bool BoardShows(const std::string& board, const std::string& word) {
    for (const auto& line : LinesOf(board)) {
        if (line.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The board with the cells holding an item read as plain hidden ones (the bubble gift's butterfly sits on a cell
// drawn at random).
inline std::string WithoutItems(std::string board) {
    std::replace(board.begin(), board.end(), '*', '_');
    return board;
}

// A hidden cell reads "_", or "*" while it holds an item (the bubble gift's butterfly).
inline std::ptrdiff_t HiddenCells(const std::string& board) {
    return std::count(board.begin(), board.end(), '_') + std::count(board.begin(), board.end(), '*');
}

// Types the words but the last one by one, each once the board spells out the one before (fewer cells
// hidden than before it); the number of words that came on the board.
inline std::size_t PlayAllButTheLast(GameProcess& game, std::string board, const std::vector<std::string>& words) {
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const auto hidden = HiddenCells(board);
        game.Type(words[i]);
        const std::string& word = words[i];
        board = BoardOf(game.WaitForScreen(word + " on the board", [hidden, &word](const std::string& s) {
            const std::string now = BoardOf(s);
            return BoardShows(now, word) && HiddenCells(now) < hidden;
        }));
        if (board.empty()) {
            break;
        }
        ++shown;
    }
    return shown;
}

// The first hidden cell of a board (as BoardOf gives it), as the command that taps it: "tap <row> <column>"
// (from 1); empty when no cell is hidden.
inline std::string TapOnFirstHiddenCell(const std::string& board) {
    std::size_t row = 1;
    std::size_t start = 0;
    while (start < board.size()) {
        const std::size_t end = std::min(board.find('\n', start), board.size());
        for (std::size_t i = start; i < end; i += 2) {
            if (board[i] == '_' || board[i] == '*') {
                return "tap " + std::to_string(row) + " " + std::to_string((i - start) / 2 + 1);
            }
        }
        start = end + 1;
        ++row;
    }
    return {};
}

// The store's buy button of a pack, by the pack's name as its card reads it: the number of the first buy button after
// the name, the card's price ("[7] $4.99") as the game's store shows it, or the list popup's "Buy"; empty when no
// card has that name or its button is not in sight (another button after the name, the store's Close, is none).
inline std::string StorePackButtonOf(const std::string& screen, const std::string& pack) {
    std::istringstream lines(screen);
    std::string line;
    bool inCard = false;
    while (std::getline(lines, line)) {
        const std::size_t text = line.find_first_not_of(' ');
        const std::string shown = text == std::string::npos ? std::string() : line.substr(text);
        if (shown == pack) {
            inCard = true;
        } else if (inCard && shown.starts_with("[") && shown.find("] ") != std::string::npos) {
            const std::string label = shown.substr(shown.find("] ") + 2);
            return label == "Buy" || label.starts_with("$") ? shown.substr(1, shown.find(']') - 1) : std::string();
        }
    }
    return {};
}

// The pack's buy button on the store `screen` shows, the store's list scrolled down first ("scroll down", as a player
// drags it) while the card's button is below the list's window: its number, empty when it never shows.
inline std::string ScrollToStorePackButton(GameProcess& game, const std::string& screen, const std::string& pack) {
    std::string button = StorePackButtonOf(screen, pack);
    for (int step = 0; button.empty() && step < 8; ++step) {
        game.Type("scroll down");
        button = StorePackButtonOf(
            game.WaitForScreenWithin(std::chrono::seconds(2),
                                     [&pack](const std::string& s) { return !StorePackButtonOf(s, pack).empty(); }),
            pack);
    }
    return button;
}

} // namespace Corvella::App::Testing
