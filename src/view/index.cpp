#include "view/index.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "view/assets.h"
#include "view/groups.h"
#include "view/indexassets.h"
#include "view/jsontext.h"
#include "view/page.h"
#include "view/pages.h"
#include "view/texts.h"
#include "view/uri.h"

namespace scrutext::view {

namespace {

constexpr size_t kFlushAt = 1 << 16;

// The group whose colour a kind takes: that of its first message.
int group_of_kind(int kind) {
  for (int m = 0; m < kMsgCount; m++)
    if (kMessages[m].counter == kind) return group_of(m);
  return 0;
}

void put_head(std::string &s, const std::string &style, size_t books) {
  s += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  s += content_policy(style, kIndexScript);
  s += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  s += with_arg(kIndexTitle, std::to_string(books) + (books == 1 ? kMdBook : kMdBooks));
  s += "</title>\n<style>";
  s += style;
  s += "</style>\n</head>\n<body class=\"index\">\n";
}

// What the script lays out: the heading, the bar, the tools and the table's head.
void put_frame(std::string &s, size_t books) {
  s += "<header>\n<h1>";
  s += std::to_string(books) + (books == 1 ? kMdBook : kMdBooks);
  s += "</h1>\n<div id=\"kindbar\"></div>\n<ul id=\"kinds\" class=\"legend\"></ul>\n<div class=\"tools\">";
  s += "<input id=\"filter\" type=\"search\" placeholder=\"";
  s += kIndexFilter;
  s += "\"> <label><input type=\"checkbox\" id=\"open-only\">";
  s += kIndexOpenOnly;
  s += "</label> <label><input type=\"checkbox\" id=\"new-only\">";
  s += kIndexNewOnly;
  s += "</label> <span id=\"shown\" aria-live=\"polite\"></span></div>\n</header>\n<main>\n<div id=\"grid\" role=\"table\">\n"
       "<div class=\"row head\" role=\"row\">";
  for (int k = 0; kIndexColumns[k] != nullptr; k++) {
    s += "<span role=\"columnheader\"><button data-col=\"" + std::to_string(k) + "\">";
    s += kIndexColumns[k];
    s += "</button></span>";
  }
  s += "</div>\n<div id=\"body\" role=\"rowgroup\"></div>\n</div>\n</main>\n";
}

// A book as an array: name, page, title, lines, queries, the groups, new,
// absent, judged fine; lines -1 for a book not checked.
void put_row(std::string &s, const IndexData &d, const BookSummary &b) {
  const std::string &name = d.files[b.file];
  s += '[';
  append_json_text(s, name);
  s += ',';
  append_json_text(s, artifact_uri(page_name(name), "").uri);
  s += ',';
  std::string_view title = d.titles.of(b);
  s += title.empty() ? std::string_view("\"\"") : title;
  s += ',' + std::to_string(b.checked ? b.lines : -1) + ',' + std::to_string(b.queries);
  for (int64_t n : b.by_group) s += ',' + std::to_string(n);
  s += ',' + std::to_string(b.fresh) + ',' + std::to_string(b.absent) + ',' + std::to_string(b.fine) + ']';
}

void put_kinds(std::string &s, const CollectionTally &t) {
  s += "\"kinds\":[";
  bool first = true;
  for (int kind = 0; kind < kCounterCount; kind++) {
    if (t.by_kind[kind] == 0) continue;
    s += first ? "[" : ",[";
    first = false;
    append_json_text(s, kind_label(kind));
    s += ',' + std::to_string(group_of_kind(kind)) + ',' + std::to_string(t.by_kind[kind]) + ']';
  }
  s += ']';
}

void put_data(Output &out, std::string &s, const IndexData &d) {
  s += "<script type=\"application/json\" id=\"scrutext-index\">{";
  s += d.tally.compared ? "\"compared\":true," : "\"compared\":false,";
  put_kinds(s, d.tally);
  s += ",\"rows\":[";
  for (size_t k = 0; k < d.books.size(); k++) {
    s += k == 0 ? "\n" : ",\n";
    put_row(s, d, d.books[k]);
    if (s.size() >= kFlushAt) {
      out.write(s.data(), s.size());
      s.clear();
    }
  }
  s += "\n]}</script>\n";
}

}  // namespace

void write_index(Output &out, const IndexData &d) {
  std::string style = std::string(kPageStyle) + kIndexStyle;
  std::string s;
  put_head(s, style, d.books.size());
  put_frame(s, d.books.size());
  put_data(out, s, d);
  s += "<script>";
  s += kIndexScript;
  s += "</script>\n</body>\n</html>\n";
  out.write(s.data(), s.size());
}

bool write_index_to(const std::string &path, const IndexData &d) {
  std::string part = path + ".part";
  int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  Output out(fd);
  write_index(out, d);
  bool ok = out.flush();
  if (close(fd) != 0) ok = false;
  if (ok && rename(part.c_str(), path.c_str()) == 0) return true;
  unlink(part.c_str());
  return false;
}

}  // namespace scrutext::view
