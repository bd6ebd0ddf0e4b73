// The real game's frame in each of its states (title, room idle, room walking, computer open, a live video
// with a full chat at 1,000,000 subscribers), drawn every frame at 1280x720, beside two bare-SDL floors
// that draw on the same kind of renderer in the same run:
//   plain   the same number of draws as the frame made, of plain opaque rectangles and small opaque
//           pictures: what that many draws cost a bare SDL program
//   replay  the very primitives the frame drew (every picture copied 1:1 at its on-screen size, every
//           rectangle filled, every triangle list as it was), the fast way each allows
// The counters, in milliseconds of the process's CPU time (every thread: a window's renderer may draw on
// threads of its own; the machine is shared, so other processes do not count):
//   game_ms    the game's frame (logic and drawing)   plain_ms / replay_ms   the floors' frames
//   plain_ratio, replay_ratio   game_ms over each floor         draws   primitives the frame drew
//   wall_ms    the game's frame by the wall clock      plain_wall_ms   the plain floor's, likewise
// Headless draws off-screen with the software renderer; the windowed variants draw in a window and
// present every frame (they run where a display exists, under xvfb-run, and are skipped otherwise).
// WindowedIdleRoom leaves the room alone for ten seconds in the game's run loop, where a frame the same as
// the last is not drawn, and gives the process's CPU in percent of one core beside a bare loop drawing and
// presenting as many plain draws for as long.
// The hour-long video steps a whole hour at a long frame length and reports its peak memory and the
// frame cost of its last minute against its first.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/RunLoop.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/util/Random.h"
#include "engine/util/SeededRandom.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveSystem.h"
#include "game/House/PlayerMovement.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VideoConfigs.h"
#include "scenes/Room.h"
#include "scenes/Scenes.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/SeededSave.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// The process's CPU time, every thread's: the machine is shared, and a frame's cost is the work it does,
// wherever it is done.
struct Clock {
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
};

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double MsSince(double t0) {
    return Clock::now() - t0;
}

// One primitive as the frame drew it, in screen pixels (origin bottom left), and what the floor needs
// to draw it the fast way: whether its colour is opaque, whether its picture is one plain colour.
struct Primitive {
    enum Kind { Picture, Fill, Triangles } kind;
    engine::FRect dest;
    engine::BlendMode blend;
    std::vector<engine::Vertex> vertices;
    bool opaque = false;
    bool plain = false;
    engine::Color colour = engine::Color::White();
};

// Whether a picture is opaque and whether it is plain, found once per version.
struct PictureKind {
    std::uint32_t version = 0;
    bool opaque = false;
    bool plain = false;
};
PictureKind KindOf(const engine::Texture& t) {
    static std::map<std::uint64_t, PictureKind> known;
    PictureKind& k = known[t.Id()];
    if (k.version == t.Version()) return k;
    k.version = t.Version();
    k.opaque = k.plain = true;
    const std::uint8_t* p = t.Data();
    const std::size_t n = static_cast<std::size_t>(t.Width()) * t.Height() * 4;
    for (std::size_t i = 0; i < n; i += 4) {
        if (p[i + 3] != 255) k.opaque = false;
        if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2] || p[i + 3] != p[3]) k.plain = false;
    }
    return k;
}

