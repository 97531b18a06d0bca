#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The commands a LaTeX document defines for itself, as far as its spelling
// goes: a command whose definition puts an argument into typewriter or
// verbatim text, or into an argument that is never prose, has that argument
// skipped wherever it is used after the definition.

// What a command does with its arguments.
struct ArgumentUse {
  std::uint8_t skipped = 0;  // braced arguments, from the first, that are not prose
  bool verbatim = false;     // its first argument is verbatim, braced or between two equal characters
  bool declaration = false;  // the rest of the group it stands in is typewriter text (\ttfamily)
  bool any() const { return skipped || verbatim || declaration; }
  bool operator==(const ArgumentUse&) const = default;
};

struct DefinedCommand {
  std::string name;
  ArgumentUse use;
  std::uint64_t chain = 0;     // stands for this definition and every one before it
  std::int32_t shadowed = -1;  // the entry of the same name it replaced
};

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

constexpr std::size_t MAX_DEFINITIONS = 1 << 16;

// Every definition in the order the document makes them; a reader's
// TexState says how many of them hold where it stands (TexState::defined),
// so that an editor reading a line again from an earlier state sees the
// definitions before that line only.
struct TexDefinitions {
  std::vector<DefinedCommand> list;
  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> latest;  // by name
};

// Where a reader stands in the definitions: the first `count` of them hold.
struct DefinitionsSeen {
  std::uint32_t count = 0;
  std::uint64_t chain = 0;  // of the last of them
  bool operator==(const DefinitionsSeen&) const = default;
};

// The definition of `name` in force at `seen`, or null.
const DefinedCommand* find_definition(const TexDefinitions& t, const DefinitionsSeen& seen, std::string_view name);

// Records that `name` now does `use`. A definition the table already holds
// at this place (an editor reads the same lines again) is taken as it is;
// any other drops those after `seen` first. One that changes nothing (the
// same line sent again, alone) is no new definition; past
// MAX_DEFINITIONS none is kept.
void add_definition(TexDefinitions& t, DefinitionsSeen& seen, std::string_view name, ArgumentUse use);

// All of them, as a line read on its own after the others sees them.
DefinitionsSeen all_definitions(const TexDefinitions& t);

void clear_definitions(TexDefinitions& t);
