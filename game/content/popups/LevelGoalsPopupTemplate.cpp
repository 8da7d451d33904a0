// "Popups/LevelGoalsPopup": the level's goals on a panel under the player's avatar, shown for a
// moment before play begins.
#include "game/content/GameSceneContent.h"
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "platform/render/Sprites.h"

namespace Game {

Engine::Object* BuildLevelGoalsPopup(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::LevelGoalsPopup);
    Engine::Object* root = popup->gameObject();
    popup->goalTemplate = Engine::Template{std::string(Content::kGoalElementTemplate), Content::BuildGoalElement};
    popup->girlAvatarSprite = Engine::Sprites::Get(Art::kAvatarGirl);
    popup->boyAvatarSprite = Engine::Sprites::Get(Art::kAvatarBoy);
    Engine::Object* panel = Kit::Panel(root, {880, 860}, {0, -40});

    // The header: "Goals", or the score to reach when the level has a score goal.
    Engine::Object* goals = Kit::Rect("GoalHeadline", panel, {0, 190}, {700, 120})->gameObject();
    Kit::Text("Title", goals, "Goals", 92, Kit::kInk, {0, 0}, {700, 120});
    popup->goalHeadline = goals;
    Engine::Object* score = Kit::Rect("ScoreGoalHeadline", panel, {0, 175}, {700, 210})->gameObject();
    Kit::Text("Title", score, "Score to reach", 50, Kit::kSoftInk, {0, 58}, {700, 70});
    popup->scoreGoalAmountText = Kit::Text("Amount", score, "0", 108, Kit::kInk, {0, -32}, {700, 120});
    popup->scoreGoalHeadline = score;

    // The collection goals, side by side on the inner card.
    Kit::Card("GoalsCard", panel, {0, -110}, {780, 290});
    Engine::UI::RectTransform* group = Kit::Rect("Goals", panel, {0, -110}, {760, 250});
    auto* grid = group->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->SetCellSize({168, 214});
    grid->SetSpacing({20, 0});
    grid->SetChildAlignment(Kit::TextAnchor::MiddleCenter);
    grid->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    popup->goalGroup = group->gameObject();

    Kit::Text("Ready", panel, "Get ready!", 54, Kit::kSoftInk, {0, -340}, {700, 80});

    // The avatar sits on the panel's top edge.
    auto* avatar = Widgets::Picture(Widgets::Place("Avatar", panel, {0.5f, 1}, {0, 0}, {230, 230}), Art::kAvatarGirl);
    avatar->SetPreserveAspect(true);
    avatar->raycastTarget = false;
    popup->avatarImage = avatar;

    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
