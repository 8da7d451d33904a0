/*
 * Offers to continue a level that has run out of moves or time, for coins or for a rewarded video.
 * SetGameScene has to come first: it stores the level, from which the texts, the price and the
 * event names are taken, and the button handlers do not go on without it. Both ways of paying end
 * in ContinueLevel, which closes the offer and resumes the level, while giving up closes it and
 * opens the lose popup. The coin display follows the wallet from Start until OnDestroy.
 */
#include "game/puzzle/NoMovesOrTimePopup.h"

#include "game/core/CoinsSystem.h"
#include "game/core/PopupParts.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/GameScene.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/InitAds.h"
#include "platform/data/Format.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

using Ostrevan::Core::Parts::SetActive;
using Ostrevan::Core::Parts::SetText;
using Ostrevan::Game::Common::LimitType;
using Ostrevan::Game::Common::Wallet;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::GameScene;

namespace {

void Play(const char* sound) {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->PlaySound(sound, false);
}

}  // namespace

void NoMovesOrTimePopup::Start() {
    Popup::Start();
    if (auto* wallet = Wallet()) {
        // The balance is shown once by hand, and the subscription then brings the later changes,
        // such as coins bought in the shop opened from here.
        ShowCoins(wallet->GetCoins());
        wallet->Subscribe(this, [this](int coins) { ShowCoins(coins); });
    }
}

void NoMovesOrTimePopup::OnDestroy() {
    if (auto* wallet = Wallet()) wallet->Unsubscribe(this);
}

void NoMovesOrTimePopup::ShowCoins(int coins) { SetText(numCoinsText, Engine::ToString(coins, "n0")); }

void NoMovesOrTimePopup::SetGameScene(GameScene* scene) {
    // Stored before anything else, since IsTimeLevel below reads the limit type through it.
    gameScene = scene;
    useRV = false;
    if (!scene) return;
    const auto& config = scene->gameConfig;
    if (!IsTimeLevel()) {
        SetActive(timeGroup, false);
        SetText(title1Text, "Out of moves!");
        SetText(title2Text, Engine::Format("Add +{0} extra moves to continue.", config.numExtraMoves));
        SetText(costText, std::to_string(config.extraMovesCost));
        SetText(numExtraMovesText, Engine::Format("+{0}", config.numExtraMoves));
        SetText(rvButtonText, Engine::Format("+{0} Moves", config.numExtraMoves));
    } else {
        SetActive(movesGroup, false);
        SetText(title1Text, "Out of time!");
        SetText(title2Text, Engine::Format("Add +{0} extra seconds to continue.", config.numExtraTime));
        SetText(costText, std::to_string(config.extraTimeCost));
        SetText(numExtraMovesText, Engine::Format("+{0}", config.numExtraTime));
        SetText(rvButtonText, Engine::Format("+{0} Seconds", config.numExtraTime));
    }
    SetActive(coinGroup, true);
    SetActive(rvGroup, false);
}

bool NoMovesOrTimePopup::IsTimeLevel() const {
    const GameScene* scene = gameScene.get();
    // Every limit type other than Moves counts as time. Without a level the answer is false, so
    // the moves variant is used.
    return scene && scene->level.limitType != LimitType::Moves;
}

int NoMovesOrTimePopup::Cost() const {
    const GameScene* scene = gameScene.get();
    if (!scene) return 0;
    return IsTimeLevel() ? scene->gameConfig.extraTimeCost : scene->gameConfig.extraMovesCost;
}

std::string NoMovesOrTimePopup::EventName(const std::string& action) const {
    // For example, "Quit" on a time level gives "PopUp_OutOfTime_Quit".
    return std::string(IsTimeLevel() ? "PopUp_OutOfTime_" : "PopUp_OutOfMoves_") + action;
}

void NoMovesOrTimePopup::SendEvent(const std::string& action) const {
    const GameScene* scene = gameScene.get();
    AnalyticsEvents::NewCustomEvent(EventName(action), {{"level", std::to_string(scene ? scene->level.id : 0)}});
}

void NoMovesOrTimePopup::OnPlayButtonPressed() {
    if (!gameScene) return;
    SendEvent("Continue_coin");
    auto* wallet = Wallet();
    const int cost = Cost();
    // An exact balance is enough: 900 coins pay a cost of 900 and leave 0. With less, or with no
    // wallet, nothing is spent and the shop opens.
    if (wallet && wallet->GetCoins() >= cost) {
        wallet->SpendCoins(cost);
        if (auto* particles = coinParticles.get()) particles->Play();
        Play("CoinsPopButton");
        ContinueLevel();
    } else {
        Play("Button");
        OpenCoinsPopup();
    }
}

void NoMovesOrTimePopup::ContinueLevel() {
    Close();
    if (GameScene* scene = gameScene.get()) {
        // Raised before Continue runs, so that Continue already finds this extra continue counted.
        scene->extraLimit += 1;
        scene->Continue();
    }
}

void NoMovesOrTimePopup::OpenCoinsPopup() {
    // The shop is opened by the scene this popup belongs to, and only if that is a level;
    // otherwise the call does nothing.
    auto* level = dynamic_cast<GameScene*>(parentScene.get());
    if (!level) return;
    Engine::Ref<NoMovesOrTimePopup> self = this;
    level->OpenPopup(PopupTable::BuyShopPopup, [self](BuyShopPopup* shop) {
        if (!shop) return;
        if (self) self->myShop = shop;
        shop->DelayShowCoinShop(3);
    });
}

void NoMovesOrTimePopup::OnRVButtonPressed() {
    if (!gameScene) return;
    SendEvent("Continue_RV");
    Engine::Ref<NoMovesOrTimePopup> self = this;
    // Three outcomes: a failed video opens the error notice, a rewarded one continues the level,
    // and one that ended without a reward changes nothing, so the offer stays open. The popup may
    // be gone by the time the answer comes, hence the test of self.
    auto answer = [self](bool success, bool reward) {
        NoMovesOrTimePopup* popup = self.get();
        if (!popup) return;
        if (!success) {
            Ostrevan::Core::BaseScene* scene = popup->gameScene.get();
            OpenRewardedVideoError(scene ? scene : popup->parentScene.get());
        } else if (reward) {
            popup->ContinueLevel();
        }
    };
    if (InitAds* ads = InitAds::Instance.get())
        ads->ShowRV(answer);
    else
        answer(false, false);  // no ads facade: nothing can be shown
}

void NoMovesOrTimePopup::OnExitButtonPressed() {
    if (!gameScene) {
        Close();  // an offer that no level handed itself to can only be dismissed
        return;
    }
    SendEvent("Quit");
    Close();
    // The reference is tested again after Close, and the lose popup opens only once this offer has
    // been closed.
    if (GameScene* scene = gameScene.get()) scene->OpenLosePopup();
}

}  // namespace Ostrevan::Game::Popups
