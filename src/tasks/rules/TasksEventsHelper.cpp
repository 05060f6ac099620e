/*
 * Builds the trace text code by code and sets it aside when the next code would not fit.
 */
#include "tasks/rules/TasksEventsHelper.h"

namespace Corvella::Tillora {

void TasksEventsHelper::AddData(const std::string& data) {
    // The 1 counts the separator: with 60 characters held, 38 more make 99 and stay, while 39 make
    // 100 and start anew.
    if (text_.size() + data.size() + 1 > 99) {
        chunks_.push_back(text_);
        text_.clear();
    }
    if (!text_.empty()) {
        text_ += '|';
    }
    text_ += data;
}

void TasksEventsHelper::Clear() {
    text_.clear();
    chunks_.clear();
}

} // namespace Corvella::Tillora
