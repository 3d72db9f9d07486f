// The benchmark's vocabulary: contestants are timed, and rows compare two of them.
#pragma once

#include <functional>
#include <string>

namespace framclip::bench {

// Does one frame's work.
using Work = std::function<void()>;

// One side of a row. A row times its own two sides next to each other, so that a contestant of several rows
// runs once for each. `Prepare` sets it up anew for every window, outside the timing. The Against column
// shows its name.
struct Contestant {
    std::string Name;
    std::function<Work()> Prepare;
};

// The limit of a row that is there for information.
inline constexpr double NoTarget = 0;
// The limit of a ratio that should be 1 at most, with room for the noise.
inline constexpr double NoSlower = 1.1;

// Adds a row: the time of `ours` over that of `against`, which should not exceed `limit`.
void Compare(const std::string& title, const Contestant& ours, const Contestant& against, double limit);

// The same for what `ours` costs above `floor`, the time that `floor` takes being subtracted from its own.
// All three are timed next to each other.
void CompareAbove(const std::string& title, const Contestant& ours, const Contestant& floor,
                  const Contestant& against, double limit);

// The same, with both timed while every processor is busy with a process of its own.
void CompareBusy(const std::string& title, const Contestant& ours, const Contestant& against, double limit);

// Adds a row against the 40 ms that a frame lasts at 25 frames per second.
void CompareWithFrameTime(const std::string& title, const Contestant& ours, double limit);

// `const Section Name(order, add)` at namespace scope has main call `add`, in rising `order`.
struct Section {
    Section(int order, void (*add)());
};

}  // namespace framclip::bench
