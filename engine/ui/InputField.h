#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line text box. A press focuses it and starts text entry; typed text and Backspace edit
// it, each edit notifying `onValueChanged`; Return, or a press anywhere else, ends the edit
// and notifies `onEndEdit`. The placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    const char* TypeName() const override { return "InputField"; }
    // "text", "characterLimit", "contentType", "textComponent" (path), "placeholder" (path),
    // and the Selectable fields.
    void Read(const Json& fields, TemplateContext& ctx);

    const std::string& text() const { return text_; }
    // Both keep only what the content type allows and cut at the character limit.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);  // 0: none
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void SetTextComponent(Text* t);
    void SetPlaceholder(Text* t);

    // Text entry, from the event system while focused.
    void Type(std::string_view utf8);
    void Erase(int characters);
    void OnFocusLost();

    void OnPointerDown(const PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;

private:
    bool Accepts(std::string_view current, char32_t c) const;
    std::string Filtered(std::string_view utf8, std::string base) const;
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
