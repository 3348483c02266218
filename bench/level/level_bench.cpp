// The level's frame: the real game from its menu through "Play" into the level
// at the options' size (800x600), on whatever GL the display gives (Mesa's
// software renderer under scripts/with-display.sh with LIBGL_ALWAYS_SOFTWARE=1),
// with presents that do not wait for the refresh. Time moves 1/60 s per
// update, so the level plays the same on any machine and "5 s into the level"
// is the same frame every run.
//
// Prints the start-up (exec to the first menu frame, the update that builds
// "World.xml", "Play" to the level's first frame, GL programs linked), frames
// per second and CPU per frame, the split of a frame, the same frame drawn by a
// plain GL program (the baseline), heap allocations per steady-state frame and
// resident memory at 5 s and near 30 s of the level. Run it from the staged
// content folder (build/<dir>/run).
//
// The bench starts itself again so that loading the program is counted.
// OSTREL_BENCH_START_UP_ONLY=1 stops after the level's first frame.
// OSTREL_BENCH_TRACE_ALLOCS=N prints where the first N steady-state heap
// allocations outside the UI library come from.
#include <epoxy/gl.h>
#include <execinfo.h>
#include <imgui.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "actors/base_engine_logic.h"
#include "bench/level/gl_frame_replay.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine_options.h"
#include "engine/window_params.h"
#include "game/game_engine.h"
#include "game/main_menu_ui.h"
#include "game/main_menu_view.h"
#include "game/x_human_view.h"
#include "platform/win32/win_user.h"

