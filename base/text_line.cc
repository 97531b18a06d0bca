#include "base/text_line.h"

#include <algorithm>
#include <cstring>

namespace {

bool ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

void decode_utf8(const unsigned char* p, std::size_t n, TextLine& line) {
  for (std::size_t i = 0; i < n;) {
    char32_t cp;
    int len = p[i] < 0x80 ? (cp = p[i], 1) : utf8_char(p + i, n - i, cp);
    if (len == 0) {
      line.text += static_cast<char>(STAND_IN);
      line.at.push_back(static_cast<std::int32_t>(i));
      ++i;
      continue;
    }
    if (is_combining_mark(cp) && !line.text.empty()) {
      int letter = compose(static_cast<std::uint8_t>(line.text.back()), cp);
      if (letter >= 0) {
        line.text.back() = static_cast<char>(letter);  // the mark's bytes join the letter's
        i += len;
        continue;
      }
    }
    int b = is_combining_mark(cp) ? FOREIGN_LETTER : scan_byte(cp);
    if (b >= 0) {
      line.text += static_cast<char>(b);
      line.at.push_back(static_cast<std::int32_t>(i));
    }
    i += len;
  }
}

void decode_latin1(const unsigned char* p, std::size_t n, TextLine& line) {
  for (std::size_t i = 0; i < n; ++i) {
    int b = scan_byte(p[i]);
    if (b < 0) continue;
    line.text += static_cast<char>(b);
    line.at.push_back(static_cast<std::int32_t>(i));
  }
}

// The bytes of the k-th character `c` of the decoded word, or none.
std::string_view nth_bytes(const TextLine& word, char c, int k) {
  for (std::size_t i = 0; i < word.text.size(); ++i)
    if (word.text[i] == c && k-- == 0) return raw_span(word, i, 1);
  return {};
}

}  // namespace

bool holds_foreign_letter(Encoding e, std::string_view text) {
  return e != Encoding::cp437 && std::memchr(text.data(), FOREIGN_LETTER, text.size());
}

std::string_view raw_span(const TextLine& line, std::size_t pos, std::size_t len) {
  // A span past the end is cut, never read beyond (the text itself may
  // have been handed on: count the characters by their places).
  std::size_t chars = line.at.empty() ? raw_bytes(line).size() : line.at.size() - 1;
  pos = std::min(pos, chars);
  len = std::min(len, chars - pos);
  std::size_t from = raw_offset(line, pos);
  return raw_bytes(line).substr(from, raw_offset(line, pos + len) - from);
}

void decode_line(Encoding e, std::string_view bytes, TextLine& line) {
  line.raw.clear();
  line.at.clear();
  if (e == Encoding::cp437 || ascii(bytes)) {
    line.text.assign(bytes);
    return;
  }
  line.raw.assign(bytes);
  decode_raw(e, line);
}

void decode_raw(Encoding e, TextLine& line) {
  line.text.clear();
  line.at.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(line.raw.data());
  std::size_t n = line.raw.size();
  if (e == Encoding::utf8) decode_utf8(p, n, line);
  else decode_latin1(p, n, line);
  line.at.push_back(static_cast<std::int32_t>(n));
}

std::string encode_text(Encoding e, std::string_view text, std::string_view word, std::string_view word_raw) {
  if (e == Encoding::cp437 || (word.empty() && ascii(text))) return std::string(text);
  TextLine w;  // the word's characters and where each lies in its bytes
  decode_line(e, word_raw, w);
  if (w.text != word) decode_line(e, word = {}, w);  // not the word's bytes: nothing of them is kept
  std::size_t head = 0, tail = 0;
  while (head < text.size() && head < word.size() && text[head] == word[head]) ++head;
  while (tail < text.size() - head && tail < word.size() - head &&
         text[text.size() - 1 - tail] == word[word.size() - 1 - tail])
    ++tail;
  std::string out(raw_span(w, 0, head));
  int foreign = 0, apostrophes = 0;
  for (std::size_t i = 0; i < head; ++i) {
    foreign += text[i] == static_cast<char>(FOREIGN_LETTER);
    apostrophes += text[i] == '\'';
  }
  for (std::size_t i = head; i < text.size() - tail; ++i) {
    auto c = static_cast<std::uint8_t>(text[i]);
    std::string_view own;
    if (c == FOREIGN_LETTER) own = nth_bytes(w, text[i], foreign++);
    else if (c == '\'') own = nth_bytes(w, text[i], apostrophes++);
    if (!own.empty()) out += own;
    else append_encoded(out, e, c);
  }
  out += raw_span(w, word.size() - tail, tail);
  return out;
}

void replace_text(Encoding e, TextLine& line, std::size_t pos, std::size_t len, std::string_view text,
                  std::string_view word, std::string_view word_raw) {
  if (line.raw.empty() && (e == Encoding::cp437 || ascii(text))) {
    line.text.replace(pos, len, text);
    line.at.clear();
    return;
  }
  std::string_view old = raw_bytes(line);
  std::size_t from = raw_offset(line, pos), to = raw_offset(line, pos + len);
  std::string bytes(old.substr(0, from));
  bytes += encode_text(e, text, word, word_raw);
  bytes += old.substr(to);
  decode_line(e, bytes, line);
}
