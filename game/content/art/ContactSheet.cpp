/*
 * Builds a small world of its own, puts a background cell and, where the entry has one, a sprite
 * at each place of a grid, draws it with the software renderer and reads the pixels back. The
 * overload without arguments turns the art catalogue into entries and a layout scaled to the
 * current profile, then hands both to the general one. The screen profile is shared state: it is
 * swapped for one of the sheet's size while the world is drawn, then put back. Labels come last
 * because they are blended straight into the finished pixels.
 */
#include "game/content/art/ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/art/GameArt.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/window/SoftwareRenderer.h"

namespace Game::Art {
namespace {

constexpr int kColumns = 7;
// Where this file is missing the font stays null and the sheet is still returned, without labels.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes a label under a cell with SDL_ttf (skipped when the font is missing).
void Label(Engine::Image& sheet, TTF_Font* font, const std::string& text, int centreX, int top) {
    if (!font) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 40, 48, 255});
    if (!rendered) return;
    // RGBA32 fixes the order of the bytes, not of a word, so p[0] to p[3] below are red, green,
    // blue and alpha on every machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    // A label wider than its cell runs over both neighbours alike; only the sheet's edges clip it.
    const int x0 = centreX - rgba->w / 2;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            int sx = x0 + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= sheet.width() || sy >= sheet.height()) continue;
            const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            float a = p[3] / 255.0f;
            if (a <= 0) continue;
            Engine::Color under = sheet.GetPixel(sx, sy);
            Engine::Color over = Engine::Color::FromBytes(p[0], p[1], p[2]);
            sheet.SetPixel(sx, sy, Engine::Color::Lerp(under, over, a).WithAlpha(1));
        }
    SDL_FreeSurface(rgba);
}

}  // namespace