// ---- Counting heap allocations ------------------------------------------------
namespace {

std::atomic<std::uint64_t> g_news{0};
std::atomic<std::uint64_t> g_deletes{0};
std::atomic<std::uint64_t> g_uiAllocs{0};
std::atomic<int> g_traceLeft{0};
thread_local bool t_tracing = false;

void* CountedNew(std::size_t size) {
  g_news.fetch_add(1, std::memory_order_relaxed);
  if (g_traceLeft.load(std::memory_order_relaxed) > 0 && !t_tracing) {
    t_tracing = true;
    if (g_traceLeft.fetch_sub(1) > 0) {
      void* frames[24];
      const int depth = backtrace(frames, 24);
      std::fprintf(stderr, "-- heap allocation of %zu bytes:\n", size);
      backtrace_symbols_fd(frames, depth, 2);
    }
    t_tracing = false;
  }
  if (size == 0) size = 1;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

void CountedDelete(void* memory) {
  if (memory == nullptr) return;
  g_deletes.fetch_add(1, std::memory_order_relaxed);
  std::free(memory);
}

void* UiAlloc(std::size_t size, void*) {
  g_uiAllocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void UiFree(void* memory, void*) { std::free(memory); }

}  // namespace

void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { CountedDelete(memory); }
void operator delete[](void* memory) noexcept { CountedDelete(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedDelete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { CountedDelete(memory); }

// ---- Counting GL program links (shader compiles that stall a frame) ----------------
// Hooked before the context exists. Epoxy's pointers start at a stub that,
// called while the pointer still holds it, resolves the driver's function and
// stores it there; so each call puts the kept target back for the call, keeps
// what the pointer then holds, and puts the hook back.
namespace {

PFNGLLINKPROGRAMPROC g_linkProgram = nullptr;
PFNGLSHADERSOURCEPROC g_shaderSource = nullptr;
int g_links = 0;
double g_linkSeconds = 0.0;
std::unordered_set<std::size_t>* g_sources = nullptr;

void APIENTRY CountedLinkProgram(GLuint program) {
  const auto start = std::chrono::steady_clock::now();
  epoxy_glLinkProgram = g_linkProgram;
  g_linkProgram(program);
  g_linkProgram = epoxy_glLinkProgram;
  epoxy_glLinkProgram = &CountedLinkProgram;
  ++g_links;
  g_linkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void APIENTRY CountedShaderSource(GLuint shader, GLsizei count, const GLchar* const* text, const GLint* lengths) {
  if (g_sources == nullptr) g_sources = new std::unordered_set<std::size_t>();
  std::string whole;
  for (GLsizei i = 0; i < count; ++i) {
    whole.append(text[i], lengths != nullptr && lengths[i] >= 0 ? std::size_t(lengths[i]) : std::strlen(text[i]));
  }
  g_sources->insert(std::hash<std::string_view>()(whole));
  epoxy_glShaderSource = g_shaderSource;
  g_shaderSource(shader, count, text, lengths);
  g_shaderSource = epoxy_glShaderSource;
  epoxy_glShaderSource = &CountedShaderSource;
}

void CountLinks() {
  if (g_linkProgram != nullptr) return;
  g_linkProgram = epoxy_glLinkProgram;
  epoxy_glLinkProgram = &CountedLinkProgram;
  g_shaderSource = epoxy_glShaderSource;
  epoxy_glShaderSource = &CountedShaderSource;
}

int DistinctSources() { return g_sources != nullptr ? int(g_sources->size()) : 0; }

}  // namespace

// ---- Start-up from exec --------------------------------------------------------------
// main() execs the bench again with the monotonic time of the exec in the
// environment, so that loading the program and its libraries is counted.
namespace {

constexpr const char* kExecTimeVariable = "OSTREL_BENCH_EXEC_NS";

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Seconds since the exec, or a negative number when the time is unknown.
double SecondsSinceExec() {
  const char* exec = std::getenv(kExecTimeVariable);
  if (exec == nullptr) return -1.0;
  return double(MonotonicNanoseconds() - std::atoll(exec)) * 1e-9;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

// ---- The run ---------------------------------------------------------------------
namespace {

using Clock = std::chrono::steady_clock;
using GameClock = FrameTimer::Clock;
constexpr auto kFrame =
    std::chrono::duration_cast<GameClock::duration>(std::chrono::duration<double>(1.0 / 60.0));
constexpr int kFramesPerSecond = 60;
// The level's first seconds settle (the last loads, caches filling); the rest is its steady state.
constexpr int kSettleFrames = 5 * kFramesPerSecond;
constexpr int kSplitEnd = 12 * kFramesPerSecond;
// The level quits itself at 30 s; the last measured frame is a little before.
constexpr int kLastFrame = 30 * kFramesPerSecond - 12;
constexpr int kBaselineWarmUp = 30;
constexpr int kBaselineFrames = 600;

GameClock::time_point g_now{};
GameClock::time_point Now() { return g_now; }

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Stats {
  std::vector<double> samples;
  void Add(double seconds) { samples.push_back(seconds); }
  double Mean() const {
    double sum = 0.0;
    for (double sample : samples) sum += sample;
    return samples.empty() ? 0.0 : sum / double(samples.size());
  }
  double Percentile(double p) const {
    if (samples.empty()) return 0.0;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
  }
  double Max() const { return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end()); }
};

void PrintRow(const char* name, const Stats& stats) {
  std::printf("  %-44s %8.3f ms  (median %7.3f, p95 %7.3f, max %8.1f)\n", name, stats.Mean() * 1e3,
              stats.Percentile(0.5) * 1e3, stats.Percentile(0.95) * 1e3, stats.Max() * 1e3);
}

class LevelBench {
 public:
  int Run();

 private:
  // One pass of the game's loop 1/60 s later; the time it took.
  double Step() {
    g_now += kFrame;
    const auto start = Clock::now();
    m_engine->PumpMessages();
    m_engine->Update();
    m_engine->Render();
    return Seconds(start, Clock::now());
  }
  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(m_engine->GetWindow().GetHwnd(), message, wParam, lParam);
  }
  std::shared_ptr<MainMenuUI> Menu() {
    const auto view = m_engine->FindHumanViewByName<MainMenuView>("MainMenu");
    return view ? view->GetMainMenu() : nullptr;
  }
  std::shared_ptr<XHumanView> Level() { return m_engine->FindHumanViewByName<XHumanView>("Level"); }

  std::unique_ptr<GameEngine> m_engine;
  D3DRenderer11* m_renderer = nullptr;
};

int LevelBench::Run() {
  if (!std::filesystem::exists("World.xml") || !std::filesystem::exists("EngineOptions.xml")) {
    std::fprintf(stderr, "level_bench: run it from the staged content folder (build/<dir>/run)\n");
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const double atMain = SecondsSinceExec();
  CountLinks();
  m_engine = std::make_unique<GameEngine>();
  g_now = GameClock::time_point{} + std::chrono::seconds(1000);
  m_engine->GetTimer() = FrameTimer(&Now);
  const EngineOptions options("EngineOptions.xml");
  WindowParams params(options);
  params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Ostrel Universe").SetClassName("LevelBenchClass");
  if (!m_engine->Initialize(params)) {
    std::fprintf(stderr, "level_bench: the engine did not start\n");
    return 1;
  }
  const double initialised = SecondsSinceExec();
  m_renderer = dynamic_cast<D3DRenderer11*>(m_engine->GetRenderer());
  if (m_renderer == nullptr) {
    std::fprintf(stderr, "level_bench: no Direct3D 11 renderer\n");
    return 1;
  }
  m_renderer->SetSyncInterval(0);
  ImGui::SetAllocatorFunctions(&UiAlloc, &UiFree);
  std::printf("level_bench: %dx%d, GL renderer: %s, presents with sync interval 0\n", m_engine->GetOptions().Width,
              m_engine->GetOptions().Height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  // The menu's intro, "Play", and the loading chain up to the level's first frame.
  const auto started = Clock::now();
  double longestMenuFrame = 0.0;
  double firstMenuFrame = -1.0;
  std::string menuSteps;
  for (int update = 0; update < 400 && !(Menu() && Menu()->IsMenuShown()); ++update) {
    const double step = Step();
    longestMenuFrame = std::max(longestMenuFrame, step);
    const auto menu = m_engine->FindHumanViewByName<MainMenuView>("MainMenu");
    if (firstMenuFrame < 0.0) menuSteps += std::to_string(int(step * 1e3 + 0.5)) + " ms, ";
    if (firstMenuFrame < 0.0 && menu && menu->IsRenderEnabled()) firstMenuFrame = SecondsSinceExec();
  }
  if (!(Menu() && Menu()->IsMenuShown())) {
    std::fprintf(stderr, "level_bench: the main menu never showed\n");
    return 1;
  }
  Step();
  Post(WM_MOUSEMOVE, 0, MAKELPARAM(80, 92));
  Step();
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 92));
  Step();
  Post(WM_LBUTTONUP, 0, MAKELPARAM(80, 92));
  const auto play = Clock::now();
  double longestLoadingFrame = 0.0;
  double buildUpdate = -1.0;
  int loadingUpdates = 0;
  for (; loadingUpdates < 600 && !(Level() && Level()->IsRenderEnabled()); ++loadingUpdates) {
    const bool built = Level() != nullptr;
    const double seconds = Step();
    longestLoadingFrame = std::max(longestLoadingFrame, seconds);
    if (!built && Level()) buildUpdate = seconds;
  }
  if (!(Level() && Level()->IsRenderEnabled())) {
    std::fprintf(stderr, "level_bench: the level never started\n");
    return 1;
  }
  const double playToLevel = Seconds(play, Clock::now());
  std::printf("start-up:\n");
  if (firstMenuFrame >= 0.0) {
    std::printf("  exec to the first menu frame: %.3f s (main() at %.3f s, the engine started at %.3f s, then "
                "the loop's passes: %sthe menu's frame drawn)\n",
                firstMenuFrame, atMain, initialised, menuSteps.c_str());
  } else {
    std::printf("  exec to the first menu frame: unknown (the bench was not started through its own exec)\n");
  }
  std::printf("  the update that builds \"World.xml\": %.1f ms\n", buildUpdate * 1e3);
  std::printf("  \"Play\" to the level's first frame: %.2f s wall, %d updates of 1/60 s game time\n", playToLevel,
              loadingUpdates);
  std::printf("  GL programs linked before the level's first frame: %d (%d distinct shader sources), %.1f ms\n",
              g_links, DistinctSources(), g_linkSeconds * 1e3);
  std::printf("  start to the level's first frame: %.2f s wall; longest frame: menu %.1f ms, loading %.1f ms\n\n",
              Seconds(started, Clock::now()), longestMenuFrame * 1e3, longestLoadingFrame * 1e3);
  // OSTREL_BENCH_START_UP_ONLY=1 ends the run here, for profiling the start-up and the loading.
  if (const char* only = std::getenv("OSTREL_BENCH_START_UP_ONLY"); only != nullptr && std::atoi(only) != 0) return 0;

  // The level's first seconds.
  // OSTREL_BENCH_DESCRIBE_FRAME=N lists the draws of the level's frame N.
  const char* describe = std::getenv("OSTREL_BENCH_DESCRIBE_FRAME");
  const int describedFrame = describe != nullptr ? std::atoi(describe) : -1;
  Stats settling;
  int levelLinks = 0;
  double levelLinkSeconds = 0.0;
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    if (frame != describedFrame) {
      const int links = g_links;
      const double linkSeconds = g_linkSeconds;
      settling.Add(Step());
      if (g_links != links) {
        std::printf("  %d GL programs linked in the level's frame at %.2f s (%.1f ms of a %.1f ms frame)\n",
                    g_links - links, double(frame) / kFramesPerSecond, (g_linkSeconds - linkSeconds) * 1e3,
                    settling.samples.back() * 1e3);
      }
      levelLinks += g_links - links;
      levelLinkSeconds += g_linkSeconds - linkSeconds;
      continue;
    }
    bench::GlFrameReplay recorder;
    recorder.StartRecording();
    settling.Add(Step());
    recorder.StopRecording();
    std::printf("the level's frame %d (%.2f s), each draw replayed alone (this run's later figures are void):\n",
                frame, double(frame) / kFramesPerSecond);
    recorder.Prepare();
    recorder.Describe();
  }
  std::printf("GL programs linked in the level's first 5 s: %d, %.1f ms\n\n", levelLinks, levelLinkSeconds * 1e3);
  const int linksAt5 = g_links;
  const double residentAt5 = ResidentMegabytes();
  const std::int64_t liveAt5 = std::int64_t(g_news.load() - g_deletes.load());

  // The split frames: each part ends with a glFinish so that the software
  // rasterizer's work (it runs on threads of its own, behind the calls) is
  // counted where it was asked for, at the cost of losing the overlap the
  // game's frames have.
  Stats update, walkAndSubmit, rasterize, present, splitTotal, steady;
  const int splitFrames = kSplitEnd - kSettleFrames;
  const int steadyFrames = kLastFrame - kSplitEnd;
  for (Stats* stats : {&update, &walkAndSubmit, &rasterize, &present, &splitTotal}) stats->samples.reserve(splitFrames);
  steady.samples.reserve(steadyFrames);
  std::vector<std::uint64_t> allocations;
  std::vector<std::uint64_t> uiAllocations;
  allocations.reserve(kLastFrame);
  uiAllocations.reserve(kLastFrame);
  if (const char* trace = std::getenv("OSTREL_BENCH_TRACE_ALLOCS")) g_traceLeft = std::atoi(trace);

  glFinish();
  for (int frame = kSettleFrames; frame < kSplitEnd; ++frame) {
    const std::uint64_t news = g_news.load();
    const std::uint64_t ui = g_uiAllocs.load();
    g_now += kFrame;
    const auto t0 = Clock::now();
    m_engine->PumpMessages();
    m_engine->Update();
    const auto t1 = Clock::now();
    const double total = m_engine->GetTimer().GetTotalSeconds();
    const float delta = m_engine->GetTimer().GetDeltaSeconds();
    for (const std::shared_ptr<IEngineView>& view : m_engine->GetEngineLogic()->VGetViews()) {
      view->VRender(total, delta);
    }
    const auto t2 = Clock::now();
    glFinish();
    const auto t3 = Clock::now();
    m_renderer->VPresent();
    glFinish();
    const auto t4 = Clock::now();
    update.Add(Seconds(t0, t1));
    walkAndSubmit.Add(Seconds(t1, t2));
    rasterize.Add(Seconds(t2, t3));
    present.Add(Seconds(t3, t4));
    splitTotal.Add(Seconds(t0, t4));
    allocations.push_back(g_news.load() - news);
    uiAllocations.push_back(g_uiAllocs.load() - ui);
  }

  // The game's own frames, as its loop runs them, to near the level's end.
  const auto steadyStart = Clock::now();
  const double steadyCpuStart = CpuSeconds();
  for (int frame = kSplitEnd; frame < kLastFrame; ++frame) {
    const std::uint64_t news = g_news.load();
    const std::uint64_t ui = g_uiAllocs.load();
    steady.Add(Step());
    allocations.push_back(g_news.load() - news);
    uiAllocations.push_back(g_uiAllocs.load() - ui);
  }
  const double steadySeconds = Seconds(steadyStart, Clock::now());
  const double steadyCpu = CpuSeconds() - steadyCpuStart;
  g_traceLeft = 0;
  const double residentAtEnd = ResidentMegabytes();
  const int steadyLinks = g_links - linksAt5;
  const std::int64_t liveAtEnd = std::int64_t(g_news.load() - g_deletes.load());
  const double levelSecondsAtEnd = double(kLastFrame) / kFramesPerSecond;

  // One more frame, recorded, then drawn again and again by plain GL.
  bench::GlFrameReplay baseline;
  g_now += kFrame;
  m_engine->PumpMessages();
  m_engine->Update();
  baseline.StartRecording();
  const double total = m_engine->GetTimer().GetTotalSeconds();
  const float delta = m_engine->GetTimer().GetDeltaSeconds();
  for (const std::shared_ptr<IEngineView>& view : m_engine->GetEngineLogic()->VGetViews()) {
    view->VRender(total, delta);
  }
  baseline.StopRecording();
  m_renderer->VPresent();
  glFinish();
  if (!baseline.Prepare()) {
    std::fprintf(stderr, "level_bench: no draws were recorded for the baseline\n");
    return 1;
  }
  for (int frame = 0; frame < kBaselineWarmUp; ++frame) baseline.Frame(false);
  Stats plain;
  plain.samples.reserve(kBaselineFrames);
  for (int frame = 0; frame < kBaselineFrames; ++frame) {
    const auto start = Clock::now();
    baseline.Frame(false);
    plain.Add(Seconds(start, Clock::now()));
  }
  Stats plainFinished;
  plainFinished.samples.reserve(kBaselineFrames / 2);
  for (int frame = 0; frame < kBaselineFrames / 2; ++frame) {
    const auto start = Clock::now();
    baseline.Frame(true);
    plainFinished.Add(Seconds(start, Clock::now()));
  }

  // ---- Figures.
  const double gameFrame = steadySeconds / steadyFrames;
  std::printf("the level, %d frames from %d s to %.1f s, as the game's loop runs them:\n", steadyFrames,
              kSplitEnd / kFramesPerSecond, levelSecondsAtEnd);
  std::printf("  frames per second: %.1f\n", 1.0 / gameFrame);
  std::printf("  CPU per frame (all threads): %.3f ms (%.2f cores busy)\n", steadyCpu / steadyFrames * 1e3,
              steadyCpu / steadySeconds);
  std::printf("  GL programs linked after 5 s: %d; in the whole run: %d (%d distinct shader sources)\n", steadyLinks,
              g_links, DistinctSources());
  PrintRow("frame (messages, update, views, present)", steady);
  std::printf("  (first 5 s of the level: %.3f ms mean)\n", settling.Mean() * 1e3);
  // Frames far over the rest: what stalls, and when.
  const double slow = std::max(0.1, 4.0 * steady.Percentile(0.5));
  const auto printSlow = [&](const Stats& stats, int firstFrame) {
    for (std::size_t frame = 0; frame < stats.samples.size(); ++frame) {
      if (stats.samples[frame] > slow) {
        std::printf("  slow frame at %.2f s of the level: %.1f ms\n", double(firstFrame + int(frame)) / kFramesPerSecond,
                    stats.samples[frame] * 1e3);
      }
    }
  };
  printSlow(settling, 0);
  printSlow(splitTotal, kSettleFrames);
  printSlow(steady, kSplitEnd);
  std::printf("\n");

  std::printf("the split, %d frames from %d s to %d s, each part followed by glFinish:\n", splitFrames,
              kSettleFrames / kFramesPerSecond, kSplitEnd / kFramesPerSecond);
  PrintRow("logic and physics (messages + Engine::Update)", update);
  PrintRow("scene walk and draw submission (views)", walkAndSubmit);
  PrintRow("rasterizing the submitted draws (glFinish)", rasterize);
  PrintRow("present (UI overlay, blit, swap, glFinish)", present);
  PrintRow("whole split frame", splitTotal);
  std::printf("\n");

  std::printf("plain GL baseline: the same frame's %d draws (%d triangles), same programs, buffers, textures:\n",
              baseline.DrawCount(), baseline.TriangleCount());
  PrintRow("frame (draws, blit, swap)", plain);
  PrintRow("frame ending with glFinish", plainFinished);
  std::printf("  game frame / plain GL frame: %.2f\n\n", gameFrame / plain.Mean());

  std::uint64_t sum = 0, uiSum = 0, most = 0, framesWith = 0;
  for (std::size_t frame = 0; frame < allocations.size(); ++frame) {
    sum += allocations[frame];
    uiSum += uiAllocations[frame];
    most = std::max(most, allocations[frame]);
    if (allocations[frame] > 0) ++framesWith;
  }
  const double frames = double(allocations.size());
  std::printf("heap allocations per steady-state frame (%zu frames from 5 s):\n", allocations.size());
  std::printf("  operator new (engine, game, C++ libraries): %.2f mean, %llu most in one frame, in %llu frames\n",
              double(sum) / frames, static_cast<unsigned long long>(most), static_cast<unsigned long long>(framesWith));
  std::printf("  the UI library's own allocator: %.2f mean (%llu since start-up)\n", double(uiSum) / frames,
              static_cast<unsigned long long>(g_uiAllocs.load()));
  std::printf("  (the GL driver's C allocations are not counted)\n\n");

  std::printf("resident memory: %.2f MB at 5 s of the level, %.2f MB at %.1f s; growth %.3f MB\n", residentAt5,
              residentAtEnd, levelSecondsAtEnd, residentAtEnd - residentAt5);
  std::printf("  live operator-new blocks: %lld more at %.1f s than at 5 s\n",
              static_cast<long long>(liveAtEnd - liveAt5), levelSecondsAtEnd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(kExecTimeVariable) == nullptr && argc > 0) {
    setenv(kExecTimeVariable, std::to_string(MonotonicNanoseconds()).c_str(), 1);
    execv("/proc/self/exe", argv);
    // Without the exec the start-up time is unknown; the rest is measured as before.
  }
  LevelBench bench;
  const int result = bench.Run();
  std::fflush(stdout);
  return result;
}
