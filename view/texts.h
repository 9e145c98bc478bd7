// Every text that scrutext-view itself adds: its help and the words of the
// page. The report's own words come from the checker's messages.
#pragma once

namespace scrutext::view {

// The help text, one line each, ending in nullptr.
extern const char *const kViewHelp[];

// The page.
extern const char kTitleSuffix[];
extern const char kShowAll[];
extern const char kShowNone[];
extern const char kKeysHint[];
extern const char *const kGroupNames[];

}  // namespace scrutext::view
