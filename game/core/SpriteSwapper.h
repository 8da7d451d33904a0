#pragma once
// Shows one of two pictures on its image: the on and off faces of a switch (sound, music).
#include "game/core/AnimatedButton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Ostrevan::Core {

class SpriteSwapper : public Engine::Component {
public:
    Engine::SpritePtr enabledSprite;
    Engine::SpritePtr disabledSprite;
    // The image on its own object, taken when it is created.
    Engine::Ref<Engine::UI::Image> image;

    void SetEnabled(bool enabled);
    // Shows the disabled picture when the enabled one is showing, otherwise the enabled one.
    void SwapSprite();

protected:
    void Awake() override;
};

// Shows a switch button (the sound or music switch of a settings screen) on or off: its second
// child carries the SpriteSwapper. A button without one is left as it is.
void ShowSwitch(const AnimatedButton* button, bool on);

}  // namespace Ostrevan::Core
