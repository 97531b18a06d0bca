#include "platform/keys.h"

#include <algorithm>
#include <utility>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/key_decode.h"

namespace key {

namespace {

// The keys whose word is more than their character, by tmux's names.
constexpr std::pair<std::string_view, Key> NAMES[] = {
    {"Enter", ENTER}, {"Escape", ESC},  {"Space", SPACE}, {"Tab", TAB},     {"BTab", SHIFT_TAB}, {"BSpace", BACKSPACE},
    {"Up", UP},       {"Down", DOWN},   {"Left", LEFT},   {"Right", RIGHT}, {"Home", HOME},      {"End", END},
    {"PPage", PGUP},  {"NPage", PGDN},  {"IC", INS},      {"DC", DEL},      {"F1", F1},          {"F2", F2},
    {"F3", F3},       {"F4", F4},       {"F5", F5},       {"F6", F6},       {"F7", F7},          {"F8", F8},
    {"F9", F9},       {"F10", F10},     {"F11", F11},     {"F12", F12},
};

// One character as the terminal's bytes for it decode: a letter the code
// page has comes as its code page byte, without a scan code.
Key character(std::string_view word) {
  DecodedInput d = decode_input(word, true);
  if (d.status != InputStatus::key || d.length != word.size() || d.modifiers & ~MOD_SHIFT) return 0;
  return d.key;
}

Key unmodified(std::string_view word) {
  for (const auto& [name, k] : NAMES)
    if (word == name) return k;
  return character(word);
}

}  // namespace

Key named(std::string_view word) {
  if (word.size() > 2 && word[1] == '-') {
    Key k = named(word.substr(2));
    if (!k) return 0;
    switch (word[0]) {
      case 'C': return ctrl(k);
      case 'M': return alt(k);
      case 'S': return shift(k);
      default: break;
    }
  }
  return unmodified(word);
}

std::string word_of(Key k) {
  std::vector<std::string> bases;
  for (const auto& [name, named_key] : NAMES) bases.emplace_back(name);
  // Lower case first: M-m, not M-M, which is the same key.
  for (char c : std::string_view("abcdefghijklmnopqrstuvwxyz")) bases.emplace_back(1, c);
  for (char c = '!'; c <= '~'; ++c) bases.emplace_back(1, c);
  for (int c = 0x80; c <= 0xFF; ++c) bases.emplace_back(cp437_utf8(static_cast<std::uint8_t>(c)));
  for (const char* prefix : {"", "M-", "C-", "S-", "C-M-"})
    for (const std::string& base : bases)
      if (named(prefix + base) == k) return prefix + base;
  return "";
}

bool parse_words(std::string_view line, std::vector<Key>& keys, std::string& bad) {
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    std::string_view word = line.substr(at, end - at);
    at = end;
    if (Key k = named(word)) {
      keys.push_back(k);
      continue;
    }
    if (word.size() >= 2 && word[1] == '-' && std::string_view("CMS").find(word[0]) != std::string_view::npos) {
      bad = word;
      return false;
    }
    while (!word.empty()) {
      DecodedInput d = decode_input(word, true);
      if (d.status != InputStatus::key) {
        bad = word;
        return false;
      }
      keys.push_back(d.key);
      word.remove_prefix(d.length);
    }
  }
  return true;
}

}  // namespace key
