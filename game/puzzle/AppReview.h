#pragma once
// The host of the store's review flow: a scene component kept across scene loads (it derives
// BaseScene so that it can show the rating prompt over any scene). For now it holds the single
// instance, starts the review flow and takes the rating prompt's requests without opening the
// prompt; when the prompt opens and the launch counter come with the rating feature.
#include <functional>

#include "game/core/BaseScene.h"
#include "platform/engine/Ref.h"

class AppReview : public Ostrevan::Core::BaseScene {
public:
    static inline Engine::Ref<AppReview> Instance;

    // The level button pressed once the prompt closes, and whether it is to be pressed.
    Engine::Ref<Engine::Object> savedObj;
    bool canOpenLevelPopup = false;

    // Offers the rating prompt (the level map after a level from 3 on, the home scene's rate
    // button), keeping the level button to press once it closes. The prompt does not open yet, so
    // the callback, when given, hears false.
    void OpenRatingPopup(Engine::Object* levelButton, bool canOpenLevelPopup, std::function<void(bool shown)> callback);

    // Starts the store's review flow (ask for the review information, then launch the flow with
    // it) and remembers under "Data_AppReview_Open" that it has been started.
    void OpenRating();

protected:
    void Start() override;
};
