// Cost of delivering one event to one listener through the event manager,
// triggered and queued, next to a plain vector of std::function with the same
// handler signature. Every figure is nanoseconds per delivered event
// (listener calls), so the columns compare directly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/event_manager.h"
#include "events/evt_data_destroy_actor.h"

namespace {

// Events queued per dispatch: about what one frame of actor moves queues.
constexpr int kBatch = 16;

// Each delivery adds the low bit of the event's type id to a running count and passes the sum
// through DoNotOptimize, so the compiler must keep every call's result.
class CountingListener {
 public:
  void OnEvent(std::shared_ptr<IEventData> event) { benchmark::DoNotOptimize(m_count += event->VGetTypeId() & 1); }

 private:
  std::uint64_t m_count = 0;
};

using Handler = std::function<void(std::shared_ptr<IEventData>)>;

struct Fixture {
  // The listeners vector is sized here and never resized, which keeps the &listener pointers bound
  // into the delegates and captured by the lambdas valid for the fixture's lifetime.
  explicit Fixture(int listenerCount) : manager("Bench Mgr", false), listeners(listenerCount) {
    for (CountingListener& listener : listeners) {
      // The manager delegate and the std::function both call the same OnEvent on the same
      // listener, so the two paths differ only in how they dispatch.
      manager.VSubscribe(EventDelegate::Bind<CountingListener, &CountingListener::OnEvent>(&listener),
                         EvtData_Destroy_Actor::sk_EventType);
      handlers.emplace_back([&listener](std::shared_ptr<IEventData> event) { listener.OnEvent(std::move(event)); });
    }
  }

  EventManager manager;
  std::vector<CountingListener> listeners;
  std::vector<Handler> handlers;
  // A single event object is made once and shared by every delivery; only the shared_ptr is copied
  // per call, so no event allocation happens inside the timed loops.
  const std::shared_ptr<IEventData> event = std::make_shared<EvtData_Destroy_Actor>(7);
};

// Shown as seconds per delivery with an SI prefix ("5.8n" is 5.8 ns).
void ReportPerDelivery(benchmark::State& state, std::int64_t deliveriesPerIteration) {
  // kIsIterationInvariantRate multiplies the value by the iteration count and divides by elapsed
  // seconds, giving deliveries per second; kInvert turns that into seconds per delivery. For
  // example, 64 listeners at 400 ns per iteration give 6.25 ns.
  state.counters["per_delivery"] =
      benchmark::Counter(static_cast<double>(deliveriesPerIteration),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ManagerTrigger(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  // One synchronous dispatch reaches every subscribed listener, so each iteration makes range(0)
  // deliveries.
  for (auto _ : state) fixture.manager.VDispatchNow(fixture.event);
  ReportPerDelivery(state, state.range(0));
}

void BM_ManagerQueueThenDispatch(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Each iteration delivers kBatch times range(0) events, for example 16 × 8 = 128 with eight
    // listeners, so the enqueue cost is spread over all of them.
    for (int i = 0; i < kBatch; ++i) fixture.manager.VEnqueue(fixture.event);
    fixture.manager.VDispatchQueued();
  }
  ReportPerDelivery(state, state.range(0) * kBatch);
}

void BM_FunctionVectorTrigger(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const Handler& handler : fixture.handlers) handler(fixture.event);
  }
  ReportPerDelivery(state, state.range(0));
}

void BM_FunctionVectorQueueThenDispatch(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  // The reserve and the clear keep the vector's capacity, so after the first pass push_back does
  // not allocate, in the same way as a reused queue.
  std::vector<std::shared_ptr<IEventData>> queue;
  queue.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) queue.push_back(fixture.event);
    for (const auto& queued : queue) {
      for (const Handler& handler : fixture.handlers) handler(queued);
    }
    queue.clear();
  }
  ReportPerDelivery(state, state.range(0) * kBatch);
}

BENCHMARK(BM_ManagerTrigger)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionVectorTrigger)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_ManagerQueueThenDispatch)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionVectorQueueThenDispatch)->Arg(1)->Arg(8)->Arg(64);

// Prints the usual table, then the four figures per listener count side by side.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps the per_delivery figure of each plain iteration run, converted from seconds to
  // nanoseconds; aggregate runs such as mean or stddev fail the run_type check and are skipped.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto counter = run.counters.find("per_delivery");
      if (counter == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      // A name like "BM_ManagerTrigger/8" splits at the slash into the function name and the
      // listener count 8.
      const auto slash = name.find('/');
      const int listeners = std::stoi(name.substr(slash + 1));
      m_figures[listeners][name.substr(0, slash)] = counter->second.value * 1e9;
    }
  }

  // The rows come out in ascending listener count because m_figures is a std::map; the columns are
  // in the fixed order trigger, function vector, queue+dispatch, queue+function.
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nns per delivered event\n");
    std::printf("%9s %14s %14s %20s %20s\n", "listeners", "trigger", "std::function", "queue+dispatch",
                "queue+std::function");
    for (const auto& [listeners, figures] : m_figures) {
      std::printf("%9d %14.2f %14.2f %20.2f %20.2f\n", listeners, Figure(figures, "BM_ManagerTrigger"),
                  Figure(figures, "BM_FunctionVectorTrigger"), Figure(figures, "BM_ManagerQueueThenDispatch"),
                  Figure(figures, "BM_FunctionVectorQueueThenDispatch"));
    }
  }

 private:
  // A benchmark that was filtered out on the command line leaves its column at 0.00 instead of
  // failing the lookup.
  static double Figure(const std::map<std::string, double>& figures, const std::string& name) {
    const auto found = figures.find(name);
    return found == figures.end() ? 0.0 : found->second;
  }

  std::map<int, std::map<std::string, double>> m_figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Any flag the benchmark library did not consume ends the program with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
