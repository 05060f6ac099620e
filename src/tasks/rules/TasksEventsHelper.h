#pragma once

// The task-flow trace: short step codes joined by "|" into a buffer of under 100 characters; a full buffer
// moves to the chunk list. The farm controller writes it and clears it when it continues the farm flow.

#include <string>
#include <vector>

namespace Corvella::Tillora {

class TasksEventsHelper {
public:
    TasksEventsHelper() { text_.reserve(128); }

    void AddData(const std::string& data);
    void Clear();

    const std::string& Text() const { return text_; }
    const std::vector<std::string>& Chunks() const { return chunks_; }

private:
    std::string text_;
    std::vector<std::string> chunks_;
};

} // namespace Corvella::Tillora
