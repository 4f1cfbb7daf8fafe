// Counts heap allocations of the whole program by replacing the global operator new. Include it
// in exactly one source file of a benchmark program; read g_allocations before and after the code
// whose allocations are counted.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>

inline std::size_t g_allocations = 0;

// The replacements pair malloc with free; GCC cannot see that through the operator names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
