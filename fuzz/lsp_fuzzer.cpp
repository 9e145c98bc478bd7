// Fuzz target: scrutext-lsp's framing and dispatch, with the real checker
// behind them. The first byte chooses how the rest is read:
//   bit 0  the client first sends initialize and initialized, so that the
//          rest reaches the documents
//   bit 1  the rest is no stream but a document's text, sent as a session
//          of valid messages: open it, change it where bytes 1 and 2 say,
//          pull its diagnostics, ask for code actions and judge a query fine
//   bits 2-3  the position encoding offered (UTF-16, UTF-8, UTF-32, none)
// The sanitizers catch what goes wrong inside; here every published
// diagnostic must also lie in its document and end after it starts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "lsp/document.h"
#include "lsp/framing.h"
#include "lsp/run.h"
#include "lsp/server.h"

using scrutext::lsp::json;

namespace {

class Capture : public scrutext::lsp::Transport {
 public:
  void send_text(std::string body) override {
    std::lock_guard lock(m);
    sent.push_back(json::parse(body));
  }
  std::mutex m;
  std::vector<json> sent;
};

[[noreturn]] void fail(const std::string &what) {
  std::fprintf(stderr, "lsp_fuzzer: %s\n", what.c_str());
  std::abort();
}

std::string framed(const json &message) { return scrutext::lsp::frame(message.dump(-1, ' ', false, json::error_handler_t::replace)); }

json request(int id, const char *method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}
json notice(const char *method, json params) { return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}; }

std::string opening(uint8_t mode) {
  const char *offered[] = {"utf-16", "utf-8", "utf-32", nullptr};
  json caps = json::object();
  if (const char *e = offered[(mode >> 2) & 3]) caps["general"]["positionEncodings"] = {e};
  return framed(request(1, "initialize", {{"capabilities", caps}})) + framed(notice("initialized", json::object()));
}

// A session of valid messages over a document of these bytes.
std::string session(const std::string &text, uint8_t line, uint8_t character) {
  const char *uri = "file:///book.txt";
  json at = {{"line", line % 8}, {"character", character}};
  json range = {{"start", at}, {"end", {{"line", line % 8 + line / 64}, {"character", 0}}}};
  json doc = {{"uri", uri}};
  std::string s = framed(notice("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"languageId", "text"}, {"version", 1}, {"text", text}}}}));
  s += framed(notice("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                                {"contentChanges", {{{"range", range}, {"text", "teh ,\n"}}}}}));
  s += framed(request(2, "textDocument/diagnostic", {{"textDocument", doc}}));
  json all = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 99}, {"character", 0}}}};
  json context = {{"diagnostics", json::array()}};
  s += framed(request(3, "textDocument/codeAction", {{"textDocument", doc}, {"range", all}, {"context", context}}));
  json judged = {{"uri", uri}, {"fingerprint", "AAAAAAAAAAAAAAAA"}, {"rule", "query-word"}, {"line", 1}, {"text", "teh ,"}};
  s += framed(request(4, "workspace/executeCommand", {{"command", scrutext::lsp::kJudgeFine}, {"arguments", {judged}}}));
  return s;
}

// Each diagnostic's range ends after it starts, within the line count.
void check_ranges(const json &params, size_t lines) {
  for (const json &d : params["diagnostics"]) {
    const json &a = d["range"]["start"], &b = d["range"]["end"];
    if (a["line"].get<int64_t>() < 0 || b["line"].get<uint64_t>() >= lines) fail("a diagnostic outside its document");
    if (b["line"] < a["line"] || (b["line"] == a["line"] && b["character"] < a["character"])) fail("a range ends before it starts");
  }
}

void run(const std::string &stream, Capture &out) {
  scrutext::lsp::Server server(out, scrutext::lsp::run_check);
  size_t pos = 0;
  scrutext::lsp::FrameReader reader([&](char *buf, size_t n) {
    size_t k = std::min(n, stream.size() - pos);
    std::memcpy(buf, stream.data() + pos, k);
    pos += k;
    return k;
  });
  for (;;) {
    scrutext::lsp::Frame f = reader.next();
    bool end = f.end;
    if (server.handle(std::move(f)) >= 0 || end) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  uint8_t mode = data[0];
  std::string rest(reinterpret_cast<const char *>(data) + 1, size - 1);
  std::string stream = mode & 1 ? opening(mode) : "";
  std::string text;
  if (mode & 2) {
    uint8_t line = rest.size() > 0 ? static_cast<uint8_t>(rest[0]) : 0;
    uint8_t character = rest.size() > 1 ? static_cast<uint8_t>(rest[1]) : 0;
    // The text as an editor would send it: UTF-8, other bytes replaced.
    text = json::parse(json(rest).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
    stream += session(text, line, character);
  } else {
    stream += rest;
  }
  Capture out;
  run(stream, out);
  // The line counts of the document's two versions, worked out apart from the server.
  size_t lines[3] = {0, 0, 0};
  if (mode & 2) {
    const scrutext::lsp::Encoding encodings[] = {scrutext::lsp::Encoding::utf16, scrutext::lsp::Encoding::utf8,
                                                 scrutext::lsp::Encoding::utf32, scrutext::lsp::Encoding::utf16};
    scrutext::lsp::Document doc(text, 1);
    lines[1] = doc.lines().count();
    uint8_t line = rest.size() > 0 ? static_cast<uint8_t>(rest[0]) : 0;
    uint8_t character = rest.size() > 1 ? static_cast<uint8_t>(rest[1]) : 0;
    scrutext::lsp::Range r{{line % 8, character}, {line % 8 + line / 64, 0}};
    if (doc.change(r, "teh ,\n", encodings[(mode >> 2) & 3])) lines[2] = doc.lines().count();
  }
  for (const json &m : out.sent) {
    if (!m.is_object() || (!m.contains("id") && !m.contains("method"))) fail("a message that is no JSON-RPC");
    if (m.value("method", "") != "textDocument/publishDiagnostics") continue;
    int64_t version = m["params"].value("version", int64_t{0});
    if (mode & 2 && (version == 1 || version == 2) && lines[version] > 0) check_ranges(m["params"], lines[version]);
  }
  return 0;
}
