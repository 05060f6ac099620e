/*
 * Converts a level between the tool's own record and the DTO that the game's chunk format uses,
 * and through that DTO to and from JSON text. The two conversions mirror each other, so a field
 * added to one belongs in the other as well. Level rules are written straight to JSON.
 */
#include "tools/levelgen/LevelRecord.h"

#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tools::LevelGen {

WordPuzzle::Serialization::WordPuzzleChunkLevelDto LevelRecord::ToDto() const {
    WordPuzzle::Serialization::WordPuzzleChunkLevelDto dto;
    dto.id = Id;
    dto.letters = Letters;
    dto.pletters = PLetters;
    dto.pair_1 = Pair1;
    dto.pair_2 = Pair2;
    dto.rows = Rows;
    dto.cols = Cols;
    dto.mov = Mov;
    dto.dws = Dws;
    // Created even when there are no words, so the DTO then holds an empty list, not an absent
    // one.
    auto& words = dto.ws.emplace();
    words.reserve(Ws.size());
    for (const auto& word : Ws) {
        words.push_back({word.W, word.V, word.Row, word.Col, word.Rls});
    }
    return dto;
}

// Absent texts and lists become empty ones, so the record can't tell missing from empty.
LevelRecord LevelRecord::FromDto(const WordPuzzle::Serialization::WordPuzzleChunkLevelDto& dto) {
    LevelRecord record;
    record.Id = dto.id.value_or(std::string());
    record.Letters = dto.letters.value_or(std::string());
    record.PLetters = dto.pletters.value_or(std::string());
    record.Pair1 = dto.pair_1;
    record.Pair2 = dto.pair_2;
    record.Rows = dto.rows;
    record.Cols = dto.cols;
    record.Mov = dto.mov;
    record.Dws = dto.dws.value_or(std::vector<std::string>());
    if (dto.ws) {
        for (const auto& word : *dto.ws) {
            record.Ws.push_back({word.w.value_or(std::string()), word.v, word.row, word.col, word.rls});
        }
    }
    return record;
}

std::string LevelRecord::ToJson() const {
    return Json::FieldBased::ToJson(ToDto());
}

LevelRecord LevelRecord::FromJson(std::string_view text) {
    return FromDto(Json::FieldBased::FromJson<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(text));
}

// ordered_json keeps insertion order, so these assignments fix the order of the keys in the
// output.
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
