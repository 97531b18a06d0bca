// kavlin.cfg as either program reads it, with or without the options that
// override some of its entries.
#include "base/profile.h"
#include "config/kavlin_cfg.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Profile& p = data[0] & 1 ? vocabox_profile : kavlin_profile;
  CfgOverrides o;
  if (data[0] & 2) {
    o.len_given = true;
    o.min_len = 2 + (data[0] >> 4) % 8;
    o.math_off = o.percent_on = o.bd_given = true;
    o.bd_name = "other.dic";
  }
  std::string path = scratch_file("kavlin.cfg", {reinterpret_cast<const char*>(data + 1), size - 1});
  Config cfg;
  if (load_kavlin_cfg(p, path, o, cfg)) return 0;
  FUZZ_CHECK(cfg.scan.min_len >= 2 && cfg.scan.min_len <= 9);
  FUZZ_CHECK(cfg.tab_width >= 0 && cfg.tab_width <= 16);
  return 0;
}
