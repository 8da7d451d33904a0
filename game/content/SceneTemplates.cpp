#include "game/content/SceneTemplates.h"

#include <optional>
#include <string>

#include "game/content/Boot.h"
#include "game/content/GameSceneContent.h"
#include "game/content/MenuScenes.h"
#include "game/content/OfferwallTemplate.h"
#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/sound/GameSounds.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/FileUtils.h"
#include "game/core/Loader.h"
#include "game/core/ObjectPool.h"
#include "game/core/PopupTable.h"
#include "game/core/SceneTransition.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/features/ClaimRewardPopUp.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/DailyRewardManager.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/HomeScene.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/LevelScene.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/WinPopup.h"
#include "game/puzzle/StartGamePopup.h"
#include "game/services/SDKInitialization.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/LayoutGroup.h"

namespace Game {
namespace {

using Ostrevan::Game::Common::VarnockManager;

// Voices ready in the sound pool before the first effect plays.
constexpr int kVoices = 6;

// The SDKInitialization that started the services in this launch.
Engine::Ref<SDKInitialization> g_sdkStarted;

// The scene the loading scene goes on to: the one asked for, the level, or the home screen.
std::string LaunchTarget(const LaunchRequest& r) {
    return !r.scene.empty() ? r.scene : r.level > 0 ? "GameScene" : "HomeScene";
}

// The daily missions engine with the packaged catalogue, kept across loads. Without a catalogue
// in the packaged data the engine has no missions (one line); one that does not read is an error.
void AddDailyMissions() {
    if (DailyMissionManager::dailyMissionManageInstance) return;  // kept from an earlier visit
    MissionData catalogue;
    if (!Ostrevan::Core::FileUtils::FileExists(MissionData::kResource)) {
        Engine::Log::Info(std::string("daily missions: no ") + MissionData::kResource + " in the packaged data");
    } else if (auto data = MissionData::Load()) {
        catalogue = std::move(*data);
    } else {
        Engine::Log::Error("daily missions: " + data.error());
    }
    Engine::BuildScope scope;  // the catalogue is in place before the engine wakes
    Engine::Object::Create("DailyMissionManager")->AddComponent<DailyMissionManager>()->missionData =
        std::move(catalogue);
}

// Starts the analytics and attribution services and the daily missions, then goes on from the
// loading scene to the launch target, or to the home scene. (Started in the first frame, so a
// game that cannot start, such as one with a configuration it cannot run with, starts nothing.)
class LoadingStep : public Engine::Component {
public:
    void Start() override {
        // The analytics and attribution services start once per launch (the SDKInitialization
        // object kept from an earlier visit of this scene shows that they have).
        if (!g_sdkStarted) {
            g_sdkStarted = SDKInitialization::instance;
            SDKInitialization::Initialize();
        }
        AddDailyMissions();
        const LaunchRequest& r = GetLaunchRequest();
        const std::string next = LaunchTarget(r);
        if (r.level > 0)
            if (VarnockManager* manager = VarnockManager::instance.get()) manager->lastSelectedLevel = r.level;
        Ostrevan::Core::Transition::LoadLevel(next, 1.0f, Engine::Color::Black());
    }
};

#ifdef BRAMBIX_DEVELOPER
// Developer builds: what the command line asks of the launch target once that scene is ready
// (started, with the popups it opens by itself (a level's goals) closed, or after kMostWait
// seconds whatever it shows): the daily-mission events of --report, the popup of --popup (a name
// of the popup table), then the taps of --tap, each on the centre of the interface object at its
// path, as a player's finger would, kTapPause seconds after the step before, once the object is
// there and shown (at most kMostWait seconds). Then it goes.
class LaunchScript : public Engine::Component {
public:
    static constexpr float kMostWait = 5;
    static constexpr float kTapPause = 0.6f;
    std::string popup;
    std::string scene;
    std::vector<MissionReportRequest> reports;
    std::vector<std::string> taps;

protected:
    void Update() override {
        if (Engine::SceneManager::GetActiveSceneName() != scene) return;
        Ostrevan::Core::BaseScene* over = CountDownMeterManager::CurrentScene();
        if (!over || !over->started()) return;
        waited_ += Engine::Time::unscaledDeltaTime();
        if (!ready_) {
            if (!over->currentPopups.empty() && waited_ < kMostWait) return;
            ready_ = true;
            waited_ = 0;
            Report();
            if (!popup.empty()) {
                if (auto entry = PopupTable::Find(popup))
                    CountDownMeterManager::OpenPopupObject(entry->name, FillAsCallersDo, over);
                else
                    Engine::Log::Error("--popup: the popup table has no \"" + popup + "\"");
            }
        }
        if (releaseAt_) {
            Engine::Input::InjectPointer({Engine::PointerEventType::Release, *releaseAt_, 0, {}});
            releaseAt_.reset();
            waited_ = 0;
            return;
        }
        if (next_ >= taps.size()) {
            Engine::Destroy(gameObject());
            return;
        }
        if (waited_ < kTapPause) return;
        Engine::Object* target = Engine::Object::FindByName(taps[next_]);
        if (!target || !target->activeInHierarchy()) {
            if (waited_ < kTapPause + kMostWait) return;
            Engine::Log::Error("--tap: nothing to tap at \"" + taps[next_] + "\"");
            Engine::Destroy(gameObject());
            return;
        }
        Engine::UI::Canvas::ForceUpdateCanvases();
        const Engine::Rect r = Engine::UI::RectTransform::Of(target)->WorldRect();
        const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        Engine::Input::InjectPointer({Engine::PointerEventType::Press, at, 0, {}});
        Engine::Log::Info("--tap: " + taps[next_]);
        releaseAt_ = at;
        ++next_;
    }

private:
    // The events of --report, to the daily missions as the game's features send them.
    void Report() const {
        DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get();
        for (const MissionReportRequest& r : reports) {
            if (!missions) {
                Engine::Log::Error("--report: there are no daily missions to report to");
                return;
            }
            missions->CheckMissionProgress(r.type, r.block, r.stars);
        }
    }

