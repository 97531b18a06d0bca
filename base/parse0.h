#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fault.h"

// Splits a line at white space into at most 20 pieces; a 21st is a fault.
// A blank line gives none.
[[nodiscard]] std::optional<Fault> parse0(std::string_view line, std::vector<std::string>& pieces);
