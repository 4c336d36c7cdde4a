#include "app/MemoryReserve.h"

#include <new>
#include <utility>

namespace {

// Never written, so that it takes address space but no memory of the
// machine's until it is given back.
char* reserve = nullptr;
std::new_handler previousHandler = nullptr;

// Asked by operator new when it finds no memory. The first time the
// reserve goes; every time the allocation fails.
void outOfMemory()
{
    delete[] std::exchange(reserve, nullptr);
    throw std::bad_alloc();
}

}  // namespace

// A reserve that cannot be had is none: memory is short from the start.
MemoryReserve::MemoryReserve()
{
    reserve = new (std::nothrow) char[bytes];
    previousHandler = std::set_new_handler(outOfMemory);
}

MemoryReserve::~MemoryReserve()
{
    std::set_new_handler(previousHandler);
    delete[] std::exchange(reserve, nullptr);
}
