#pragma once
// The game's sounds, synthesised in code (no sound files) and registered in the clip registry
// (Engine::AudioClips) by the names the game plays. Each clip's length is fixed here; its samples
// are made the first time the audio device needs them, so a silent run never makes them.
#include <array>
#include <string_view>

#include "platform/engine/Result.h"

namespace Game::Sound {

// Effects, by the names the sound service plays them under.
inline constexpr std::string_view kButton = "Button";
inline constexpr std::string_view kBuyPopButton = "BuyPopButton";
inline constexpr std::string_view kCoinsPopButton = "CoinsPopButton";
inline constexpr std::string_view kWin = "Win";
inline constexpr std::string_view kCubePress = "CubePress";
inline constexpr std::string_view kCubePressError = "CubePressError";
inline constexpr std::string_view kIceBreak = "IceBreak";
inline constexpr std::string_view kBall = "Ball";
inline constexpr std::string_view kStone = "Stone";
inline constexpr std::string_view kCollectable = "Collectable";
inline constexpr std::string_view kBoosterAward = "BoosterAward";
inline constexpr std::string_view kBomb = "Bomb";
inline constexpr std::string_view kColorBomb = "ColorBomb";
inline constexpr std::string_view kDynamite = "Dynamite";
inline constexpr std::string_view kReachedGoal = "ReachedGoal";
// The prize wheels' tick as a piece passes the pointer.
inline constexpr std::string_view kWheelTick = "WheelTick";
// The music, a seamless loop.
inline constexpr std::string_view kBackgroundMusic = "BackgroundMusic";

inline constexpr std::array<std::string_view, 16> kEffects = {
    kButton, kBuyPopButton, kCoinsPopButton, kWin,  kCubePress, kCubePressError, kIceBreak,  kBall,
    kStone,  kCollectable,  kBoosterAward,   kBomb, kColorBomb, kDynamite,       kReachedGoal, kWheelTick};

// Registers every clip, replacing the clips of an earlier call.
Engine::Result<void> RegisterGameSounds();

}  // namespace Game::Sound
