#pragma once
// The system browser through SDL, for windowed runs.
#include "engine/platform/Browser.h"

namespace engine {

class SdlBrowser : public Browser {
protected:
    bool OpenChecked(const std::string& url) override;
};

} // namespace engine
