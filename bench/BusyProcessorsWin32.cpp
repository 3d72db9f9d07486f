/*
 * Starts the benchmark's own executable once more for each processor, telling it on the command
 * line which processor to take and which process to watch. The new process finds these arguments
 * in SpinIfBusyProcess, which main calls first, and spins there. It ends when the destructor
 * terminates it or when it sees that the benchmark is gone.
 */
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BusyProcessors.h"
#include "platform/os/Threading.h"

namespace framclip::bench {
namespace {

constexpr std::string_view BusyArgument = "--busy-on";

}  // namespace

struct BusyProcessors::Processes {
    std::vector<PROCESS_INFORMATION> Started;
};

BusyProcessors::BusyProcessors() : FProcesses(new Processes) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    for (int processor = 0; processor < ProcessorCount(); ++processor) {
        // For processor 3 and a benchmark with process id 4120, the arguments are --busy-on 3
        // 4120. The program's path is quoted because it may contain spaces.
        std::wstring line = L"\"" + std::wstring(program) + L"\" " +
                            std::wstring(BusyArgument.begin(), BusyArgument.end()) + L" " +
                            std::to_wstring(processor) + L" " + std::to_wstring(GetCurrentProcessId());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // CreateProcessW may write into the command line, so it gets the string's own buffer. A
        // process that fails to start is left out, and its processor stays idle.
        if (CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &started))
            FProcesses->Started.push_back(started);
    }
    // Until each spins, for the rows' first frames.
    Sleep(1000);
}

BusyProcessors::~BusyProcessors() {
    for (const PROCESS_INFORMATION& started : FProcesses->Started) {
        TerminateProcess(started.hProcess, 0);
        WaitForSingleObject(started.hProcess, INFINITE);
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
    delete FProcesses;
}

bool SpinIfBusyProcess(int argc, char** argv) {
    // Four arguments are the program, the marker, the processor and the benchmark's id. With
    // fewer, this is an ordinary run.
    if (argc < 4 || argv[1] != BusyArgument)
        return false;
    const int processor = std::atoi(argv[2]);
    // The mask has one bit per processor, so a process for processor 64 or above spins unpinned.
    if (processor < 64)
        SetProcessAffinityMask(GetCurrentProcess(), DWORD_PTR{1} << processor);
    const HANDLE benchmark = OpenProcess(SYNCHRONIZE, FALSE, std::strtoul(argv[3], nullptr, 10));
    // Looks up now and then whether the benchmark still runs.
    std::atomic<unsigned> spin = 0;
    for (DWORD last = GetTickCount();;) {
        // Reads the clock only once in 2^24 additions, so that nearly all the time goes into
        // spinning. The counter may wrap, as 2^32 is a multiple of 2^24.
        while (spin.fetch_add(1, std::memory_order_relaxed) % (1u << 24) != 0) {
        }
        // The unsigned difference stays right when the tick count wraps around.
        if (GetTickCount() - last > 200) {
            // A timeout means that the benchmark still runs. Without a handle there is nothing to
            // watch, so the process ends at its first look.
            if (!benchmark || WaitForSingleObject(benchmark, 0) != WAIT_TIMEOUT)
                return true;
            last = GetTickCount();
        }
    }
}

}  // namespace framclip::bench
