#include "lsp/methods.h"

#include <algorithm>

#include "lsp/open_document.h"

using nlohmann::json;

const json& member(const json& object, const char* key) {
  if (!object.is_object()) throw RequestFailed{RpcError::invalid_params, std::string("no object holding \"") + key + "\""};
  auto it = object.find(key);
  if (it == object.end()) throw RequestFailed{RpcError::invalid_params, std::string("no \"") + key + "\""};
  return *it;
}

const std::string& string_member(const json& object, const char* key) {
  const json& v = member(object, key);
  if (!v.is_string()) throw RequestFailed{RpcError::invalid_params, std::string("\"") + key + "\" is no string"};
  return v.get_ref<const std::string&>();
}

namespace {

// A line or character as sent: below 0 is 0, beyond the text the text's end.
std::uint64_t position_number(const json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  if (v.is_number_integer()) return static_cast<std::uint64_t>(std::max<std::int64_t>(v.get<std::int64_t>(), 0));
  if (v.is_number_float()) return v.get<double>() > 0 ? static_cast<std::uint64_t>(std::min(v.get<double>(), 4e9)) : 0;
  throw RequestFailed{RpcError::invalid_params, "a position's line and character are numbers"};
}

}  // namespace

std::size_t offset_at(const OpenDocument& doc, PositionEncoding e, const json& position) {
  return offset_of(doc.text, e, position_number(member(position, "line")), position_number(member(position, "character")));
}
