#include "bench/Comparison.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <vector>

#include <benchmark/benchmark.h>

namespace framclip::bench {
namespace {

constexpr char FrameTime[] = "a frame at 25 fps";

struct Row {
    std::string Title;
    Contestant Ours, Against;
    double Limit;
};

std::vector<Row> Rows;

std::multimap<int, void (*)()>& Sections() {
    static std::multimap<int, void (*)()> sections;
    return sections;
}

// Keeps each contestant's best repetition: whatever else the machine does can only add time.
class BestTimes : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double time = run.GetAdjustedRealTime();
            double& best = Microseconds.try_emplace(run.run_name.function_name, time).first->second;
            best = std::min(best, time);
        }
    }

    std::map<std::string, double> Microseconds{{FrameTime, 40'000}};
};

void RegisterContestants() {
    std::map<std::string, std::function<Work()>> contestants;
    for (const Row& row : Rows) {
        for (const Contestant* contestant : {&row.Ours, &row.Against}) {
            if (contestant->Prepare)
                contestants.try_emplace(contestant->Name, contestant->Prepare);
        }
    }
    for (const auto& [name, prepare] : contestants) {
        const auto measure = [prepare](benchmark::State& state) {
            const Work work = prepare();
            work();
            for (auto _ : state)
                work();
        };
        benchmark::RegisterBenchmark(name.c_str(), measure)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->MinTime(0.02)
            ->Repetitions(9);
    }
}

void PrintTable(const std::map<std::string, double>& microseconds) {
    std::puts("| Work | µs | Against | µs | Ratio | Target |\n|---|--:|---|--:|--:|---|");
    for (const Row& row : Rows) {
        const double ours = microseconds.at(row.Ours.Name);
        const double against = microseconds.at(row.Against.Name);
        // What follows a colon only tells contestants apart.
        const std::string peer = row.Against.Name.substr(0, row.Against.Name.find(':'));
        std::printf("| %s | %.0f | %s | %.0f | %.2f |", row.Title.c_str(), ours, peer.c_str(), against,
                    ours / against);
        if (row.Limit != NoTarget)
            std::printf(" ≤ %g%s", row.Limit, ours / against > row.Limit ? " (missed)" : "");
        std::puts(" |");
    }
}

}  // namespace

void Compare(const std::string& title, const Contestant& ours, const Contestant& against, double limit) {
    Rows.push_back({title, ours, against, limit});
}

void CompareWithFrameTime(const std::string& title, const Contestant& ours, double limit) {
    Compare(title, ours, {FrameTime, nullptr}, limit);
}

Section::Section(int order, void (*add)()) {
    Sections().emplace(order, add);
}

}  // namespace framclip::bench

int main(int argc, char** argv) {
    using namespace framclip::bench;
    for (const auto& [order, add] : Sections())
        add();
    const std::regex wanted(argc > 1 ? argv[1] : "");
    std::erase_if(Rows, [&](const Row& row) { return !std::regex_search(row.Title, wanted); });

    // Interleaving spreads a passing disturbance over all contestants.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char* arguments[] = {argv[0], interleave};
    int count = std::size(arguments);
    benchmark::Initialize(&count, arguments);
    RegisterContestants();
    BestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    PrintTable(times.Microseconds);
}
