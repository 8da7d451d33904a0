#pragma once
// The popup of a lost level ("Popups/LosePopup"). The level scene has taken a life and reported
// the failure before it opens it; it fills the base's level, score and goals. Three ways on: the
// replay (the base's button), a retry pack offered for 30 seconds ("retryboosterpack", bought in
// the store: the store facade grants it, and the level starts again with it), and a level skip,
// paid with a level-skip ticket or bought in the store ("iapsetbooster5", whose ticket the store
// facade grants and the skip spends).
#include <string>

#include "game/core/AnimatedButton.h"
#include "game/puzzle/EndGamePopup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/Store.h"

namespace Ostrevan::Core {
class SceneTransition;
}

namespace Ostrevan::Game::Scenes {
class GameScene;
class LevelScene;
}  // namespace Ostrevan::Game::Scenes

namespace Ostrevan::Game::Popups {

class BuyShopPopup;

class LosePopup : public EndGamePopup {
public:
    static constexpr const char* kRetryPackProduct = "retryboosterpack";
    static constexpr const char* kLevelSkipProduct = "iapsetbooster5";

    Engine::Ref<Engine::UI::Text> currentLevelText;
    Engine::Ref<Engine::UI::Text> nextLevelText;
    Engine::Ref<Engine::UI::Text> levelSkipItText;
    Engine::Ref<Engine::UI::Text> timerText;
    Engine::Ref<Engine::UI::Text> skipLevelBtnText;
    Engine::Ref<Engine::UI::Text> purchaseRetryBoostersText;
    Engine::Ref<Engine::UI::Text> buySkipLevelPriceText;
    Engine::Ref<Ostrevan::Core::AnimatedButton> skipLevelBtn;
    Engine::Ref<Ostrevan::Core::AnimatedButton> purchaseRetryBoostersBtn;
    // The timed retry-pack offer, and its timer, which shakes.
    Engine::Ref<Engine::Object> retryBoosterPanel;
    Engine::Ref<Engine::Object> timerTransform;
    Engine::Ref<Ostrevan::Core::SceneTransition> sceneTransition;
    Engine::Ref<BuyShopPopup> myShop;
    Engine::Ref<Ostrevan::Game::Scenes::LevelScene> levelScene;
    Engine::Ref<Ostrevan::Game::Scenes::GameScene> gameScene;
    // Seconds left of the offer, and its length.
    float currentRemainingTimer = 0;
    int maxRemainingTimer = 30;

    void UpdateUI();
    void GUI_OnPurchaseRetryBoostersBtn();
    void GUI_OnSkipLevelBtn();
    void PurchaseLevelSkip();
    // The store's purchase event: the retry pack starts the level again; the level-skip product
    // skips the level and gives one life; other products change nothing here.
    void Purchaser_PurchaseSuccessfulWithParameters(const Engine::Sdk::Purchase& purchase);
    // Spends a level-skip ticket: the lost level gets three stars, the next level opens, and the
    // popup goes to the level map.
    void SpendLevelSkip();
    // Opens the shop (or switches the open one) on tab 1.
    void OpenShopScreen();
    // Leaves for the level map.
    void GoToMap();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GoTo(const std::string& scene);

    Engine::ListenerToken purchaseToken_ = 0;
};

}  // namespace Ostrevan::Game::Popups