Engine::Result<Engine::Image> RenderContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    // A copy, since the profile it is taken from is replaced below.
    const Engine::DeviceProfile saved = Engine::Screen::profile();
    const float ppu = layout.pixelsPerUnit;
    const int columns = std::max(1, layout.columns);
    const int width = layout.cellWidth, height = layout.cellHeight;
    const int pitch = height + layout.labelHeight;
    // Rounds up: 15 entries in 7 columns give 21 / 7 = 3 rows. An empty list gives 0, raised to 1
    // so that the sheet keeps a height.
    const int rows = std::max(1, (static_cast<int>(entries.size()) + columns - 1) / columns);

    Engine::DeviceProfile sheet;
    sheet.name = saved.name + " contact sheet";
    sheet.width = columns * width;
    sheet.height = rows * pitch;
    sheet.dpi = saved.dpi;
    sheet.safeArea = {0, 0, static_cast<float>(sheet.width), static_cast<float>(sheet.height)};

    auto renderer = Engine::SoftwareRenderer::Create(sheet.width, sheet.height);
    if (!renderer) return Engine::Err(renderer.error());

    Engine::Image pixels;
    {
        Engine::World world(Engine::WorldOptions{.headless = true});
        // No return stands between this switch and the restoring call, so a failed draw puts the
        // profile back too.
        Engine::Screen::SetProfile(sheet);
        Engine::Object* camObject = Engine::Object::Create("Sheet Camera");
        // The world's origin is the sheet's top left corner and y runs negative downwards, so the
        // camera sits at half the sheet: 2100 px at 100 per unit puts it at x 10.5.
        camObject->transform().SetLocalPosition({sheet.width / (2 * ppu), -sheet.height / (2 * ppu), -10});
        auto* camera = camObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(sheet.height / (2 * ppu));
        camera->SetBackgroundColor({0.93f, 0.93f, 0.95f, 1});

        auto light = Engine::Sprite::Create("Sheet/Light", Engine::Texture::Solid("Sheet/Light", {0.86f, 0.87f, 0.9f, 1}), 1);
        auto dark = Engine::Sprite::Create("Sheet/Dark", Engine::Texture::Solid("Sheet/Dark", {0.78f, 0.79f, 0.83f, 1}), 1);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            // The centre of the picture part, without the label strip: entry 8 of 7 columns, with
            // 300 px cells and 34 px labels at 100 per unit, lies at 4.5, -4.84.
            const float cx = (col * width + width * 0.5f) / ppu, cy = -(row * pitch + height * 0.5f) / ppu;
            Engine::Object* back = Engine::Object::Create("Cell");
            back->transform().SetLocalPosition({cx, cy, 0});
            back->transform().SetLocalScale({(width - 6) / ppu, (height - 6) / ppu, 1});
            auto* backSprite = back->AddComponent<Engine::SpriteRenderer>();
            backSprite->SetSprite((row + col) % 2 ? dark : light);
            backSprite->SetSortingOrder(-1);

            const Engine::SpritePtr& sprite = entries[i].sprite;
            // The cell behind is already made, so an entry without a sprite still shows as an
            // empty one.
            if (!sprite) continue;
            Engine::Object* o = Engine::Object::Create(entries[i].label);
            o->transform().SetLocalPosition({cx, cy, 0});
            auto* sr = o->AddComponent<Engine::SpriteRenderer>();
            sr->SetSprite(sprite);
            const Engine::Vec2 size = sprite->SizeInUnits();
            const Engine::Vec2 room{(width * 0.86f) / ppu, (height * 0.86f) / ppu};
            if (sprite->border != Engine::Vec4{}) {
                // Stretched: wider than made (up to the cell), and a little taller.
                sr->SetDrawMode(Engine::SpriteDrawMode::Sliced);
                // A 1.92 unit panel in a 300 px cell at 100 per unit asks for 3.07 by 2.4 and gets
                // 2.58 by 2.4.
                sr->SetSize({std::min(room.x, size.x * 1.6f), std::min(room.y, size.y * 1.25f)});
            } else {
                // The smallest ratio keeps the proportions: in 2.58 units of room, a picture of
                // 10.8 by 19.2 is scaled by 0.134, while a 1.2 unit block stays at 1.
                const float fit = std::min({1.0f, room.x / size.x, room.y / size.y});
                o->transform().SetLocalScale({fit, fit, 1});
            }
        }
        Engine::DrawList list;
        Engine::RenderPipeline::Collect(list);
        auto drawn = (*renderer)->Draw(list);
        Engine::Screen::SetProfile(saved);
        if (!drawn) return Engine::Err(drawn.error());
        pixels = (*renderer)->ReadPixels();
    }

    // When the caller already runs SDL_ttf it is neither started nor shut down here, so the
    // caller's fonts stay usable.
    const bool ttfWasUp = TTF_WasInit() > 0;
    if (ttfWasUp || TTF_Init() == 0) {
        TTF_Font* font = TTF_OpenFont(kFont, std::max(10, layout.fontSize));
        for (size_t i = 0; i < entries.size(); ++i) {
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            Label(pixels, font, entries[i].label, col * width + width / 2, row * pitch + height + 2);
        }
        if (font) TTF_CloseFont(font);
        if (!ttfWasUp) TTF_Quit();
    }
    return pixels;
}

Engine::Result<Engine::Image> RenderContactSheet() {
    // One scale for every size keeps the sheet's proportions on each profile: at 2048 / 1920 the
    // cells are 320 px, the label strips 36 and the font 21.
    const float s = Engine::Screen::ResolutionScale();
    const int cell = static_cast<int>(std::lround(300 * s));
    SheetLayout layout{.columns = kColumns,
                       .cellWidth = cell,
                       .cellHeight = cell,
                       .labelHeight = static_cast<int>(std::lround(34 * s)),
                       .fontSize = static_cast<int>(std::lround(20 * s)),
                       .pixelsPerUnit = kPixelsPerUnit * s};
    std::vector<SheetEntry> entries;
    for (const auto& piece : Catalogue())
        entries.push_back({Engine::Sprites::Get(piece.path), std::string(piece.path)});
    return RenderContactSheet(entries, layout);
}

}  // namespace Game::Art
