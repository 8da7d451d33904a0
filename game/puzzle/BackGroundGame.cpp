/*
 * Awake loads the selected level, picks a picture by its id and fits it to the camera, and
 * LateUpdate repeats the fit. FitToCamera remembers the last size and aspect it fitted and returns
 * early while both are unchanged, which keeps the repeated call cheap.
 */
#include "game/puzzle/BackGroundGame.h"

#include <algorithm>

#include "game/core/VarnockManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteRenderer.h"

namespace Ostrevan::Game::Scenes {

// The first matching limit wins, so the tests must stay in rising order: 34 fails <= 32, passes <=
// 36 and gives 4.
int BackGroundGame::BackdropIndex(int levelId) {
    if (levelId <= 16) return 0;
    if (levelId <= 18) return 1;
    if (levelId <= 32) return 5;
    if (levelId <= 36) return 4;
    if (levelId <= 47) return 5;
    if (levelId <= 53) return 4;
    if (levelId <= 80) return 2;
    if (levelId == 81) return 4;
    if (levelId <= 100) return 6;
    return 0;
}

void BackGroundGame::Awake() {
    if (const Ostrevan::Game::Common::VarnockManager* manager =
            Ostrevan::Game::Common::VarnockManager::instance.get()) {
        auto loaded = Ostrevan::Game::Common::Level::Load(manager->lastSelectedLevel);
        if (loaded)
            level = std::move(*loaded);
        else
            Engine::Log::Error("the level backdrop: " + loaded.error());
    }
    const int index = BackdropIndex(level.id);
    Engine::SpriteRenderer* backdrop = MainBG.get();
    // An index beyond the pictures supplied leaves the current sprite in place.
    if (backdrop && index >= 0 && index < static_cast<int>(BG.size())) backdrop->SetSprite(BG[index]);
    FitToCamera();
}

void BackGroundGame::LateUpdate() { FitToCamera(); }

void BackGroundGame::FitToCamera() {
    Engine::SpriteRenderer* backdrop = MainBG.get();
    Engine::Camera* camera = Engine::Camera::main();
    if (!backdrop || !camera || !backdrop->sprite()) return;
    const float size = camera->orthographicSize();
    const float aspect = camera->aspect();
    // Both remembered values start at -1, so the first call with a positive size goes on.
    if (size == fittedSize_ && aspect == fittedAspect_) return;
    fittedSize_ = size;
    fittedAspect_ = aspect;
    // Cover the view whole: the larger of the two scales, centred on the camera.
    const Engine::Vec2 picture = backdrop->sprite()->SizeInUnits();
    if (picture.x <= 0 || picture.y <= 0) return;
    const float viewHeight = 2 * size, viewWidth = viewHeight * aspect;
    // With size 5 and aspect 0.5 the view is 5 by 10; a 4 by 5 picture gives 1.25 and 2, and scale
    // 2 makes it 8 by 10.
    const float scale = std::max(viewWidth / picture.x, viewHeight / picture.y);
    Engine::Transform& t = backdrop->transform();
    const Engine::Vec3 at = camera->transform().position();
    t.SetPosition({at.x, at.y, t.position().z});
    t.SetLocalScale({scale, scale, 1});
}

}  // namespace Ostrevan::Game::Scenes
