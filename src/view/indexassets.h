// The index page's own style, written after the book pages' (view/assets.h),
// whose colours and type it shares, and its script; both inline, their
// hashes in its security policy.
#pragma once

namespace scrutext::view {

extern const char kIndexStyle[];
extern const char kIndexScript[];

}  // namespace scrutext::view
