#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "catalogue/PlanetarySystemObject.h"

namespace halvorn {

// The memory one catalogue load makes its stars, binaries, planets and moons in: a few large
// blocks, asked for as transparent huge pages, in place of tens of thousands of small heap
// allocations. A fresh process otherwise pays for the load's heap page by page on first touch,
// which made the first load of a process much slower than later ones. The arena runs the objects'
// destructors (in the order they were made) and gives the blocks back when it is destroyed (some
// are kept for the next load, as a heap keeps its freed memory), so it must outlive every pointer
// into it: the catalogue that holds it owns its systems, which own nothing of it.
class CatalogueArena {
 public:
  // The least block, and the most a block grows to, in bytes.
  static constexpr std::size_t kMinBlockBytes = std::size_t{2} << 20;
  static constexpr std::size_t kMaxBlockBytes = std::size_t{64} << 20;

  CatalogueArena() = default;
  ~CatalogueArena();
  CatalogueArena(const CatalogueArena&) = delete;
  CatalogueArena& operator=(const CatalogueArena&) = delete;

  // The next block holds at least `bytes` (up to kMaxBlockBytes): a load that knows its file's
  // size sizes its first block from it.
  void expect(std::size_t bytes);

  template <typename Object>
  Object* make() {
    void* memory = allocate(sizeof(Object), alignof(Object));
    // Room in the list first, so that an object is never made without its destructor listed.
    if (objects_.size() == objects_.capacity()) objects_.reserve(2 * objects_.size() + 64);
    Object* object = new (memory) Object();
    objects_.push_back(object);
    return object;
  }

  // The bytes of the blocks mapped so far.
  std::size_t blockBytes() const { return blockBytes_; }

 private:
  struct Block {
    void* base;
    std::size_t bytes;
  };
  void* allocate(std::size_t bytes, std::size_t alignment);
  void addBlock(std::size_t atLeast);
  void useBlock(void* block, std::size_t bytes);

  std::vector<Block> blocks_;
  std::vector<PlanetarySystemObject*> objects_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t expected_ = 0;
  std::size_t blockBytes_ = 0;
};

}  // namespace halvorn
