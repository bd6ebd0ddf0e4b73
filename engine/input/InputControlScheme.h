#pragma once
// A control scheme: the devices one way of playing needs, and the binding group that belongs to it.
#include <string>
#include <vector>

namespace engine {

struct InputControlScheme {
    struct Device {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<Device> devices;
};

} // namespace engine
