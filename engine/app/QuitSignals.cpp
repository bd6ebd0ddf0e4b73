#include "engine/app/QuitSignals.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int) {
    received = 1;
}

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // File work interrupted by the signal goes on rather than failing the save it belongs to.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Received() {
    return received != 0;
}

void QuitSignals::Clear() {
    received = 0;
}

} // namespace engine
