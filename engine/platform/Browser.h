#pragma once
// Opens a link in the device's browser. Only https links with a host are opened; anything else (a plain
// http, a file or script link, a link with spaces or control characters, an overlong one) is refused
// with a warning, since the links come from an editable settings file. By default, and headless, the
// links are only recorded and logged; windowed runs install the SDL opener.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    virtual ~Browser() = default;

    static constexpr std::size_t MaxUrlBytes = 2048;

    // True when the link was handed to the browser.
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);

    // Never empty; nullptr puts the recording one back.
    static std::shared_ptr<Browser> Get();
    static void Set(std::shared_ptr<Browser> browser);

protected:
    virtual bool OpenChecked(const std::string& url) = 0;
};

class RecordingBrowser : public Browser {
public:
    std::vector<std::string> opened;

protected:
    bool OpenChecked(const std::string& url) override;
};

} // namespace engine
