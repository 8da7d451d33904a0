/*
 * Runs the reward offer from opening to answer. Start fills the balances and level progress,
 * subscribes to purchases and ad signals, and starts the delayed ad panel. The buttons end in
 * AcceptPopUp or DeclinePopUp, which share one latch, so only the first of them raises its event.
 * The video path sets doubleReward and then goes through AcceptPopUp. OnDestroy undoes the
 * subscriptions and the open flag.
 */
#include "game/features/RewardPopup.h"

#include "game/core/BaseScene.h"
#include "game/core/CoinsSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/PopupParts.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/AlertPopup.h"
#include "game/services/InitAds.h"
#include "game/services/Purchaser.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Ostrevan::Core::Parts::SetActive;
using Ostrevan::Game::Common::CoinsSystem;
using Ostrevan::Game::Common::Wallet;
namespace Parts = Ostrevan::Core::Parts;
using Ostrevan::Game::Common::VarnockManager;

// Skip'It tickets start at this level.
constexpr int kSkipItLevel = 10;
constexpr float kMrecDelay = 0.1f;

}  // namespace

void RewardPopup::Awake() {
    Popup::Awake();
    SetActive(rvGroup, false);
}

void RewardPopup::Start() {
    Popup::Start();
    // The way to level 10, where Skip'It tickets start.
    const int reached = Engine::Prefs::GetInt(Keys::next_level);
    Engine::UI::Slider* slider = skipItSlider.get();
    // Level 10 itself still shows the progress; from 11 on it is hidden.
    if (reached <= kSkipItLevel) {
        SetActive(showSkipItGO, true);
        if (slider) slider->SetValue(static_cast<float>(reached));
    } else {
        SetActive(showSkipItGO, false);
    }
    // The label takes the slider's own value when there is one, so bar and text agree; without a
    // slider it shows the level reached.
    Parts::SetText(levelText, Engine::Format("{0}/10", slider ? slider->value() : static_cast<float>(reached)));

    ShowBalances();
    StartCoroutine(ShowMrecSoon());

    IsRewardedPopupOn = true;
    // These three listeners capture this, so OnDestroy has to remove each of them before the popup
    // is gone.
    if (CoinsSystem* wallet = Wallet()) wallet->OnAnyCurrencyPurchased.Subscribe(this, [this] { ShowBalances(); });
    purchaseToken_ = Purchaser::PurchaseSuccessfulWithParameters.Subscribe(
        this, [this](const Engine::Sdk::Purchase& purchase) { OnPurchase(purchase); });
    mrecTextToken_ = InitAds::ShowHideMRECLoadingText.Subscribe(this, [this](bool show) { SetActive(mrecLoadingTextGO, show); });
}

void RewardPopup::OnDestroy() {
    IsRewardedPopupOn = false;
    if (CoinsSystem* wallet = Wallet()) wallet->OnAnyCurrencyPurchased.UnsubscribeOwner(this);
    Purchaser::PurchaseSuccessfulWithParameters.Unsubscribe(purchaseToken_);
    InitAds::ShowHideMRECLoadingText.Unsubscribe(mrecTextToken_);
    if (IsMRECOptionEnabled) InitAds::ShowBanner();
}

void RewardPopup::ShowBalances() {
    CoinsSystem* wallet = Wallet();
    if (!wallet) return;
    Parts::SetText(skipItText, Engine::Format("{0}", wallet->GetSkipIt()));
    Parts::SetText(coinsText, Engine::Format("{0}", wallet->GetCoins()));
}

Engine::Routine RewardPopup::ShowMrecSoon() {
    co_await Engine::Wait::RealSeconds(kMrecDelay);
    // The option is read after the wait, so an owner that sets it just after opening the popup is
    // still heard.
    if (IsMRECOptionEnabled) {
        InitAds::HideBanner();
        InitAds::ShowMrecAd();
    }
}

void RewardPopup::SetText(const std::string& text) { Parts::SetText(bodyText, text); }

void RewardPopup::DestroyMrecIfShown() const {
    if (IsMRECOptionEnabled) InitAds::DestroyMRECAd();
}

void RewardPopup::AcceptPopUp() {
    // The latch is set before the event is raised, so a listener that calls back into accept or
    // decline gets no second answer.
    if (onlyClickOnecePertime) return;
    onlyClickOnecePertime = true;
    Accept.Invoke();
    DestroyMrecIfShown();
}

void RewardPopup::DeclinePopUp() {
    if (onlyClickOnecePertime) return;
    onlyClickOnecePertime = true;
    NoThanks.Invoke();
    DestroyMrecIfShown();
}

void RewardPopup::ShowRV() {
    // The video's answer may come after the popup has gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    Engine::Ref<RewardPopup> self = this;
    auto answer = [self](bool success, bool reward) {
        RewardPopup* popup = self.get();
        if (!popup) return;
        popup->DestroyMrecIfShown();
        if (reward) {
            // The double is the owner's to pay: it hears Accept with doubleReward set.
            popup->doubleReward = true;
            popup->AcceptPopUp();
            // A video that was shown but earned no reward reaches neither branch: the popup stays
            // open and no error appears.
            popup->Close();
        } else if (!success) {
            Ostrevan::Game::Popups::OpenRewardedVideoError(popup->parentScene.get());
        }
    };
    if (InitAds* ads = InitAds::Instance.get())
        ads->ShowRV(answer);
    else
        answer(false, false);  // no ads facade: nothing can be shown
}

void RewardPopup::GUI_RemoveAds() {
    if (Purchaser* store = Purchaser::Instance.get())
        store->BuyProductID(kNoAdsProduct);
    else
        Engine::Log::Error("Purchasing is not initialized");
}

void RewardPopup::OnPurchase(const Engine::Sdk::Purchase& purchase) {
    // The purchase signal is static and carries purchases of other products too; those leave the
    // popup as it is.
    if (purchase.productId != kNoAdsProduct) return;
    DestroyMrecIfShown();
    Close();
}
