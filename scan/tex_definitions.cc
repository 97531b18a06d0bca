/*
 * Keeps one list of definitions that readers at different places share, each seeing only its first
 * `count` entries. `latest` leads to a name's newest entry and `shadowed` from there to older
 * ones, so a lookup walks back to one the reader has passed. Adding where the list already goes on
 * just advances the reader if the chained hash and name match; a differing definition that changes
 * the name's use cuts the list there and is appended.
 */
#include "scan/tex_definitions.h"

namespace {

std::uint64_t chained(std::uint64_t before, std::string_view name, ArgumentUse use) {
  std::uint64_t h = before ^ 0x9e3779b97f4a7c15ull;
  for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
  h = (h ^ use.skipped) * 0x100000001b3ull;
  return (h ^ (use.verbatim ? 2u : 0u) ^ (use.declaration ? 4u : 0u)) * 0x100000001b3ull;
}

// Drops the definitions from the `count`th on, each name going back to the
// one it replaced.
void truncate(TexDefinitions& t, std::uint32_t count) {
  while (t.list.size() > count) {
    const DefinedCommand& d = t.list.back();
    // Going from the newest back, the shadowed entry is still in the list when its name returns to
    // it.
    if (d.shadowed >= 0)
      t.latest.find(d.name)->second = d.shadowed;
    else
      t.latest.erase(t.latest.find(d.name));
    t.list.pop_back();
  }
}

}  // namespace

const DefinedCommand* find_definition(const TexDefinitions& t, const DefinitionsSeen& seen, std::string_view name) {
  if (t.list.empty()) return nullptr;
  auto it = t.latest.find(name);
  if (it == t.latest.end()) return nullptr;
  // With entries 2 and 7 for the name and a count of 5, the walk steps from 7 to 2.
  std::int32_t i = it->second;
  while (i >= 0 && static_cast<std::uint32_t>(i) >= seen.count) i = t.list[i].shadowed;
  return i >= 0 ? &t.list[i] : nullptr;
}

void add_definition(TexDefinitions& t, DefinitionsSeen& seen, std::string_view name, ArgumentUse use) {
  if (seen.count > t.list.size()) seen = all_definitions(t);  // a state of another table: what this one holds
  const std::uint64_t chain = chained(seen.chain, name, use);
  if (seen.count < t.list.size() && t.list[seen.count].chain == chain && t.list[seen.count].name == name) {
    ++seen.count, seen.chain = chain;
    return;
  }
  const DefinedCommand* now = find_definition(t, seen, name);
  // An unknown name counts as the default use, so a first definition with that use leaves no
  // entry, while one that undoes an earlier use does.
  if ((now ? now->use : ArgumentUse{}) == use || seen.count >= MAX_DEFINITIONS) return;
  truncate(t, seen.count);
  // Only after the cut does `latest` give the entry in force here, which the new one shadows.
  auto [it, fresh] = t.latest.try_emplace(std::string(name), -1);
  DefinedCommand d{std::string(name), use, chain, fresh ? -1 : it->second};
  it->second = static_cast<std::int32_t>(t.list.size());
  t.list.push_back(std::move(d));
  ++seen.count, seen.chain = chain;
}

DefinitionsSeen all_definitions(const TexDefinitions& t) {
  if (t.list.empty()) return {};
  return {static_cast<std::uint32_t>(t.list.size()), t.list.back().chain};
}

void clear_definitions(TexDefinitions& t) {
  t.list.clear();
  t.latest.clear();
}
