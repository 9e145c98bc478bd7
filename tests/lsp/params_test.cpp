/*
 * Checks the readers that turn a message's JSON params into typed values. Most readers throw
 * BadParams with a text that names the faulty member, and the table of cases looks for that text.
 * Diagnostics that a client gives back are treated more leniently: whatever part of one cannot be
 * used is left unset, and the request is still read.
 */
#include "lsp/params.h"

#include <gtest/gtest.h>

#include <functional>

namespace scrutext::lsp {
namespace {

using nlohmann::json;

// Each reader refuses params that lack a member or have one of the wrong
// type, and names it.
TEST(Params, ReadersNameWhatIsWrong) {
  struct Case {
    // Wraps each reader in one signature and drops its result, since the cases look only at the
    // exception.
    std::function<void(json &)> read;
    const char *params;
    const char *says;
  } cases[] = {
      {[](json &p) { read_initialize(p); }, "null", "initialize needs its params"},
      {[](json &p) { read_did_open(p); }, R"({"textDocument":{"uri":"u","version":1}})", "\"text\" is missing"},
      {[](json &p) { read_did_open(p); }, R"({"textDocument":{"uri":"u","version":1.5,"text":""}})",
       "\"version\" must be an integer"},
      {[](json &p) { read_did_change(p); }, R"({"textDocument":{"uri":"u","version":2}})",
       "\"contentChanges\" must be an array"},
      {[](json &p) { read_did_change(p); },
       R"({"textDocument":{"uri":"u","version":2},"contentChanges":[{"text":"a"},{"text":"b","range":{"start":{"line":-1,"character":0},"end":{"line":0,"character":0}}}]})",
       "\"start\" has a negative line or character"},
      {[](json &p) { read_pull(p); }, R"({"textDocument":{}})", "\"uri\" is missing"},
      {[](json &p) { read_code_action(p); }, R"({"textDocument":{"uri":"u"},"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}},"context":[]})",
       "\"context\" must be an object"},
      {[](json &p) { read_judge_fine(p, "judge"); }, R"({"command":"other"})", "no command other"},
      {[](json &p) { read_judge_fine(p, "judge"); }, R"({"command":"judge","arguments":[{"uri":"u"}]})",
       "judge needs an argument"},
      {[](json &p) { read_cancel(p); }, "{}", "\"id\" is missing"},
      {[](json &p) { read_trace(p); }, R"({"value":"loud"})", "no trace value loud"},
  };
  for (const Case &c : cases) {
    // A named object, because the readers take a reference that is not const. It is parsed outside
    // the try, so a mistake in the table's own JSON is not taken for a reader's refusal.
    json params = json::parse(c.params);
    try {
      c.read(params);
      // Reached only when the reader accepted the params. Another type of exception is not caught
      // below and fails the test by itself.
      ADD_FAILURE() << "no error for " << c.params;
    } catch (const BadParams &e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(Params, ADidChangeKeepsItsChangesInOrder) {
  json params = json::parse(
      R"({"textDocument":{"uri":"u","version":3},"contentChanges":[{"text":"all"},{"range":{"start":{"line":1,"character":2},"end":{"line":3,"character":4}},"text":"x"}]})");
  DidChangeParams p = read_did_change(params);
  EXPECT_EQ(p.uri, "u");
  EXPECT_EQ(p.version, 3);
  ASSERT_EQ(p.changes.size(), 2u);
  // No range means that the text replaces the whole document; the second change then applies to
  // that new text, which is why the order matters.
  EXPECT_FALSE(p.changes[0].range);
  EXPECT_EQ(p.changes[0].text, "all");
  ASSERT_TRUE(p.changes[1].range);
  EXPECT_EQ(p.changes[1].range->start.line, 1);
  EXPECT_EQ(p.changes[1].range->end.character, 4);
}

TEST(Params, InitializeTakesWhatTheClientOffers) {
  json params = json::parse(R"({"capabilities":{"general":{"positionEncodings":["utf-8"]},
    "textDocument":{"diagnostic":{}},"workspace":{"diagnostics":{"refreshSupport":true}}},
    "trace":"verbose","initializationOptions":{"scrutext":{"verbose":true},"other":1}})");
  InitializeParams p = read_initialize(params);
  EXPECT_EQ(p.encoding, Encoding::utf8);
  // The empty "diagnostic" object is enough: its presence says that the client pulls. Refreshing
  // depends on the value of refreshSupport.
  EXPECT_TRUE(p.pulls);
  EXPECT_TRUE(p.refreshes);
  EXPECT_EQ(p.trace, "verbose");
  // Only what stands under "scrutext" is kept; the member "other" is dropped.
  EXPECT_EQ(p.options, json::parse(R"({"verbose":true})"));
  // An empty object is accepted, unlike null in the cases above, and leaves the defaults: UTF-16,
  // and nothing offered or set.
  InitializeParams bare = read_initialize(json::object());
  EXPECT_EQ(bare.encoding, Encoding::utf16);
  EXPECT_FALSE(bare.pulls || bare.refreshes || bare.trace || bare.options);
}

// A diagnostic given back names a query by a valid key in its data, or else
// by its range, code and message all present; anything less names nothing.
TEST(Params, GivenDiagnostics) {
  json params = json::parse(R"({"textDocument":{"uri":"u"},
    "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}},
    "context":{"diagnostics":[
      {"data":{"fingerprint":"AAAAAAAAAAAAAAAA","rule":"r","line":1,"text":"t"}},
      {"data":{"fingerprint":"short"},"range":{"start":{"line":1,"character":2},"end":{"line":1,"character":3}},
       "code":"r","message":"m"},
      {"range":{"start":{"line":1,"character":2},"end":{"line":1,"character":3}},"code":7,"message":"m"},
      {"code":"r","message":"m"},
      5]}})");
  CodeActionParams p = read_code_action(params);
  // Entries that name nothing keep their place, even the bare 5, so each index below matches the
  // list above.
  ASSERT_EQ(p.given.size(), 5u);
  ASSERT_TRUE(p.given[0].key);
  EXPECT_EQ(p.given[0].key->fingerprint, "AAAAAAAAAAAAAAAA");
  // The data has too short a fingerprint and no rule, line or text, so it makes no key, and the
  // range, code and message have to name the query.
  EXPECT_FALSE(p.given[1].key);
  ASSERT_TRUE(p.given[1].range);
  EXPECT_EQ(p.given[1].code, "r");
  EXPECT_EQ(p.given[1].message, "m");
  // The code 7 is no string and is left unset, while its neighbours are still read.
  EXPECT_TRUE(p.given[2].range && !p.given[2].code && p.given[2].message);
  // Its code and message are there, but without a range they do not name a query.
  EXPECT_FALSE(p.given[3].key || p.given[3].range);
  EXPECT_FALSE(p.given[4].key || p.given[4].range || p.given[4].code || p.given[4].message);
}

}  // namespace
}  // namespace scrutext::lsp
