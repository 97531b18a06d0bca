#include "base/alloc.h"

#include <cstdlib>

#include "base/error.h"
#include "base/profile.h"

void* cmalloc(const Profile& p, std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) zerror("%s", p.out_of_memory);
  return block;
}
