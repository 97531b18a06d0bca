#pragma once

#include <cstddef>

// Checked allocation: exhaustion is fatal, so callers never see null.
// Blocks are released with std::free.
void* cmalloc(std::size_t size);
