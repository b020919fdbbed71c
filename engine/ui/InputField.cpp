/*
 * Keeps an editable line of text and mirrors it into one Text for the content while switching
 * another on or off as the placeholder. New text passes through Filtered, which applies the
 * content type and the character limit, and Show then updates both components. SetText, Type and
 * Erase invoke onValueChanged_ after a change; losing focus invokes onEndEdit_. Focus is held by
 * UiSystem, so the field asks for it instead of storing its own flag.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField, "InputField")
namespace {

// Decodes one UTF-8 character at `i` and moves past it; invalid bytes read as themselves.
char32_t NextChar(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xC3 0xA9 has one, and 3 << 6 | 0x29 gives 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string is read as a single byte, which keeps s[i + k]
    // in range.
    if (i + extra >= s.size()) extra = 0;
    char32_t code = extra ? c & (0x3F >> extra) : c;
    for (int k = 1; k <= extra; ++k)
        code = code << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += 1 + extra;
    return code;
}

size_t CharCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) NextChar(s, i);
    return n;
}

}  // namespace

void InputField::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadSelectable(fields, ctx);
    r.Read("characterLimit", characterLimit_);
    // Zero means no limit, and negative values become that too.
    characterLimit_ = std::max(characterLimit_, 0);
    r.ReadEnum("contentType",
               {{"Standard", ContentType::Standard},
                {"IntegerNumber", ContentType::IntegerNumber},
                {"DecimalNumber", ContentType::DecimalNumber}},
               contentType_);
    std::string text;
    r.Read("text", text);
    // Filtered uses the limit and the content type, so both must be read before this.
    text_ = Filtered(text, "");
    r.ReadPath("textComponent",
               [this](GameObject& g) { SetTextComponent(g.GetComponent<Text>()); });
    r.ReadPath("placeholder", [this](GameObject& g) { SetPlaceholder(g.GetComponent<Text>()); });
}

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (UiSystem* ui = UiSystem::Current(); ui && ui->HoldsFocus(this)) ui->SetFocus(nullptr);
}

bool InputField::Accepts(std::string_view current, char32_t c) const {
    switch (contentType_) {
        case ContentType::Standard:
            // Refuses control characters, newline and tab among them, so the text stays on one
            // line.
            return c >= 0x20 && c != 0x7F;
        case ContentType::IntegerNumber:
            // A minus passes only as the first character.
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string_view::npos);
    }
    return false;
}

// Appends to base what the field accepts, judging each character against the text built so far.
// The base itself is not filtered, but its characters count towards the limit. For integers with a
// limit of 3, "1a234" on an empty base gives "123": the letter is skipped and the 4 ends the loop.
std::string InputField::Filtered(std::string_view utf8, std::string base) const {
    size_t count = CharCount(base);
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        char32_t c = NextChar(utf8, i);
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        if (!Accepts(base, c)) continue;
        base.append(utf8.substr(start, i - start));
        ++count;
    }
    return base;
}

void InputField::SetText(std::string text) {
    std::string filtered = Filtered(text, "");
    // Compared after filtering, so a text that differs only by refused characters raises no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    Show();
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Filtered(text, "");
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(limit, 0);
    // Filters the present text again, which cuts what exceeds the new limit without raising an
    // event.
    SetTextWithoutNotify(text_);
}

void InputField::Type(std::string_view utf8) {
    // One edit per character, as a keyboard delivers them.
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        NextChar(utf8, i);
        // Starts from text_ afresh each time, so a change made by a listener is kept for the next
        // character. A refused character leaves the text equal and raises no event.
        std::string next = Filtered(utf8.substr(start, i - start), text_);
        if (next == text_) continue;
        text_ = std::move(next);
        Show();
        onValueChanged_.Invoke(text_);
    }
}

void InputField::Erase(int characters) {
    for (int k = 0; k < characters && !text_.empty(); ++k) {
        // Steps back over continuation bytes to the lead byte, so a character of several bytes is
        // removed whole. Listeners hear of each character removed.
        size_t end = text_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        text_.erase(end);
        Show();
        onValueChanged_.Invoke(text_);
    }
}

bool InputField::isFocused() const {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->focused() == this;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) UiSystem::Get().SetFocus(this);
    Show();
}

void InputField::DeactivateInputField() {
    // Checked first so that another element's focus is left alone.
    if (isFocused()) UiSystem::Get().SetFocus(nullptr);
}

void InputField::OnFocusLost() {
    // The display is brought up to date before the listeners run.
    Show();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    Show();
}

void InputField::SetPlaceholder(Text* t) {
    placeholder_ = Ref<Text>(t);
    Show();
}

// Has to run after a change of text, focus or component, since it is what carries the field's
// state to them. Either component may be absent. The placeholder is enabled only while the field
// is both empty and unfocused.
void InputField::Show() {
    bool focused = isFocused();
    if (Text* t = textComponent_.get()) {
        t->SetText(text_);
        t->SetCaretVisible(focused);
    }
    if (Text* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused);
}

}  // namespace engine
