// Child process for engine tests that need a process to die mid-way.
#include <csignal>
#include <cstdio>
#include <string_view>

#include "engine/key_value_store.h"

namespace {

// Saves twice, then changes more without saving and dies without any clean-up.
[[noreturn]] void KvWriteAndDie(const char* file) {
    const auto store = engine::KeyValueStore::Open(file);
    store->SetInt("level", 7);
    store->SetString("name", "Blomp");
    store->SetInt("gone", 1);
    if (!store->Save()) {
        std::_Exit(2);
    }
    store->SetInt("level", 8);
    store->SetFloat("volume", 0.25f);
    store->DeleteKey("gone");
    if (!store->Save()) {
        std::_Exit(2);
    }
    store->SetInt("level", 9);
    store->SetInt("unsaved", 1);
    store->DeleteKey("name");
    std::raise(SIGKILL);
    std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "kv-write-and-die") {
        KvWriteAndDie(argv[2]);
    }
    std::fputs("usage: engine_test_helper kv-write-and-die <store file>\n", stderr);
    return 64;
}
