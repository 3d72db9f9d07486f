// Ends the test program when a test hangs, rather than at the runner's time limit: threads that hang can be
// neither joined nor left behind.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/os/Threading.h"

namespace framclip::test {

class Watchdog {
public:
    // `where`, if given, says what the test was doing when it hung.
    explicit Watchdog(int seconds, std::function<std::string()> where = {})
        : FThread([this, seconds, where = std::move(where)] {
              for (int waited = 0; !FDone; waited += 10) {
                  if (waited > seconds * 1000) {
                      ADD_FAILURE() << "Still waiting after " << seconds << " s: a deadlock"
                                    << (where ? ", " + where() : std::string());
                      std::fflush(stdout);
                      TerminateProcess(GetCurrentProcess(), 3);
                  }
                  SleepMilliseconds(10);
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        FDone = true;
        FThread.join();
    }

private:
    std::atomic<bool> FDone = false;
    std::thread FThread;
};

}  // namespace framclip::test
