#include "LibreDwgReader.h"

#include <sstream>
#include <variant>

#include "support/Json.h"
#include "support/LibreDwgRunner.h"

namespace profile_test {
namespace {

using testing_support::Json;
using testing_support::JsonArray;
using testing_support::JsonObject;

// Every number and text of a value into `out` under its dotted path ("entity.startPoint.x",
// array items by their index); literals are left out.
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
  testing_support::LibreDwgRun run = testing_support::RunLibreDwg(dwgPath);
  r.available = run.available;
  r.output = std::move(run.output);
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    const auto value = testing_support::ParseJson(line);
    if (!value) continue;
    DwgEntity e;
    Flatten(*value, "", e);
    if (e.numbers.count("error")) r.error = static_cast<int>(e.numbers["error"]);
    if (e.texts.count("table")) {
      auto& entries = r.tables[e.texts["table"]];
      for (std::size_t k = 0; e.texts.count("entries." + std::to_string(k)); ++k)
        entries.push_back(e.texts["entries." + std::to_string(k)]);
    }
    if (e.texts.count("entity.type")) {
      DwgEntity entity;
      entity.type = e.texts["entity.type"];
      for (auto& [k, v] : e.numbers)
        if (k.rfind("entity.", 0) == 0) entity.numbers[k.substr(7)] = v;
      for (auto& [k, v] : e.texts)
        if (k.rfind("entity.", 0) == 0) entity.texts[k.substr(7)] = v;
      r.entities.push_back(std::move(entity));
    }
  }
  return r;
}

}  // namespace profile_test
