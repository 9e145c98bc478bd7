// The server's logic over a stand-in for the checker, which queries each
// "teh" of a line; the real checker's diagnostics are the protocol suite's.
#include "lsp/server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>

#include "lsp/nesting.h"
#include "review/fingerprint.h"

namespace scrutext::lsp {
namespace {

using namespace std::chrono_literals;

// A point where a thread waits, while it is closed, until let go: it stands
// for a client that does not read, or a review file slow to read.
class Gate {
 public:
  // Wakes nobody, since closing can only make later callers of pass() wait.
  void close() {
    std::lock_guard lock(m_);
    closed_ = true;
  }
  // Whether a thread came to wait at the gate.
  bool wait_until_held() {
    // held_ is never cleared, so a gate can report only its first hold. The limit of 10s makes a
    // thread that never comes a failed test instead of a hang.
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, 10s, [&] { return held_; });
  }
  // Both kinds of waiter share cv_, so all are woken and each tests its own condition again.
  void let_go() {
    std::lock_guard lock(m_);
    closed_ = false;
    cv_.notify_all();
  }
  // An open gate leaves held_ alone, so held_ means that a thread really stopped here. The wait
  // releases m_, which let_go() needs to open the gate.
  void pass() {
    std::unique_lock lock(m_);
    if (!closed_) return;
    held_ = true;
    cv_.notify_all();
    cv_.wait(lock, [&] { return !closed_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool closed_ = false, held_ = false;
};

// Keeps each message the server sends, parsed, until a test takes it. Messages may come from the
// server's threads while the test's thread waits in take(), so m_ guards sent_.
class Capture : public Transport {
 public:
  void send_text(std::string body) override {
    // The gate comes before the lock: a publisher held there with m_ locked would also stop take()
    // and the sending of replies.
    if (body.find("publishDiagnostics") != std::string::npos) publishing.pass();
    std::lock_guard lock(m_);
    sent_.push_back(json::parse(body));
    cv_.notify_all();
  }
  // The first message not yet taken that pred accepts; null after the wait.
  json take(const std::function<bool(const json &)> &pred, std::chrono::milliseconds wait = 10s) {
    std::unique_lock lock(m_);
    json found;
    // The condition does the taking itself: it removes the message it accepts and returns true,
    // which ends the wait, so one call takes one message at most. It is tested before the first
    // wait, so a message already there is found at once. Messages that pred refuses stay for later
    // calls.
    cv_.wait_for(lock, wait, [&] {
      for (auto it = sent_.begin(); it != sent_.end(); ++it)
        if (pred(*it)) {
          found = *it;
          sent_.erase(it);
          return true;
        }
      return false;
    });
    return found;
  }
  // A message with both an id and a method is a request from the server, not a reply, and is
  // passed over. A null id finds the error sent for a message whose id could not be read.
  json reply_to(const json &id) {
    return take([&](const json &m) { return m.contains("id") && m["id"] == id && !m.contains("method"); });
  }
  // The method is compared first, so params is looked up only in a message that is a
  // publishDiagnostics. One without a version counts as -1 and matches no version the tests ask
  // for.
  json published(int64_t version) {
    return take([&](const json &m) {
      return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"].value("version", -1) == version;
    });
  }

  Gate publishing;  // where a publishDiagnostics is written

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<json> sent_;
};

// Judgments of the session whose review file is read at a gate.
class GatedJudgments : public SessionJudgments {
 public:
  // Only a reference is kept, so the gate must outlive the session that owns these judgments.
  explicit GatedJudgments(Gate &gate) : gate_(gate) {}
  std::string reload(const std::string &) override {
    gate_.pass();
    return {};
  }

 private:
  Gate &gate_;
};

// Cuts the text at each '\n' and adds a query for each "teh" found, with its line and column
// counted from 1 and its place in the text as byte offsets. In "a teh" the word is at 2, so its
// column is 3 and its offsets are start + 2 to start + 5.
CheckResult teh_check(std::string_view text, const Settings &settings, const StopToken &) {
  CheckResult r;
  review::Fingerprinter prints;
  int64_t line = 1;
  // The <= gives a last, empty line to a text that ends in '\n', and one line to an empty text.
  // For "teh\n", of size 4, start is 0, then 4, then 5, which ends the loop.
  for (size_t start = 0; start <= text.size(); ++line) {
    // On the last line find gives npos, which min turns into the end of the text.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view l = text.substr(start, end - start);
    for (size_t at = l.find("teh"); at != std::string_view::npos; at = l.find("teh", at + 1))
      r.queries.push_back({"query-word", line, -1, static_cast<int64_t>(at) + 1, 3, "teh", "Query word teh", false,
                           std::string(review::as_text(prints.next("query-word", l, "teh"))), std::string(l), start,
                           end, start + at, start + at + 3});
    start = end + 1;
  }
  // A finding that depends on the settings alone, so that a test can see new settings take effect
  // without a change to the text.
  if (settings.verbose) r.findings.push_back({"verbose-on", false, "*** Verbose output is ON ***"});
  return r;
}

// A server with its captured output, and short forms of the messages a client sends. out is
// declared before server, so it exists when the server is made and is still there while the server
// is destroyed.
struct Session {
  explicit Session(std::unique_ptr<Judgments> judgments = std::make_unique<SessionJudgments>())
      : server(out, teh_check, std::move(judgments)) {}

  Capture out;
  Server server;
  int next_id = 1;

  // Returns what handle returns: -1 while the server is to go on, and the exit status, 0 or 1,
  // after an exit notification.
  int send(json message) { return server.handle({false, true, message.dump(), "", false}); }
  // Each request gets a new id, so a late reply is not mistaken for the answer to another. If no
  // reply comes in 10s the result is null, and looking up "error" or "code" in it gives null
  // again, so the caller's comparison fails without a crash.
  json request(const std::string &method, json params) {
    int id = next_id++;
    send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    return out.reply_to(id);
  }
  void notify(const std::string &method, json params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }
  // Sends both steps of the handshake and returns the reply to initialize. Other requests are
  // refused before it, so the tests call this first.
  json start(json capabilities = json::object(), json options = nullptr) {
    json r = request("initialize", {{"capabilities", std::move(capabilities)}, {"initializationOptions", options}});
    notify("initialized", json::object());
    return r;
  }
  void open(const std::string &text) {
    notify("textDocument/didOpen",
           {{"textDocument", {{"uri", "file:///b.txt"}, {"languageId", "text"}, {"version", 1}, {"text", text}}}});
  }
  // changes is the whole contentChanges array. A change with a range replaces that part, and one
  // without a range replaces the whole text.
  void change(int64_t version, json changes) {
    notify("textDocument/didChange",
           {{"textDocument", {{"uri", "file:///b.txt"}, {"version", version}}}, {"contentChanges", std::move(changes)}});
  }
};

// Lines and characters count from 0 and the end is exclusive, as the protocol has them, while the
// checker's lines and columns count from 1.
json range(int64_t l1, int64_t c1, int64_t l2, int64_t c2) {
  return {{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
}

TEST(Server, Lifecycle) {
  Session s;
  // Sent before initialize, so it is refused whatever its params are.
  EXPECT_EQ(s.request("textDocument/diagnostic", json::object())["error"]["code"], kServerNotInitialized);
  json init = s.start({{"general", {{"positionEncodings", {"utf-32", "utf-16"}}}}});
  EXPECT_EQ(init["result"]["capabilities"]["positionEncoding"], "utf-32");
  // In the protocol 2 means incremental changes, which the tests rely on when they send ranges.
  EXPECT_EQ(init["result"]["capabilities"]["textDocumentSync"]["change"], 2);
  EXPECT_EQ(s.request("initialize", json::object())["error"]["code"], kInvalidRequest);
  EXPECT_EQ(s.request("no/such", json::object())["error"]["code"], kMethodNotFound);
  // An unknown notification does not end the server, and having no id it can get no reply.
  EXPECT_EQ(s.send({{"jsonrpc", "2.0"}, {"method", "no/such"}}), -1);
  EXPECT_TRUE(s.request("shutdown", nullptr)["result"].is_null());
  // After shutdown the server still answers, but with an error, until exit comes.
  EXPECT_EQ(s.request("textDocument/diagnostic", json::object())["error"]["code"], kInvalidRequest);
  EXPECT_EQ(s.server.end_status(), 0);
  EXPECT_EQ(s.send({{"jsonrpc", "2.0"}, {"method", "exit"}}), 0);

  Session early;
  // Exit without a shutdown before it gives status 1, against 0 above.
  EXPECT_EQ(early.send({{"jsonrpc", "2.0"}, {"method", "exit"}}), 1);
}

TEST(Server, DiagnosticsFollowTheChanges) {
  Session s;
  s.start();
  s.open("a teh\nb\nteh teh\n");
  json p = s.out.published(1);
  ASSERT_EQ(p["params"]["diagnostics"].size(), 3u);
  // The range covers the whole line, 0 to 5, and not only the word at 2 to 5.
  EXPECT_EQ(p["params"]["diagnostics"][0]["range"], range(0, 0, 0, 5));
  // A line before them moves them down; fixing one takes it away.
  s.change(2, {{{"range", range(0, 0, 0, 0)}, {"text", "new\n"}}, {{"range", range(3, 0, 3, 3)}, {"text", "the"}}});
  p = s.out.published(2);
  ASSERT_EQ(p["params"]["diagnostics"].size(), 2u);
  EXPECT_EQ(p["params"]["diagnostics"][0]["range"], range(1, 0, 1, 5));
  EXPECT_EQ(p["params"]["diagnostics"][1]["range"], range(3, 0, 3, 7));
  s.change(3, {{{"text", "clean"}}});
  EXPECT_EQ(s.out.published(3)["params"]["diagnostics"].size(), 0u);
}

TEST(Server, BadNotificationsAreLoggedAndIgnored) {
  Session s;
  s.start();
  // Each call takes the message it returns, so the next call sees only a later one.
  auto logged = [&] {
    return s.out.take([](const json &m) { return m.value("method", "") == "window/logMessage"; });
  };
  s.notify("textDocument/didChange",
           {{"textDocument", {{"uri", "file:///none.txt"}, {"version", 2}}}, {"contentChanges", json::array()}});
  EXPECT_NE(logged()["params"]["message"].get<std::string>().find("not open"), std::string::npos);
  s.notify("textDocument/didOpen", {{"textDocument", {{"uri", 5}}}});
  EXPECT_NE(logged()["params"]["message"].get<std::string>().find("\"uri\" must be a string"), std::string::npos);
  // Bad params in a request are answered with an error, where the notifications above could only
  // be logged.
  EXPECT_EQ(s.request("textDocument/codeAction", {{"textDocument", {{"uri", "u"}}}})["error"]["code"], kInvalidParams);
  EXPECT_EQ(s.server.handle({false, true, "{\"jsonrpc\":", "", false}), -1);
  // No id can be read from broken JSON, so the error carries a null id.
  EXPECT_EQ(s.out.reply_to(nullptr)["error"]["code"], kParseError);
}

// A message is parsed only where it nests no deeper than the limit: a
// request whose params reach it is answered, one level more is refused
// unread, as InvalidRequest, and the server goes on.
TEST(Server, AMessageNestedPastTheLimitIsRefusedUnparsed) {
  Session s;
  s.start();
  // The outer object and params are two levels, so depth - 2 arrays make up the rest: for a depth
  // of 64 that is 62 brackets each way.
  auto nested = [](size_t depth) {  // the request's object and params, then arrays to depth
    return R"({"jsonrpc":"2.0","id":"deep","method":"no/such","params":{"a":)" + std::string(depth - 2, '[') +
           std::string(depth - 2, ']') + "}}";
  };
  s.server.handle({false, true, nested(kMaxNesting), "", false});
  // The unknown method shows that the message was parsed and dispatched, not refused for its
  // depth.
  EXPECT_EQ(s.out.reply_to("deep")["error"]["code"], kMethodNotFound);
  s.server.handle({false, true, nested(kMaxNesting + 1), "", false});
  json refused = s.out.reply_to(nullptr);
  EXPECT_EQ(refused["error"]["code"], kInvalidRequest);
  EXPECT_NE(refused["error"]["message"].get<std::string>().find("over 64 deep"), std::string::npos);
  // The refused request must not be answered under its own id as well. That can only be seen by
  // waiting, so the wait is kept short.
  EXPECT_TRUE(s.out.take([](const json &m) { return m.contains("id") && m["id"] == "deep"; }, 100ms).is_null());
  EXPECT_TRUE(s.request("shutdown", nullptr)["result"].is_null());
}

// While the checks' thread waits to write a document's diagnostics, for
// the pipe or for the review file that says which are judged fine, the
// thread that reads the client's messages goes on: it takes a change and
// a request, whose diagnostics and answer follow once the wait is over.
void expect_the_reader_goes_on(Session &s, Gate &gate) {
  s.start();
  // Closed only after the handshake, so that the first thing to stop at the gate is the work on
  // the opened document.
  gate.close();
  s.open("teh\n");
  // Without this wait the change could arrive before the checks' thread is held, and the test
  // would show nothing.
  ASSERT_TRUE(gate.wait_until_held());
  // Run on its own thread, so that a reader that blocks shows as a timeout and not as a test that
  // hangs.
  auto handled = std::async(std::launch::async, [&] {
    s.change(2, {{{"text", "teh teh\n"}}});
    return s.send({{"jsonrpc", "2.0"}, {"id", "later"}, {"method", "no/such"}});
  });
  bool went_on = handled.wait_for(5s) == std::future_status::ready;
  // The gate opens before the result is looked at: the future of std::async waits for its thread
  // when destroyed, and a reader stuck behind the gate would never finish.
  gate.let_go();
  EXPECT_TRUE(went_on);
  // The held diagnostics of version 1 are still sent, and those of version 2 follow.
  EXPECT_EQ(s.out.published(1)["params"]["diagnostics"].size(), 1u);
  EXPECT_EQ(s.out.published(2)["params"]["diagnostics"].size(), 2u);
  EXPECT_EQ(s.out.reply_to("later")["error"]["code"], kMethodNotFound);
}

TEST(Server, TakesMessagesWhileDiagnosticsWaitForThePipe) {
  Session s;
  expect_the_reader_goes_on(s, s.out.publishing);
}

TEST(Server, TakesMessagesWhileDiagnosticsWaitForTheReviewFile) {
  // Declared before the session, so it is destroyed after the judgments that refer to it.
  Gate review_file;
  Session s(std::make_unique<GatedJudgments>(review_file));
  expect_the_reader_goes_on(s, review_file);
}

TEST(Server, PullingClientsAreAnsweredOnceTheCheckIsDoneAndGetNoPush) {
  Session s;
  // This capability marks a client that asks for diagnostics itself, which turns publishing off.
  s.start({{"textDocument", {{"diagnostic", json::object()}}}});
  s.open("teh\n");
  // Sent straight after the text is opened: the reply must hold the query and not an empty list
  // from before the check.
  json full = s.request("textDocument/diagnostic", {{"textDocument", {{"uri", "file:///b.txt"}}}});
  EXPECT_EQ(full["result"]["kind"], "full");
  EXPECT_EQ(full["result"]["items"].size(), 1u);
  // Nothing changed since, so giving back the resultId gets "unchanged" in place of the items.
  json same = s.request("textDocument/diagnostic",
                        {{"textDocument", {{"uri", "file:///b.txt"}}}, {"previousResultId", full["result"]["resultId"]}});
  EXPECT_EQ(same["result"]["kind"], "unchanged");
  auto pushed = [](const json &m) { return m.value("method", "") == "textDocument/publishDiagnostics"; };
  EXPECT_TRUE(s.out.take(pushed, 200ms).is_null());
}

TEST(Server, JudgeFineHidesTheQueryWhileItsLineIsUntouched) {
  Session s;
  s.start();
  s.open("teh\nteh\nteh x\n");
  json p = s.out.published(1);
  ASSERT_EQ(p["params"]["diagnostics"].size(), 3u);
  // The range is a bare cursor position inside the third "teh", and the context hands back that
  // line's diagnostic as it was published.
  json actions = s.request("textDocument/codeAction",
                           {{"textDocument", {{"uri", "file:///b.txt"}}},
                            {"range", range(2, 1, 2, 1)},
                            {"context", {{"diagnostics", {p["params"]["diagnostics"][2]}}}}})["result"];
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0]["title"], "Judge fine: Query word teh");
  // The action carries a command and no edit, so the text stays as it is and the judgment is made
  // by executeCommand.
  EXPECT_FALSE(actions[0].contains("edit"));
  s.request("workspace/executeCommand", actions[0]["command"]);
  // The text is still version 1, so the new diagnostics have the same version. The earlier message
  // was taken above, so this finds the new one.
  p = s.out.published(1);
  ASSERT_EQ(p["params"]["diagnostics"].size(), 2u);
  EXPECT_EQ(p["params"]["diagnostics"][1]["range"]["start"]["line"], 1);
  // A line before it leaves it aside; a change to its line brings it back.
  s.change(2, {{{"range", range(0, 0, 0, 0)}, {"text", "New.\n"}}});
  EXPECT_EQ(s.out.published(2)["params"]["diagnostics"].size(), 2u);
  s.change(3, {{{"range", range(3, 4, 3, 5)}, {"text", "y"}}});
  EXPECT_EQ(s.out.published(3)["params"]["diagnostics"].size(), 3u);
  EXPECT_EQ(s.request("workspace/executeCommand", {{"command", kJudgeFine}, {"arguments", {1}}})["error"]["code"],
            kInvalidParams);
}

TEST(Server, NewSettingsRemakeTheDiagnostics) {
  Session s;
  s.start(json::object(), {{"scrutext", {{"verbose", false}}}});
  s.open("teh\n");
  EXPECT_EQ(s.out.published(1)["params"]["diagnostics"].size(), 1u);
  // Only the settings change, so the diagnostics are made again under version 1.
  s.notify("workspace/didChangeConfiguration", {{"settings", {{"scrutext", {{"verbose", true}}}}}});
  json p = s.out.published(1);
  ASSERT_EQ(p["params"]["diagnostics"].size(), 2u);
  EXPECT_EQ(p["params"]["diagnostics"][0]["code"], "verbose-on");
}

}  // namespace
}  // namespace scrutext::lsp
