#pragma once

// The state of one log call: what turns into the message text, and the named values a factory that
// captures properties copies into the entry. Text is produced only after the level test passed.

#include "framework/logging/LogValue.h"
#include "framework/logging/MessageTemplate.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>

namespace Corvella::Logging {

class ILogState {
public:
    // Receives the named values of a state.
    class IPropertySink {
    public:
        virtual void Add(std::string_view name, LogValue value) = 0;

    protected:
        ~IPropertySink() = default;
    };

    // Appends the message text (the formatter of the log call).
    virtual void FormatMessage(std::string& out, const std::exception_ptr& exception) const = 0;
    // Hands every named value to the sink, in order. None by default.
    virtual void VisitProperties(IPropertySink&) const {}

protected:
    ~ILogState() = default;
};

// The state of a template call: the template and views of its arguments. Lives on the caller's stack.
template <std::size_t N> class TemplateLogState final : public ILogState {
public:
    TemplateLogState(std::string_view messageTemplate, std::array<LogArg, N> args)
        : template_(messageTemplate), args_(args) {}

    void FormatMessage(std::string& out, const std::exception_ptr&) const override {
        MessageTemplate::Render(out, template_, args_);
    }
    // The placeholders with their arguments, then "{OriginalFormat}" with the template.
    void VisitProperties(IPropertySink& sink) const override {
        MessageTemplate::ForEachPlaceholder(template_, [&](std::size_t index, std::string_view name) {
            if (index < N) {
                sink.Add(name, ToLogValue(args_[index]));
            }
        });
        sink.Add("{OriginalFormat}", std::string(template_));
    }

private:
    std::string_view template_;
    std::array<LogArg, N> args_;
};

template <typename... Args>
TemplateLogState<sizeof...(Args)> MakeTemplateState(std::string_view messageTemplate, const Args&... args) {
    return TemplateLogState<sizeof...(Args)>(messageTemplate, std::array<LogArg, sizeof...(Args)>{MakeLogArg(args)...});
}

} // namespace Corvella::Logging
