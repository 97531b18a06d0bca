/*
 * Owns one block from mmap, or from cmalloc when mapping fails; mapped_ travels with the pointer
 * so that the destructor releases it the right way.
 */
#include "dict/arena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <utility>

#include "base/alloc.h"

Arena::Arena(const Profile& profile, std::size_t size) : size_(size) {
  // mmap refuses a length of zero, so an empty arena maps one byte, and the destructor must unmap
  // the same length.
  void* p = ::mmap(nullptr, size ? size : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (p != MAP_FAILED) {
    bytes_ = static_cast<std::uint8_t*>(p);
    mapped_ = true;
    return;
  }
  bytes_ = static_cast<std::uint8_t*>(cmalloc(profile, size));
}

Arena::Arena(Arena&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)), mapped_(other.mapped_) {}

Arena& Arena::operator=(Arena&& other) noexcept {
  if (this != &other) {
    // Takes the old block and frees it on leaving this scope.
    Arena gone(std::move(*this));
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = other.mapped_;
  }
  return *this;
}

Arena::~Arena() {
  if (!bytes_) return;
  if (mapped_) ::munmap(bytes_, size_ ? size_ : 1);
  else std::free(bytes_);
}
