/*
 * Feeds classify and serialize literal JSON and compares what comes back. The table takes a
 * message of each kind and spoils one part at a time, such as the version, the id or the params,
 * to show which part makes it invalid. The other tests cover what is kept of an invalid message
 * and how bad bytes are written.
 */
#include "lsp/rpc.h"

#include <gtest/gtest.h>

namespace scrutext::lsp {
namespace {

// An id may be a string or an integer but not 1.5, and null params pass where the number 3 does
// not.
TEST(Rpc, Classify) {
  struct Case {
    const char *message;
    Incoming::Kind kind;
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})", Incoming::request},
      {R"({"jsonrpc":"2.0","id":"a","method":"shutdown"})", Incoming::request},
      {R"({"jsonrpc":"2.0","id":"a","method":"shutdown","params":null})", Incoming::request},
      {R"({"jsonrpc":"2.0","method":"initialized","params":{}})", Incoming::notification},
      {R"({"jsonrpc":"2.0","id":7,"result":null})", Incoming::response},
      {R"({"jsonrpc":"2.0","id":7,"error":{"code":1,"message":"x"}})", Incoming::response},
      {R"([{"jsonrpc":"2.0","id":1,"method":"x"}])", Incoming::invalid},
      {R"({"id":1,"method":"initialize"})", Incoming::invalid},
      {R"({"jsonrpc":"1.0","id":1,"method":"initialize"})", Incoming::invalid},
      {R"({"jsonrpc":"2.0","id":1,"method":5})", Incoming::invalid},
      {R"({"jsonrpc":"2.0","id":{"a":1},"method":"x"})", Incoming::invalid},
      {R"({"jsonrpc":"2.0","id":1.5,"method":"x"})", Incoming::invalid},
      {R"({"jsonrpc":"2.0","id":1,"method":"x","params":3})", Incoming::invalid},
      {R"({"jsonrpc":"2.0","id":1})", Incoming::invalid},
      {R"("text")", Incoming::invalid},
  };
  for (const Case &c : cases) {
    json m = json::parse(c.message);
    EXPECT_EQ(classify(m).kind, c.kind) << c.message;
  }
}

TEST(Rpc, AnInvalidRequestKeepsItsIdForTheError) {
  json m = json::parse(R"({"jsonrpc":"2.0","id":4,"method":5})");
  Incoming in = classify(m);
  EXPECT_EQ(in.id, 4);
  EXPECT_FALSE(in.error.empty());
}

// The lone byte FF comes out as U+FFFD, EF BF BD in UTF-8.
TEST(Rpc, SerializeReplacesBytesThatAreNoUtf8) {
  EXPECT_EQ(serialize(json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace scrutext::lsp
