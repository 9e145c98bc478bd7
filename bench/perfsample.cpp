/*
 * Builds the sample texts and the run that the micro-benchmarks share. Generated paragraphs are
 * wrapped, optionally given faults, and kept as static line lists built on first use, so the cost
 * of making them falls once. A benchmark takes a run from quiet_run, then feeds it lines through
 * load_line before calling a check.
 */
#include "perfsample.h"

#include <cstring>

#include "faults.h"
#include "prose.h"

namespace bench {

namespace {

std::vector<std::string> make_lines(unsigned faults_per_mille) {
  Prose prose(7, ProseStyle{});
  std::vector<std::string> lines;
  // The size is tested only between paragraphs, so the list ends with a whole paragraph and its
  // blank line, usually a little over 20000 lines.
  while (lines.size() < 20000) {
    std::vector<Line> para;
    for (std::string &l : wrap(prose.paragraph(), 72)) para.push_back({l});
    if (faults_per_mille > 0) add_faults(para, prose.random(), faults_per_mille);
    for (const Line &l : para) lines.push_back(l.text);
    lines.push_back("");
  }
  return lines;
}

}  // namespace

const std::vector<std::string> &clean_lines() {
  static const std::vector<std::string> lines = make_lines(0);
  return lines;
}

const std::vector<std::string> &messy_lines() {
  static const std::vector<std::string> lines = make_lines(350);
  return lines;
}

std::string as_etext(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &l : lines) text += l + "\r\n";
  return text;
}

namespace {

// Hears the queries only as counts, as the overview does.
class CountOnly : public scrutext::Listener {
 public:
  bool wants_queries() const override { return false; }
};

}  // namespace

std::unique_ptr<scrutext::Run> quiet_run() {
  // The run keeps a bare pointer to the listener, so it is static to outlive every run handed out.
  static CountOnly count_only;
  using namespace scrutext;
  auto r = std::make_unique<Run>();
  r->opt.typos = r->opt.extras = r->opt.line_ends = r->opt.overview = true;
  r->listener = &count_only;
  SurveyStats &st = r->survey;
  st.warn_bin = st.warn_short = st.warn_long = st.warn_dash = st.warn_dotcomma = 1;
  return r;
}

void load_line(scrutext::Run &r, const std::string &line) {
  size_t n = line.size() < scrutext::kLineMax ? line.size() : scrutext::kLineMax;
  memcpy(r.aline, line.data(), n);
  r.aline[n] = '\0';
  // The length is measured again after the cut, so a line with a NUL inside counts only up to it.
  r.alen = static_cast<int>(strlen(r.aline));
  r.bits.classify(r.aline, r.alen);
  r.linecnt++;
  r.empty_line = !r.bits.has(scrutext::LineBits::HAS_NONBLANK);
}

size_t total_bytes(const std::vector<std::string> &lines) {
  size_t n = 0;
  // The 2 stands for the CR LF that as_etext puts after each line.
  for (const std::string &l : lines) n += l.size() + 2;
  return n;
}

}  // namespace bench
