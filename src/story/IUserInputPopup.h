#pragma once

// The story's input popups ("choose_name", "two_choice", "single_choice") as the popup commands fill and read
// them: the popup component implements IUserInputPopup and its out-data IUserInputOutData, beside the popup
// framework's own bases, so a command reaches them by a cross-cast from the popup and the out-data it is
// handed. Main thread only.

#include <string>

namespace Corvella::Story {

class IUserInputPopup {
public:
    virtual ~IUserInputPopup() = default;

    virtual void SetHeaderText(std::string text) = 0;
    // The first (or only) button's caption, and the second's.
    virtual void SetButtonText(std::string text) = 0;
    virtual void SetButtonText2(std::string text) = 0;
    // The value each answer button stands for.
    virtual void SetButtonParam(std::string value) = 0;
    virtual void SetButtonParam2(std::string value) = 0;
    // The variable the popup asks for.
    virtual void SetParamName(std::string value) = 0;
    virtual const std::string& ParamName() const = 0;
    // Fills the input field (when the popup has one).
    virtual void SetParamValue(std::string value) = 0;
    // The value of the answer button pressed last; empty before one was pressed.
    virtual const std::string& UserSelectedParamValue() const = 0;
};

// What an input popup closes with: the variable it asked for and the value given.
class IUserInputOutData {
public:
    virtual ~IUserInputOutData() = default;

    virtual const std::string& AnswerParamName() const = 0;
    virtual const std::string& AnswerParamValue() const = 0;
};

} // namespace Corvella::Story
