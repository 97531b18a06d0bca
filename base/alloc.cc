#include "base/alloc.h"

#include <cstdlib>

#include "base/error.h"
#include "base/program_kind.h"

void* cmalloc(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) zerror(is_kavlin() ? "Insufficient Memory" : "cmalloc(), insufficient memory");
  return p;
}
