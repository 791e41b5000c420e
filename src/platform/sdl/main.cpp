// Desktop front end (SDL2): the game in a resizable window, played with the mouse or touch.
// Needs SDL2, SDL2_ttf and SDL2_image, and the assets folder (beside it or installed).
// Leaves out the keyboard, sound and a real ad network (the banner is a placeholder).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "ads/banner.hpp"
#include "engine/memory_high_score_table.hpp"
#include "engine/simple_ini_store.hpp"
#include "engine/file_storage.hpp"
#include "engine/mt_random_source.hpp"
#include "engine/recording_ads.hpp"
#include "game/game.hpp"
#include "game/look.hpp"
#include "platform/sdl/asset_folder.hpp"
#include "platform/sdl/assets.hpp"
#include "platform/sdl/frame_schedule.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/picture_signature.hpp"

namespace {

using namespace factquiz::desktop;

// Every failure to start ends here: one line, status 1.
int fail(const std::string& what)
{
    std::fprintf(stderr, "factquiz: %s\n", what.c_str());
    return 1;
}

// SDL's libraries, shut in the reverse order of their start.
struct sdl_libraries {
    bool ttf = false;
    bool video = false;
    ~sdl_libraries()
    {
        if (ttf)
            TTF_Quit();
        if (video)
            SDL_Quit();
    }
};

struct window_deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct renderer_deleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Where nothing can be stored: the game plays on, its best score lasting one launch.
class no_storage final : public engine::text_storage {
public:
    std::optional<std::string> read(std::string_view, std::size_t) override { return std::nullopt; }
    bool replace(std::string_view, std::string_view) override { return false; }
};

// The test hook --frames N: time N frames from the first press (the press that starts a
// game), print their wall time and quit. The game itself takes no command line.
struct frame_probe {
    long frames = 0; // 0: not asked for
    long counted = 0;
    bool running = false;
    Uint64 first_start = 0;

    // Whether the run is over at the start of a frame; prints the time when it is.
    bool done_at(Uint64 frame_start, const engine::runtime& rt) const
    {
        if (!running || counted < frames)
            return false;
        const double seconds =
            static_cast<double>(frame_start - first_start) / static_cast<double>(SDL_GetPerformanceFrequency());
        std::printf("factquiz: %ld frames in %.4f s at %d frames per second, on %s\n", counted, seconds,
                    rt.frame_rate(), rt.screen().c_str());
        std::fflush(stdout);
        return true;
    }
    void count(Uint64 frame_start, bool pressed)
    {
        if (frames == 0)
            return;
        if (!running && pressed) {
            running = true;
            first_start = frame_start;
        }
        if (running)
            ++counted;
    }
};

window_metrics metrics_of(SDL_Window* window, SDL_Renderer* renderer)
{
    window_metrics m;
    SDL_GetWindowSize(window, &m.window_w, &m.window_h);
    if (SDL_GetRendererOutputSize(renderer, &m.drawable_w, &m.drawable_h) != 0) {
        m.drawable_w = m.window_w;
        m.drawable_h = m.window_h;
    }
    return m;
}

// The first window: the visible area at its own size, or smaller to fit the screen.
engine::extent first_window_size()
{
    const auto view = factquiz::view_size;
    double k = 1.0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Room for the window's title bar and frame, which the usable bounds include.
        constexpr int decoration = 64;
        k = std::min({k, static_cast<double>(usable.w) / view.w, static_cast<double>(usable.h - decoration) / view.h});
    }
    k = std::max(k, 0.25);
    return {static_cast<int>(view.w * k), static_cast<int>(view.h * k)};
}

} // namespace

