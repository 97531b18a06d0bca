#include "suggest/sound_key.h"

#include <cstring>

#include "base/char_class.h"

namespace {

bool vowel_at(const std::string& w, std::size_t i) {
  if (i >= w.size()) return false;
  switch (w[i]) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': return true;
    default: return false;
  }
}

bool soft_after(const std::string& w, std::size_t i) {
  return i < w.size() && (w[i] == 'e' || w[i] == 'i' || w[i] == 'y');
}

// The letters of the word that carry sound, lowered; an apostrophe and
// anything that is not an ASCII letter are left out.
std::string letters(const char* word) {
  std::string w;
  for (const auto* p = reinterpret_cast<const unsigned char*>(word); *p; ++p)
    if (is_ascii_letter(*p)) w += static_cast<char>(ascii_lower(*p));
  return w;
}

// Silent first letters: knee, gnome, pneumatic, write, psalm.
std::size_t start_of(const std::string& w) {
  static const char* const SILENT[] = {"kn", "gn", "pn", "wr", "ps"};
  for (const char* s : SILENT)
    if (w.compare(0, 2, s) == 0) return 1;
  return 0;
}

}  // namespace

std::string sound_key(const char* word) {
  const std::string w = letters(word);
  std::string key;
  char last = 0;  // a sound repeats only across a vowel (papa, but apple)
  auto put = [&key, &last](char c) {
    if (c != last) key += c;
    last = c;
  };
  std::size_t i = start_of(w);
  if (vowel_at(w, i)) put('a');
  while (i < w.size()) {
    const char c = w[i];
    std::size_t step = 1;
    const char next = i + 1 < w.size() ? w[i + 1] : 0;
    switch (c) {
      case 'b': put('p'); break;
      case 'c':
        if (next == 'h') put('x'), step = 2;
        else if (next == 'k') put('k'), step = 2;
        else put(soft_after(w, i + 1) ? 's' : 'k');
        break;
      case 'd':
        if (next == 'g' && soft_after(w, i + 2)) put('j'), step = 2;
        else put('t');
        break;
      case 'g':
        if (next == 'h') {
          if (i == 0) put('k');
          step = 2;  // silent or f: through, tough
        } else if (next == 'n' && i + 2 >= w.size()) {
          step = 1;  // sign, reign
        } else {
          put(soft_after(w, i + 1) ? 'j' : 'k');
        }
        break;
      case 'h':
        if (i == 0 && vowel_at(w, 1)) put('h');
        break;
      case 'p':
        if (next == 'h') put('f'), step = 2;
        else put('p');
        break;
      case 'q': put('k'); break;
      case 's':
        if (next == 'h') put('x'), step = 2;
        else if (next == 'c' && i + 2 < w.size() && w[i + 2] == 'h') put('s'), put('k'), step = 3;
        else put('s');
        break;
      case 't':
        if (next == 'h') put('0'), step = 2;
        else if (next == 'i' && i + 2 < w.size() && (w[i + 2] == 'o' || w[i + 2] == 'a')) put('x'), step = 2;
        else put('t');
        break;
      case 'v': put('f'); break;
      case 'w':
        if (vowel_at(w, i + 1)) put('w');
        break;
      case 'x': put('k'), put('s'); break;
      case 'z': put('s'); break;
      case 'y':
        if (vowel_at(w, i + 1) && i == 0) put('y');
        break;
      default:
        if (!vowel_at(w, i)) put(c);
        else last = 0;
        break;
    }
    i += step;
  }
  return key;
}
