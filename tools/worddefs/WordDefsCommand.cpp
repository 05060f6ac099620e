/*
 * Builds a JSON file of definitions for the board words found in a tree of level files.
 * RunWordDefs reads the options, loads the word database, collects the words, formats the entries
 * and replaces the output file. Words without a definition are left out and only counted, and
 * unreadable level records are reported and passed over.
 */
#include "tools/worddefs/WordDefsCommand.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

namespace Corvella::Tools::WordDefs {

// The set drops words shared by several levels and keeps the rest sorted, which fixes the order of
// the output. A levels folder that cannot be opened throws, and RunWordDefs turns that into exit
// code 1.
std::set<std::string> CollectBoardWords(const std::filesystem::path& levels, std::ostream& errors) {
    std::set<std::string> words;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
        // Only files directly inside a folder named custom.bytes are taken as levels, so meta.json
        // and the difficulty files beside that folder are ignored.
        if (!entry.is_regular_file() || entry.path().parent_path().filename() != "custom.bytes") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // The last argument turns parse exceptions off: bad text gives a discarded value, so one
        // broken file does not end the run.
        const nlohmann::json record = nlohmann::json::parse(text.str(), nullptr, false);
        if (record.is_discarded() || !record.is_object() || !record.contains("ws") || !record["ws"].is_array()) {
            errors << "worddefs: skipped " << entry.path().string() << ": not a level record\n";
            continue;
        }
        for (const auto& word : record["ws"]) {
            if (word.is_object() && word.contains("w") && word["w"].is_string()) {
                std::string text = word["w"].get<std::string>();
                for (char& c : text) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                words.insert(std::move(text));
            }
        }
    }
    return words;
}

// Sets undefined to the number of words skipped, whatever it held before.
std::string DefinitionsJson(const WordNet& wordNet, const std::set<std::string>& words, std::size_t& undefined) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    undefined = 0;
    for (const std::string& word : words) {
        const std::optional<std::string> definition = wordNet.Definition(word);
        if (!definition) {
            ++undefined;
            continue;
        }
        entries.push_back({{"w", word}, {"def", *definition}});
    }
    // One entry a line: small diffs between two generations, and readable.
    std::string text = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Bytes that are not valid UTF-8 are replaced; the default handling would throw and lose
        // the whole output.
        text += entries[i].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The last entry gets no comma, as JSON allows none there. With no entries the text is
        // still a valid empty array.
        text += i + 1 < entries.size() ? ",\n" : "\n";
    }
    text += "]\n";
    return text;
}

// Returns 0 on success, 2 for wrong arguments and 1 when the work itself fails.
int RunWordDefs(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
    std::filesystem::path wordNetFolder;
    std::filesystem::path levels;
    std::filesystem::path output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option in last place has no value and falls through to the error branch. When an
        // option is repeated, the later value wins.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--wordnet" && hasValue) {
            wordNetFolder = args[++i];
        } else if (args[i] == "--levels" && hasValue) {
            levels = args[++i];
        } else if (args[i] == "--out" && hasValue) {
            output = args[++i];
        } else {
            errors << "worddefs: unknown or incomplete argument " << args[i] << "\n";
            return 2;
        }
    }
    if (wordNetFolder.empty() || levels.empty() || output.empty()) {
        errors << "usage: worddefs --wordnet <dir> --levels <dir> --out <file>\n";
        return 2;
    }
    try {
        const WordNet wordNet = WordNet::Load(wordNetFolder);
        const std::set<std::string> words = CollectBoardWords(levels, errors);
        std::size_t undefined = 0;
        const std::string text = DefinitionsJson(wordNet, words, undefined);
        if (output.has_parent_path()) {
            std::filesystem::create_directories(output.parent_path());
        }
        // The text goes to a neighbouring file first, so a failed write leaves the earlier output
        // untouched. The inner block closes the stream before the rename, which Windows needs.
        const std::filesystem::path partial = output.string() + ".partial";
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file << text;
            if (!file.flush()) {
                errors << "worddefs: could not write " << partial.string() << "\n";
                return 1;
            }
        }
        std::filesystem::rename(partial, output);
        out << "worddefs: " << (words.size() - undefined) << " of " << words.size() << " words defined in "
            << output.string() << "\n";
        return 0;
    } catch (const std::exception& error) {
        errors << "worddefs: " << error.what() << "\n";
        return 1;
    }
}

} // namespace Corvella::Tools::WordDefs
