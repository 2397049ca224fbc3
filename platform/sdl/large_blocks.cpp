// Each block carries a 16-byte header in front of it: its size, and whether it lives in a mapping
// of its own (then the mapping is the header's start and the size rounded up to 2 MiB) or in the
// C library's heap. The header keeps blocks 16-byte aligned, as malloc's are.
#include "platform/sdl/large_blocks.h"

#include <SDL.h>

#if defined(__linux__)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#endif

namespace desktop {

#if defined(__linux__)

namespace {

constexpr std::size_t largePage = std::size_t(2) << 20;
constexpr std::size_t headerSize = 16;
// From this size on a block gets a mapping of its own; below it, the heap.
constexpr std::size_t ownMapping = largePage - headerSize;

enum class Home : std::size_t { Heap = 0x68656170, Mapping = 0x6d617070 };

struct Header {
    std::size_t size;
    Home home;
};
static_assert(sizeof(Header) == headerSize);

Header* headerOf(void* block)
{
    return reinterpret_cast<Header*>(static_cast<char*>(block) - headerSize);
}
void* blockAfter(Header* header)
{
    return reinterpret_cast<char*>(header) + headerSize;
}

std::size_t mappingLength(std::size_t size)
{
    return (size + headerSize + largePage - 1) & ~(largePage - 1);
}

// A mapping aligned to a large page, so that every 2 MiB of it can be one page: map a large
// page more than needed and give back what lies before and after the aligned part.
void* mapAligned(std::size_t length)
{
    std::size_t padded = length + largePage;
    void* raw = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t aligned = (start + largePage - 1) & ~(std::uintptr_t(largePage) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    std::uintptr_t end = start + padded;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* mapping = reinterpret_cast<void*>(aligned);
    // Only advice: where the kernel offers no large pages, the mapping has small ones.
    madvise(mapping, length, MADV_HUGEPAGE);
    return mapping;
}

enum class Contents { Any, Zeros };

// Fresh mappings read as zeros, which calloc relies on.
void* allocate(std::size_t size, Contents contents)
{
    if (size > SIZE_MAX - largePage * 2)
        return nullptr;
    Header* header;
    if (size >= ownMapping) {
        header = static_cast<Header*>(mapAligned(mappingLength(size)));
        if (!header)
            return nullptr;
        header->home = Home::Mapping;
    } else {
        header = static_cast<Header*>(
            contents == Contents::Zeros ? std::calloc(1, size + headerSize) : std::malloc(size + headerSize));
        if (!header)
            return nullptr;
        header->home = Home::Heap;
    }
    header->size = size;
    return blockAfter(header);
}

void release(void* block)
{
    if (!block)
        return;
    Header* header = headerOf(block);
    switch (header->home) {
    case Home::Mapping:
        munmap(header, mappingLength(header->size));
        return;
    case Home::Heap:
        std::free(header);
        return;
    }
}

void* blockMalloc(std::size_t size)
{
    return allocate(size, Contents::Any);
}

void* blockCalloc(std::size_t count, std::size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    return allocate(count * size, Contents::Zeros);
}

void* blockRealloc(void* block, std::size_t size)
{
    if (!block)
        return allocate(size, Contents::Any);
    Header* header = headerOf(block);
    if (header->home == Home::Heap && size < ownMapping) {
        auto* moved = static_cast<Header*>(std::realloc(header, size + headerSize));
        if (!moved)
            return nullptr;
        moved->size = size;
        return blockAfter(moved);
    }
    if (header->home == Home::Mapping && size >= ownMapping
        && mappingLength(size) == mappingLength(header->size)) {
        header->size = size;
        return block;
    }
    void* moved = allocate(size, Contents::Any);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, header->size < size ? header->size : size);
    release(block);
    return moved;
}

void blockFree(void* block)
{
    release(block);
}

// Large pages are offered unless the kernel was built or set up without them ("[never]").
bool largePagesOffered()
{
    std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f)
        return false;
    char text[128] {};
    bool read = std::fgets(text, sizeof text, f) != nullptr;
    std::fclose(f);
    return read && std::strstr(text, "[never]") == nullptr;
}

}

LargeBlocks useLargeBlocks()
{
    SDL_malloc_func currentMalloc = nullptr;
    SDL_calloc_func currentCalloc = nullptr;
    SDL_realloc_func currentRealloc = nullptr;
    SDL_free_func currentFree = nullptr;
    SDL_GetMemoryFunctions(&currentMalloc, &currentCalloc, &currentRealloc, &currentFree);
    if (currentMalloc == blockMalloc)
        return LargeBlocks::InUse;
    if (SDL_GetNumAllocations() > 0)
        return LargeBlocks::TooLate;
    if (!largePagesOffered()
        || SDL_SetMemoryFunctions(blockMalloc, blockCalloc, blockRealloc, blockFree) != 0)
        return LargeBlocks::NotOffered;
    return LargeBlocks::InUse;
}

#else

LargeBlocks useLargeBlocks()
{
    return LargeBlocks::NotOffered;
}

#endif

}
