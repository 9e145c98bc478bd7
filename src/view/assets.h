// The page's own style and script, written inline into every page so that
// it needs nothing beside itself. Their hashes go into its security policy.
#pragma once

namespace scrutext::view {

// One line of the text, in pixels: the page writer adds it to the style,
// and the script reads it from there.
inline constexpr int kLinePixels = 18;
// Lines per block of text that the browser may leave unlaid while off screen.
inline constexpr int kBlockLines = 200;

extern const char kPageStyle[];
extern const char kPageScript[];

}  // namespace scrutext::view
