/*
 * Holds one string and mirrors it into a label, a placeholder and a caret. Typed input, the public
 * setters and a new limit all pass through Set, which trims, compares, stores, redraws and then
 * notifies. A focus flag, raised by ActivateInputField and lowered by DeactivateInputField,
 * decides whether Update reads the keyboard. The caret object is made under the label the first
 * time a focused field needs one.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace Engine::UI {

std::string InputField::Limited(std::string text) const {
    if (characterLimit_ <= 0) return text;
    while (Utf8Length(text) > static_cast<size_t>(characterLimit_)) PopUtf8(text);
    return text;
}

void InputField::Set(std::string text, bool notify) {
    text = Limited(std::move(text));
    // Typing at the limit ends here: the extra character was trimmed off again, so the text
    // compares equal and no event is sent.
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    // Listeners run after the text and label are updated, so one that reads text() gets the new
    // value.
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Setting the current text again lets a lower limit shorten it at once, with a notification if
    // it did.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    // What the player typed is shown as typed, markup included.
    if (t) t->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
    UpdateCaret();
}

void InputField::ActivateInputField() {
    // A click on a field that already has focus stops here and does not restart the blink.
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit, so a listener that causes another deactivation returns early and
    // the event is not sent twice.
    focused_ = false;
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    Select();
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // The frame's input is gathered in a copy, so several keys give one onValueChanged. Backspace
    // acts before the characters typed in the same frame.
    std::string edited = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopUtf8(edited);
    for (char c : Input::inputString()) {
        // Where char is signed, the bytes of non-ASCII characters are negative and would be
        // dropped as control characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;  // control characters are keys, not text
        edited += c;
    }
    Set(std::move(edited), true);
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* label = textComponent_.get();
    if (!label) return;
    Image* caret = caret_.get();
    if (!caret) {
        if (!focused_) return;
        Object* o = CreateObject("Caret", label->gameObject());
        caret = o->AddComponent<Image>();
        caret->raycastTarget = false;
        caret_ = caret;
    }
    // Blinks twice a second in real time.
    bool on = focused_ && std::fmod(Time::unscaledTime() - focusTime_, 1.0) < 0.5;
    caret->SetEnabled(on);
    if (!on) return;
    const TextLayout& l = label->layout();
    float size = label->fontSize();
    Vec2 at;
    if (!l.lines.empty()) {
        const TextLayout::Line& last = l.lines.back();
        at.y = last.baseline;
        // An empty last line has no glyph to stand behind, so the alignment picks the spot across
        // the label.
        if (last.count > 0) {
            const TextLayout::Glyph& g = l.glyphs[last.first + last.count - 1];
            at.x = g.x + g.advance;
        } else {
            Rect r = label->rectTransform()->rect();
            at.x = r.x + (r.width * AnchorAcross(label->alignment()));
        }
    }
    caret->SetColor(label->color());
    RectTransform* rt = caret->rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0, 0});
    // At font size 20 the caret is 2 wide (the floor, as 1.6 is less) and 22 high, and starts 5
    // below the baseline.
    rt->SetSizeDelta({std::max(2.0f, size * 0.08f), size * 1.1f});
    // The label's local space is relative to its pivot; anchors at its centre need the offset.
    Rect r = label->rectTransform()->rect();
    rt->SetAnchoredPosition({at.x - r.center().x, at.y - size * 0.25f - r.center().y});
}

}  // namespace Engine::UI
