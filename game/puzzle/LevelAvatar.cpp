/*
 * Sets the avatar's picture once from the saved choice, then moves it a little each frame while
 * floating is on.
 */
#include "game/puzzle/LevelAvatar.h"

#include <cmath>

#include "game/core/PlayerKeys.h"
#include "game/puzzle/LevelScene.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace Ostrevan::Game::Scenes {

void LevelAvatar::Start() {
    const bool girl = Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::avatar_selected) == 0;
    if (avatarImage) avatarImage->SetSprite(girl ? girlAvatarSprite : boyAvatarSprite);
}

void LevelAvatar::Update() {
    if (!floating) return;
    const float dt = Engine::Time::deltaTime();
    Engine::Vec3 position = transform().localPosition();
    // The step is added to the current height, so the avatar floats from wherever it was placed:
    // up for about 1.6 seconds, until runningTime passes pi, then down.
    position.y += std::sin(runningTime + dt) * 0.002f * kMapUnit;
    transform().SetLocalPosition(position);
    runningTime += dt * 2;
}

}  // namespace Ostrevan::Game::Scenes
