#include "platform/device_info.h"

#include <sys/utsname.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string_view>

#include <fmt/format.h>

namespace platform {

namespace {

// FNV-1a, so the identifier is the same on every run and build.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in >> id && !id.empty()) {
            return id;
        }
    }
    return {};
}

std::string UniqueIdentifier() {
    std::string id = MachineId();
    if (id.empty()) {
        std::random_device random;
        return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    }
    // Salted so the machine id itself never leaves the process.
    id = "blomp-vevor:" + id;
    return fmt::format("{:016x}{:016x}", Fnv1a(id, 14695981039346656037ULL),
                       Fnv1a(id, 0x9e3779b97f4a7c15ULL));
}

DeviceInfo Read() {
    DeviceInfo info;
    utsname names{};
    if (::uname(&names) == 0) {
        info.model = fmt::format("Linux desktop ({})", names.machine);
        info.operatingSystem = fmt::format("{} {} {}", names.sysname, names.release, names.version);
    } else {
        info.model = "Linux desktop";
        info.operatingSystem = "Linux";
    }
    info.uniqueIdentifier = UniqueIdentifier();
    return info;
}

}  // namespace

const DeviceInfo& CurrentDevice() {
    static const DeviceInfo info = Read();
    return info;
}

}  // namespace platform
