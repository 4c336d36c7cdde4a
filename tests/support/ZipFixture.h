#pragma once

#include <string>
#include <vector>

// Zip archives made in memory with libzip, for .gp and .mxl fixtures.
namespace ZipFixture {

struct Entry {
    std::string name;
    std::string content;
    bool compressed = true;
    const char* password = nullptr;  // set: the entry is encrypted (AES-256)
};

std::string archive(const std::vector<Entry>& entries);

}  // namespace ZipFixture
