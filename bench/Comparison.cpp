#include "bench/Comparison.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <vector>

#include "bench/BusyProcessors.h"
#include "bench/Timing.h"

namespace framclip::bench {
namespace {

constexpr char FrameTime[] = "a frame at 25 fps";

struct Row {
    std::string Title;
    Contestant Ours, Against;
    double Limit;
    bool Busy = false;
};

// The idle rows' times and the busy rows'.
using Times = std::pair<Microseconds, Microseconds>;

std::vector<Row> Rows;

std::multimap<int, void (*)()>& Sections() {
    static std::multimap<int, void (*)()> sections;
    return sections;
}

// The two sides of a row are timed one after the other, so that the machine's speed, which drifts over
// seconds here, is alike for both.
Times TimeContestants() {
    Contestants idle, busy;
    for (const Row& row : Rows) {
        Contestants& list = row.Busy ? busy : idle;
        for (const Contestant* contestant : {&row.Ours, &row.Against}) {
            if (contestant->Prepare &&
                std::ranges::find(list, contestant->Name, &Contestants::value_type::first) == list.end())
                list.emplace_back(contestant->Name, contestant->Prepare);
        }
    }
    Times times;
    if (!idle.empty())
        times.first = MedianTimes(idle, SecondsPerRepetition);
    if (!busy.empty()) {
        const BusyProcessors load;
        times.second = MedianTimes(busy, SecondsPerBusyRepetition);
    }
    for (Microseconds* each : {&times.first, &times.second})
        (*each)[FrameTime] = 40'000;
    return times;
}

void PrintTable(const Times& times) {
    std::puts("| Work | µs | Against | µs | Ratio | Target |\n|---|--:|---|--:|--:|---|");
    for (const Row& row : Rows) {
        const Microseconds& microseconds = row.Busy ? times.second : times.first;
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

void CompareBusy(const std::string& title, const Contestant& ours, const Contestant& against, double limit) {
    Rows.push_back({title, ours, against, limit, true});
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
    if (SpinIfBusyProcess(argc, argv))
        return 0;
    for (const auto& [order, add] : Sections())
        add();
    const std::regex wanted(argc > 1 ? argv[1] : "");
    std::erase_if(Rows, [&](const Row& row) { return !std::regex_search(row.Title, wanted); });
    if (!Rows.empty())
        PrintTable(TimeContestants());
}
