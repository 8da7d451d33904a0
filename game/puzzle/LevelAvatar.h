#pragma once
// The player's avatar on the level map: the girl or the boy as chosen ("avatar_selected": 0 the
// girl, otherwise the boy), floating gently over the current level once it is there.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
}

namespace Ostrevan::Game::Scenes {

class LevelAvatar : public Engine::Component {
public:
    Engine::SpritePtr girlAvatarSprite;
    Engine::SpritePtr boyAvatarSprite;
    Engine::Ref<Engine::UI::Image> avatarImage;
    bool floating = false;
    // Seconds of floating, counted twice as fast as the frames pass.
    float runningTime = 0;

    void StartFloatingAnimation() { floating = true; }

protected:
    void Start() override;
    // While floating the avatar rises by sin(runningTime + frame time) x 0.002 world units a frame.
    void Update() override;
};

}  // namespace Ostrevan::Game::Scenes