    // What the callers of the built popups fill in as they open them, from the scene at hand.
    static void FillAsCallersDo(Engine::Object* popup) {
        using namespace Ostrevan::Game::Popups;
        Ostrevan::Game::Scenes::GameScene* level = Ostrevan::Game::Scenes::GameScene::instance.get();
        if (auto* start = popup->GetComponent<StartGamePopup>()) {
            VarnockManager* manager = VarnockManager::instance.get();
            start->LoadLevelData(manager && manager->lastSelectedLevel > 0 ? manager->lastSelectedLevel : 1);
        }
        if (auto* goals = popup->GetComponent<LevelGoalsPopup>(); goals && level) goals->SetGoals(level->level.goals);
        if (auto* offer = popup->GetComponent<NoMovesOrTimePopup>(); offer && level) offer->SetGameScene(level);
        // A claim pays the first of the day's missions, in coins.
        if (auto* claim = popup->GetComponent<ClaimRewardPopUp>()) {
            const DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get();
            const MissionWrapper* first = missions ? missions->GetMissionDetails(0) : nullptr;
            claim->Init(first ? first->reward : 100, eRewardType::COINS);
        }
        // The level-end popups as the level scene fills them; the win as one with the level's
        // two-star score, its wheel for a first win.
        if (auto* end = popup->GetComponent<EndGamePopup>(); end && level) {
            const bool won = end->GetComponent<WinPopup>() != nullptr;
            const int score = won ? level->level.score2 : level->gameState.score;
            if (auto* win = dynamic_cast<WinPopup*>(end)) {
                win->StartCoroutine(win->StartSpin(false));
                win->SetStars(2);
            }
            end->SetLevel(level->level.id);
            end->SetScore(score);
            Ostrevan::Game::UI::GameUi* ui = level->gameUi.get();
            Ostrevan::Game::UI::GoalUi* goals = ui ? ui->goalUi.get() : nullptr;
            if (Engine::UI::GridLayoutGroup* grid = goals ? goals->group.get() : nullptr) end->SetGoals(grid->gameObject());
        }
    }

