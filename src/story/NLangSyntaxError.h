#pragma once

// A syntax error of a story script, as the strict pass of the parser raises it and the tolerant pass
// reports it. `IsNoViableAlternative` marks a statement that no form of the grammar fits from its first
// tokens on; the line and text are then those of the statement's first token, otherwise of the token where
// the error was found.

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <string>

namespace Corvella::Story {

class NLangSyntaxError : public Exception {
public:
    NLangSyntaxError(std::string message, std::int32_t line, std::string tokenText, bool noViableAlternative)
        : Exception(std::move(message)), line_(line), tokenText_(std::move(tokenText)),
          noViableAlternative_(noViableAlternative) {}

    std::int32_t Line() const noexcept { return line_; }
    const std::string& TokenText() const noexcept { return tokenText_; }
    bool IsNoViableAlternative() const noexcept { return noViableAlternative_; }
    CORVELLA_EXCEPTION_KIND(NLangSyntaxError)

private:
    std::int32_t line_;
    std::string tokenText_;
    bool noViableAlternative_;
};

} // namespace Corvella::Story
