// WordNet's index and data lines as the build's definitions generator reads them (tools/worddefs): any line
// parses or is skipped, an index line's lemma is its first word, and a gloss is trimmed, never empty and free
// of the quoted examples; the suffix rules give shorter or equal forms only.

#include "FuzzSupport.h"

#include "tools/worddefs/WordNet.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tools::WordDefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (const auto entry = WordNet::ParseIndexLine(line)) {
            Fuzz::Check(!entry->first.empty() && line.substr(0, entry->first.size()) == entry->first,
                        "an index lemma is not the line's first word");
            Fuzz::Check(entry->second.taggedSenses >= 0, "a negative tagged sense count");
        }
        if (const auto gloss = WordNet::ParseGloss(line)) {
            Fuzz::Check(!gloss->empty(), "an empty gloss");
            Fuzz::Check(gloss->find('"') == std::string::npos, "a gloss keeps a quoted example");
            Fuzz::Check(gloss->front() != ' ' && gloss->back() != ' ', "a gloss is not trimmed");
        }
        const std::string word(line.substr(0, std::min<std::size_t>(line.size(), 16)));
        for (const PartOfSpeech pos :
             {PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective, PartOfSpeech::Adverb}) {
            for (const std::string& base : WordNet::SuffixBases(word, pos)) {
                Fuzz::Check(base.size() <= word.size(), "a base form is longer than its word");
            }
        }
    }
    return 0;
}
