/*
 * Shows which worlds the player has reached and switches the map to a chosen one. Awake compares
 * the stored next_level with each world's threshold and restyles the cards of the open ones;
 * OpenNewStory stores the choice and reloads the map.
 */
#include "game/puzzle/StoryPopup.h"

#include <string>

#include "game/core/AnimatedButton.h"
#include "game/core/PlayerKeys.h"
#include "game/puzzle/LevelHelper.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {
namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Ostrevan::Game::Scenes::kLevelsPerWorld;
using Ostrevan::Game::Scenes::kWorlds;

// The map's build index, loaded again with the chosen world.
constexpr int kMapScene = 2;
// The size the previous world's label takes when it reads "Play Again".
constexpr float kPlayAgainFontSize = 110;

template <class T>
T* ChildComponent(Engine::Object* object, size_t index) {
    if (!object || index >= object->children().size()) return nullptr;
    return object->children()[index]->GetComponent<T>();
}

}  // namespace

// World 1 is open whatever the progress. For world 3 the threshold is 100 * 2, so next_level 200
// keeps it closed and 201 opens it.
bool StoryPopup::IsWorldOpen(int k, int nextLevel) {
    if (k == 1) return true;
    return k >= 2 && k <= kWorlds && nextLevel > kLevelsPerWorld * (k - 1);
}

void StoryPopup::Awake() {
    Popup::Awake();
    const int next = Engine::Prefs::GetInt(Keys::next_level);
    // Ascending order matters: opening world 3 turns world 2's label from "Open" to "Play Again",
    // and handling world 2 afterwards would turn it back.
    for (int k = 2; k <= kWorlds; ++k)
        if (IsWorldOpen(k, next)) ShortBtnInfo(k);
}

void StoryPopup::ShortBtnInfo(int k) {
    const size_t index = static_cast<size_t>(k - 2);
    if (k < 2 || index >= Levels.size() || !Levels[index]) return;
    Engine::Object* entry = Levels[index].get();
    Engine::Object* card = entry->parent();
    if (auto* image = ChildComponent<Engine::UI::Image>(entry, 1)) image->SetSprite(Activate);
    if (card)
        if (auto* button = card->GetComponent<Ostrevan::Core::AnimatedButton>()) button->interactable = true;
    if (auto* label = ChildComponent<Engine::UI::Text>(entry, 2)) label->SetText("Open");
    // World 2 has no earlier entry to relabel, because world 1 is not in Levels.
    if (k > 2 && Levels[index - 1])
        if (auto* previous = ChildComponent<Engine::UI::Text>(Levels[index - 1].get(), 2)) {
            previous->SetText("Play Again");
            previous->SetFontSize(kPlayAgainFontSize);
        }
    if (auto* star = ChildComponent<Engine::UI::Image>(card, 1)) star->SetSprite(StarActivate);
    if (auto* name = ChildComponent<Engine::UI::Text>(card, 3)) name->SetText("World " + std::to_string(k));
}

void StoryPopup::OpenNewStory(int k) {
    // Stored before the load, so the reloaded map can already read the new world.
    Engine::Prefs::SetInt(Keys::CurrentStory, k);
    if (auto* page = Engine::FindObjectOfType<Ostrevan::Game::Scenes::LevelHelper>()) page->SetLevel();
    Engine::SceneManager::LoadScene(kMapScene);
}

}  // namespace Ostrevan::Game::Popups
