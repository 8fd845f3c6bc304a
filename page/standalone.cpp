#include "page/standalone.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "io/files.hpp"
#include "io/text_writer.hpp"
#include "ksx/convert.hpp"
#include "page/script_elements.hpp"
#include "plan/plan.hpp"

namespace tarnwick {

namespace {

constexpr std::string_view ScriptOpen = "<script type=\"text/javascript\">";
// The network script finds the placeholder picture on its own element: served,
// it lies beside the script; here there is no script address to go by.
constexpr std::string_view NetworkScriptOpen =
    "<script type=\"text/javascript\" data-placeholder=\"";
constexpr std::string_view ScriptClose = "</script>";

// Where the two script elements stand in the converted page. They are fixed
// lines of the head, before any text from the plan, so their first occurrences
// are theirs.
struct ScriptElements {
    std::size_t loader = std::string_view::npos;
    std::size_t network = std::string_view::npos;
};

ScriptElements findScriptElements(std::string_view page) {
    ScriptElements found;
    found.loader = page.find(LoaderScriptElement);
    if (found.loader != std::string_view::npos) {
        found.network = page.find(NetworkScriptElement, found.loader + LoaderScriptElement.size());
    }
    return found;
}

// Writes the rows' text with every placeholder picture's address, a whole
// quoted value of the script, as the kit's data: address. Addresses that only
// begin like it are the plan's own and stay.
void writeWithPlaceholders(TextWriter& out, std::string_view text, std::string_view address) {
    std::string quoted;
    quoted.reserve(PlaceholderImage.size() + 2);
    quoted += '\'';
    quoted += PlaceholderImage;
    quoted += '\'';
    std::size_t copied = 0;
    for (std::size_t at = text.find(quoted); at != std::string_view::npos;
         at = text.find(quoted, at + quoted.size())) {
        writeBinary(out, text.substr(copied, at + 1 - copied));
        writeBinary(out, address);
        copied = at + quoted.size() - 1;
    }
    writeBinary(out, text.substr(copied));
}

void writeStandalone(TextWriter& out, std::string_view page, ScriptElements at,
                     const KitScripts& kit) {
    writeBinary(out, page.substr(0, at.loader));
    writeBinary(out, ScriptOpen);
    writeBinary(out, kit.loaderScript);
    writeBinary(out, ScriptClose);
    std::size_t afterLoader = at.loader + LoaderScriptElement.size();
    writeBinary(out, page.substr(afterLoader, at.network - afterLoader));
    writeBinary(out, NetworkScriptOpen);
    writeBinary(out, kit.placeholderAddress);
    writeBinary(out, "\">");
    writeBinary(out, kit.networkScript);
    writeBinary(out, ScriptClose);
    writeWithPlaceholders(out, page.substr(at.network + NetworkScriptElement.size()),
                          kit.placeholderAddress);
}

int failPage(const char* message, const char* target) {
    std::printf(message, target);
    return -1;
}

}  // namespace

int convertStandalonePage(const char* pagePath, const char* target, const KitScripts& kit) {
    std::string convertedPath;
    if (convertKsxFileBeside(pagePath, target, convertedPath) == -1) {
        return -1;
    }
    // The converted page is at most a few megabytes: the plan's tables are of
    // fixed size.
    std::vector<unsigned char> bytes;
    WholeFileResult read = readWholeFile(convertedPath.c_str(), bytes);
    removeFile(convertedPath.c_str());
    if (read != WholeFileResult::Read) {
        return failPage("\nOutput File %s Creation Error!\n", target);
    }
    std::string_view page(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ScriptElements at = findScriptElements(page);
    if (at.network == std::string_view::npos) {
        return failPage("\nOutput File %s Has No Script Elements!\n", target);
    }

    TextWriter out;
    std::string temporaryPath;
    if (createTemporaryBeside(out, target, temporaryPath) != CreateResult::Created) {
        return failPage("\nOutput File %s Creation Error!\n", target);
    }
    writeStandalone(out, page, at, kit);
    if (!closeTextWriter(out)) {
        removeFile(temporaryPath.c_str());
        return failPage("\nOutput File %s Write Error!\n", target);
    }
    if (!replaceFile(temporaryPath.c_str(), target)) {
        removeFile(temporaryPath.c_str());
        return failPage("\nOutput File %s Creation Error!\n", target);
    }
    return 0;
}

}  // namespace tarnwick