    float waited_ = 0;
    bool ready_ = false;
    size_t next_ = 0;
    std::optional<Engine::Vec2> releaseAt_;
};
#endif

// A pooled voice: an audio source played by a SoundFx.
Engine::Object* BuildVoice(Engine::Object* parent) {
    Engine::Object* voice = Engine::Object::Create("Voice", parent);
    voice->AddComponent<Engine::AudioSource>();
    voice->AddComponent<Ostrevan::Core::SoundFx>();
    return voice;
}

void AddLoader(Engine::Object* scene) {
    scene->AddComponent<Ostrevan::Game::Common::Loader>()->gameManager = Engine::Templates::Find(kGameManagerTemplate);
}

void BuildLoadingScene(const std::shared_ptr<Ostrevan::Core::PopData>& popups) {
    Engine::Object::Create("CountDownMeterManager")->AddComponent<CountDownMeterManager>()->popUps = popups;
    Engine::Object::Create("SDKInitialization")->AddComponent<SDKInitialization>();
    Content::BuildOfferwall();
    AddLoader(Engine::Object::Create("Loader"));

    Engine::Object* sound = Engine::Object::Create("SoundManager");
    auto* pool = sound->AddComponent<Ostrevan::Core::ObjectPool>();
    pool->template_ = Engine::Template{"Voice", BuildVoice};
    pool->initialSize = kVoices;
    auto* manager = sound->AddComponent<Ostrevan::Core::SoundManager>();
    // The board's own effects are lent by the level scene while it lives.
    for (std::string_view effect : Sound::kEffects)
        if (!Content::IsLevelSound(effect))
            if (Engine::AudioClipPtr clip = Engine::AudioClips::Get(effect)) manager->sounds.push_back(clip);

    Engine::Object* music = Engine::Object::Create("BackgroundMusic");
    auto* track = music->AddComponent<Engine::AudioSource>();
    track->SetClip(Engine::AudioClips::Get(Sound::kBackgroundMusic));
    track->SetLoop(true);
    track->SetVolume(0.6f);
    music->AddComponent<Ostrevan::Core::BackgroundMusic>();

    Engine::Object* events = Engine::Object::Create("EventSystem");
    events->AddComponent<Engine::UI::EventSystem>();
    Engine::DontDestroyOnLoad(events);

    Engine::Object* canvas = Widgets::SceneCanvas("Canvas");
    Widgets::Picture(Widgets::Fill("LoadingScreen", canvas), Art::kLoadingScreen);

#ifdef BRAMBIX_DEVELOPER
    if (const LaunchRequest& r = GetLaunchRequest(); !r.popup.empty() || !r.reports.empty() || !r.taps.empty()) {
        Engine::Object* opener = Engine::Object::Create("LaunchScript");
        auto* launch = opener->AddComponent<LaunchScript>();
        launch->popup = r.popup;
        launch->scene = LaunchTarget(r);
        launch->reports = r.reports;
        launch->taps = r.taps;
        Engine::DontDestroyOnLoad(opener);
    }
#endif
    Engine::Object::Create("Loading")->AddComponent<LoadingStep>();
}

void BuildHomeScene() {
    Engine::Object* root = Engine::Object::Create("HomeScene");
    auto* home = root->AddComponent<Ostrevan::Game::Scenes::HomeScene>();
    AddLoader(root);
    Content::BuildHomeContent(*home);
    // The daily reward, kept from the first visit on: it opens its calendar here when a day is due.
    Engine::Object::Create("DailyRewardManager")->AddComponent<DailyRewardManager>()->homeScene = home;
    if (DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get()) missions->homeScene = home;
}

void BuildLevelScene() {
    Engine::Object* root = Engine::Object::Create("LevelScene");
    auto* map = root->AddComponent<Ostrevan::Game::Scenes::LevelScene>();
    AddLoader(root);
    Content::BuildLevelMapContent(*map);
}

// The level: the board's object and pools, the camera, the backdrop and the in-level display
// (see GameSceneContent.h); its root carries the Loader like every scene's.
void BuildGameScene() { Content::BuildGameSceneContent(); }

}  // namespace

void RegisterScenes(std::shared_ptr<Ostrevan::Core::PopData> popups) {
    if (auto templates = Content::RegisterGameSceneTemplates(); !templates)
        Engine::Log::Error("the level scene's templates: " + templates.error());
    if (auto templates = Content::RegisterMapTemplates(); !templates)
        Engine::Log::Error("the level map's templates: " + templates.error());
    Engine::SceneManager::Register("LoadingScene", 0, [popups] { BuildLoadingScene(popups); });
    Engine::SceneManager::Register("HomeScene", 1, BuildHomeScene);
    Engine::SceneManager::Register("LevelScene", 2, BuildLevelScene);
    Engine::SceneManager::Register("GameScene", 3, BuildGameScene);
}

}  // namespace Game
