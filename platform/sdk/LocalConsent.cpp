/*
 * Keeps one consent answer in memory and on disk. The constructor loads it, Start asks only while
 * it is still unknown, and ShowDialog can be called at any time to ask again. An answer is written
 * first, then becomes the current state, and is then announced through a posted task. The review
 * flow asks nothing and posts a success for each call.
 */
#include "platform/sdk/LocalConsent.h"

#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Engine::Sdk {
namespace {

struct ConsentFile {
    ConsentState state = ConsentState::Unknown;
};
JSON_RECORD(ConsentFile, state)

}  // namespace

LocalConsent::LocalConsent(LocalDialogs& dialogs) : dialogs_(dialogs) {
    if (!Files::Present(kFileName)) return;
    Result<ConsentFile> file = Json::LoadDataFile<ConsentFile>(kFileName);
    if (file)
        state_ = file->state;
    else
        Log::Error("consent: " + file.error() + "; the player will be asked again");
}

void LocalConsent::Start(const std::string&, bool, int) {
    if (started_) return;
    started_ = true;
    Log::Info("consent: started");
    if (state_ == ConsentState::Unknown) ShowDialog();
}

void LocalConsent::ShowDialog() {
    // One question at a time. The flag goes up before AskConsent because a dialog may answer
    // inside that call, and the answer clears it.
    if (asking_) return;
    asking_ = true;
    dialogs_.AskConsent(life_.Bind<bool>([this](bool granted) {
        asking_ = false;
        ConsentState next = granted ? ConsentState::Granted : ConsentState::Denied;
        // A failed write is only logged: the answer still counts for this run.
        if (Result<void> saved = Files::WriteText(kFileName, Json::Write(ConsentFile{next}) + "\n"); !saved)
            Log::Error("consent: the answer cannot be kept: " + saved.error());
        // Answering Granted when the state is already Granted rewrites the file but raises no
        // event.
        const bool changed = next != state_;
        state_ = next;
        if (changed) MainThread::Post(life_.Bind([this, next] { StateChanged.Invoke(next); }));
    }));
}

void LocalReview::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) {
    ReviewInfo info{nextInfo_++};
    MainThread::Post(life_.Bind([info, done] {
        if (done) done(info, ReviewErrorCode::NoError);
    }));
}

void LocalReview::LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewErrorCode)> done) {
    Log::Info("review: on this desktop the player is not asked for a store review; the flow ends at once");
    MainThread::Post(life_.Bind([done] {
        if (done) done(ReviewErrorCode::NoError);
    }));
}

}  // namespace Engine::Sdk
