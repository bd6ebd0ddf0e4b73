#include "engine/platform/HeadlessPlatform.h"

#include <chrono>
#include <cstdlib>

namespace engine {

std::string HeadlessPlatform::UserDataFolder() {
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/flatcast";
}

double HeadlessPlatform::NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