// Passes everything to the real backend and keeps the current frame's primitives.
class RecordingBackend : public engine::RenderBackend {
public:
    explicit RecordingBackend(engine::RenderBackend& inner) : inner_(inner) {}
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void UpdateSize() override { inner_.UpdateSize(); }
    void BeginFrame(engine::Color clear) override {
        frame.clear();
        inner_.BeginFrame(clear);
    }
    void DrawTexture(const engine::Texture& t, engine::IntRect src, engine::FRect dest, engine::Color tint,
                     engine::BlendMode blend, bool flipX) override {
        const PictureKind k = KindOf(t);
        frame.push_back({Primitive::Picture, dest, blend, {}, k.opaque && tint.a >= 1.0f, k.plain, tint});
        inner_.DrawTexture(t, src, dest, tint, blend, flipX);
    }
    void FillRect(engine::FRect dest, engine::Color color, engine::BlendMode blend) override {
        frame.push_back({Primitive::Fill, dest, blend, {}, color.a >= 1.0f, true, color});
        inner_.FillRect(dest, color, blend);
    }
    void DrawTriangles(const engine::Texture* t, const std::vector<engine::Vertex>& v,
                       engine::BlendMode blend) override {
        frame.push_back({Primitive::Triangles, {}, blend, v});
        inner_.DrawTriangles(t, v, blend);
    }
    void SetClip(const engine::FRect* clip) override { inner_.SetClip(clip); }
    bool ReadPixels(engine::Texture& out) override { return inner_.ReadPixels(out); }
    bool SavePng(const std::string& path) override { return inner_.SavePng(path); }
    void EndFrame() override { inner_.EndFrame(); }

    std::vector<Primitive> frame;

private:
    engine::RenderBackend& inner_;
};

