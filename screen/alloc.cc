/*
 * Wraps malloc so that failure ends the program through zerror; size 0 asks for one byte, since
 * malloc(0) may return null.
 */
#include "screen/alloc.h"

#include <cstdlib>

#include "config/program_kind.h"
#include "screen/error.h"

void* cmalloc(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) zerror(is_kavlin() ? "Insufficient Memory" : "cmalloc(), insufficient memory");
  return p;
}
