#pragma once

#include <cstddef>

struct Profile;

// Checked allocation: exhaustion is fatal, with the program's message, so
// callers never see null. Blocks are released with std::free.
void* cmalloc(const Profile& p, std::size_t size);
