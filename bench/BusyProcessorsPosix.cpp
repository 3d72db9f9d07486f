/*
 * Forks one child per processor, which pins itself there and spins until the destructor kills it.
 * The children never leave the constructor, so only the benchmark's own process goes on to time
 * anything.
 */
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "bench/BusyProcessors.h"
#include "platform/os/Threading.h"

namespace framclip::bench {

struct BusyProcessors::Processes {
    std::vector<pid_t> Ids;
};

BusyProcessors::BusyProcessors() : FProcesses(new Processes) {
    for (int processor = 0; processor < ProcessorCount(); ++processor) {
        const pid_t id = fork();
        if (id == 0) {
            // Only what is safe in the child of a threaded process: system calls, and the loop.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            cpu_set_t only;
            CPU_ZERO(&only);
            CPU_SET(processor, &only);
            sched_setaffinity(0, sizeof only, &only);
            // The atomic additions count as progress, without which the language lets an endless
            // loop be assumed to end.
            for (std::atomic<unsigned> spin = 0;;)
                spin.fetch_add(1, std::memory_order_relaxed);
        }
        // A failed fork gives -1, which must stay out of the list: kill(-1) would signal every
        // process that this one may signal.
        if (id > 0)
            FProcesses->Ids.push_back(id);
    }
}

BusyProcessors::~BusyProcessors() {
    for (const pid_t id : FProcesses->Ids)
        kill(id, SIGKILL);
    // Reaps the children, which would otherwise stay as zombies.
    for (const pid_t id : FProcesses->Ids)
        waitpid(id, nullptr, 0);
    delete FProcesses;
}

bool SpinIfBusyProcess(int, char**) {
    return false;
}

}  // namespace framclip::bench
