// Desktop front end (SDL2): reading and checking the shipped assets.
// Needs SDL_image's SVG reader and SDL_ttf.
// Leaves out the user's system: no font or picture is looked up outside assets/.
#include "platform/sdl/assets.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL_image 2.6 or later is needed: it reads SVG at any size"
#endif

namespace factquiz::desktop {

namespace {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> read_whole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string read_asset(const std::string& path, std::string_view what)
{
    auto bytes = read_whole(path);
    if (!bytes)
        throw asset_error("missing " + std::string(what) + ": looked for " + path);
    return std::move(*bytes);
}

struct surface_deleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct font_deleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

void check_svg(const std::string& path, const std::string& svg, engine::extent size)
{
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    std::unique_ptr<SDL_Surface, surface_deleter> s(rw ? IMG_LoadSVG_RW(rw) : nullptr);
    if (rw)
        SDL_RWclose(rw);
    if (!s)
        throw asset_error("image " + path + " will not load: " + IMG_GetError());
    if (s->w != size.w || s->h != size.h)
        throw asset_error("image " + path + " is " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                          "; the game needs it " + std::to_string(size.w) + "x" + std::to_string(size.h));
}

void check_font(const std::string& path, const std::string& bytes, const font_face& face)
{
    std::unique_ptr<TTF_Font, font_deleter> f(
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, face.size));
    if (!f)
        throw asset_error("font " + path + " will not load: " + TTF_GetError());
    // The fact texts use typographic quotes; a face without them would show boxes.
    for (Uint32 c : {0x2018u, 0x2019u, static_cast<Uint32>('A')}) {
        if (!TTF_GlyphIsProvided32(f.get(), c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw asset_error("font " + path + " lacks a character the game shows: " + code);
        }
    }
}

} // namespace

asset_set asset_set::load(const std::string& folder)
{
    asset_set a;
    for (const auto& entry : factquiz::picture_table) {
        const std::string path = folder + "images/" + std::string(entry.file);
        std::string svg = read_asset(path, "image " + std::string(entry.file));
        check_svg(path, svg, entry.size);
        a.svgs_.emplace(std::string(entry.name), std::move(svg));
    }
    for (const auto& face : font_faces) {
        if (a.fonts_.contains(face.file))
            continue;
        const std::string path = folder + "fonts/" + std::string(face.file);
        std::string bytes = read_asset(path, "font " + std::string(face.file));
        check_font(path, bytes, face);
        a.fonts_.emplace(std::string(face.file), std::move(bytes));
    }
    return a;
}

const std::string* asset_set::svg(std::string_view image) const
{
    auto it = svgs_.find(image);
    return it == svgs_.end() ? nullptr : &it->second;
}

const std::string* asset_set::font(std::string_view file) const
{
    auto it = fonts_.find(file);
    return it == fonts_.end() ? nullptr : &it->second;
}

} // namespace factquiz::desktop
