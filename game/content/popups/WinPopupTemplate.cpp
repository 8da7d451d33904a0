// "Popups/WinPopup": a won level. The level's ribbon, three stars (those not won greyed), the
// score and the goals, the prize wheel with its pointer, and, once the wheel has stopped, the
// replay and continue buttons; the player's coins and Skip'It tickets at the bottom.
//
// The wheel's tables are packaged data: Wheels/WinFirst (a level's first win) and
// Wheels/WinReplay (a replay), read each time the popup is made; a table that does not read is
// logged and leaves that wheel without pieces.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/EndGameParts.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/content/sound/GameSounds.h"
#include "game/core/SceneTransition.h"
#include "game/features/PickerWheelGame.h"
#include "game/puzzle/WinPopup.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprites.h"

namespace Game {

using Ostrevan::Game::Popups::WinPopup;
using Ostrevan::PickerWheelUI::PickerWheelGame;
using Ostrevan::PickerWheelUI::WheelPiece;

namespace {

constexpr Kit::Vec2 kPanel{960, 1540};
constexpr float kWheel = 540;       // the wheel's diameter
constexpr float kWheelY = -90;      // its centre, from the panel's
constexpr float kFace = 236;        // the radius of the disc's coloured face
constexpr float kBodyInner = 38;    // where a piece's body starts, from the centre
constexpr int kSpinSeconds = 5;
constexpr Engine::Color kStarGold{1.0f, 0.86f, 0.3f, 1};

// A separator: a spoke from the centre to the rim (its pivot at the centre end).
Engine::Object* BuildWheelLine(Engine::Object* parent) {
    Engine::UI::RectTransform* line = Kit::Rect("Line", parent, {0, 0}, {12, kFace});
    line->SetPivot({0.5f, 0});
    line->SetAnchoredPosition({0, 0});
    Widgets::Picture(line, Art::kWheelLine)->raycastTarget = false;
    return line->gameObject();
}

// A piece: the root at the centre; its body reaches out toward the rim (pointing up before the
// wheel turns it into place) and holds the picture, the caption and the amount, in that order.
Engine::Object* BuildWheelPiece(Engine::Object* parent) {
    Engine::Object* piece = Kit::Rect("Piece", parent, {0, 0}, {0, 0})->gameObject();
    Engine::UI::RectTransform* body = Kit::Rect("Body", piece, {0, 0}, {146, 198});
    body->SetPivot({0.5f, 0});
    body->SetAnchoredPosition({0, kBodyInner});
    Engine::Object* b = body->gameObject();
    // The amount by the rim, where the wedge is widest, the caption under it, the picture inside.
    Engine::UI::Image* icon = Kit::Icon("Icon", b, Art::kCoin, {0, 0}, {64, 64});
    Engine::UI::RectTransform::Of(icon->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});
    Engine::UI::RectTransform::Of(icon->gameObject())->SetAnchoredPosition({0, 78});
    Engine::UI::Text* label = Kit::Line("Label", b, "", 28, Kit::kGold, {0, 0}, {150, 36});
    Engine::UI::RectTransform::Of(label->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Engine::UI::RectTransform::Of(label->gameObject())->SetAnchoredPosition({0, -78});
    Engine::UI::Text* amount = Kit::Line("Amount", b, "", 48, Kit::kLight, {0, 0}, {160, 60});
    Engine::UI::RectTransform::Of(amount->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Engine::UI::RectTransform::Of(amount->gameObject())->SetAnchoredPosition({0, -38});
    return piece;
}

std::vector<WheelPiece> LoadTable(std::string_view path) {
    auto table = Ostrevan::PickerWheelUI::LoadWheelTable(path);
    if (!table) {
        Engine::Log::Error("the win popup's wheel: " + table.error());
        return {};
    }
    return *table;
}

// The wheel, in the reward area.
PickerWheelGame* BuildWheel(Engine::Object* area) {
    Engine::Object* root = Kit::Rect("Wheel", area, {0, 0}, {kWheel, kWheel})->gameObject();
    auto* source = root->AddComponent<Engine::AudioSource>();
    auto* wheel = root->AddComponent<PickerWheelGame>();
    wheel->audioSource = source;
    wheel->tickAudioClip = Engine::AudioClips::Find(Sound::kWheelTick);
    wheel->spinDuration = kSpinSeconds;
    wheel->pieceMinSize = {110, 170};
    wheel->pieceMaxSize = {200, 240};

    Engine::Object* turning = Widgets::Fill("PickerWheel", root)->gameObject();
    wheel->PickerWheelTransform = turning;
    Engine::Object* circle = Widgets::Fill("Circle", turning)->gameObject();
    wheel->wheelCircle = circle;
    Widgets::Picture(Widgets::Fill("Disc", circle), Art::kWheelDisc)->raycastTarget = false;
    wheel->linesParent = Kit::Rect("Lines", circle, {0, 0}, {0, 0})->gameObject();
    wheel->wheelPiecesParent = Kit::Rect("Pieces", circle, {0, 0}, {0, 0})->gameObject();
    wheel->lineTemplate = Engine::Template{"WheelLine", BuildWheelLine};
    wheel->wheelPieceTemplate = Engine::Template{"WheelPiece", BuildWheelPiece};
    Kit::Icon("Hub", turning, Art::kWheelHub, {0, 0}, {126, 126});
    Kit::Icon("Pointer", turning, Art::kWheelPointer, {0, kWheel / 2 - 4}, {86, 117});
    return wheel;
}

Engine::UI::Image* Star(const std::string& name, Engine::Object* panel, Kit::Vec2 position, float size, float tilt,
                        Engine::Ref<Engine::ParticleSystem>& gold, Engine::Ref<Engine::ParticleSystem>& white) {
    Engine::UI::Image* star = Kit::Icon(name, panel, Art::kStarOn, position, {size, size});
    star->transform().SetLocalEulerAngles({0, 0, tilt});
    gold = Kit::Burst("Particles", star->gameObject(), Art::kParticleStar, {0, 0}, 14, 420, 46, 0.8f, kStarGold);
    white = Kit::Burst("WhiteParticles", star->gameObject(), Art::kParticleSpark, {0, 0}, 10, 300, 34, 0.6f);
    return star;
}

}  // namespace

Engine::Object* BuildWinPopup(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::WinPopup);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, kPanel, {0, -10});

