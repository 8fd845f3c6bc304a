// The page that carries its script host: the converted page with the kit's two
// scripts written into it in place of the elements that load them, and the
// placeholder picture's address replaced by a data: address, so that it draws
// opened from disk with no network at all.
#pragma once

#include <string_view>

namespace tarnwick {

// The script host as a page carries it: its two scripts, made safe to stand
// inside a script element (no "</script", no "<!--"), and the placeholder
// picture as a data: address.
struct KitScripts {
    std::string_view loaderScript;
    std::string_view networkScript;
    std::string_view placeholderAddress;
};

// The kit built into the program, or nullptr when the build carries none.
// Defined by what the program is linked with: the source that
// tools/embed_kit.js generates from the built script host, or page/no_kit.cpp.
const KitScripts* builtInKit();

// Converts the page file into the visualization page as convertKsxFile does,
// with its checks, messages and result (0, or -1 when reported on stdout), and
// writes the page carrying `kit`. Either the whole page takes the target's
// place or the target is left as it was.
int convertStandalonePage(const char* pagePath, const char* target, const KitScripts& kit);

}  // namespace tarnwick
