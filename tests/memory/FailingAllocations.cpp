// The program's replacement of the global operator new and delete.
#include "memory/FailingAllocations.h"

#include <malloc.h>

#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Counting lets every request through; Failing applies the limit set by failAfter. Both modes
// count requests.
enum class Mode { Counting, Failing };

Mode mode = Mode::Counting;
std::uint64_t madeSoFar = 0;
std::uint64_t left = 0;     // allocations that still succeed before the limit
std::size_t givenBack = 0;  // bytes freed since the limit was reached
bool anyFailed = false;

// The editor's journal allocates from a thread of its own.
std::mutex planLock;

// Whether an allocation of `size` bytes may be had now.
bool allowed(std::size_t size)
{
    const std::lock_guard<std::mutex> guard(planLock);
    ++madeSoFar;
    if (mode == Mode::Counting)
        return true;
    // After failAfter(2) two requests pass. A third of 100 bytes is refused while givenBack is 0;
    // once a block of 120 usable bytes is freed it passes and leaves 20.
    if (left > 0) {
        --left;
        return true;
    }
    if (size <= givenBack) {
        givenBack -= size;
        return true;
    }
    anyFailed = true;
    return false;
}

// Loops as operator new must: each refusal runs the new-handler and asks again, until a block is
// had, no handler is installed or the handler throws. Each retry counts as another request.
void* allocate(std::size_t size, std::size_t alignment)
{
    for (;;) {
        if (allowed(size)) {
            // Plain new passes alignment 0 and so takes malloc, with at least one byte.
            // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128.
            void* block = alignment <= alignof(std::max_align_t)
                              ? std::malloc(size == 0 ? 1 : size)
                              : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
            if (block != nullptr)
                return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        // Called with planLock released, since a handler that frees memory comes back through
        // release, which takes the same lock.
        handler();
    }
}

void release(void* block)
{
    if (block == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> guard(planLock);
        // The size must be read before the block is freed. It is the usable size, which can exceed
        // what was requested.
        if (mode == Mode::Failing && left == 0)
            givenBack += malloc_usable_size(block);
    }
    std::free(block);
}

}  // namespace

namespace FailingAllocations {

void failAfter(std::uint64_t allocations)
{
    const std::lock_guard<std::mutex> guard(planLock);
    mode = Mode::Failing;
    left = allocations;
    givenBack = 0;
    anyFailed = false;
    madeSoFar = 0;
}

// Leaves the count and the failed flag as they were, so both can still be read afterwards.
void stop()
{
    const std::lock_guard<std::mutex> guard(planLock);
    mode = Mode::Counting;
}

std::uint64_t made()
{
    const std::lock_guard<std::mutex> guard(planLock);
    return madeSoFar;
}

void count()
{
    const std::lock_guard<std::mutex> guard(planLock);
    madeSoFar = 0;
}

// True only when the plan refused a request since failAfter; malloc itself returning null does not
// set it.
bool failed()
{
    const std::lock_guard<std::mutex> guard(planLock);
    return anyFailed;
}

}  // namespace FailingAllocations

void* operator new(std::size_t size)
{
    return allocate(size, 0);
}

void* operator new[](std::size_t size)
{
    return allocate(size, 0);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The new-handler still runs first; only the final bad_alloc becomes null.
    try {
        return allocate(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    release(block);
}

void operator delete[](void* block) noexcept
{
    release(block);
}

// The size passed in is not needed, as release asks malloc for it.
void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    release(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    release(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
