#pragma once
// The host of the store's review flow: a scene component kept across scene loads (it derives
// BaseScene so that it can show the rating prompt over any scene). For now it holds the single
// instance and starts the review flow; when the prompt opens and the launch counter come with the
// rating feature.
#include "game/core/BaseScene.h"
#include "platform/engine/Ref.h"

class AppReview : public Ostrevan::Core::BaseScene {
public:
    static inline Engine::Ref<AppReview> Instance;

    // Starts the store's review flow (ask for the review information, then launch the flow with
    // it) and remembers under "Data_AppReview_Open" that it has been started.
    void OpenRating();

protected:
    void Start() override;
};
