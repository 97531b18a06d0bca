// mdoc's macros: a line names one, and each argument that is itself the
// name of a macro hands the rest of the line to it (.It Fl v Ar file).
#include <algorithm>
#include <string_view>

#include "scan/man_render.h"

namespace {

// The macros whose arguments are the page's prose.
constexpr std::string_view TEXT_MACROS[] = {
    "Nd", "Sh", "Ss", "Em", "Sy", "Dq", "Do", "Dc", "Sq", "So", "Sc", "Qq", "Qo", "Qc", "Pq", "Po", "Pc",
    "Bq", "Bo", "Bc", "Brq", "Bro", "Brc", "Aq", "Ao", "Ac", "It", "D1", "No", "Op", "Oo", "Oc", "Ta",
    "Ns", "Pp", "Lp", "%T", "%B", "%J", "%O", "%R", "%Q", "Rs", "Re", "Ql", "Eo", "Ec",
};

// The others: names, flags, arguments, paths, variables, functions,
// references, literal text, and the page's layout.
constexpr std::string_view CODE_MACROS[] = {
    "Nm", "Fl", "Ar", "Cm", "Ic", "Pa", "Ev", "Va", "Fn", "Fa", "Ft", "Fd", "Fo", "Fc", "Dv", "Er", "Li",
    "Xr", "Ad", "An", "Lk", "Mt", "Cd", "In", "Ms", "Sx", "Vt", "Tn", "At", "Bx", "Bsx", "Nx", "Fx", "Ox",
    "Ux", "Dx", "St", "Xo", "Xc", "Pf", "Sm", "Ap", "Ot", "Bk", "Ek", "Bl", "El", "Bd", "Ed", "Bf", "Ef",
    "Dd", "Dt", "Os", "Ex", "Rv", "Lb", "Dl", "%A", "%D", "%I", "%N", "%P", "%U", "%V", "Db", "Hf", "Ud",
};

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Punctuation standing alone as an argument: it closes what a macro opened.
bool is_delimiter(std::string_view a) { return a.size() == 1 && std::string_view(".,;:()[]?!|").find(a[0]) != std::string_view::npos; }

}  // namespace

bool is_mdoc_macro(std::string_view name) { return listed(TEXT_MACROS, name) || listed(CODE_MACROS, name); }

bool render_mdoc_request(DocumentNames& names, Render& r, const Request& q) {
  bool prose = listed(TEXT_MACROS, q.name);
  bool naming = q.name == "Nm" || q.name == "Xr";
  bool unclosed = false;
  std::size_t done = 0;
  for (std::size_t k = 0; k < q.args.size(); ++k) {
    const Argument& a = q.args[k];
    const std::string_view text = q.arg(k);
    r.blank(done, a.from);
    done = a.to;
    if (is_mdoc_macro(text)) {
      prose = listed(TEXT_MACROS, text);
      naming = text == "Nm" || text == "Xr";
      r.blank(a.from, a.to);
    } else if (is_delimiter(text)) {
      r.blank(a.from, a.to);
    } else {
      if (naming) add_names_of(names, text);
      unclosed |= render_text(r, a.from, a.to, prose);
    }
  }
  r.blank(done, r.line.text.size());
  return unclosed;
}
