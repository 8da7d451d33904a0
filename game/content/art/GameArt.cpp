/*
 * Lists the game's pictures in one table of paths, design sizes, borders and drawing functions,
 * and turns that table into registered sprites for the current screen profile. Registration works
 * out each piece's pixel size, wraps its drawing function in a lazy texture and registers a sprite
 * whose border and pixels per unit are scaled to match. Nothing is drawn at that point: the SVG
 * text is made and rasterised when the texture asks for its pixels. The table holds design sizes
 * only, so it outlives a change of profile, while the sprites have to be registered again.
 */
#include "game/content/art/GameArt.h"

#include <cmath>
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/ArtPaths.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/render/SvgRaster.h"

namespace Game::Art {
namespace {

using namespace Documents;

// The drawing function is stored, not called, so building the table makes no SVG. The pivot keeps
// its default, the middle.
ArtPiece Piece(std::string_view path, int w, int h, std::string (*doc)(), Engine::Vec4 border = {}) {
    ArtPiece p;
    p.path = path;
    p.width = w;
    p.height = h;
    p.document = doc;
    p.border = border;
    return p;
}

// The size here is only the phone's nominal canvas; SizeOnProfile sees the fullScreen flag and
// takes the screen's own size instead.
ArtPiece Screenful(std::string_view path, std::string (*doc)()) {
    ArtPiece p;
    p.path = path;
    p.width = 1080;
    p.height = 1920;
    p.fullScreen = true;
    p.document = doc;
    return p;
}

// Each path must appear once, or registration reports an error, but a drawing may serve several
// paths: HorizontalBomb is both a 120 px board piece and a 128 px booster icon, each with its own
// texture. ArtPiece keeps a view of the path, so the path constants must live as long as the
// table.
std::vector<ArtPiece> MakeCatalogue() {
    const int block = 120;  // one board cell on the phone
    return {
        Piece(kBlocks[0], block, block, Block1),
        Piece(kBlocks[1], block, block, Block2),
        Piece(kBlocks[2], block, block, Block3),
        Piece(kBlocks[3], block, block, Block4),
        Piece(kBlocks[4], block, block, Block5),
        Piece(kBlocks[5], block, block, Block6),
        Piece(kBall, block, block, Ball),
        Piece(kStone, block, block, Stone),
        Piece(kStone2, block, block, Stone2),
        Piece(kCollectable, block, block, Collectable),
        Piece(kEmpty, block, block, Empty),
        Piece(kIce, block, block, Ice),
        Piece(kSpecials[0], block, block, HorizontalBomb),
        Piece(kSpecials[1], block, block, VerticalBomb),
        Piece(kSpecials[2], block, block, Dynamite),
        Piece(kSpecials[3], block, block, ColorBomb),
        // Drawn at 0.55 scale under each cell, so 224 px cover a 120 px cell and its spacing.
        Piece(kBackgroundTile, 224, 224, BackgroundTile),
        Piece(kParticleDot, 64, 64, ParticleDot),
        Piece(kParticleShard, 64, 64, ParticleShard),
        Piece(kParticleStar, 64, 64, ParticleStar),
        Piece(kParticleSpark, 64, 64, ParticleSpark),
        Piece(kPanel, 192, 192, Panel, {64, 64, 64, 64}),
        Piece(kPanelInner, 96, 96, PanelInner, {32, 32, 32, 32}),
        Piece(kProgressBar, 128, 56, ProgressBar, {28, 24, 28, 24}),
        Piece(kProgressFill, 128, 56, ProgressFill, {28, 24, 28, 24}),
        Piece(kButtonGreen, 240, 128, ButtonGreen, {56, 60, 56, 56}),
        Piece(kButtonBlue, 240, 128, ButtonBlue, {56, 60, 56, 56}),
        Piece(kButtonOrange, 240, 128, ButtonOrange, {56, 60, 56, 56}),
        Piece(kButtonRed, 240, 128, ButtonRed, {56, 60, 56, 56}),
        Piece(kButtonPurple, 240, 128, ButtonPurple, {56, 60, 56, 56}),
        Piece(kButtonGrey, 240, 128, ButtonGrey, {56, 60, 56, 56}),
        Piece(kKnob, 96, 96, Knob),
        Piece(kClose, 96, 96, Close),
        Piece(kCoin, 96, 96, Coin),
        Piece(kCoinPile, 200, 160, CoinPile),
        Piece(kOfferwallPoints, 96, 96, OfferwallPoints),
        Piece(kHeart, 96, 96, Heart),
        Piece(kStarOn, 128, 128, StarOn),
        Piece(kStarOff, 128, 128, StarOff),
        Piece(kTick, 96, 96, Tick),
        Piece(kCross, 96, 96, Cross),
        Piece(kBoosterIcons[0], 128, 128, HorizontalBomb),
        Piece(kBoosterIcons[1], 128, 128, VerticalBomb),
        Piece(kBoosterIcons[2], 128, 128, Dynamite),
        Piece(kBoosterIcons[3], 128, 128, ColorBomb),
        Piece(kHint, 128, 128, Hint),
        Piece(kFreeze, 128, 128, Freeze),
        Piece(kSkipTicket, 160, 112, SkipTicket),
        Piece(kSettings, 128, 128, Settings),
        Piece(kShop, 128, 128, Shop),
        Piece(kLock, 96, 96, Lock),
        Piece(kLevelButtonCurrent, 160, 160, LevelButtonCurrent),
        Piece(kLevelButtonPlayed, 160, 160, LevelButtonPlayed),
        Piece(kLevelButtonLocked, 160, 160, LevelButtonLocked),
        Piece(kAvatarGirl, 160, 160, AvatarGirl),
        Piece(kAvatarBoy, 160, 160, AvatarBoy),
        Piece(kHome, 128, 128, Home),
        Piece(kWorlds, 128, 128, Worlds),
        Piece(kMissions, 128, 128, Missions),
        Piece(kBell, 128, 128, Bell),
        Piece(kPointer, 136, 160, Pointer),
        Piece(kMapShine, 240, 240, MapShine),
        Piece(kAvatarPin, 170, 210, AvatarPin),
        Piece(kSoundOn, 128, 128, SoundOn),
        Piece(kSoundOff, 128, 128, SoundOff),
        Piece(kMusicOn, 128, 128, MusicOn),
        Piece(kMusicOff, 128, 128, MusicOff),
        Piece(kReplay, 128, 128, Replay),
        Piece(kExit, 128, 128, Exit),
        Piece(kRefresh, 128, 128, Refresh),
        Piece(kMoves, 128, 128, Moves),
        Piece(kClock, 128, 128, Clock),
        Piece(kVideo, 128, 128, Video),
        Piece(kDayTile, 128, 128, DayTile),
        Piece(kDayTileToday, 128, 128, DayTileToday),
        Piece(kDayRing, 144, 144, DayRing),
        Piece(kCalendar, 128, 128, CalendarIcon),
        Piece(kWheelDisc, 600, 600, WheelDisc),
        Piece(kWheelLine, 16, 300, WheelLine),
        Piece(kWheelHub, 160, 160, WheelHub),
        Piece(kWheelPointer, 100, 136, WheelPointer),
        Piece(kNoAds, 128, 128, NoAds),
        Piece(kDayCard, 120, 120, DayCard, {40, 40, 40, 40}),
        Piece(kDayCardToday, 120, 120, DayCardToday, {40, 40, 40, 40}),
        Piece(kGiftBox, 240, 240, GiftBox),
        Piece(kGift, 200, 200, Gift),
        Piece(kAllBoosters, 128, 128, AllBoosters),
        Piece(kSkipLevel, 128, 128, SkipLevel),
        Screenful(kBackdrops[0], Backdrop0),
        Screenful(kBackdrops[1], Backdrop1),
        Screenful(kBackdrops[2], Backdrop2),
        Screenful(kBackdrops[3], Backdrop3),
        Screenful(kBackdrops[4], Backdrop4),
        Screenful(kBackdrops[5], Backdrop5),
        Screenful(kBackdrops[6], Backdrop6),
        Screenful(kLoadingScreen, LoadingScreen),
        // A map page's tile: 1440 wide, the tablet canvas's width, stacked up the page.
        Piece(kMapTiles[0], 1440, 1920, MapWorld1),
        Piece(kMapTiles[1], 1440, 1920, MapWorld1B),
        Piece(kMapTiles[2], 1440, 1920, MapWorld2),
        Piece(kMapTiles[3], 1440, 1920, MapWorld2B),
        Piece(kMapTiles[4], 1440, 1920, MapWorld3),
        Piece(kMapTiles[5], 1440, 1920, MapWorld3B),
        Piece(kMapTiles[6], 1440, 1920, MapWorld4),
        Piece(kMapTiles[7], 1440, 1920, MapWorld4B),
        Piece(kMapTiles[8], 1440, 1920, MapWorld5),
        Piece(kMapTiles[9], 1440, 1920, MapWorld5B),
    };
}

// A picture that cannot be drawn shows as a magenta square, so the fault is seen; the reason is
// logged once.
Engine::Image Fallback(int w, int h) { return Engine::Image(w, h, {1, 0, 1, 1}); }

}  // namespace

// Built on the first call and kept until the program ends, so references to its pieces stay valid
// and every caller sees the same order.
const std::vector<ArtPiece>& Catalogue() {
    static const std::vector<ArtPiece> catalogue = MakeCatalogue();
    return catalogue;
}

void SizeOnProfile(const ArtPiece& piece, int& width, int& height) {
    if (piece.fullScreen) {
        width = Engine::Screen::width();
        height = Engine::Screen::height();
        return;
    }
    const float s = Engine::Screen::ResolutionScale();
    width = std::max(1, static_cast<int>(std::lround(piece.width * s)));
    height = std::max(1, static_cast<int>(std::lround(piece.height * s)));
}

// A piece that cannot be registered does not stop the rest: the errors are gathered and returned
// as one, with the other pieces already in place. The old art is removed in a pass of its own,
// because removing each path just before adding it would hide a duplicate.
Engine::Result<void> RegisterGameArt() {
    const float s = Engine::Screen::ResolutionScale();
    std::string failures;
    // Art of an earlier start goes first; a path listed twice in the catalogue is then an error.
    for (const ArtPiece& piece : Catalogue()) Engine::Sprites::Unregister(piece.path);
    for (const ArtPiece& piece : Catalogue()) {
        int w = 0, h = 0;
        SizeOnProfile(piece, w, h);
        std::string path(piece.path);
        // Copied out so that the callback below captures plain values and holds no reference to
        // the piece.
        auto document = piece.document;
        // The callback runs later, perhaps under another profile, so it keeps the size computed
        // now; the texture was declared with that size and the pixels must match it. A failed
        // drawing gives a fallback of the same size, which leaves layouts as they were.
        auto texture = Engine::Texture::Lazy(path, w, h, [path, document, w, h] {
            auto image = Engine::RasteriseSvg(document(), w, h);
            if (image) return std::move(*image);
            Engine::Log::Error("the picture \"" + path + "\" cannot be drawn: " + image.error());
            return Fallback(w, h);
        });
        // Borders count texture pixels, so they grow with the texture and are rounded to whole
        // pixels: at 2048 / 1920 a button's 56 becomes 60 and its 60 becomes 64. Left unscaled,
        // the slices would cut through the corners of the larger picture.
        const Engine::Vec4 border{std::round(piece.border.x * s), std::round(piece.border.y * s),
                                  std::round(piece.border.z * s), std::round(piece.border.w * s)};
        // Pixels per unit grow by the same factor as the texture, which keeps the world size: a
        // block is 120 px at 100 per unit or 128 px at 106.67, and 1.2 units either way.
        auto sprite = Engine::Sprite::Create(path, std::move(texture), kPixelsPerUnit * s, piece.pivot, border);
        if (auto added = Engine::Sprites::Register(path, std::move(sprite)); !added) failures += added.error() + "; ";
    }
    if (!failures.empty()) return Engine::Err(failures);
    return Engine::Ok();
}

}  // namespace Game::Art