    AddEndGameHeader(*popup, panel, Kit::Colour::Orange, 400, 305);
    popup->star1 = Star("Star1", panel, {-228, 528}, 168, 14, popup->star1Particles, popup->star1WhiteParticles);
    popup->star2 = Star("Star2", panel, {0, 566}, 214, 0, popup->star2Particles, popup->star2WhiteParticles);
    popup->star3 = Star("Star3", panel, {228, 528}, 168, -14, popup->star3Particles, popup->star3WhiteParticles);
    popup->disabledStarSprite = Engine::Sprites::Get(Art::kStarOff);

    // The prize wheel in the reward area, with its tables.
    Engine::Object* reward = Kit::Rect("Reward", panel, {0, kWheelY}, {kWheel, kWheel})->gameObject();
    popup->UIReward = reward;
    popup->PickerWheelGame = BuildWheel(reward);
    popup->wheelPieces_Win_Fist = LoadTable("Wheels/WinFirst");
    popup->wheelPieces_Win_After = LoadTable("Wheels/WinReplay");

    // The ways on, once the wheel has stopped: replay, or continue to the level map (after an
    // interstitial when one is due: the video mark on the button says so).
    Engine::Object* buttons = Kit::Rect("PanelButtons", panel, {0, -490}, {840, 160})->gameObject();
    AddReplayButton(*popup, buttons, {-210, 0}, {400, 150});
    auto* transition = root->AddComponent<Ostrevan::Core::SceneTransition>();
    transition->scene = "LevelScene";
    Kit::AnimatedButton* next = Kit::Button("MapButton", buttons, Kit::Colour::Green, "Continue", {210, 0}, {400, 150}, 64);
    Kit::Bind(next, transition, &Ostrevan::Core::SceneTransition::ShowRV);
    popup->NextButton = next->gameObject();
    Engine::Object* mark = Kit::Icon("RvIcon", next->gameObject(), Art::kVideo, {176, 58}, {86, 86})->gameObject();
    mark->SetActive(false);
    popup->rvIcon = mark;
    buttons->SetActive(false);
    popup->PanelButtons = buttons;

    // The balances, and the coins that burst from them when the reward is taken.
    popup->coinsText = Kit::Balance("Coins", panel, Art::kCoin, "0", {-190, -655}, {330, 96}, Kit::kCoinInk);
    popup->skipItText = Kit::Balance("SkipIts", panel, Art::kSkipTicket, "0", {190, -655}, {330, 96}, Kit::kInk);
    popup->winParticles = Kit::Burst("WinParticles", panel, Art::kCoin, {-190, -640}, 22, 700, 60, 1.0f);

    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
