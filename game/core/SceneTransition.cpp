/*
 * Covers a scene change with a colour fade that runs as a coroutine. LoadLevel puts the fade's
 * object under a shared canvas that survives the load; Fade then raises the overlay's alpha, loads
 * the scene, lowers the alpha and destroys the canvas. SceneTransition starts such a fade from its
 * own fields: ShowRV may ask for an ad first, while GoBackToMenu only opens the exit popup.
 */
#include "game/core/SceneTransition.h"

#include <algorithm>

#include "game/core/PlayerKeys.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/InitAds.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Ostrevan::Core {
namespace {
// Float steps of a frame time may fall a hair short of the half; that still counts as reached.
constexpr double kReached = 1e-6;
}  // namespace

void Transition::Awake() { EnsureCanvas(); }

Engine::Object* Transition::EnsureCanvas() {
    if (Engine::Object* canvas = canvasObject.get()) return canvas;
    Engine::Object* canvas = Engine::UI::CreateCanvas("TransitionCanvas", kSortingOrder);
    Engine::DontDestroyOnLoad(canvas);
    canvasObject = canvas;
    return canvas;
}

void Transition::LoadLevel(const std::string& scene, float duration, Engine::Color color) {
    Engine::Object* fade = Engine::UI::CreateObject("Transition");
    Transition* transition = fade->AddComponent<Transition>();
    transition->StartCoroutine(transition->Fade(scene, duration, color));
    fade->SetParent(EnsureCanvas(), false);
    fade->SetAsLastSibling();
}

// The scene name is taken by value because the routine goes on after LoadLevel has returned, when
// a reference to the caller's string could dangle.
Engine::Routine Transition::Fade(std::string scene, float duration, Engine::Color color) {
    // (Made here too when this component was made inside a build, before its Awake.)
    Engine::Object* canvas = EnsureCanvas();
    // One pixel of the colour, stretched over the whole canvas; the image's alpha fades it.
    auto texture = Engine::Texture::Solid("TransitionColor", color);
    Engine::Object* overlay = Engine::UI::CreateObject("Overlay", canvas);
    overlay->SetAsFirstSibling();
    overlay->transform().SetLocalScale({1, 1, 1});
    Engine::UI::RectTransform::Of(overlay)->Stretch();
    auto* image = overlay->AddComponent<Engine::UI::Image>();
    image->SetSprite(Engine::Sprite::Create("TransitionColor", texture, 1.0f));
    image->SetColor({1, 1, 1, 0});
    m_overlay = overlay;
    // Held as a Ref and tested after each wait, since the image may be gone by the time the
    // routine resumes.
    Engine::Ref<Engine::UI::Image> shade = image;
    const double half = duration / 10.0;

    double t = 0;
    // With duration 1, half is 0.1: frames of 0.04 seconds give alpha 0.4, 0.8 and then 1, where
    // the clamp cuts 1.2. A duration of 0 skips the loop, and with it the division by half.
    while (t + kReached < half) {
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::deltaTime();
        if (shade) shade->SetColor({1, 1, 1, static_cast<float>(std::clamp(t / half, 0.0, 1.0))});
    }
    if (shade) shade->SetColor({1, 1, 1, 1});
    // Lets the frame with the opaque overlay finish before the load begins, so the old scene is
    // covered when it goes.
    co_await Engine::Wait::EndOfFrame();

    Engine::SceneManager::LoadScene(scene);
    t = 0;
    while (t + kReached < half) {
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::deltaTime();
        if (shade) shade->SetColor({1, 1, 1, static_cast<float>(1.0 - std::clamp(t / half, 0.0, 1.0))});
    }
    if (shade) shade->SetColor({1, 1, 1, 0});
    co_await Engine::Wait::EndOfFrame();

    Engine::Log::Info("Done Fading");
    if (Engine::Object* done = canvasObject.get()) Engine::Destroy(done);
    // Cleared at once, so the next EnsureCanvas makes a new canvas instead of finding this one.
    canvasObject = nullptr;
}

void SceneTransition::PerformTransition() { Transition::LoadLevel(scene, duration, color); }

void SceneTransition::ShowRV() {
    myPopUp = GetComponentInParent<Ostrevan::Game::Popups::WinPopup>(true);
    InitAds* ads = InitAds::Instance.get();
    // A missing popup or ad service only skips the ad; the fade below runs in every case.
    if (myPopUp && myPopUp->showInterstitialAds && ads && ads->AdsActivate &&
        Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::IAP_NoAds) == 0)
        ads->ShowInterstitial();
    PerformTransition();
}

void SceneTransition::GoBackToMenu() {
    if (auto* level = Ostrevan::Game::Scenes::GameScene::instance.get()) level->OpenPopup(PopupTable::ExitGamePopup);
}

}  // namespace Ostrevan::Core
