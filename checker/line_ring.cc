#include "checker/line_ring.h"

#include "checker/journal.h"
#include "checker/output_file.h"

void init_line_ring(LineRing& r, std::int64_t budget, int slot_count) {
  r = LineRing{};
  r.slots.resize(slot_count < 2 ? 2 : slot_count);
  r.checked_before.assign(r.slots.size(), 0);
  r.budget = budget;
}

int ring_step(const LineRing& r, int i, int d) {
  int n = static_cast<int>(r.slots.size());
  i += d;
  if (i >= n) i -= n;
  if (i < 0) i += n;
  return i;
}

bool ring_empty(const LineRing& r) { return r.newest < 0; }

int kept_lines_through(const LineRing& r, int slot) {
  if (ring_empty(r) || slot < 0) return 0;
  int n = static_cast<int>(r.slots.size());
  int from_oldest = (slot - r.oldest + n) % n;
  int span = (r.newest - r.oldest + n) % n;
  return from_oldest <= span ? from_oldest + 1 : 0;
}

void evict_oldest_line(LineRing& r, Journal& j, OutputFile& out, int needed) {
  do {
    TextLine& k = r.slots[r.oldest];
    write_output_line(out, k);
    r.kept_bytes -= static_cast<std::int64_t>(k.text.size());
    k = TextLine{};
    drop_entries_on_line(j, r.oldest);
    if (r.current == r.oldest) r.current = -1;
    if (r.oldest == r.newest) {
      r.oldest = r.newest = -1;
      break;
    }
    r.oldest = ring_step(r, r.oldest, 1);
  } while (r.kept_bytes + needed > r.budget);
}

int keep_line(LineRing& r, Journal& j, OutputFile& out, const TextLine& line) {
  int len = static_cast<int>(line.text.size());
  if (!ring_empty(r) && (r.kept_bytes + len > r.budget || ring_step(r, r.newest, 1) == r.oldest))
    evict_oldest_line(r, j, out, len);
  if (ring_empty(r)) {
    r.oldest = r.newest = 0;
  } else {
    r.newest = ring_step(r, r.newest, 1);
  }
  r.slots[r.newest] = line;
  r.kept_bytes += len;
  return r.newest;
}