// Where the floors draw: an ARGB8888 picture with SDL's software renderer, as the headless game does,
// or the game's own window, presenting each frame as the game does.
class FloorTarget {
public:
    FloorTarget(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    explicit FloorTarget(SDL_Renderer* window) : renderer_(window), present_(true) {
        SDL_GetRendererOutputSize(window, &w_, &h_);
    }
    ~FloorTarget() {
        for (auto& [k, t] : textures_)
            SDL_DestroyTexture(t);
        if (surface_) {
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
        }
    }
    FloorTarget(const FloorTarget&) = delete;
    FloorTarget& operator=(const FloorTarget&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    void Begin() {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 20, 20, 30, 255);
        SDL_RenderClear(renderer_);
    }
    void End() {
        if (present_) SDL_RenderPresent(renderer_);
    }
    // One opaque-or-not picture per size, made before timing.
    SDL_Texture* TextureFor(int w, int h) {
        SDL_Texture*& t = textures_[{w, h}];
        if (!t) {
            t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            std::vector<Uint32> px(static_cast<std::size_t>(w) * h, 0xC0A0B0C0u);
            SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        }
        return t;
    }

private:
    int w_ = 0, h_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool present_ = false;
    std::map<std::pair<int, int>, SDL_Texture*> textures_;
};

// What that many draws cost a bare SDL program: half plain opaque rectangles, half small opaque
// pictures copied 1:1, spread over the screen.
class PlainFloor {
public:
    static constexpr int Side = 64;
    explicit PlainFloor(FloorTarget& target) : target_(target) {
        picture_ = target.TextureFor(Side, Side);
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    void Draw(std::size_t draws) {
        target_.Begin();
        SDL_Renderer* r = target_.Renderer();
        const int spanX = std::max(target_.Width() - Side, 1), spanY = std::max(target_.Height() - Side, 1);
        for (std::size_t i = 0; i < draws; ++i) {
            const SDL_Rect d{static_cast<int>(i * 97 % spanX), static_cast<int>(i * 53 % spanY), Side, Side};
            if (i % 2 == 0) {
                SDL_SetRenderDrawColor(r, static_cast<Uint8>(40 + i * 13 % 200), 90, 120, 255);
                SDL_RenderFillRect(r, &d);
            } else {
                SDL_RenderCopy(r, picture_, nullptr, &d);
            }
        }
        target_.End();
    }

private:
    FloorTarget& target_;
    SDL_Texture* picture_ = nullptr;
};

// The frame's own primitives, each drawn the fast way: plain ones filled, opaque ones copied, the rest
// blended, all 1:1.
class ReplayFloor {
public:
    explicit ReplayFloor(FloorTarget& target) : target_(target) {}
    void Prepare(const std::vector<Primitive>& prims) {
        for (const Primitive& p : prims)
            if (p.kind == Primitive::Picture && !p.plain) {
                const SDL_Rect d = Dest(p.dest);
                target_.TextureFor(d.w, d.h);
            }
    }
    void Draw(const std::vector<Primitive>& prims) {
        target_.Begin();
        SDL_Renderer* r = target_.Renderer();
        for (const Primitive& p : prims) {
            const SDL_BlendMode mode =
                p.opaque && p.blend == engine::BlendMode::Alpha ? SDL_BLENDMODE_NONE : Mode(p.blend);
            if (p.kind == Primitive::Picture && !(p.plain && p.blend != engine::BlendMode::Multiply)) {
                const SDL_Rect d = Dest(p.dest);
                SDL_Texture* t = target_.TextureFor(d.w, d.h);
                SDL_SetTextureBlendMode(t, mode);
                SDL_SetTextureColorMod(t, Byte(p.colour.r), Byte(p.colour.g), Byte(p.colour.b));
                SDL_SetTextureAlphaMod(t, Byte(p.colour.a));
                SDL_RenderCopy(r, t, nullptr, &d);
            } else if (p.kind != Primitive::Triangles) {
                const SDL_Rect d = Dest(p.dest);
                SDL_SetRenderDrawBlendMode(r, mode);
                SDL_SetRenderDrawColor(r, Byte(p.colour.r), Byte(p.colour.g), Byte(p.colour.b),
                                       Byte(p.colour.a));
                SDL_RenderFillRect(r, &d);
            } else {
                std::vector<SDL_Vertex> v;
                for (const engine::Vertex& x : p.vertices)
                    v.push_back(
                        {{x.position.x, target_.Height() - x.position.y}, {120, 130, 140, 200}, {0, 0}});
                SDL_SetRenderDrawBlendMode(r, mode);
                SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
            }
        }
        target_.End();
    }

private:
    static Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    static SDL_BlendMode Mode(engine::BlendMode b) {
        return b == engine::BlendMode::Additive   ? SDL_BLENDMODE_ADD
               : b == engine::BlendMode::Multiply ? SDL_BLENDMODE_MOD
                                                  : SDL_BLENDMODE_BLEND;
    }
    // On screen and clipped to it, so the floor never pays for what lies outside.
    SDL_Rect Dest(engine::FRect r) const {
        const int w = target_.Width(), h = target_.Height();
        int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(w, static_cast<int>(r.XMax()));
        int y0 = std::max(0, static_cast<int>(h - r.YMax())), y1 = std::min(h, static_cast<int>(h - r.y));
        return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    }
    FloorTarget& target_;
};

long ResidentKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

// A whole game in a fresh data folder, seeded with a record that has seen the tutorial, with a fixed clock
// and seed.
class Game {
public:
    explicit Game(engine::RenderBackend& inner, float frameLength = 1.0f / 60.0f)
        : recorder(inner), player(world, recorder, frameLength) {
        std::random_device rd;
        dir_ = (std::filesystem::temp_directory_path() / ("flatcast-bench-" + std::to_string(rd()))).string();
        std::filesystem::create_directories(dir_);
        e2etest::SeedSeenTutorial(dir_);
        engine::Files::SetPersistentDataPath(dir_);
        engine::SettingsStore::ResetForTests(dir_);
        SaveSystem::UseFolder(dir_);
        engine::Clock::Set(clock_);
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(20240611));
        scenes::RegisterScenes(world);
        world.LoadScene(scenes::TitleSceneName);
        player.Step(3);
    }
    ~Game() {
        world.SendQuit();
        world.DestroyEverything();
        SaveSystem::Flush(std::chrono::seconds(10));
        PostButton::aVideoIsPlaying = false;
        engine::Random::SetSource(nullptr);
        engine::Clock::Set(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool EnterRoom() {
        if (!player.TapObject("PlayButton")) return false;
        for (int i = 0;
             i < 600 && (GameManager::IsLoading || world.ActiveSceneName() != scenes::GameSceneName); ++i)
            player.Step();
        player.Step(5);
        return world.ActiveSceneName() == scenes::GameSceneName;
    }
    bool StartLive(int configIndex, std::int32_t subscribers) {
        StatsManager* stats = StatsManager::Instance.Get();
        if (!stats) return false;
        stats->TotalSubs = subscribers;
        stats->UpdateUI();
        if (!e2etest::OpenComputerApp(world, player, "Vidnook", "Home")) return false;
        auto* panel = world.FindFirst<PostPanelController>();
        if (!panel) return false;
        panel->Show(VideoConfigs::configs[configIndex]);
        player.Step(2);
        return panel->IsPlaying();
    }

    engine::World world;
    RecordingBackend recorder;
    testsupport::ScriptedPlayer player;

private:
    std::string dir_;
    std::shared_ptr<engine::FakeClock> clock_ = std::make_shared<engine::FakeClock>(638500000000000000);
};

enum class State { Title, RoomIdle, RoomWalking, Computer, LiveVideo };

bool Reach(Game& g, State s) {
    if (s == State::Title) return true;
    if (!g.EnterRoom()) return false;
    if (s == State::RoomIdle || s == State::RoomWalking) return true;
    if (s == State::Computer) return e2etest::SitAtComputer(g.world, g.player);
    // The hour-long video, so the chat has time to fill and the video is still on when timing starts.
    if (!g.StartLive(VideoConfigs::Count - 1, 1000000)) return false;
    // A chat that holds all the messages it keeps, as after a minute or so of a popular video.
    auto* panel = g.world.FindFirst<PostPanelController>();
    for (int i = 0; i < 60 * 300 && panel->IsPlaying() &&
                    panel->ChatLinesPosted() < static_cast<int>(PostPanelController::MaxChatMessages);
         ++i)
        g.player.Step();
    return panel->IsPlaying();
}

// Keeps the character walking between the fridge and the cupboard.
void KeepWalking(Game& g, bool& toFridge) {
    PlayerMovement* m = PlayerMovement::Instance.Get();
    if (m && m->IsGoingToFurniture()) return;
    engine::SceneObject* o = g.world.FindByName(toFridge ? scenes::FridgeName : scenes::CupboardName);
    toFridge = !toFridge;
    if (o) g.player.TapWorld(o->Position());
}

// Draws the game every frame in the given state beside both floors, drawn by `floorTarget`.
void RunState(benchmark::State& state, engine::RenderBackend& inner, FloorTarget& floorTarget, State which) {
    Game g(inner);
    engine::Renderer* renderer = g.player.Renderer();
    // Getting there is not timed: nothing need be drawn on the way.
    renderer->drawEveryFrame = false;
    const bool reached = Reach(g, which);
    renderer->drawEveryFrame = true;
    renderer->skipUnchangedFrames = false;
    if (!reached) {
        state.SkipWithError("could not reach the state");
        return;
    }
    g.player.Step();
    PlainFloor plain(floorTarget);
    ReplayFloor replay(floorTarget);
    bool toFridge = true;
    double gameMs = 0, plainMs = 0, replayMs = 0, wallMs = 0, plainWallMs = 0;
    std::size_t draws = 0;
    long frames = 0;
    for (auto _ : state) {
        if (which == State::RoomWalking) KeepWalking(g, toFridge);
        double t0 = Clock::now(), w0 = WallMs();
        g.player.Step();
        gameMs += Clock::now() - t0;
        wallMs += WallMs() - w0;
        const std::size_t n = g.recorder.frame.size();
        t0 = Clock::now();
        w0 = WallMs();
        plain.Draw(n);
        plainMs += Clock::now() - t0;
        plainWallMs += WallMs() - w0;
        replay.Prepare(g.recorder.frame);
        t0 = Clock::now();
        replay.Draw(g.recorder.frame);
        replayMs += Clock::now() - t0;
        draws += n;
        ++frames;
    }
    if (frames == 0) return;
    state.counters["game_ms"] = gameMs / frames;
    state.counters["plain_ms"] = plainMs / frames;
    state.counters["plain_ratio"] = plainMs > 0 ? gameMs / plainMs : 0;
    state.counters["replay_ms"] = replayMs / frames;
    state.counters["replay_ratio"] = replayMs > 0 ? gameMs / replayMs : 0;
    state.counters["draws"] = static_cast<double>(draws) / frames;
    state.counters["wall_ms"] = wallMs / frames;
    state.counters["plain_wall_ms"] = plainWallMs / frames;
}

void Headless(benchmark::State& state, State which) {
    auto backend = engine::backend::CreateOffscreenRenderer(1280, 720);
    FloorTarget floor(backend->Width(), backend->Height());
    RunState(state, *backend, floor, which);
}

// The game's window, or null with the benchmark skipped.
std::unique_ptr<engine::Platform> OpenWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return nullptr;
    }
    std::unique_ptr<engine::Platform> platform = engine::backend::CreateWindowedPlatform(1280, 720, false);
    if (!platform->Init() || !platform->Backend()) {
        state.SkipWithError("could not open a window");
        return nullptr;
    }
    return platform;
}

SDL_Renderer* WindowRenderer(benchmark::State& state) {
    SDL_Renderer* r = SDL_GetRenderer(SDL_GetWindowFromID(1));
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0)
        state.SetLabel(std::string("renderer ") + (info.name ? info.name : "?") +
                       ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
    return r;
}

void Windowed(benchmark::State& state, State which) {
    std::unique_ptr<engine::Platform> platform = OpenWindow(state);
    if (!platform) return;
    if (SDL_Renderer* r = WindowRenderer(state)) {
        FloorTarget floor(r);
        RunState(state, *platform->Backend(), floor, which);
    }
    platform->Shutdown();
}

BENCHMARK_CAPTURE(Headless, Title, State::Title)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Headless, RoomIdle, State::RoomIdle)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Headless, RoomWalking, State::RoomWalking)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Headless, Computer, State::Computer)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Headless, LiveVideo, State::LiveVideo)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Windowed, Title, State::Title)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Windowed, RoomIdle, State::RoomIdle)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Windowed, RoomWalking, State::RoomWalking)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Windowed, Computer, State::Computer)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(Windowed, LiveVideo, State::LiveVideo)->Unit(benchmark::kMillisecond)->Iterations(120);

