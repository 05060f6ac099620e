/*
 * Expands templates in one forward scan. Render copies literal text in stretches and offers a "{"
 * that is not doubled to TryParsePlaceholder, whose End tells the scan where to resume. The
 * argument index moves on only when a placeholder is really replaced, and nothing is kept between
 * calls.
 */
#include "framework/logging/MessageTemplate.h"

#include <charconv>

namespace Corvella::Logging::MessageTemplate {

namespace {

// Skips UTF-8 continuation bytes (10xxxxxx), so that padding goes by characters: a two-byte letter
// counts as one.
std::size_t CodePointCount(std::string_view text, std::size_t from) {
    std::size_t count = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

bool TryParsePlaceholder(std::string_view text, std::size_t open, Placeholder& placeholder) {
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    std::string_view inside = text.substr(open + 1, close - open - 1);
    // A second "{" makes the first one plain text: in "{a {b}" the first brace fails here, and the
    // second still gets its own try.
    if (inside.find('{') != std::string_view::npos) {
        return false;
    }
    std::string_view format;
    // The format is split off before a comma is looked for, so "{0:#,0}" has the format "#,0" and
    // alignment 0.
    if (const std::size_t colon = inside.find(':'); colon != std::string_view::npos) {
        format = inside.substr(colon + 1);
        inside = inside.substr(0, colon);
    }
    int alignment = 0;
    if (const std::size_t comma = inside.find(','); comma != std::string_view::npos) {
        const std::string_view width = Trim(inside.substr(comma + 1));
        auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), alignment);
        // The whole width must be a number: an empty one, "5x" or one beyond 10000 either way
        // makes the text no placeholder.
        if (error != std::errc{} || end != width.data() + width.size() || alignment > 10000 || alignment < -10000) {
            return false;
        }
        inside = inside.substr(0, comma);
    }
    placeholder.Name = inside;
    placeholder.Format = format;
    placeholder.Alignment = alignment;
    placeholder.End = close + 1;
    return true;
}

void Render(std::string& out, std::string_view text, std::span<const LogArg> args) {
    std::size_t next = 0;
    std::size_t literalStart = 0;
    auto flushLiteral = [&](std::size_t end) { out.append(text.substr(literalStart, end - literalStart)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == c) {
            // "{{" or "}}": keep one brace.
            flushLiteral(i + 1);
            literalStart = i + 2;
            ++i;
            continue;
        }
        Placeholder placeholder;
        if (c == '}' || !TryParsePlaceholder(text, i, placeholder)) {
            continue;
        }
        // literalStart is left alone here, so a later flush copies the placeholder with the text
        // around it.
        if (next >= args.size()) {
            // No argument: the placeholder stays as written.
            i = placeholder.End - 1;
            continue;
        }
        flushLiteral(i);
        const std::size_t start = out.size();
        AppendFormatted(out, args[next++], placeholder.Format);
        const auto width =
            static_cast<std::size_t>(placeholder.Alignment < 0 ? -placeholder.Alignment : placeholder.Alignment);
        // With "{A,6}" and the value "abc", three blanks go in at start; with -6 they go behind. A
        // longer value is not cut.
        if (const std::size_t length = CodePointCount(out, start); length < width) {
            if (placeholder.Alignment > 0) {
                out.insert(start, width - length, ' ');
            } else {
                out.append(width - length, ' ');
            }
        }
        i = placeholder.End - 1;
        literalStart = placeholder.End;
    }
    flushLiteral(text.size());
}

} // namespace Corvella::Logging::MessageTemplate
