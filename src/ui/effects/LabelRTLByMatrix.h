#pragma once

// Rich-text labels that set their own right-to-left flag from every text they are given: a text whose first
// character (lowered by the label's culture) is one of the marking characters is laid out right to left,
// any other text left to right. An empty text keeps the direction in force. The marking characters are
// every Hebrew letter but the final kaf, unless a scene sets others.
//
// `LabelRTLByMatrix` is the label of UI canvases, `Label3DRTLByMatrix` the one drawn in the world (the
// engine stand-in draws both with the same label component); they behave identically.

#include "framework/globalization/Culture.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Corvella::Effects {

// The set of characters that mark a right-to-left text.
class RtlCharacterMatrix {
public:
    static constexpr const char* DefaultMatrix = "אבגדהוזחטיכלמםנןסעפףצץקרשת";

    // The marking characters as text; setting them drops the built set.
    const std::string& TextMatrix() const noexcept { return textMatrix_; }
    void SetTextMatrix(std::string characters);
    // Builds the set from the text (code points; ill-formed bytes are left out).
    void BuildAlphabet();
    bool IsBuilt() const noexcept { return built_; }
    // True when `c` is not the zero character and is one of the set (built on first use).
    bool IsMarking(char32_t c);
    // The direction of a non-empty text: its first character, lowered by `culture`, is marking.
    bool IsRightToLeft(const std::string& text, const Globalization::Culture& culture);

private:
    std::string textMatrix_ = DefaultMatrix;
    std::u32string alphabet_;
    bool built_ = false;
};

template <typename Label> class RtlByMatrixLabel : public Label {
public:
    RtlByMatrixLabel() = default;
    RtlByMatrixLabel(const RtlByMatrixLabel&) = default;

    const std::string& TextMatrix() const noexcept { return matrix_.TextMatrix(); }
    void SetTextMatrix(std::string characters) { matrix_.SetTextMatrix(std::move(characters)); }
    // The culture whose case rules lower the first character (the invariant one unless set).
    void SetCulture(Globalization::CulturePtr culture) { culture_ = std::move(culture); }

    bool isHebrew(char32_t inputChar) { return matrix_.IsMarking(inputChar); }

    void SetText(std::string text) override {
        if (!text.empty()) {
            const auto& culture = culture_ ? *culture_ : *Globalization::Culture::Invariant();
            this->SetIsRightToLeftText(matrix_.IsRightToLeft(text, culture));
        }
        Label::SetText(std::move(text));
    }

protected:
    void Start() override {
        matrix_.BuildAlphabet();
        Label::Start();
    }

private:
    RtlCharacterMatrix matrix_;
    Globalization::CulturePtr culture_;
};

class LabelRTLByMatrix : public RtlByMatrixLabel<Engine::UI::TextLabel> {
public:
    LabelRTLByMatrix() = default;
    LabelRTLByMatrix(const LabelRTLByMatrix&) = default;
};

class Label3DRTLByMatrix : public RtlByMatrixLabel<Engine::UI::TextLabel> {
public:
    Label3DRTLByMatrix() = default;
    Label3DRTLByMatrix(const Label3DRTLByMatrix&) = default;
};

} // namespace Corvella::Effects
