#pragma once

#include <cstddef>
#include <cstdint>

struct Profile;

// A block of memory for the bucket strings of a loaded file, its pages
// present from the start: taking a dictionary's pages one fault at a time
// is much of what starting a checker costs. Its bytes are not cleared.
// Exhaustion is fatal, with the program's message.
class Arena {
 public:
  Arena() = default;
  Arena(const Profile& profile, std::size_t size);
  Arena(Arena&& other) noexcept;
  Arena& operator=(Arena&& other) noexcept;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  std::uint8_t* data() const { return bytes_; }
  std::size_t size() const { return size_; }
  bool holds(const std::uint8_t* p) const { return p >= bytes_ && p < bytes_ + size_; }

 private:
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;  // else from malloc
};
