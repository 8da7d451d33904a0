#include "game/content/PlaceholderPopup.h"

#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/core/SceneTransition.h"
#include "game/puzzle/EndGamePopup.h"
#include "game/puzzle/GameScene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Game {

using Engine::Vec2;
using Engine::Vec3;

namespace {
// The inner card and the text boxes take their widths from this, so they follow a change of the
// panel's width.
constexpr Vec2 kPanelSize{900, 820};

// The inner card is a child of the panel made before anything else, so what is added later lies
// over it. Only the outer panel is returned.
Engine::Object* Panel(Engine::Object* root) {
    Engine::UI::RectTransform* panel = Widgets::Place("Panel", root, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    Widgets::Picture(panel, Art::kPanel);
    Engine::UI::RectTransform* inner =
        Widgets::Place("Content", panel->gameObject(), {0.5f, 0.5f}, {0, -60}, {kPanelSize.x - 160, 480});
    Widgets::Picture(inner, Art::kPanelInner)->raycastTarget = false;
    return panel->gameObject();
}
}  // namespace

// Call it once per popup object: it adds the CanvasGroup that the fades work on as well as the
// animator.
void AddPopupAnimations(Engine::Object* root) {
    root->AddComponent<Engine::UI::CanvasGroup>();
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetRealTime(true);
    // The clip is a function of the object, so the sequence and its starting values are made anew
    // for each play. The fade takes 0.2 of the 0.3 seconds, so the popup is opaque before its size
    // settles.
    animator->AddState("Open", Engine::AnimationClip{.build = [](Engine::Object& o) {
                           auto* group = o.GetComponent<Engine::UI::CanvasGroup>();
                           Engine::Sequence s = Engine::Tweens::CreateSequence(&o).Append(
                               Engine::Tweens::Scale(o.transform(), 1.0f, 0.3f).From(Vec3{0.6f, 0.6f, 1}).SetEase(
                                   Engine::Ease::OutBack));
                           if (group) s.Join(Engine::UI::UITweens::Fade(*group, 1, 0.2f).From(0.0f));
                           return s;
                       }});
    // Shrinks to 0.7 and fades out together, both over 0.3 seconds; without a CanvasGroup only the
    // shrinking plays.
    animator->AddState("Close", Engine::AnimationClip{.build = [](Engine::Object& o) {
                           auto* group = o.GetComponent<Engine::UI::CanvasGroup>();
                           Engine::Sequence s = Engine::Tweens::CreateSequence(&o).Append(
                               Engine::Tweens::Scale(o.transform(), Vec3{0.7f, 0.7f, 1}, 0.3f).SetEase(
                                   Engine::Ease::InBack));
                           if (group) s.Join(Engine::UI::UITweens::Fade(*group, 0, 0.3f));
                           return s;
                       }});
    animator->SetDefaultState("Open");
}

// Expects the popup component to be on the object already, since the close button is wired to it.
void BuildPlaceholderPopupBody(Engine::Object* root, Ostrevan::Core::Popup& popup, const std::string& name) {
    // The root covers its parent, so the panel's middle is the parent's middle.
    Engine::UI::RectTransform::Of(root)->Stretch();
    Engine::Object* panel = Panel(root);
    Widgets::Label("Title", panel, name, 64, Widgets::kInk, {0.5f, 1}, {0, -118}, {kPanelSize.x - 200, 110},
                   Engine::UI::FontStyle::Bold, false);
    Ostrevan::Core::AnimatedButton* close =
        Widgets::Button("CloseButton", panel, Art::kClose, "", {1, 1}, {-46, -46}, {130, 130});
    Engine::Ref<Ostrevan::Core::Popup> owner = &popup;
    close->onClick().Subscribe(&popup, [owner] {
        if (owner) owner->Close();
    });
    AddPopupAnimations(root);
}

// Run after BuildPlaceholderPopupBody, which makes the "Panel" found here.
void AddLevelEndButtons(Engine::Object* root, Ostrevan::Core::Popup& popup) {
    auto* transition = root->AddComponent<Ostrevan::Core::SceneTransition>();
    transition->scene = "LevelScene";
    Engine::Object* panel = root->Find("Panel");
    Engine::Ref<Ostrevan::Core::Popup> owner = &popup;
    // What the level scene writes into a level-end popup: the level, the score and the goals.
    if (auto* end = dynamic_cast<Ostrevan::Game::Popups::EndGamePopup*>(&popup)) {
        // The texts start empty and are filled later through these fields. A popup of another
        // class skips this block and gets only the buttons.
        end->levelText = Widgets::Label("LevelText", panel, "", 52, Widgets::kInk, {0.5f, 1}, {0, -210},
                                        {kPanelSize.x - 200, 70}, Engine::UI::FontStyle::Bold, false);
        end->scoreText = Widgets::Label("ScoreText", panel, "", 60, Widgets::kInk, {0.5f, 1}, {0, -290},
                                        {kPanelSize.x - 200, 80}, Engine::UI::FontStyle::Bold, false);
        Engine::Object* goals = Widgets::Place("Goals", panel, {0.5f, 0.5f}, {0, 20}, {640, 110})->gameObject();
        auto* row = goals->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        row->SetSpacing(20);
        row->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
        end->goalGroup = goals;
    }
    // Replay and Map are 340 wide and centred at -190 and 190, which leaves 40 between them.
    Ostrevan::Core::AnimatedButton* replay =
        Widgets::Button("ReplayButton", panel, Art::kButtonOrange, "Replay", {0.5f, 0.5f}, {-190, -150}, {340, 150});
    replay->onClick().Subscribe(&popup, [owner] {
        if (!owner) return;
        // The popup leaves the stacks before the level builds again (and opens its goals).
        owner->Close();
        // With no game scene alive, Replay only closes the popup.
        if (auto* level = Ostrevan::Game::Scenes::GameScene::instance.get()) level->RestartGame();
    });
    Ostrevan::Core::AnimatedButton* map =
        Widgets::Button("MapButton", panel, Art::kButtonBlue, "Map", {0.5f, 0.5f}, {190, -150}, {340, 150});
    map->onClick().Subscribe(transition, [transition] { transition->PerformTransition(); });
}

}  // namespace Game
