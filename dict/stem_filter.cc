#include "dict/stem_filter.h"

#include "dict/entry.h"

namespace {

constexpr int BITS_PER_STEM = 16;

// Calls f(stem, len) for every entry of bucket b.
template <class F>
void for_each_stem(const std::uint8_t* b, F f) {
  for (int pos = 0; b[pos];) {
    if (is_prefix_byte(b[pos])) ++pos;
    int len = stem_rest(b + pos);
    f(b + pos, len);
    pos += len;
    if (!b[pos]) return;
    pos = skip_codes(b, pos);
  }
}

void add(StemFilter& f, const std::uint8_t* stem, int len) {
  char s[64];
  if (len > 63) len = 63;  // no stem is that long; a damaged bucket is only a slower search
  std::memcpy(s, stem, len);
  s[len] = 0;
  std::uint64_t h = stem_filter_hash(s);
  f.blocks[h & (f.blocks.size() - 1)] |= stem_filter_bits(h);
  ++f.stems;
}

void build(DictTable& t) {
  std::uint32_t count = 0;
  for (const std::uint8_t* b : t.slot)
    if (b) for_each_stem(b, [&](const std::uint8_t*, int) { ++count; });
  auto f = std::unique_ptr<StemFilter, StemFilterFree>(new StemFilter);
  f->room = 2 * count + 1024;  // room for what a session adds
  std::size_t blocks = 1;
  while (blocks * 64 < static_cast<std::size_t>(f->room) * BITS_PER_STEM / 2) blocks *= 2;
  f->blocks.assign(blocks, 0);
  for (const std::uint8_t* b : t.slot)
    if (b) for_each_stem(b, [&](const std::uint8_t* s, int len) { add(*f, s, len); });
  t.stems = std::move(f);
}

}  // namespace

void StemFilterFree::operator()(StemFilter* f) const { delete f; }

void want_stem_filter(DictTable& t) {
  if (!t.stems) build(t);
}

void filter_bucket_stems(DictTable& t, int h) {
  if (!t.stems || !t.slot[h]) return;
  for_each_stem(t.slot[h], [&](const std::uint8_t* s, int len) { add(*t.stems, s, len); });
  if (t.stems->stems > t.stems->room) build(t);
}
