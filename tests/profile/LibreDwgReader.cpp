#include "LibreDwgReader.h"

#include <variant>

namespace profile_test {
namespace {

using testing_support::Json;
using testing_support::JsonArray;
using testing_support::JsonObject;

// Every number and text of a value into `out` under its dotted path ("startPoint.x", array
// items by their index); literals are left out.
void Flatten(const Json& value, const std::string& path, DwgEntity& out) {
  if (const auto* o = std::get_if<JsonObject>(&value.v)) {
    for (const auto& [key, member] : *o) Flatten(member, path.empty() ? key : path + "." + key, out);
  } else if (const auto* a = std::get_if<JsonArray>(&value.v)) {
    for (std::size_t k = 0; k < a->size(); ++k) Flatten((*a)[k], path + "." + std::to_string(k), out);
  } else if (const auto* text = std::get_if<std::string>(&value.v)) {
    out.texts[path] = *text;
  } else if (const auto* number = std::get_if<double>(&value.v)) {
    out.numbers[path] = *number;
  }
}

}  // namespace

LibreDwgRead ReadWithLibreDwg(const std::string& dwgPath) {
  LibreDwgRead r;
  r.full = testing_support::ReadBackDwg(dwgPath);
  r.available = r.full.available;
  r.error = r.full.error;
  r.problems = r.full.problems;
  r.output = r.full.output;
  for (const Json& e : r.full.entities) {
    DwgEntity entity;
    Flatten(e, "", entity);
    entity.type = e["type"].Str();
    r.entities.push_back(std::move(entity));
  }
  return r;
}

}  // namespace profile_test