int main(int argc, char** argv)
{
    frame_probe probe;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        char* end = nullptr;
        if (a == "--frames" && i + 1 < argc && (probe.frames = std::strtol(argv[i + 1], &end, 10)) > 0 &&
            *end == '\0') {
            ++i;
            continue;
        }
        std::fprintf(stderr, "factquiz: the game takes no arguments (--frames N, N >= 1, is a test hook)\n");
        return 2;
    }

    sdl_libraries libs;
    // The assets first, so that a broken install says so even where no window can open.
    if (TTF_Init() != 0)
        return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    libs.ttf = true;
    std::optional<asset_set> assets;
    try {
        assets = asset_set::load(asset_folder());
    } catch (const asset_error& e) {
        return fail(e.what());
    }

    // Mouse and touch each come once: no touches made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display to open a window on (") + SDL_GetError() + ")");
    libs.video = true;
    // Without a display SDL falls back to drivers that show nothing; only someone who asks
    // for one by name (SDL_VIDEODRIVER) gets it.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY reach none)");

    const auto size = first_window_size();
    // Hidden until everything it shows is ready: no half-drawn window.
    std::unique_ptr<SDL_Window, window_deleter> window(
        SDL_CreateWindow("factquiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window)
        return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    std::unique_ptr<SDL_Renderer, renderer_deleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer)
        return fail(std::string("cannot draw into the window (") + SDL_GetError() + ")");

    // The best score lives in save.ini in the user's folder for this game.
    std::unique_ptr<engine::text_storage> storage;
    if (char* pref = SDL_GetPrefPath("", "factquiz")) {
        storage = std::make_unique<engine::file_storage>(pref);
        SDL_free(pref);
    } else {
        std::fprintf(stderr, "factquiz: no folder for save.ini (%s); the best score will not be kept\n",
                     SDL_GetError());
        storage = std::make_unique<no_storage>();
    }
    engine::memory_high_score_table scores;
    engine::simple_ini_store ini(*storage);
    engine::mt_random_source random;
    engine::recording_ads ads;
    engine::services services{scores, ini, random, ads};
    factquiz::game g(services, factquiz::configured_ad_unit());
    g.launch();
    auto& rt = g.runtime();

    painter paint(renderer.get(), *assets);
    SDL_ShowWindow(window.get());

    frame_input input;
    frame_schedule schedule(SDL_GetPerformanceFrequency());
    schedule.restart(SDL_GetPerformanceCounter(), rt.frame_rate());
    picture_signature picture;
    bool paused = false;
    bool wiped = true; // the window holds nothing of ours yet
    for (;;) {
        const Uint64 frame_start = SDL_GetPerformanceCounter();
        if (probe.done_at(frame_start, rt))
            break;

        // Poll: everything since the last frame; the frame takes the first press.
        window_metrics m = metrics_of(window.get(), renderer.get());
        letterbox lb = fit_view(m.drawable_w, m.drawable_h, factquiz::view_size);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) {
                // Shown, uncovered, resized: the window system may have wiped our pixels.
                wiped = true;
                m = metrics_of(window.get(), renderer.get());
                lb = fit_view(m.drawable_w, m.drawable_h, factquiz::view_size);
            }
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                paint.forget_all();
                wiped = true;
            }
            input.take(e, m, lb);
        }
        if (input.quit())
            break;

        // Nobody can see a minimised or hidden window: the game waits, and comes back
        // from now on, without the frames it missed.
        if (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
            paused = true;
            input.next_frame();
            SDL_WaitEventTimeout(nullptr, 500);
            continue;
        }
        if (paused) {
            paused = false;
            wiped = true;
            schedule.restart(SDL_GetPerformanceCounter(), rt.frame_rate());
        }

        // Step: one frame of the game.
        const auto press = input.press();
        input.next_frame();
        if (press)
            rt.press(*press);
        rt.frame();
        probe.count(frame_start, press.has_value());

        // Present: the draw list, then the banner over it; only when the picture changed
        // or was wiped, so a standing screen is drawn once rather than every frame.
        const bool banner = ads.banner_shown();
        const bool changed = picture.changed(rt.drawing(), scores.entries(), banner,
                                             banner ? *ads.banner() : engine::point{}, ads.unit(), lb);
        if (changed || wiped) {
            paint.begin(lb);
            for (const auto& c : rt.drawing().commands())
                paint.draw(c, scores.entries());
            if (banner)
                paint.banner(*ads.banner(), ads.unit());
            paint.end();
            SDL_RenderPresent(renderer.get());
            wiped = false;
        }

        // Wait: sleep until the next frame is due on the absolute schedule, at the rate
        // of the screen now current.
        schedule.advance(SDL_GetPerformanceCounter(), rt.frame_rate());
        if (const Uint32 ms = schedule.sleep_ms(SDL_GetPerformanceCounter()))
            SDL_Delay(ms);
    }
    return 0;
}
