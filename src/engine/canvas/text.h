#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/text_layout.h"
#include "engine/core/callback.h"

namespace Engine {

TORVEX_ENUM(VerticalAlign, Top, Middle, Bottom);

/// A label or a paragraph. It is as large as its text unless it is given a size, to which it then wraps and shrinks.
class Text : public Graphic {
public:
    Text() { hit = false; }

    float outline = 0;
    Color outlineColor = kBlack;

    /// What is shown, with its tags.
    const std::string& GetText();
    /// Shows this as it is, and no longer the text of a key.
    void SetText(std::string text);
    /// Shows the text of a localisation key, in whichever language is current.
    void SetKey(std::string key);
    /// Empty for a literal text.
    const std::string& Key() const { return text_; }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    void SetWeight(FontWeight weight);
    void SetAlign(TextAlign align);
    void SetWrap(bool wraps);
    void SetShrink(bool shrinks);
    /// Switch it off for what players write, so that their "<color>" is shown and not obeyed.
    void SetRichText(bool obeysTags);

    /// The text as it is laid out in the rectangle, and where that block's origin lies in the object's space.
    const TextBlock& Block();
    Vector2 BlockOrigin();

    /// Gives keys their texts. Without one, a key is shown as it is. Setting it refreshes every text.
    static void SetTranslator(Callback<std::string(const std::string& key)> translator);
    /// Asks the translator again for every key, as after a change of language.
    static void RefreshTranslations();

    bool IsContent() const override { return true; }
    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Paint(Painter& painter) override;
    bool TakeLookChange() override;

protected:
    void OnEnabled() override { InvalidateContent(); }
    void OnDisabled() override { InvalidateContent(); }

private:
    TORVEX_PRIVATE_FIELDS(Text);

    TextStyle Style() const;
    float MinFontSize() const;
    Vector2 UnwrappedSize();
    void Invalidate();
    template <class T>
    void Change(T& setting, T value);

    /// The key. While there is one, `literal_` holds its text.
    std::string text_;
    std::string literal_;
    float fontSize_ = 32;
    FontWeight weight_ = FontWeight::Regular;
    TextAlign align_ = TextAlign::Left;
    VerticalAlign valign_ = VerticalAlign::Middle;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    bool shrink_ = true;
    bool richText_ = true;

    bool isTranslated_ = false;
    /// The size of the text on lines of its own, kept until it changes: a layout asks for it more than once a pass.
    std::optional<Vector2> unwrappedSize_;
    /// The height of a wrapping text at the width it was last measured at.
    std::optional<std::pair<float, float>> wrappedHeight_;
    TextBlock block_;
    bool isBlockFresh_ = false;
    Vector2 blockRoom_;
    std::pair<float, Color> paintedOutline_;
};

}  // namespace Engine
