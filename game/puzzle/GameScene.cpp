#include "game/puzzle/GameScene.h"

namespace Ostrevan::Game::Scenes {

// The board's logic fills these in; until then the scene only holds its instance.
void GameScene::Awake() {
    if (!instance) instance = this;
}
void GameScene::Start() {}
void GameScene::Update() {}
void GameScene::OnEnable() {}
void GameScene::OnDisable() {}
void GameScene::OnDestroy() {}

void GameScene::ResetLevelData() {}
void GameScene::CreateBackgroundTiles() {}
void GameScene::SetPurchasableBoostersData() {}
void GameScene::RestartGame() { ResetLevelData(); }
void GameScene::OpenPopupByName(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                                bool darkenBackground) {
    BaseScene::OpenPopupByName(popupName, std::move(onOpened), darkenBackground);
    isPopUpOpen = true;
}
void GameScene::ClosePopup() {
    BaseScene::ClosePopup();
    isPopUpOpen = false;
}
void GameScene::OnSettingsButtonPressed() {}
void GameScene::OnShopButtonPressed() {}
void GameScene::SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)>) {}
void GameScene::SetLevelData(Common::LimitType, int, int, int, int, int, int) {}

void GameScene::GetMatches(Engine::Object*, std::vector<Engine::Object*>&) {}
void GameScene::DestroyBlock(TileEntity*) {}
int GameScene::DestroyIce(Engine::Object*, int) { return 0; }
int GameScene::DestroyConnectedStones(int) { return 0; }
int GameScene::DestroyTileEntity(TileEntity*, int, bool) { return 0; }
void GameScene::ShowScoreText(int, float, float) {}
void GameScene::UpdateScore(int) {}
Engine::Object* GameScene::CreateBlock(Engine::Object* piece) { return piece; }
bool GameScene::IsColorBlock(Engine::Object*) const { return false; }
bool GameScene::IsBoosterBlock(Engine::Object*) const { return false; }
bool GameScene::IsEmptyBlock(Engine::Object*) const { return false; }
bool GameScene::IsStoneBlock(Engine::Object*) const { return false; }
bool GameScene::IsStone2Block(Engine::Object*) const { return false; }
bool GameScene::IsValidTileEntity(int x, int y) const { return x >= 0 && y >= 0 && x < level.width && y < level.height; }

Engine::Routine GameScene::ApplyGravityAsync() { co_return; }
void GameScene::ApplyGravity() {}
Engine::Object* GameScene::CreateNewBlock() { return nullptr; }
void GameScene::CheckForCollectables() {}
void GameScene::HighlightRandomMatch(bool) {}
Engine::Routine GameScene::RegenerateLevel() { co_return; }

void GameScene::CreateBooster(int, int) {}
void GameScene::CreateBooster(BoosterType, int, bool) {}
void GameScene::CreateBooster(Engine::Object*, int) {}
Ostrevan::Core::ObjectPool* GameScene::GetBoosterPool(BoosterType) const { return nullptr; }
void GameScene::DestroyBooster(TileEntity*) {}
void GameScene::DestroyBoosterRecursive(TileEntity*, std::vector<Engine::Object*>&, std::vector<Engine::Object*>&) {}
void GameScene::OnBooster1ButtonPressed() {}
void GameScene::OnBooster2ButtonPressed() {}
void GameScene::OnBooster3ButtonPressed() {}
void GameScene::OnBooster4ButtonPressed() {}
void GameScene::OnBoosterButtonPressed(BuyBoosterButton*) {}
void GameScene::EnableBoosterMode(BuyBoosterButton*) {}
void GameScene::FadeInInGameBoosterOverlay() {}
void GameScene::FadeOutInGameBoosterOverlay() {}

void GameScene::StartGame() { gameStarted = true; }
void GameScene::UpdateLimitText() {}
void GameScene::PerformMove(bool) {}
Engine::Routine GameScene::StartCountdown() { co_return; }
void GameScene::CheckEndGame() {}
void GameScene::EndGame() { gameFinished = true; }
Engine::Routine GameScene::AwardBoosters() { co_return; }
Engine::Routine GameScene::DestoyRemainingBoosters() { co_return; }
Engine::Routine GameScene::OpenWinPopupAsync() { co_return; }
Engine::Routine GameScene::OpenNoMovesOrTimePopupAsync() { co_return; }
void GameScene::OpenWinPopup() {}
void GameScene::OpenNoMovesOrTimePopup() {}
void GameScene::OpenLosePopup() {}
void GameScene::Continue() { gameFinished = false; }
void GameScene::ApplyPenalty() {}
Engine::Routine GameScene::AnimateLimitDown(int) { co_return; }
void GameScene::ClearDataAfterSendEvent() {}
void GameScene::AppReviewOpen() {}

void GameScene::LoadHints() {}
void GameScene::LoadFreeze() {}
void GameScene::thingsToDoWhenPurchaseSuccessful() {
    LoadFreeze();
    LoadHints();
}
void GameScene::OnHintButtonPressed() {}
void GameScene::OnFreezeButtonPressed() {}
void GameScene::ActivateFreezeEffect() {}
Engine::Routine GameScene::timerWillStopForSomeSec() { co_return; }

int GameScene::CellIndexOf(const Engine::Object* piece) const {
    for (size_t i = 0; i < tileEntities.size(); ++i)
        if (tileEntities[i] == piece) return static_cast<int>(i);
    return -1;
}

}  // namespace Ostrevan::Game::Scenes
