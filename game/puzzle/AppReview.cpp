/*
 * Start claims the shared Instance, and OpenRating chains two asynchronous steps of the review
 * service, request and then launch.
 */
#include "game/puzzle/AppReview.h"

#include <optional>

#include "game/core/PlayerKeys.h"
#include "platform/data/Prefs.h"
#include "platform/sdk/Services.h"

void AppReview::Start() {
    // A second copy removes its own game object, so the first keeps its saved state.
    if (Instance && Instance.get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void AppReview::OpenRating() {
    // Written before the request, so the key stays 1 even if the request fails.
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_AppReview_Open, 1);
    Engine::Ref<AppReview> self = this;
    Engine::Sdk::Services::review().RequestReviewFlow(
        [self](std::optional<Engine::Sdk::ReviewInfo> info, Engine::Sdk::ReviewErrorCode code) {
            // The information serves one launch; a failed request launches nothing.
            if (!self || !info || code != Engine::Sdk::ReviewErrorCode::NoError) return;
            Engine::Sdk::Services::review().LaunchReviewFlow(*info, [](Engine::Sdk::ReviewErrorCode) {});
        });
}

void AppReview::OpenRatingPopup(Engine::Object* levelButton, bool openLevelPopup, std::function<void(bool)> callback) {
    savedObj = levelButton;
    canOpenLevelPopup = openLevelPopup;
    // The answer comes before this function returns.
    if (callback) callback(false);
}
