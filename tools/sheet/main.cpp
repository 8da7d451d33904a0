// brambix_sheet OUT.png [--columns N] [--scale F] PICTURE.png...
// Writes a contact sheet of the pictures, each scaled by F (0.25 by default) into a cell of the
// largest picture's scaled size, in rows of N (7 by default), labelled with its file name without
// the extension. Exit codes: 0 done, 1 a picture or the sheet could not be read or written, 2 a
// bad command line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/art/ContactSheet.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

template <class T>
bool Number(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "brambix_sheet: %s\nusage: brambix_sheet OUT.png [--columns N] [--scale F] PICTURE.png...\n",
                 problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    int columns = 7;
    float scale = 0.25f;
    std::vector<std::string> pictures;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--columns" || a == "--scale") {
            if (i + 1 >= args.size()) return Usage(a + " needs a value");
            const std::string& v = args[++i];
            const bool ok =
                a == "--columns" ? Number(v, columns) && columns >= 1 : Number(v, scale) && scale > 0 && scale <= 1;
            if (!ok) return Usage(a + " does not take \"" + v + "\"");
        } else if (out.empty()) {
            out = a;
        } else {
            pictures.push_back(a);
        }
    }
    if (out.empty() || pictures.empty()) return Usage("give the sheet's file and at least one picture");

    // The sheet draws one world unit per pixel; a picture's sprite is a unit per 1 / scale of its
    // pixels, so it shows scaled.
    std::vector<Game::Art::SheetEntry> entries;
    int widest = 0, tallest = 0;
    for (const std::string& path : pictures) {
        auto image = Engine::Image::Load(path);
        if (!image) {
            std::fprintf(stderr, "brambix_sheet: %s\n", image.error().c_str());
            return 1;
        }
        widest = std::max(widest, image->width());
        tallest = std::max(tallest, image->height());
        const std::string label = std::filesystem::path(path).stem().string();
        auto texture = Engine::Texture::FromImage(label, std::move(*image));
        entries.push_back({Engine::Sprite::Create(label, texture, 1 / scale), label});
    }
    // A cell holds the scaled picture with the margin the sheet keeps round it.
    Game::Art::SheetLayout layout{.columns = columns,
                                  .cellWidth = static_cast<int>(std::lround(widest * scale / 0.86f)),
                                  .cellHeight = static_cast<int>(std::lround(tallest * scale / 0.86f)),
                                  .labelHeight = 40,
                                  .fontSize = 26,
                                  .pixelsPerUnit = 1};
    auto sheet = Game::Art::RenderContactSheet(entries, layout);
    if (!sheet) {
        std::fprintf(stderr, "brambix_sheet: %s\n", sheet.error().c_str());
        return 1;
    }
    if (auto saved = sheet->SavePNG(out); !saved) {
        std::fprintf(stderr, "brambix_sheet: cannot write %s: %s\n", out.c_str(), saved.error().c_str());
        return 1;
    }
    return 0;
}
