#include "dict/stem_filter.h"

#include <cstring>
#include <memory>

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
  std::uint64_t h;
  if (len < 16) {
    h = stem_filter_hash(stem, len);  // read in place: the bucket's pad covers sixteen bytes
  } else {
    std::uint8_t s[STEM_FILTER_MOST] = {};
    if (len > STEM_FILTER_MOST) len = STEM_FILTER_MOST;  // no stem is that long; a damaged bucket is only a slower search
    std::memcpy(s, stem, len);
    h = stem_filter_hash(s, len);
  }
  f.blocks[h & (f.blocks.size() - 1)] |= stem_filter_bits(h);
  ++f.stems;
}

// A filter holding every stem of the table, with room for twice `stems`
// stems and 1,024 more, for what a session adds.
std::unique_ptr<StemFilter, StemFilterFree> filled(const DictTable& t, std::uint32_t stems) {
  auto f = std::unique_ptr<StemFilter, StemFilterFree>(new StemFilter);
  f->room = 2 * stems + 1024;
  std::size_t blocks = 1;
  while (blocks * 64 < static_cast<std::size_t>(f->room) * BITS_PER_STEM / 2) blocks *= 2;
  f->blocks.assign(blocks, 0);
  for (const std::uint8_t* b : t.slot)
    if (b) for_each_stem(b, [&](const std::uint8_t* s, int len) { add(*f, s, len); });
  return f;
}

// Sized first from the buckets' bytes, eight to an entry (english.dic has
// nearly ten). A table of shorter entries holds more stems than that: it is
// filled once more, to its count, so that the room is always twice the
// stems and the filter is made again only when they have doubled.
void build(const DictTable& t) {
  check_every_bucket(t);
  std::size_t bytes = 0;
  for (const std::uint8_t* b : t.slot)
    if (b) bytes += std::strlen(reinterpret_cast<const char*>(b));
  const auto estimate = static_cast<std::uint32_t>(bytes / 8);
  auto f = filled(t, estimate);
  if (f->stems > estimate) f = filled(t, f->stems);
  t.stems = std::move(f);
}

}  // namespace

void StemFilterFree::operator()(StemFilter* f) const { delete f; }

void want_stem_filter(const DictTable& t) {
  if (!t.stems) build(t);
}

void filter_bucket_stems(DictTable& t, int h) {
  if (!t.stems || !t.slot[h]) return;
  for_each_stem(t.slot[h], [&](const std::uint8_t* s, int len) { add(*t.stems, s, len); });
  if (t.stems->stems > t.stems->room) build(t);
}