// Ends the run loop once this much wall time has passed, counting its frames.
class QuitAfter : public engine::FrameSystem {
public:
    QuitAfter(engine::World& world, double seconds) : world_(world), end_(WallMs() + seconds * 1e3) {
        world_.AddSystem(this);
    }
    ~QuitAfter() override { world_.RemoveSystem(this); }
    void OnFrameEnd() override {
        ++frames;
        if (WallMs() >= end_) world_.RequestQuit();
    }
    long frames = 0;

private:
    engine::World& world_;
    double end_;
};

// The room left alone for ten seconds in the game's own run loop (vsync as the window has it), beside a
// bare loop drawing and presenting as many plain draws a frame for as long: the process's CPU in percent
// of one core, and frames a second.
void BM_WindowedIdleRoom(benchmark::State& state) {
    constexpr double Seconds = 10.0;
    std::unique_ptr<engine::Platform> platform = OpenWindow(state);
    if (!platform) return;
    SDL_Renderer* window = WindowRenderer(state);
    for (auto _ : state) {
        std::size_t draws = 0;
        double gameCpu = 0, gameWall = 1, gameFrames = 0, kept = 0;
        {
            Game g(*platform->Backend());
            engine::Renderer* renderer = g.player.Renderer();
            renderer->drawEveryFrame = false;
            const bool reached = Reach(g, State::RoomIdle);
            renderer->drawEveryFrame = true;
            if (!reached) {
                state.SkipWithError("could not reach the room");
                break;
            }
            g.player.Step();
            draws = g.recorder.frame.size();
            const std::uint64_t kept0 = renderer->KeptFrames();
            QuitAfter quit(g.world, Seconds);
            // The run loop's frames last as long as they really do, as in the game.
            engine::Clock::Set(nullptr);
            const double c0 = Clock::now(), w0 = WallMs();
            engine::RunLoop(g.world, *platform, engine::Options{});
            gameCpu = Clock::now() - c0;
            gameWall = WallMs() - w0;
            gameFrames = static_cast<double>(quit.frames);
            kept = static_cast<double>(renderer->KeptFrames() - kept0);
        }
        FloorTarget target(window);
        PlainFloor plain(target);
        long bareFrames = 0;
        const double c0 = Clock::now(), w0 = WallMs();
        while (WallMs() - w0 < Seconds * 1e3) {
            SDL_PumpEvents();
            plain.Draw(draws);
            ++bareFrames;
        }
        const double bareCpu = Clock::now() - c0, bareWall = WallMs() - w0;
        const double gamePct = 100.0 * gameCpu / gameWall, barePct = 100.0 * bareCpu / bareWall;
        state.counters["game_cpu_pct"] = gamePct;
        state.counters["bare_cpu_pct"] = barePct;
        state.counters["ratio"] = barePct > 0 ? gamePct / barePct : 0;
        state.counters["draws"] = static_cast<double>(draws);
        state.counters["game_fps"] = gameFrames * 1e3 / gameWall;
        state.counters["game_drawn_fps"] = (gameFrames - kept) * 1e3 / gameWall;
        state.counters["bare_fps"] = bareFrames * 1e3 / bareWall;
    }
    platform->Shutdown();
}
BENCHMARK(BM_WindowedIdleRoom)->Unit(benchmark::kSecond)->Iterations(1);

