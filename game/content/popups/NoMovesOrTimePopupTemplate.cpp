// "Popups/NoMovesOrTimePopup": the offer to go on when a level's moves or time run out, for coins
// or for a video, with the player's balance and the way out.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/render/Sprites.h"

namespace Game {

using Ostrevan::Game::Popups::NoMovesOrTimePopup;

Engine::Object* BuildNoMovesOrTimePopup(Engine::Object* parent) {
    auto* offer = Kit::Root(parent, PopupTable::NoMovesOrTimePopup);
    Engine::Object* root = offer->gameObject();
    Engine::Object* panel = Kit::Panel(root, {940, 1240});
    offer->title1Text = Kit::Title(panel, "Out of moves!", {0, 508}, {820, 120});

    // The balance, which opens the shop's coin tab.
    Kit::CounterParts coins = Kit::Counter("CoinsButton", panel, Art::kCoin, "0", {0, 382}, {440, 104}, Kit::kCoinInk);
    offer->numCoinsText = coins.amount;
    Kit::Bind(coins.button, offer, &NoMovesOrTimePopup::OpenCoinsPopup);

    // What a continue gives: the moves' or the clock's picture and the amount.
    Engine::Object* gift = Kit::Card("Offer", panel, {0, 138}, {720, 330});
    Engine::Object* moves = Kit::Rect("MovesGroup", gift, {-150, 0}, {240, 240})->gameObject();
    Kit::Icon("Icon", moves, Art::kMoves, {0, 0}, {230, 230});
    offer->movesGroup = moves;
    Engine::Object* time = Kit::Rect("TimeGroup", gift, {-150, 0}, {240, 240})->gameObject();
    Kit::Icon("Icon", time, Art::kClock, {0, 0}, {230, 230});
    offer->timeGroup = time;
    offer->numExtraMovesText = Kit::Text("NumExtra", gift, "+5", 150, Kit::kGain, {130, 0}, {340, 200});

    Engine::UI::Text* text = Kit::Text("Text", panel, "Add +5 extra moves to continue.", 52, Kit::kBodyInk, {0, -92},
                                       {800, 150}, Kit::FontStyle::Normal);
    text->SetLineSpacing(1.1f);
    offer->title2Text = text;

    // Paying with coins, and in its place the video offer.
    Engine::Object* coinGroup = Kit::Rect("CoinGroup", panel, {0, -282}, {640, 180})->gameObject();
    Kit::PriceButtonParts pay =
        Kit::PriceButton("PlayButton", coinGroup, Kit::Colour::Green, "Continue", "300", {0, 0}, {640, 180});
    offer->costText = pay.price;
    Kit::Bind(pay.button, offer, &NoMovesOrTimePopup::OnPlayButtonPressed);
    offer->coinGroup = coinGroup;

    Engine::Object* rvGroup = Kit::Rect("RvGroup", panel, {0, -282}, {640, 180})->gameObject();
    Kit::AnimatedButton* video = Kit::Button("RVButton", rvGroup, Kit::Colour::Purple, "", {0, 0}, {640, 180});
    Kit::Icon("Icon", video->gameObject(), Art::kVideo, {-210, 8}, {120, 120});
    offer->rvButtonText = Kit::Text("Label", video->gameObject(), "+5 Moves", 70, Kit::kLight, {60, 8}, {420, 120});
    Kit::Bind(video, offer, &NoMovesOrTimePopup::OnRVButtonPressed);
    offer->rvGroup = rvGroup;
    rvGroup->SetActive(false);

    Kit::AnimatedButton* giveUp =
        Kit::Button("NoThanksButton", panel, Kit::Colour::Red, "Give up", {0, -478}, {420, 136}, 62);
    Kit::Bind(giveUp, offer, &NoMovesOrTimePopup::OnExitButtonPressed);
    offer->noThanksButton = giveUp;

    // A burst of coins when a continue is paid.
    Engine::Object* burst = Engine::UI::CreateObject("CoinParticles", panel);
    auto* particles = burst->AddComponent<Engine::ParticleSystem>();
    particles->sprite = Engine::Sprites::Get(Art::kCoin);
    particles->playOnAwake = false;
    particles->useUnscaledTime = true;
    particles->burstCount = 24;
    particles->lifetime = 0.8f;
    particles->startSpeed = 6;
    particles->startSize = 0.5f;
    particles->gravity = {0, -12};
    offer->coinParticles = particles;

    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
