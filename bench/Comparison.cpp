/*
 * Collects the rows of all sections, times them and prints them as a Markdown table. Section
 * objects register their functions before main starts; main then calls these in order, which fills
 * the list of rows, and drops the rows that the pattern in its first argument does not match. The
 * quiet rows are timed before the busy ones. No row may be added or removed during the timing,
 * which holds pointers into the list.
 */
#include "bench/Comparison.h"

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include "bench/BusyProcessors.h"
#include "bench/Timing.h"

namespace framclip::bench {
namespace {

constexpr char FrameTime[] = "a frame at 25 fps";
constexpr double FrameMicroseconds = 40'000;

struct Row {
    std::string Title;
    Contestant Ours, Against;
    double Limit;
    bool Busy = false;
    Contestant Floor = {};                 // Without `Prepare` when nothing is subtracted.
    double OursTime = 0, AgainstTime = 0;  // In microseconds.
};

std::vector<Row> Rows;

// Section objects in other source files register during static initialisation, whose order across
// files is not fixed, so the map is made at its first use. Several sections may share one order.
std::multimap<int, void (*)()>& Sections() {
    static std::multimap<int, void (*)()> sections;
    return sections;
}

// The two sides of a row are timed next to each other in every repetition, so that the machine's speed,
// which drifts over seconds here, is alike for both.
void TimeRows(bool busy, double secondsPerWindow) {
    std::vector<Row*> rows;
    std::vector<std::function<Work()>> sides;
    for (Row& row : Rows) {
        if (row.Busy != busy)
            continue;
        rows.push_back(&row);
        // Each row adds its sides as ours, floor, against, leaving out those without Prepare:
        // three for CompareAbove, one for CompareWithFrameTime. The medians are read back below in
        // the same order, so both loops must change together.
        sides.push_back(row.Ours.Prepare);
        if (row.Floor.Prepare)
            sides.push_back(row.Floor.Prepare);
        if (row.Against.Prepare)
            sides.push_back(row.Against.Prepare);
    }
    if (rows.empty())
        return;
    // Lives until the function returns, so that the processors are busy throughout the timing.
    // Without busy rows the function has returned already, and no process is started.
    std::optional<BusyProcessors> load;
    if (busy)
        load.emplace();
    const std::vector<double> medians = MedianTimes(sides, secondsPerWindow);
    auto median = medians.begin();
    for (Row* row : rows) {
        row->OursTime = *median++;
        if (row->Floor.Prepare)
            row->OursTime -= *median++;
        row->AgainstTime = row->Against.Prepare ? *median++ : FrameMicroseconds;
    }
}

void PrintTable() {
    std::puts("| Work | µs | Against | µs | Ratio | Target |\n|---|--:|---|--:|--:|---|");
    for (const Row& row : Rows) {
        const double ours = row.OursTime, against = row.AgainstTime;
        std::printf("| %s | %.0f | %s | %.0f | %.2f |", row.Title.c_str(), ours, row.Against.Name.c_str(),
                    against, ours / against);
        // The unrounded ratio is judged: 1.104 against a limit of 1.1 prints as 1.10 and still
        // counts as missed.
        if (row.Limit != NoTarget)
            std::printf(" ≤ %g%s", row.Limit, ours / against > row.Limit ? " (missed)" : "");
        std::puts(" |");
    }
}

}  // namespace

void Compare(const std::string& title, const Contestant& ours, const Contestant& against, double limit) {
    Rows.push_back({title, ours, against, limit});
}

void CompareAbove(const std::string& title, const Contestant& ours, const Contestant& floor,
                  const Contestant& against, double limit) {
    Rows.push_back({title, ours, against, limit, false, floor});
}

void CompareBusy(const std::string& title, const Contestant& ours, const Contestant& against, double limit) {
    Rows.push_back({title, ours, against, limit, true});
}

// The null Prepare makes TimeRows fill in the constant 40,000 µs instead of timing a second side.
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
    // Without an argument the pattern is empty and matches every row. A row stays if its title or
    // the name in its Against column matches, so "libyuv" picks the rows against that library.
    const std::regex wanted(argc > 1 ? argv[1] : "");
    std::erase_if(Rows, [&](const Row& row) {
        return !std::regex_search(row.Title, wanted) && !std::regex_search(row.Against.Name, wanted);
    });
    if (Rows.empty())
        return 0;
    TimeRows(false, SecondsPerWindow);
    TimeRows(true, SecondsPerBusyWindow);
    PrintTable();
}
