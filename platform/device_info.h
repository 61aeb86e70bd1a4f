#pragma once

#include <string>

namespace platform {

// What the operating system tells about this device; read once per process.
struct DeviceInfo {
    std::string model;            // e.g. "Linux desktop (x86_64)"
    std::string operatingSystem;  // e.g. "Linux 6.1.0-18-amd64 #1 SMP ..."
    // Stable for the machine (derived from its machine id, never the id itself); random for the
    // process when the machine has none.
    std::string uniqueIdentifier;
};

const DeviceInfo& CurrentDevice();

}  // namespace platform
