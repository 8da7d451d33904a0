#pragma once
// A developers' setting field: the text typed in its input is stored under "transition" when the
// save button is pressed. Nothing reads the key. Developer builds only.
#ifdef BRAMBIX_DEVELOPER

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

class TransitionTimeChecker : public Engine::Component {
public:
    Engine::Ref<Engine::UI::InputField> inputField;
    Engine::Ref<Engine::UI::Button> saveButton;

    // Stores the input's text and saves the store, when the text is not empty.
    void GUI_OnClick();

protected:
    void Start() override;
};

#endif  // BRAMBIX_DEVELOPER
