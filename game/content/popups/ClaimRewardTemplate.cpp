// "Popups/ClaimReward": a claimed mission's reward, its picture and text, and the buttons that take
// it or double it for a video (side by side; the take button is centred alone when the double is
// not offered). There is no close button: the reward is taken.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/features/ClaimRewardPopUp.h"
#include "platform/render/Sprites.h"

namespace Game {

Engine::Object* BuildClaimReward(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::ClaimReward);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, {860, 960});
    Kit::Ribbon(panel, "Well done!", 640, Kit::Colour::Orange);

    popup->rewardImage = Kit::Icon("Reward", panel, Art::kCoinPile, {0, 196}, {340, 272});
    // The pictures by reward type: coins, the four boosters, a life, every booster, a hint, a
    // freeze, a skip ticket and a skip of the level.
    for (std::string_view path : {Art::kCoinPile, Art::kBoosterIcons[0], Art::kBoosterIcons[1], Art::kBoosterIcons[2],
                                  Art::kBoosterIcons[3], Art::kHeart, Art::kShop, Art::kHint, Art::kFreeze,
                                  Art::kSkipTicket, Art::kSkipTicket})
        popup->allRewards.push_back(Engine::Sprites::Get(path));
    Engine::UI::Text* info = Kit::Text("Info", panel, "", 64, Kit::kInk, {0, -60}, {760, 190});
    info->SetLineSpacing(1.1f);
    popup->info = info;

    Engine::Object* buttons = Kit::Row("Buttons", panel, {0, -318}, {760, 160}, 36)->gameObject();
    Kit::Bind(Kit::Button("ContinueButton", buttons, Kit::Colour::Green, "Collect", {0, 0}, {340, 150}, 64), popup,
              &ClaimRewardPopUp::TapToContinue);
    Kit::AnimatedButton* twice =
        Kit::IconButton("DoubleButton", buttons, Kit::Colour::Purple, Art::kVideo, "x2", {0, 0}, {340, 150});
    Kit::Bind(twice, popup, &ClaimRewardPopUp::OnRVButtonPressed);
    popup->twoXReward = twice->gameObject();

    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
