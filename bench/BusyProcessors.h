// Keeps every processor of the machine busy, as a viewer's other programs may.
#pragma once

namespace framclip::bench {

// One process per processor, each pinned to its own and spinning, from construction to destruction.
// A busy process ends by itself when the benchmark does.
class BusyProcessors {
public:
    BusyProcessors();
    ~BusyProcessors();
    BusyProcessors(const BusyProcessors&) = delete;
    BusyProcessors& operator=(const BusyProcessors&) = delete;

private:
    struct Processes;
    Processes* FProcesses;
};

// True in a busy process, which then spins until the benchmark ends: main calls this first.
bool SpinIfBusyProcess(int argc, char** argv);

}  // namespace framclip::bench
