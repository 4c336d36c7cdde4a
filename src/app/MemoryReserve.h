#pragma once

#include <cstddef>

// Memory set aside while the program runs and given back the moment an
// allocation finds no memory: that allocation still fails (std::bad_alloc),
// but what runs as the failure unwinds finds room: the terminal given back,
// the rescue file written, the message printed. One at a time; it puts the
// new-handler it found back as it goes.
class MemoryReserve {
public:
    static constexpr std::size_t bytes = 1024 * 1024;

    MemoryReserve();
    ~MemoryReserve();
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;
};
