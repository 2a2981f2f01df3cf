#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

/// UTF-8 text in the one typeface of the assets, anchored at its centre; '\n' starts a new line.
class Label : public Node {
public:
    explicit Label(std::string text = {}, float fontSize = 24);

    /// The content size that a label of this text would have.
    static Size measure(std::string_view text, float fontSize);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float fontSize);
    /// A box in which the text is wrapped and aligned; a zero side follows the text.
    void setDimensions(Size dimensions);
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }

protected:
    void draw() override;

private:
    void fitContent();

    std::string text_;
    float fontSize_ = 24;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace platform
