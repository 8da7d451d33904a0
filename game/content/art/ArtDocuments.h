#pragma once
// The SVG documents of the game's art, one function per picture. Each returns a whole document
// whose view box is the picture's size in phone pixels.
#include <string>

namespace Game::Art::Documents {

// Board pieces (PieceArt.cpp).
std::string Block1();
std::string Block2();
std::string Block3();
std::string Block4();
std::string Block5();
std::string Block6();
std::string Empty();
std::string Ball();
std::string Stone();
std::string Stone2();
std::string Collectable();
std::string Ice();
std::string HorizontalBomb();
std::string VerticalBomb();
std::string Dynamite();
std::string ColorBomb();
std::string BackgroundTile();

// Scenes (SceneArt.cpp): full-screen, portrait, drawn on a 1080 x 1920 view box with scenery
// running past the sides for wider screens.
std::string Backdrop0();
std::string Backdrop1();
std::string Backdrop2();
std::string Backdrop3();
std::string Backdrop4();
std::string Backdrop5();
std::string Backdrop6();
std::string LoadingScreen();

// Particles (ParticleArt.cpp): white, for tinting.
std::string ParticleDot();
std::string ParticleShard();
std::string ParticleStar();
std::string ParticleSpark();

// Interface kit (UiArt.cpp).
std::string Panel();
std::string PanelInner();
std::string ProgressBar();
std::string ProgressFill();
std::string ButtonGreen();
std::string ButtonBlue();
std::string ButtonOrange();
std::string ButtonRed();
std::string ButtonPurple();
std::string ButtonGrey();
std::string Knob();
std::string Close();
std::string Coin();
std::string CoinPile();
std::string OfferwallPoints();
std::string Heart();
std::string StarOn();
std::string StarOff();
std::string Tick();
std::string Cross();
std::string Hint();
std::string Freeze();
std::string SkipTicket();
std::string Settings();
std::string Shop();
std::string Lock();
std::string LevelButtonCurrent();
std::string LevelButtonPlayed();
std::string LevelButtonLocked();
std::string AvatarGirl();
std::string AvatarBoy();
std::string Home();
std::string Worlds();
std::string Missions();
std::string Bell();
std::string Pointer();

// Icons of the level's popups (PopupArt.cpp).
std::string SoundOn();
std::string SoundOff();
std::string MusicOn();
std::string MusicOff();
std::string Replay();
std::string Exit();
std::string Refresh();
std::string Moves();
std::string Clock();
std::string Video();

// The missions calendar (MissionArt.cpp).
std::string DayTile();
std::string DayTileToday();
std::string DayRing();
std::string CalendarIcon();
// The prize wheel and the level-end popups' icons (WheelArt.cpp).
std::string WheelDisc();
std::string WheelLine();
std::string WheelHub();
std::string WheelPointer();
std::string NoAds();

// The daily reward (RewardArt.cpp): the day cards, the gifts, every booster and the level skip.
std::string DayCard();
std::string DayCardToday();
std::string GiftBox();
std::string Gift();
std::string AllBoosters();
std::string SkipLevel();

// The level map (MapArt.cpp): two scenery tiles per world theme with the page's path, the shine of
// the current level and the avatar's pin.
std::string MapWorld1();
std::string MapWorld1B();
std::string MapWorld2();
std::string MapWorld2B();
std::string MapWorld3();
std::string MapWorld3B();
std::string MapWorld4();
std::string MapWorld4B();
std::string MapWorld5();
std::string MapWorld5B();
std::string MapShine();
std::string AvatarPin();

}  // namespace Game::Art::Documents
