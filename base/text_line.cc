#include "base/text_line.h"

#include <algorithm>
#include <cstring>

#include "base/char_refs.h"
#include "platform/cp437.h"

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

RefSyntax syntax_of(Markup m) { return m == Markup::xml ? RefSyntax::xml : RefSyntax::html; }

// Whether the word's bytes wrote one of its characters as a reference.
bool wrote_references(const TextLine& word) {
  for (std::size_t i = 0; i < word.text.size(); ++i)
    if (raw_span(word, i, 1).size() > 1 && raw_span(word, i, 1)[0] == '&') return true;
  return false;
}

// A code page 437 character as a reference: by its name where HTML has one
// (XML only the five it predefines), else by its number.
void append_reference(std::string& out, Markup m, std::uint8_t c) {
  const char32_t cp = CP437_TO_UNICODE[c];
  std::string_view name = char_reference_name(cp);
  const bool xml_name = name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
  if (!name.empty() && (m != Markup::xml || xml_name)) {
    out += '&';
    out += name;
    out += ';';
  } else {
    out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
  }
}

// One character of a replacement, in the document's notation.
void append_in_notation(std::string& out, const Notation& n, std::uint8_t c, bool as_reference) {
  const bool markup = n.markup == Markup::html || n.markup == Markup::xml;
  if (markup && (c == '<' || c == '>' || c == '&')) {
    append_reference(out, n.markup, c);
    return;
  }
  std::size_t before = out.size();
  if (!as_reference || c < 0x80) append_encoded(out, n.encoding, c);
  if (out.size() == before && n.markup != Markup::none && c >= 0x80) append_reference(out, n.markup, c);
}

}  // namespace

int reference_char(Encoding e, char32_t cp) {
  int c = scan_byte(cp);
  if (c < 0) return -2;
  bool lost = c == FOREIGN_LETTER || c == STAND_IN;
  if (lost && e == Encoding::cp437) {
    // Its Greek letters are its own bytes, though a transcoded text reads
    // them as letters it lacks.
    for (int own = 0xE0; own <= 0xEF; ++own)
      if (CP437_TO_UNICODE[own] == cp) return own;
    if (CP437_TO_UNICODE[c] != cp) return -1;
  }
  return c;
}

void decode_references(const Notation& n, TextLine& line) {
  if (n.markup == Markup::none || line.text.find('&') == std::string::npos) return;
  const std::string& reads = line.view.empty() ? line.text : line.view;  // what is prose
  if (line.raw.empty()) line.raw = line.text;
  if (line.at.empty())
    for (std::size_t i = 0; i <= line.text.size(); ++i) line.at.push_back(static_cast<std::int32_t>(i));
  std::string text, view;
  std::vector<std::int32_t> at;
  const std::size_t size = line.text.size();
  text.reserve(size), view.reserve(size), at.reserve(size + 1);
  for (std::size_t i = 0; i < size;) {
    // The bytes up to the next reference, as they are.
    const std::size_t amp = std::min(reads.find('&', i), size);
    text.append(line.text, i, amp - i);
    view.append(reads, i, amp - i);
    at.insert(at.end(), line.at.begin() + static_cast<std::ptrdiff_t>(i), line.at.begin() + static_cast<std::ptrdiff_t>(amp));
    if ((i = amp) == size) break;
    char32_t cp;
    std::size_t len = char_reference(std::string_view(reads).substr(i), syntax_of(n.markup), cp);
    int c = len ? reference_char(n.encoding, cp) : -1;
    if (c == -1) {
      text += line.text[i];
      view += reads[i];
      at.push_back(line.at[i++]);
      continue;
    }
    if (c >= 0) {
      text += static_cast<char>(c);
      view += static_cast<char>(c);
      at.push_back(line.at[i]);
    }
    i += len;
  }
  at.push_back(line.at.back());
  line.text.swap(text);
  line.at.swap(at);
  if (!line.view.empty()) line.view.swap(view);
}

void decode_prose(const Notation& n, std::string_view bytes, TextLine& line) {
  decode_line(n.encoding, bytes, line);
  if (n.markup != Markup::none) decode_references(n, line);
}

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

std::string encode_text(const Notation& n, std::string_view text, std::string_view word, std::string_view word_raw) {
  const Encoding e = n.encoding;
  const bool markup = n.markup != Markup::none;
  if (!markup && (e == Encoding::cp437 || (word.empty() && ascii(text)))) return std::string(text);
  TextLine w;  // the word's characters and where each lies in its bytes
  decode_prose(n, word_raw, w);
  if (w.text != word) decode_prose(n, word = {}, w);  // not the word's bytes: nothing of them is kept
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
  const bool as_references = markup && wrote_references(w);
  for (std::size_t i = head; i < text.size() - tail; ++i) {
    auto c = static_cast<std::uint8_t>(text[i]);
    std::string_view own;
    if (c == FOREIGN_LETTER && e != Encoding::cp437) own = nth_bytes(w, text[i], foreign++);
    else if (c == '\'') own = nth_bytes(w, text[i], apostrophes++);
    if (!own.empty()) out += own;
    else append_in_notation(out, n, c, as_references);
  }
  out += raw_span(w, word.size() - tail, tail);
  return out;
}

void replace_text(const Notation& n, TextLine& line, std::size_t pos, std::size_t len, std::string_view text,
                  std::string_view word, std::string_view word_raw) {
  const bool plain = n.encoding == Encoding::cp437 || ascii(text);
  const bool escapes = (n.markup == Markup::html || n.markup == Markup::xml) && text.find_first_of("<>&") != text.npos;
  if (line.raw.empty() && plain && !escapes) {
    line.text.replace(pos, len, text);
    if (!line.view.empty()) line.view.replace(pos, len, text);
    line.at.clear();
    return;
  }
  // The new bytes, and the characters they read as, go in between what the
  // line had before and after the old ones.
  TextLine piece;
  decode_prose(n, encode_text(n, text, word, word_raw), piece);
  const std::string_view bytes = raw_bytes(piece);
  if (line.raw.empty()) line.raw = line.text;
  if (line.at.empty())
    for (std::size_t i = 0; i <= line.text.size(); ++i) line.at.push_back(static_cast<std::int32_t>(i));
  const std::int32_t from = line.at[pos], to = line.at[pos + len];
  const std::int32_t shift = static_cast<std::int32_t>(bytes.size()) - (to - from);
  std::vector<std::int32_t> at(line.at.begin(), line.at.begin() + static_cast<std::ptrdiff_t>(pos));
  for (std::size_t i = 0; i < piece.text.size(); ++i) at.push_back(from + static_cast<std::int32_t>(raw_offset(piece, i)));
  for (std::size_t i = pos + len; i < line.at.size(); ++i) at.push_back(line.at[i] + shift);
  line.at.swap(at);
  line.raw.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), bytes);
  line.text.replace(pos, len, piece.text);
  if (!line.view.empty()) line.view.replace(pos, len, piece.text);
  if (line.raw == line.text) line.raw.clear(), line.at.clear();
}
