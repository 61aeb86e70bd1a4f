#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <sqlite3.h>

namespace host_test {

// A file written in one broken way, for tables of damaged files.
struct BadFile {
    const char* name;
    void (*write)(const std::filesystem::path& file);
};

inline void PrintTo(const BadFile& badFile, std::ostream* out) {
    *out << badFile.name;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Overwrites `count` bytes from `offset` on, as a bad sector or a torn write would.
inline void Scribble(const std::filesystem::path& file, std::streamoff offset, std::size_t count) {
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(offset);
    stream << std::string(count, '\x5A');
}

// Another program's database under the file's name, holding one table made by `createTable`.
inline void WriteForeignDatabase(const std::filesystem::path& file, const char* createTable) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, createTable, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace host_test
