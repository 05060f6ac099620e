/*
 * Gives a level word its own component bag in a game without copying the word's data, which stays
 * shared and is reached as const. The constructor rejects a null word, and the forwarding calls
 * rely on that, as they dereference the pointer without a check. Texts and letters are handed on
 * by reference from the template, so they don't live in this object.
 */
#pragma once

#include "puzzle/engine/IWord.h"
#include "puzzle/engine/WordPuzzleObject.h"

#include "framework/core/Exceptions.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::WordPuzzle {

// The in-game face of a level word: a component bag that forwards every word property and comparison to the
// level's word it wraps.
template <class T> class WordInstance : public WordPuzzleObject, public IWord {
public:
    explicit WordInstance(std::shared_ptr<const T> wordTemplate) : template_(std::move(wordTemplate)) {
        // Tests the member because the parameter has already been moved from and is empty by now.
        if (!template_) {
            throw ArgumentNullException("wordTemplate");
        }
    }

    const T& WordTemplate() const { return *template_; }
    const std::shared_ptr<const T>& WordTemplatePtr() const { return template_; }

    const CulturePtr& Culture() const override { return template_->Culture(); }
    const std::string& WordStr() const override { return template_->WordStr(); }
    const std::string& WordDefinition() const override { return template_->WordDefinition(); }
    const std::u32string& Letters() const override { return template_->Letters(); }
    const std::vector<std::string>& LettersStr() const override { return template_->LettersStr(); }
    std::int32_t Length() const override { return template_->Length(); }
    std::int32_t Score() const override { return template_->Score(); }
    std::int32_t CompareTo(std::string_view other) const override { return template_->CompareTo(other); }
    bool Equals(std::string_view other) const override { return template_->Equals(other); }

    // 1 for a missing text, else the template's comparison.
    std::int32_t CompareTo(const std::optional<std::string>& other) const {
        // A missing text sorts before every word, hence 1; an empty text is not missing and still
        // goes to the template's comparison.
        return other ? template_->CompareTo(*other) : 1;
    }
    std::size_t GetHashCode() const { return template_->GetHashCode(); }
    const std::string& ToString() const { return template_->WordStr(); }
    operator const std::string&() const { return template_->WordStr(); }

private:
    std::shared_ptr<const T> template_;
};

} // namespace Corvella::WordPuzzle
