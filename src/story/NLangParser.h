#pragma once

// The parser of the story script language: recursive descent over the lexer's tokens, one statement at a
// time, in text order. Each statement form is told apart by its first token, and where several forms share
// it, by what follows (a character reference by its second token, "runtask" by its second word, a verb by
// whether keyed arguments follow). A completed form calls its compiler operation, after telling the compiler
// the statement's line and text, before the statement end (line breaks, one ";" or the end of the script)
// is checked.
//
// Strict mode stops at the first syntax error (NLangSyntaxError). Tolerant mode reports every error on the
// log and recovers: a statement that lacks one token gets it inserted (with an empty text), one that holds
// one extra token has it dropped, and anything else is dropped up to the next token that can begin a
// statement or end the script.

#include "story/NLangToken.h"

#include "framework/logging/ILogger.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Corvella::Story {

class NLangCompiler;

class NLangParser {
public:
    enum class Mode : std::int32_t { Strict = 0, Tolerant = 1 };

    // `tokens` ends with EndOfInput, as the lexer gives them.
    NLangParser(std::span<const NLangToken> tokens, NLangCompiler& compiler, Mode mode, Logging::ILogger& log);

    // Parses the whole script; the number of syntax errors reported (always 0 in strict mode, which throws).
    std::int32_t ParseScript();

private:
    struct TokenSet {
        std::uint64_t bits = 0;
        constexpr bool Has(NLangTokenKind kind) const noexcept {
            return (bits >> static_cast<std::uint32_t>(kind)) & 1u;
        }
        constexpr TokenSet operator|(TokenSet other) const noexcept { return {bits | other.bits}; }
    };
    template <typename... Kinds> static constexpr TokenSet Set(Kinds... kinds) noexcept {
        return {((std::uint64_t{1} << static_cast<std::uint32_t>(kinds)) | ...)};
    }
    // Thrown inside a statement in tolerant mode when it cannot be patched.
    struct Unpatchable {};

    void ParseStatement();
    void ParseCharStatement();
    void ParseExecute();
    void ParseRunTask();
    void ExpectStatementEnd();

    const NLangToken& Cur() const noexcept { return tokens_[pos_]; }
    const NLangToken& Peek(std::size_t ahead) const noexcept;
    std::string_view Take();
    std::optional<std::string_view> Optional(TokenSet kinds);
    std::string_view Expect(TokenSet kinds, TokenSet follow, std::string_view what);
    // Tells the compiler which statement it compiles.
    NLangCompiler& Compile();

    [[noreturn]] void NoViableAlternative();
    [[noreturn]] void Mismatch(std::string_view what);
    void Report(std::string message);
    void Resync();

    std::span<const NLangToken> tokens_;
    NLangCompiler& compiler_;
    Mode mode_;
    Logging::ILogger& log_;
    std::size_t pos_ = 0;
    std::size_t statementStart_ = 0;
    std::string statementText_;
    std::int32_t errors_ = 0;
};

} // namespace Corvella::Story
