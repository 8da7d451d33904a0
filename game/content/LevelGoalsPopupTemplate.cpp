/*
 * Builds the object tree of the popup that shows a level's goals, and hands the parts that vary to
 * its LevelGoalsPopup component. The builder fills in starting texts and pictures, while the
 * component receives pointers to both headlines, the score amount, the goal row and the avatar, so
 * it can fit them to the level and the player. Goal elements are not created here: the component
 * gets a template for them and the group that holds them.
 */
#include "game/content/LevelGoalsPopupTemplate.h"

#include "game/content/GameSceneContent.h"
#include "game/content/PlaceholderPopup.h"
#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "platform/render/Sprites.h"
#include "platform/ui/LayoutGroup.h"

namespace Game {

namespace {

using Engine::Vec2;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Engine::Color kSoftInk{0.42f, 0.33f, 0.6f, 1};
constexpr Vec2 kPanelSize{880, 860};

Engine::UI::Text* Line(const std::string& name, Engine::Object* parent, const std::string& text, float size,
                       Engine::Color color, Vec2 position, Vec2 box) {
    return Widgets::Label(name, parent, text, size, color, kCentre, position, box, Engine::UI::FontStyle::Bold, false);
}

}  // namespace

Engine::Object* BuildLevelGoalsPopup(Engine::Object* parent) {
    Engine::Object* root = Engine::UI::CreateObject("LevelGoalsPopup", parent);
    Engine::UI::RectTransform::Of(root)->Stretch();
    auto* popup = root->AddComponent<Ostrevan::Game::Popups::LevelGoalsPopup>();
    // The template pairs a name with a builder function, so goal elements can be made later, once
    // the level's goals are known.
    popup->goalTemplate = Engine::Template{std::string(Content::kGoalElementTemplate), Content::BuildGoalElement};
    popup->girlAvatarSprite = Engine::Sprites::Get(Art::kAvatarGirl);
    popup->boyAvatarSprite = Engine::Sprites::Get(Art::kAvatarBoy);

    Engine::UI::RectTransform* panelRect = Widgets::Place("Panel", root, kCentre, {0, -40}, kPanelSize);
    Widgets::Picture(panelRect, Art::kPanel);
    Engine::Object* panel = panelRect->gameObject();

    // The header: "Goals", or the score to reach when the level has a score goal.
    Engine::UI::RectTransform* goals = Widgets::Place("GoalHeadline", panel, kCentre, {0, 190}, {700, 120});
    Line("Title", goals->gameObject(), "Goals", 92, Widgets::kInk, {0, 0}, {700, 120});
    popup->goalHeadline = goals->gameObject();
    // This headline overlaps the plain one, at y 175 against 190, and both are left active here,
    // so only one of them should be showing when the popup is seen.
    Engine::UI::RectTransform* score = Widgets::Place("ScoreGoalHeadline", panel, kCentre, {0, 175}, {700, 210});
    Line("Title", score->gameObject(), "Score to reach", 50, kSoftInk, {0, 58}, {700, 70});
    popup->scoreGoalAmountText = Line("Amount", score->gameObject(), "0", 108, Widgets::kInk, {0, -32}, {700, 120});
    popup->scoreGoalHeadline = score->gameObject();

    // The collection goals, side by side on the inner card.
    Widgets::Picture(Widgets::Place("GoalsCard", panel, kCentre, {0, -110}, {780, 290}), Art::kPanelInner)
        ->raycastTarget = false;
    Engine::UI::RectTransform* group = Widgets::Place("Goals", panel, kCentre, {0, -110}, {760, 250});
    auto* grid = group->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
    // With a single fixed row the grid grows sideways: four cells take 4 * 168 + 3 * 20 = 732 of
    // the 760 available, while five would need 920 and run past the card.
    grid->SetCellSize({168, 214});
    grid->SetSpacing({20, 0});
    grid->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    grid->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    popup->goalGroup = group->gameObject();

    Line("Ready", panel, "Get ready!", 54, kSoftInk, {0, -340}, {700, 80});

    // The avatar sits on the panel's top edge.
    Engine::UI::RectTransform* avatarRect = Widgets::Place("Avatar", panel, {0.5f, 1}, {0, 0}, {230, 230});
    // The girl's picture is only the starting one; the component holds both avatar sprites and
    // this image, so it can switch between them.
    auto* avatar = Widgets::Picture(avatarRect, Art::kAvatarGirl);
    avatar->SetPreserveAspect(true);
    avatar->raycastTarget = false;
    popup->avatarImage = avatar;

    AddPopupAnimations(root);
    return root;
}

}  // namespace Game
