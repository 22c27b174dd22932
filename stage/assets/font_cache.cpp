#include "stage/assets/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "stage/assets/files.h"
#include "stage/assets/texture.h"
#include "stage/base/log.h"

namespace stage {
namespace {

using FontKey = std::pair<std::string, int>;

// Fonts by file and pixel size; a null entry remembers a font that could not be opened.
std::map<FontKey, TTF_Font*>& open_fonts() {
    static std::map<FontKey, TTF_Font*> fonts;
    return fonts;
}

TTF_Font* open_font(const std::string& file, int pixel_size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log_once("SDL_ttf", "cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    const std::optional<std::string> path = find_asset(file);
    TTF_Font* font = path ? TTF_OpenFont(path->c_str(), pixel_size) : nullptr;
    if (!font)
        log_once(file, "missing font: %s", file.c_str());
    return font;
}

TTF_Font* font_for(const std::string& file, float size) {
    const FontKey key{file, std::max(1, static_cast<int>(std::lround(size)))};
    const auto known = open_fonts().find(key);
    if (known != open_fonts().end())
        return known->second;
    TTF_Font* font = open_font(file, key.second);
    open_fonts().emplace(key, font);
    return font;
}

}  // namespace

std::shared_ptr<Texture> render_text(const std::string& text, const std::string& font_file,
                                     float size, Color3B color) {
    TTF_Font* font = font_for(font_file, size);
    if (!font || text.empty())
        return nullptr;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, 255});
    if (!rendered) {
        log_once(font_file + ":" + text, "cannot render \"%s\" with %s: %s", text.c_str(),
                 font_file.c_str(), TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::from_surface(rendered, "");
    SDL_FreeSurface(rendered);
    return texture;
}

void close_fonts() {
    for (const auto& entry : open_fonts()) {
        if (entry.second)
            TTF_CloseFont(entry.second);
    }
    open_fonts().clear();
    if (TTF_WasInit())
        TTF_Quit();
}

}  // namespace stage
