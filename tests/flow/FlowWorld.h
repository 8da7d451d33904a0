#pragma once
// The board tests' level scene (puzzle/BoardWorld.h) with what the end of a level and the two
// power-ups need on top: the hint and freeze buttons with their labels, the freeze's animators,
// frost and dial. Levels are written as rows of tokens, as for the board tests. The popups are the
// game's own (the continue offer, the award notice, the win and lose stand-ins).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AnimatedButton.h"
#include "game/core/LivesSystem.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/AttributionEvents.h"
#include "platform/sdk/Fakes.h"
#include "puzzle/BoardWorld.h"

namespace FlowTest {

using namespace BoardTest;
using Ostrevan::Game::Popups::LosePopup;
using Ostrevan::Game::Popups::NoMovesOrTimePopup;
using Ostrevan::Game::Popups::WinPopup;

// A level whose goals are met from the start (an empty list is met), on the given board.
inline LevelSpec BoardLevel(std::vector<std::string> rows, int limit = 20, std::string limitType = "Moves") {
    LevelSpec spec;
    spec.rows = std::move(rows);
    spec.limit = limit;
    spec.limitType = std::move(limitType);
    return spec;
}

// Adds a key to a level file's JSON text (the board tests' writer knows only the usual keys).
inline std::string WithKeys(const LevelSpec& spec, const std::string& extraKeys) {
    std::string json = LevelJson(spec);
    json.insert(json.size() - 1, ", " + extraKeys);
    return json;
}

class FlowWorld : public BoardWorld {
public:
    Engine::Object* hintButton = nullptr;
    Ostrevan::Core::AnimatedButton* freezeButton = nullptr;
    Engine::Animator* freezeAnimator = nullptr;
    Engine::Animator* frostAnimator = nullptr;
    Engine::Object* freezeEffect = nullptr;
    Engine::Object* freezeClock = nullptr;
    Engine::UI::Text* freezeSeconds = nullptr;
    Engine::UI::Image* freezeSweep = nullptr;
    Engine::UI::Text* hintsLabel = nullptr;
    Engine::UI::Text* freezeLabel = nullptr;

    // Builds the level's scene (its file already written), starts it and closes the goals popup.
    // With start, play begins as the goals popup begins it.
    GameScene* Open(bool start = true) {
        BuildScene();
        AddPowerUps();
        h.Step();
        scene->CloseCurrentPopup();
        if (start) scene->StartGame();
        h.Step();
        Engine::Sdk::Fakes::Analytics().events.clear();
        Engine::Sdk::Fakes::Attribution().events.clear();
        return scene;
    }
    GameScene* Open(const LevelSpec& spec, bool start = true) {
        WriteLevel(spec);
        return Open(start);
    }

    // The name of the popup on top, or "" when none is open.
    std::string TopPopup() const {
        if (scene->currentPopups.empty() || !scene->currentPopups.back()) return "";
        return scene->currentPopups.back()->name();
    }
    template <class T>
    T* Top() const {
        if (scene->currentPopups.empty() || !scene->currentPopups.back()) return nullptr;
        return scene->currentPopups.back()->GetComponent<T>();
    }
    // Runs frames until the popup of that name is on top, at most `seconds`; true when it came.
    bool RunUntilPopup(const std::string& name, double seconds) {
        for (double t = 0; t < seconds; t += TestSupport::Harness::kFrame) {
            if (TopPopup() == name) return true;
            h.Step();
        }
        return TopPopup() == name;
    }

    int SpecialBlocksOnBoard() const {
        int n = 0;
        for (Engine::Object* piece : scene->tileEntities) n += scene->IsBoosterBlock(piece) ? 1 : 0;
        return n;
    }

    std::string LimitText() const { return ui->limitText->text(); }

    // The analytics events of a kind ("custom", "progression") and name.
    static std::vector<std::map<std::string, std::string>> Events(const std::string& kind, const std::string& name) {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& e : Engine::Sdk::Fakes::Analytics().events)
            if (e.kind == kind && e.name == name) found.push_back(e.fields);
        return found;
    }
    // The attribution events sent, by event name (the token's field name), in order.
    static std::vector<std::string> AttributionSent() {
        std::vector<std::string> names;
        for (const auto& e : Engine::Sdk::Fakes::Attribution().events) {
            std::string name = "?" + e.token;
            for (const AttributionEventToken* field : AttributionEvents::AllEvents())
                if (field->token() == e.token) name = std::string(field->name());
            names.push_back(name);
        }
        return names;
    }

private:
    void AddPowerUps() {
        Engine::Object* canvasObject = canvas->gameObject();
        auto text = [&](const std::string& name, Engine::Object* parent) {
            return Engine::UI::CreateObject(name, parent)->AddComponent<Engine::UI::Text>();
        };
        hintButton = Engine::UI::CreateObject("HintButton", canvasObject);
        hintButton->transform().SetLocalScale({0.75f, 0.75f, 1});
        hintsLabel = text("Count", hintButton);
        Engine::Object* freeze = Engine::UI::CreateObject("FreezeButton", canvasObject);
        freeze->transform().SetLocalScale({0.75f, 0.75f, 1});
        freeze->AddComponent<Engine::UI::Image>();
        freezeButton = freeze->AddComponent<Ostrevan::Core::AnimatedButton>();
        freezeLabel = text("Count", freeze);
        freezeAnimator = Engine::UI::CreateObject("FreezeBomb", freeze)->AddComponent<Engine::Animator>();
        frostAnimator = Engine::UI::CreateObject("LimitFrost", canvasObject)->AddComponent<Engine::Animator>();
        freezeClock = Engine::UI::CreateObject("FreezeClock", canvasObject);
        freezeSeconds = text("Seconds", freezeClock);
        freezeSweep = Engine::UI::CreateObject("Sweep", freezeClock)->AddComponent<Engine::UI::Image>();
        freezeEffect = Engine::UI::CreateObject("FreezeEffect", canvasObject);

        scene->highlightButton = hintButton;
        scene->hintsLabel = hintsLabel;
        scene->freezeButton = freezeButton;
        scene->freezeLabel = freezeLabel;
        scene->freezeAnimator = freezeAnimator;
        scene->timerFreezeImage = frostAnimator;
        scene->FreezeClock = freezeClock;
        scene->FreezeEffect = freezeEffect;
        scene->freezeTime = freezeSeconds;
        scene->freeTimerIffect = freezeSweep;
    }
};

}  // namespace FlowTest
