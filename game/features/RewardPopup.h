#pragma once
// The popup that offers a won level's reward ("Popups/RewardPopup", and "Popups/RewardPopup_MREC"
// with a medium-rectangle ad panel): the player accepts it, declines it, or watches a rewarded
// video to double it; the ad variant also sells the removal of ads. It shows the Skip'It tickets
// and coins, and the progress towards level 10, where Skip'It tickets start.
//
// The popup pays nothing itself. Its owner (the win popup) fills the texts, shows one of the two
// button layouts, listens to Accept and NoThanks and pays. Accept and decline count once per
// popup. A video that pays out sets doubleReward and accepts, so the owner pays the double; the
// popup then closes.
#include <string>

#include "game/core/AnimatedButton.h"
#include "game/core/Popup.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/Store.h"

namespace Engine::UI {
class Image;
class Slider;
class Text;
}  // namespace Engine::UI

class RewardPopup : public Ostrevan::Core::Popup {
public:
    static constexpr const char* kNoAdsProduct = "noads";

    Engine::Ref<Engine::UI::Text> bodyText;
    // Hidden when the popup is made.
    Engine::Ref<Engine::Object> rvGroup;
    // Raised by decline and accept; the owner listens.
    Engine::Event<> NoThanks;
    Engine::Event<> Accept;
    // The progress towards level 10, its holder and its label "{0}/10".
    Engine::Ref<Engine::UI::Slider> skipItSlider;
    Engine::Ref<Engine::Object> showSkipItGO;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> skipItText;
    Engine::Ref<Engine::UI::Text> coinsText;
    // Shown in the ad panel's place until the ad is there.
    Engine::Ref<Engine::Object> mrecLoadingTextGO;
    // The popup's own video paid out.
    bool doubleReward = false;
    // The accept button's caption (the owner writes "Accept").
    Engine::Ref<Engine::UI::Text> OkButton;
    Engine::Ref<Engine::Object> NoThanksBtn;
    Engine::Ref<Engine::Object> NoThanksBtnSpecial;
    // Shown and wired by the owner.
    Engine::Ref<Ostrevan::Core::AnimatedButton> closeBtn;
    bool IsMRECOptionEnabled = false;
    // A reward popup is open (the ads facade shows a loaded MREC only then).
    static inline bool IsRewardedPopupOn = false;
    bool onlyClickOnecePertime = false;
    // The two button layouts; the owner shows one.
    Engine::Ref<Engine::Object> SimpleButtons;
    Engine::Ref<Engine::Object> SpecialButtons;
    Engine::Ref<Engine::UI::Text> singleCoins;
    Engine::Ref<Engine::UI::Text> doubleCoins;
    // The double offer's video icon, and a note that an ad may follow; the owner shows them.
    Engine::Ref<Engine::UI::Image> RvIcon;
    Engine::Ref<Engine::Object> shortAdText;
    // The video marks of accepting: the accept button's video icon and the longer note under it,
    // hidden by the owner when accepting plays no video.
    Engine::Ref<Engine::Object> acceptRvIcon;
    Engine::Ref<Engine::Object> longAdText;

    void SetText(const std::string& text);
    // The accept and decline buttons.
    void AcceptPopUp();
    void DeclinePopUp();
    // The double-for-a-video button.
    void ShowRV();
    // The remove-ads button: buys "noads".
    void GUI_RemoveAds();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBalances();
    // After 0.1 seconds of real time: the banner makes room for the medium rectangle.
    Engine::Routine ShowMrecSoon();
    void OnPurchase(const Engine::Sdk::Purchase& purchase);
    void DestroyMrecIfShown() const;

    Engine::ListenerToken purchaseToken_ = 0;
    Engine::ListenerToken mrecTextToken_ = 0;
};
