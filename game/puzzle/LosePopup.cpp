/*
 * Runs the choices on the lost-level popup: a timed retry offer, a level skip, the shop and the
 * way back to the map. Start subscribes to the wallet and the store, and OnDestroy takes those
 * subscriptions back. The purchase buttons only ask the store for a product; the effects follow
 * later, when the store's event reaches Purchaser_PurchaseSuccessfulWithParameters. A skip paid
 * with a ticket and a bought one meet in SpendLevelSkip, which writes the progress to Prefs and
 * leaves for the map. Scene changes go through GoTo.
 */
#include "game/puzzle/LosePopup.h"

#include <cmath>

#include "game/core/CoinsSystem.h"
#include "game/core/LivesSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/PopupParts.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/LevelScene.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/Purchaser.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Core::Parts::SetActive;
using Ostrevan::Core::Parts::SetText;
using Ostrevan::Game::Common::CoinsSystem;
using Ostrevan::Game::Common::SelectedLevel;
using Ostrevan::Game::Common::Wallet;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::GameScene;
using Ostrevan::Game::Scenes::LevelScene;

constexpr const char* kSkippedLevels = "IAP_skip_level";
// The shop tab the lose popup's shop button shows.
constexpr int kShopTab = 1;

// Gives an empty string when there is no store or it has no price for the product, so the label
// stays blank instead of showing a wrong amount.
std::string PriceOf(const char* product) {
    const Purchaser* store = Purchaser::Instance.get();
    return store ? store->GetPrice(product).value_or("") : "";
}

void Buy(const char* product) {
    if (Purchaser* store = Purchaser::Instance.get())
        store->BuyProductID(product);
    else
        Engine::Log::Error("Purchasing is not initialized");
}

}  // namespace

void LosePopup::Start() {
    Popup::Start();
    UpdateUI();
    if (auto* skip = skipLevelBtn.get()) skip->onClick().Subscribe(this, [this] { GUI_OnSkipLevelBtn(); });
    if (auto* retry = purchaseRetryBoostersBtn.get())
        retry->onClick().Subscribe(this, [this] { GUI_OnPurchaseRetryBoostersBtn(); });
    if (CoinsSystem* wallet = Wallet()) wallet->OnAnyCurrencyPurchased.Subscribe(this, [this] { UpdateUI(); });
    // The token is kept because OnDestroy unsubscribes with it. The handler captures this popup,
    // so the subscription must not outlive it.
    purchaseToken_ = Purchaser::PurchaseSuccessfulWithParameters.Subscribe(
        this, [this](const Engine::Sdk::Purchase& purchase) { Purchaser_PurchaseSuccessfulWithParameters(purchase); });

    // The offer runs from now; its timer shakes for as long as it shows.
    SetActive(retryBoosterPanel, true);
    currentRemainingTimer = static_cast<float>(maxRemainingTimer);
    if (Engine::Object* timer = timerTransform.get())
        Engine::Tweens::ShakeScale(timer->transform(), 1.0f, 0.05f, 10, 90, true).SetLoops(-1);
}

void LosePopup::OnDestroy() {
    if (CoinsSystem* wallet = Wallet()) wallet->OnAnyCurrencyPurchased.UnsubscribeOwner(this);
    Purchaser::PurchaseSuccessfulWithParameters.Unsubscribe(purchaseToken_);
}

void LosePopup::Update() {
    if (currentRemainingTimer > 0) {
        currentRemainingTimer -= Engine::Time::deltaTime();
        // Cutting off the fraction makes the label drop to "29s" as soon as a 30-second offer
        // starts running, and "00s" stands for the whole last second. A final step to -0.01 also
        // gives 0, not a negative number.
        const int seconds = static_cast<int>(std::trunc(currentRemainingTimer));
        SetText(timerText, Engine::ToString(seconds, "00") + "s");
    } else {
        SetActive(retryBoosterPanel, false);
    }
}

void LosePopup::UpdateUI() {
    const int level = SelectedLevel();
    SetText(currentLevelText, Engine::Format("{0}", level));
    SetText(nextLevelText, Engine::Format("{0}", level + 1));
    const CoinsSystem* wallet = Wallet();
    const int tickets = wallet ? wallet->GetLevelSkipIts() : 0;
    SetText(levelSkipItText, Engine::Format("{0}", tickets));
    SetText(purchaseRetryBoostersText, PriceOf(kRetryPackProduct));
    // This is the same ticket test as in GUI_OnSkipLevelBtn, so the label tells what a press will
    // do: use a ticket, or buy at the price shown.
    SetText(skipLevelBtnText, tickets > 0 ? std::string("Skip Level") : PriceOf(kLevelSkipProduct));
    SetText(buySkipLevelPriceText, "");
}

