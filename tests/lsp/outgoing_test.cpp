/*
 * Checks the JSON text made for each kind of message the server sends. Most tests parse the text
 * and compare values, so the order of members and the spacing are free. Diagnostics are handed
 * over as pointers, and their ready-made JSON goes into the message as it is, while their message
 * and key serve for building a judge action.
 */
#include "lsp/outgoing.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

Diagnostic diagnostic(const char *text, const char *message) {
  Diagnostic d;
  // This text is what gets sent; the message beside it is used for the action's title, so callers
  // here keep the two alike.
  d.json = text;
  d.message = message;
  d.code = "query-word";
  d.key = {"AAAAAAAAAAAAAAAA", "query-word", 2, "a teh", ""};
  d.judgeable = true;
  return d;
}

TEST(Outgoing, DiagnosticsAreSentAsTheTextTheyKeep) {
  Diagnostic a = diagnostic(R"({"message":"one"})", "one"), b = diagnostic(R"({"message":"two"})", "two");
  EXPECT_EQ(json::parse(publish_text({"file:///b.txt", 4, nullptr}, {&a, &b})),
            json::parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics",
              "params":{"uri":"file:///b.txt","version":4,"diagnostics":[{"message":"one"},{"message":"two"}]}})"));
  // A closed document's: none, and no version.
  EXPECT_EQ(json::parse(publish_text({"file:///b.txt", std::nullopt, nullptr}, {})),
            json::parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics",
              "params":{"uri":"file:///b.txt","diagnostics":[]}})"));
  // The id goes back in the type it came in, a number here and a string below.
  EXPECT_EQ(json::parse(report_text({7, "u", "12", nullptr}, {&b})),
            json::parse(R"({"jsonrpc":"2.0","id":7,"result":{"kind":"full","resultId":"12","items":[{"message":"two"}]}})"));
  // The last member set to true makes the report "unchanged": the result id is given and the items
  // are left out altogether.
  EXPECT_EQ(json::parse(report_text({"p", "u", "12", nullptr, true}, {})),
            json::parse(R"({"jsonrpc":"2.0","id":"p","result":{"kind":"unchanged","resultId":"12"}})"));
}

TEST(Outgoing, AJudgeFineActionCarriesItsQueryAndEditsNothing) {
  Diagnostic a = diagnostic(R"({"message":"Query word teh"})", "Query word teh");
  Actions m{3, {"file:///b.txt", {}, {}}, nullptr};
  json sent = json::parse(actions_text(m, {&a}));
  ASSERT_EQ(sent["result"].size(), 1u);
  const json &action = sent["result"][0];
  EXPECT_EQ(action["title"], "Judge fine: Query word teh");
  EXPECT_EQ(action["kind"], "quickfix");
  // Judging runs a command on the server and leaves the book's text alone.
  EXPECT_FALSE(action.contains("edit"));
  EXPECT_EQ(action["diagnostics"], json::parse(R"([{"message":"Query word teh"}])"));
  EXPECT_EQ(action["command"]["command"], kJudgeFine);
  // The arguments carry the uri and the key, enough to name the query when the command comes back.
  // The key's empty last member is not sent.
  EXPECT_EQ(action["command"]["arguments"], json::parse(R"([{"uri":"file:///b.txt","fingerprint":"AAAAAAAAAAAAAAAA",
    "rule":"query-word","line":2,"text":"a teh"}])"));
}

TEST(Outgoing, ServerMessagesNameTheServer) {
  EXPECT_EQ(json::parse(note_text({2, "a problem"})),
            json::parse(R"({"jsonrpc":"2.0","method":"window/logMessage","params":{"type":2,"message":"scrutext-lsp: a problem"}})"));
  // The third member moves the note from the log to a message shown to the user.
  EXPECT_EQ(json::parse(note_text({2, "shown", true}))["method"], "window/showMessage");
  // JSON-RPC wants an id of null where the request's own id could not be read.
  EXPECT_EQ(json::parse(failure_text({nullptr, kInvalidRequest, "bad"})),
            json::parse(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"bad"}})"));
  // The number is put behind a prefix, which makes the id a string.
  EXPECT_EQ(json::parse(refresh_text({5})),
            json::parse(R"({"jsonrpc":"2.0","id":"scrutext-refresh-5","method":"workspace/diagnostic/refresh"})"));
  json init = json::parse(initialized_text({1, Encoding::utf32}));
  EXPECT_EQ(init["result"]["capabilities"]["positionEncoding"], "utf-32");
  EXPECT_EQ(init["result"]["capabilities"]["executeCommandProvider"]["commands"], json::array({kJudgeFine}));
}

}  // namespace
}  // namespace scrutext::lsp
