/*
 * The base class is initialised first, so `lineText` is still whole for the message before the
 * member takes it over.
 */
#include "story/NLangCompileException.h"

namespace Corvella::Story {

NLangCompileException::NLangCompileException(std::int32_t line, std::string lineText, std::exception_ptr inner)
    : Exception("Line " + std::to_string(line) + " (" + lineText + "): " + ExceptionMessage(inner), inner), line_(line),
      lineText_(std::move(lineText)) {}

} // namespace Corvella::Story
