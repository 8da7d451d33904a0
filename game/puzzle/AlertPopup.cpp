#include "game/puzzle/AlertPopup.h"

#include "game/core/BaseScene.h"
#include "game/core/PlayerKeys.h"
#include "game/puzzle/AppReview.h"
#include "game/services/BuyShopBar.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/IAPStackPopUp.h"
#include "game/services/Purchaser.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

void AlertPopup::SetTitle(const std::string& title) {
    if (Engine::UI::Text* t = titleText.get()) t->SetText(title);
}

void AlertPopup::SetText(const std::string& text) {
    if (Engine::UI::Text* t = bodyText.get()) t->SetText(text);
}

void OpenRewardedVideoError(Ostrevan::Core::BaseScene* scene) {
    if (!scene) return;
    scene->OpenPopup(PopupTable::AlertPopup, [](AlertPopup* alert) {
        if (!alert) return;
        alert->SetTitle("Error");
        alert->SetText("Error loading rewarded video");
    });
}

void AlertPopup::OnButtonPressed() { Dismiss(true); }

void AlertPopup::OnCloseButtonPressed() { Dismiss(false); }

void AlertPopup::Dismiss(bool offerNextStackedItem) {
    // The alert leaves the scene's popup stacks first, so that the popups its follow-ups open
    // (the shop again, the next offer) stack above what lay under it, and closing the shop below
    // takes the shop's own entries.
    Close();

    if (isIAP2) Engine::SceneManager::LoadScene(1);

    if (isIAP3) {
        if (auto* shop = Engine::FindObjectOfType<BuyShopPopup>()) shop->OnCloseButtonPressed();
        if (auto* bar = Engine::FindObjectOfType<BuyShopBar>()) bar->OnBuyButtonPressed();
    }

    if (IAPOpened && Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::Data_AppReview_Open_IAP) == 0) {
        if (AppReview* review = AppReview::Instance.get()) {
            review->OpenRating();
            Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_AppReview_Open_IAP, 1);
        }
    }

    if (offerNextStackedItem)
        ContinueStackedOffers();
    else
        EndStackedOffers();
}

void AlertPopup::ContinueStackedOffers() {
    Purchaser* store = Purchaser::Instance.get();
    if (!store) return;
    // Two follow-ups bought: the chain is over.
    if (store->stackIndex >= 2) EndStackedOffers();
    if (!store->currentPurchasedIap) return;
    // The next offer opens over the shop it was bought from, and only while that shop is there.
    BuyShopPopup* shop = store->shop.get();
    Ostrevan::Core::BaseScene* scene = shop ? shop->parentScene.get() : nullptr;
    if (!scene) return;
    scene->OpenPopup(
        PopupTable::StackPacks,
        [](IAPStackPopUp* offer) {
            if (offer) offer->SetUpPopUp();
        },
        true);
}

void AlertPopup::EndStackedOffers() {
    Purchaser* store = Purchaser::Instance.get();
    if (!store) return;
    store->currentPurchasedIap.reset();
    store->stackIndex = 0;
    store->boughtStackedItem = false;
}

}  // namespace Ostrevan::Game::Popups
