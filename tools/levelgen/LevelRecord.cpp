#include "tools/levelgen/LevelRecord.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tools::LevelGen {

namespace {

template <typename T> void ReadMember(const nlohmann::json& json, const char* name, T& target) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) {
        return;
    }
    try {
        target = found->get<T>();
    } catch (const nlohmann::json::exception& error) {
        throw InvalidDataException(std::string("Level record member \"") + name +
                                   "\" has the wrong type: " + error.what());
    }
}

} // namespace

nlohmann::ordered_json LevelRecord::ToJson() const {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const auto& word : Ws) {
        nlohmann::ordered_json entry;
        entry["w"] = word.W;
        entry["v"] = word.V;
        entry["row"] = word.Row;
        entry["col"] = word.Col;
        if (word.Rls) {
            entry["rls"] = *word.Rls;
        }
        words.push_back(std::move(entry));
    }
    nlohmann::ordered_json json;
    json["id"] = Id;
    json["letters"] = Letters;
    json["pletters"] = PLetters;
    json["pair_1"] = Pair1;
    json["pair_2"] = Pair2;
    json["rows"] = Rows;
    json["cols"] = Cols;
    json["mov"] = Mov;
    json["dws"] = Dws;
    json["ws"] = std::move(words);
    return json;
}

LevelRecord LevelRecord::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw InvalidDataException("A level record must be a JSON object.");
    }
    LevelRecord record;
    ReadMember(json, "id", record.Id);
    ReadMember(json, "letters", record.Letters);
    ReadMember(json, "pletters", record.PLetters);
    ReadMember(json, "pair_1", record.Pair1);
    ReadMember(json, "pair_2", record.Pair2);
    ReadMember(json, "rows", record.Rows);
    ReadMember(json, "cols", record.Cols);
    ReadMember(json, "mov", record.Mov);
    ReadMember(json, "dws", record.Dws);
    const auto words = json.find("ws");
    if (words != json.end() && !words->is_null()) {
        if (!words->is_array()) {
            throw InvalidDataException("Level record member \"ws\" must be an array.");
        }
        for (const auto& entry : *words) {
            if (!entry.is_object()) {
                throw InvalidDataException("A board word of a level record must be a JSON object.");
            }
            LevelWordRecord word;
            ReadMember(entry, "w", word.W);
            ReadMember(entry, "v", word.V);
            ReadMember(entry, "row", word.Row);
            ReadMember(entry, "col", word.Col);
            if (const auto rls = entry.find("rls"); rls != entry.end() && !rls->is_null()) {
                std::vector<std::int32_t> indexes;
                ReadMember(entry, "rls", indexes);
                word.Rls = std::move(indexes);
            }
            record.Ws.push_back(std::move(word));
        }
    }
    return record;
}

nlohmann::ordered_json LevelRulesRecord::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = Id;
    json["custom"] = Custom;
    json["d"] = D;
    json["c"] = C;
    json["s"] = S;
    json["cmlpmt"] = Cmlpmt;
    return json;
}

} // namespace Corvella::Tools::LevelGen