// An hour of a live video at half-second frames: memory must stay flat and so must the frame.
void BM_HourLongLiveVideo(benchmark::State& state) {
    constexpr float FrameLength = 0.5f;
    constexpr int FramesPerMinute = 120;
    for (auto _ : state) {
        auto backend = engine::backend::CreateOffscreenRenderer(1280, 720);
        Game g(*backend, FrameLength);
        // FLATCAST_BENCH_VIDEO picks a shorter row of the table, for a quick look.
        const char* row = std::getenv("FLATCAST_BENCH_VIDEO");
        const int config = row ? std::atoi(row) : VideoConfigs::Count - 1;
        if (!g.EnterRoom() || !g.StartLive(config, 6000)) {
            state.SkipWithError("could not start the hour-long video");
            return;
        }
        auto* panel = g.world.FindFirst<PostPanelController>();
        double first = 0, last = 0;
        long peakKb = 0;
        std::size_t firstPrims = 0, lastPrims = 0;
        const int total = static_cast<int>(VideoConfigs::configs[config].videoDuration / FrameLength);
        auto dump = [&](const char* when) {
            if (!std::getenv("FLATCAST_BENCH_DUMP")) return;
            for (const Primitive& p : g.recorder.frame)
                if (p.dest.w * p.dest.h > 4000)
                    std::fprintf(stderr, "%s kind %d %.0fx%.0f at %.0f,%.0f blend %d opaque %d plain %d\n",
                                 when, static_cast<int>(p.kind), p.dest.w, p.dest.h, p.dest.x, p.dest.y,
                                 static_cast<int>(p.blend), p.opaque, p.plain);
        };
        for (int i = 0; i < total && panel->IsPlaying(); ++i) {
            const auto t0 = Clock::now();
            g.player.Step();
            const double ms = MsSince(t0);
            if (i < FramesPerMinute) {
                first += ms;
                firstPrims += g.recorder.frame.size();
            }
            if (i >= total - FramesPerMinute - 2 && i < total - 2) {
                last += ms;
                lastPrims += g.recorder.frame.size();
            }
            if (i == FramesPerMinute) dump("first");
            if (i == total - 3) dump("last");
            if (i % FramesPerMinute == 0) peakKb = std::max(peakKb, ResidentKb("VmRSS:"));
        }
        state.counters["first_min_ms"] = first / FramesPerMinute;
        state.counters["last_min_ms"] = last / FramesPerMinute;
        state.counters["last_over_first"] = first > 0 ? last / first : 0;
        state.counters["first_prims"] = static_cast<double>(firstPrims) / FramesPerMinute;
        state.counters["last_prims"] = static_cast<double>(lastPrims) / FramesPerMinute;
        state.counters["peak_rss_mb"] = std::max(peakKb, ResidentKb("VmRSS:")) / 1024.0;
        state.counters["process_hwm_mb"] = ResidentKb("VmHWM:") / 1024.0;
    }
}
BENCHMARK(BM_HourLongLiveVideo)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
