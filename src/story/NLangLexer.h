#pragma once

// The lexer of the story script language: splits a script text into tokens by longest match, preferring the
// earlier kind of NLangTokenKind when two forms match the same length. Keywords are lower case and
// case-sensitive ("Say" is a name). Lines are counted at line feeds only. A character that starts no token
// (a "#", a lone "-", a non-ASCII letter outside a string or comment, a quote that opens no complete
// string) is reported and dropped, one character at a time, and lexing goes on after it.
//
//   std::vector<NLangLexError> errors;
//   std::vector<NLangToken> tokens = NLangLexer::Tokenize(source, errors);   // ends with EndOfInput

#include "story/NLangToken.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvella::Story {

// A character that starts no token.
struct NLangLexError {
    std::int32_t Line = 1;
    // The dropped character: one UTF-8 code point (or one byte of text that is not UTF-8).
    std::string_view Text;
};

class NLangLexer {
public:
    // The visible tokens of the source (blanks and comments are left out), then one EndOfInput token. The
    // tokens' texts are views into `source`, which must outlive them.
    static std::vector<NLangToken> Tokenize(std::string_view source, std::vector<NLangLexError>& errors);
};

} // namespace Corvella::Story
