#include "tools/help_compile.h"

#include "tools/help_huffman.h"

namespace {

std::string header_line(const HelpText& t) {
  std::string h = "%";
  h += std::to_string(t.number);
  h += '%';
  h += std::to_string(t.lines.size());
  return h;
}

void put_number(std::string& out, unsigned long value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<char>(value >> (8 * k) & 0xFF));
}

// Most significant bit first; the last byte is filled with zeros.
struct BitWriter {
  std::string& out;
  long bits = 0;
  void put(const std::string& code) {
    for (char b : code) {
      if (bits % 8 == 0) out.push_back(0);
      if (b == '1') out.back() = static_cast<char>(out.back() | 0x80 >> bits % 8);
      ++bits;
    }
  }
};

}  // namespace

std::string decoded_help_text(const std::vector<HelpText>& topics, std::vector<std::size_t>* header_at) {
  std::string text;
  for (const HelpText& t : topics) {
    if (header_at) header_at->push_back(text.size());
    text += header_line(t);
    text += '\r';
    for (const std::string& line : t.lines) {
      text += line;
      text += '\r';
    }
  }
  return text;
}

CompiledHelp compile_help(const std::vector<HelpText>& topics) {
  CompiledHelp c;
  std::vector<std::size_t> header_at;
  std::string text = decoded_help_text(topics, &header_at);
  HelpCode code = build_help_code(text);
  put_number(c.bytes, text.size(), 4);
  put_number(c.bytes, code.nodes.size() + 1, 2);
  for (const auto& node : code.nodes)
    for (auto child : node) put_number(c.bytes, child, 2);
  c.data_start = static_cast<long>(c.bytes.size());
  BitWriter w{c.bytes};
  for (std::size_t i = 0, next = 0; i < text.size(); ++i) {
    if (next < header_at.size() && header_at[next] == i) {
      c.header_bit.push_back(w.bits);
      ++next;
    }
    w.put(code.bits[static_cast<unsigned char>(text[i])]);
  }
  return c;
}
