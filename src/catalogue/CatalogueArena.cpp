#include "catalogue/CatalogueArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define HALVORN_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVORN_ARENA_ASAN 1
#endif
#endif

#ifdef HALVORN_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define HALVORN_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define HALVORN_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define HALVORN_POISON(address, size) ((void)(address), (void)(size))
#define HALVORN_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace halvorn {

namespace {

// Huge pages come in this size; blocks are whole multiples of it.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

std::size_t roundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// The blocks of arenas that are gone, kept for the next load, whose pages are then there already
// (as a heap keeps freed memory for later allocations): a reload costs what the one before it
// did. At most kKeptBytes are kept; blocks beyond go back to the system.
class KeptBlocks {
 public:
  static constexpr std::size_t kKeptBytes = std::size_t{128} << 20;

  static KeptBlocks& shared() {
    static KeptBlocks* const blocks =
        new KeptBlocks;  // never destroyed: arenas may outlive statics
    return *blocks;
  }

  // The smallest kept block of at least `bytes`, or none.
  std::optional<std::pair<void*, std::size_t>> take(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    auto best = blocks_.end();
    for (auto block = blocks_.begin(); block != blocks_.end(); ++block) {
      if (block->second >= bytes && (best == blocks_.end() || block->second < best->second)) {
        best = block;
      }
    }
    if (best == blocks_.end()) return std::nullopt;
    const auto taken = *best;
    blocks_.erase(best);
    bytes_ -= taken.second;
    return taken;
  }

  void give(void* base, std::size_t bytes) {
    {
      std::lock_guard lock(mutex_);
      if (bytes_ + bytes <= kKeptBytes) {
        blocks_.emplace_back(base, bytes);
        bytes_ += bytes;
        return;
      }
    }
    HALVORN_UNPOISON(base, bytes);
    munmap(base, bytes);
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<void*, std::size_t>> blocks_;
  std::size_t bytes_ = 0;
};

}  // namespace

CatalogueArena::~CatalogueArena() {
  // In the order they were made, which is the order their texts were allocated in.
  for (PlanetarySystemObject* object : objects_) object->~PlanetarySystemObject();
  for (const Block& block : blocks_) {
    // Poisoned while kept: nothing may touch the objects that were there.
    HALVORN_POISON(block.base, block.bytes);
    KeptBlocks::shared().give(block.base, block.bytes);
  }
}

void CatalogueArena::expect(std::size_t bytes) {
  expected_ = std::min(std::max(expected_, bytes), kMaxBlockBytes);
}

void* CatalogueArena::allocate(std::size_t bytes, std::size_t alignment) {
  auto aligned = [&] {
    const auto at = reinterpret_cast<std::uintptr_t>(next_);
    return reinterpret_cast<char*>(roundUp(at, alignment));
  };
  if (next_ == nullptr || aligned() + bytes > end_) addBlock(bytes + alignment);
  char* const memory = aligned();
  next_ = memory + bytes;
  HALVORN_UNPOISON(memory, bytes);
  return memory;
}

void CatalogueArena::addBlock(std::size_t atLeast) {
  const std::size_t grown = blocks_.empty() ? kMinBlockBytes : blocks_.back().bytes * 2;
  const std::size_t bytes =
      roundUp(std::max({atLeast, expected_, std::min(grown, kMaxBlockBytes)}), kHugePageBytes);
  expected_ = 0;
  if (const auto kept = KeptBlocks::shared().take(bytes)) {
    useBlock(kept->first, kept->second);
    return;
  }
  // Mapped with room to start on a huge page boundary; the ends beyond it go back at once.
  const std::size_t mapped = bytes + kHugePageBytes;
  void* const region =
      mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(region);
  const std::uintptr_t base = roundUp(start, kHugePageBytes);
  if (base > start) munmap(region, base - start);
  const std::uintptr_t tail = base + bytes;
  if (tail < start + mapped) munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
  void* const block = reinterpret_cast<void*>(base);
  // Without transparent huge pages the block is made of ordinary pages, which still serve.
  madvise(block, bytes, MADV_HUGEPAGE);
  HALVORN_POISON(block, bytes);
  useBlock(block, bytes);
}

void CatalogueArena::useBlock(void* block, std::size_t bytes) {
  blocks_.push_back({block, bytes});
  blockBytes_ += bytes;
  next_ = static_cast<char*>(block);
  end_ = next_ + bytes;
}

}  // namespace halvorn
