#pragma once
// A single-line text entry. A primary click focuses it; while focused it takes the text typed
// this frame (Input::inputString), Backspace removes the last character, and Return ends the
// editing, as does pressing anywhere else. The placeholder shows while the text is empty; a
// caret blinks at the end of the text while focused.
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Engine::UI {

class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // Most characters (code points) the text may have; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override { DeactivateInputField(); }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string text, bool notify);
    std::string Limited(std::string text) const;
    void UpdateLabel();
    void UpdateCaret();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caret_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace Engine::UI
