/*
 * Carries the client's JSON settings into the flags of Settings, and those flags into the
 * checker's options.
 */
#include "lsp/settings.h"

namespace scrutext::lsp {

std::vector<std::string> Settings::update(const nlohmann::json &object) {
  std::vector<std::string> problems;
  if (!object.is_object()) {
    problems.push_back("the scrutext settings must be an object");
    return problems;
  }
  // The pointers lead to this object's own flags; a new setting needs a row here and a line in
  // apply.
  const std::pair<const char *, bool *> keys[] = {
    {"singleQuotes", &single_quotes}, {"typos", &typos}, {"paranoid", &paranoid},
    {"verbose", &verbose}, {"lineEnds", &line_ends},
  };
  for (const auto &[key, flag] : keys) {
    auto it = object.find(key);
    // A missing or null key keeps its flag, so a partial object changes only what it names.
    if (it == object.end() || it->is_null()) continue;
    if (it->is_boolean())
      *flag = it->get<bool>();
    else
      problems.push_back(std::string("the setting scrutext.") + key + " must be true or false");
  }
  return problems;
}

void Settings::apply(Options &o) const {
  o.single_quotes = single_quotes;
  o.typos = typos;
  o.extras = paranoid;
  o.verbose = verbose;
  o.line_ends = line_ends;
  o.echo = false;
}

const nlohmann::json *section(const nlohmann::json &settings) {
  if (!settings.is_object()) return nullptr;
  auto it = settings.find("scrutext");
  // The pointer leads into settings, which must outlive its use.
  return it == settings.end() ? nullptr : &*it;
}

}  // namespace scrutext::lsp