void LosePopup::GUI_OnPurchaseRetryBoostersBtn() { Buy(kRetryPackProduct); }

void LosePopup::GUI_OnSkipLevelBtn() {
    const CoinsSystem* wallet = Wallet();
    // A missing wallet counts as having no tickets and leads to the store.
    if (wallet && wallet->GetLevelSkipIts() > 0)
        SpendLevelSkip();
    else
        PurchaseLevelSkip();
}

void LosePopup::PurchaseLevelSkip() { Buy(kLevelSkipProduct); }

void LosePopup::Purchaser_PurchaseSuccessfulWithParameters(const Engine::Sdk::Purchase& purchase) {
    if (purchase.productId == kRetryPackProduct) {
        // The store facade has granted the pack (coins, a life, boosters, a ticket, a freeze and a
        // hint); the level starts again with it.
        UpdateUI();
        GoTo("GameScene");
    } else if (purchase.productId == kLevelSkipProduct) {
        // The facade granted the level-skip ticket that the skip spends.
        SpendLevelSkip();
        VarnockManager* manager = VarnockManager::instance.get();
        // Only the bought skip adds a life; a skip from the button with a ticket in hand does not.
        // Without a lives system the skip still stands.
        if (auto* lives = manager ? manager->livesSystem.get() : nullptr) {
            lives->AddLife();
            lives->CheckLives();
        }
    }
}

void LosePopup::SpendLevelSkip() {
    if (CoinsSystem* wallet = Wallet()) wallet->SpendLevelSkipIts(1);
    VarnockManager* manager = VarnockManager::instance.get();
    const int level = SelectedLevel();
    Prefs::SetInt(Keys::level_stars_(level), 3);
    // A "next_level" of 0 (a fresh player) is level 1.
    int reached = Prefs::GetInt(Keys::next_level, 1);
    if (reached == 0) reached = 1;
    // Skipping level 12 while "next_level" is 12 raises it to 13. Skipping a replayed level 5
    // while it is 12 leaves the stored progress alone and selects level 12, so a skip never lowers
    // what the player has reached.
    if (reached == level)
        Prefs::SetInt(Keys::next_level, level + 1);
    else if (manager)
        manager->lastSelectedLevel = reached;  // a replayed older level was skipped: on to the newest
    if (manager) manager->unlockedNextLevel = true;
    Prefs::SetInt(kSkippedLevels, Prefs::GetInt(kSkippedLevels) + 1);
    GoTo("LevelScene");
}

void LosePopup::OpenShopScreen() {
    // The shop found is remembered, so later presses only switch its tab and open no second one.
    if (!myShop) myShop = Engine::FindObjectOfType<BuyShopPopup>();
    if (BuyShopPopup* shop = myShop.get()) {
        shop->SetStoreTab(kShopTab);
        return;
    }
    // The shop may be delivered after this popup has gone, so the callback holds a reference it
    // can test and not a bare this.
    Engine::Ref<LosePopup> self = this;
    auto remember = [self](BuyShopPopup* shop) {
        if (!shop) return;
        if (self) self->myShop = shop;
        shop->DelayShowCoinShop(kShopTab);
    };
    if (!levelScene) levelScene = Engine::FindObjectOfType<LevelScene>();
    if (!gameScene) gameScene = Engine::FindObjectOfType<GameScene>();
    // The popup can lie over the map or over a level; whichever scene was found opens the shop,
    // and with neither nothing happens.
    if (LevelScene* map = levelScene.get()) map->OpenPopup(PopupTable::BuyShopPopup, remember, true);
    if (GameScene* level = gameScene.get()) level->OpenPopup(PopupTable::BuyShopPopup, remember, true);
}

void LosePopup::GoToMap() { GoTo("LevelScene"); }

void LosePopup::GoTo(const std::string& scene) {
    Ostrevan::Core::SceneTransition* transition = sceneTransition.get();
    // Without a transition object the popup stays where it is.
    if (!transition) return;
    transition->scene = scene;
    transition->PerformTransition();
}

}  // namespace Ostrevan::Game::Popups
