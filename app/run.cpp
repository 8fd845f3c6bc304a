#include "app/run.hpp"

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/console.hpp"
#include "build_settings.hpp"
#include "io/files.hpp"
#include "io/text_reader.hpp"
#include "ksx/convert.hpp"
#include "page/page.hpp"
#include "page/standalone.hpp"
#include "plan/plan.hpp"
#include "plan/reader.hpp"
#include "plan/unicode_plan.hpp"
#include "plan/validate.hpp"

namespace tarnwick {

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

std::string joinArguments(int argc, char** argv) {
    std::string joined = argv[1];
    for (int i = 2; i < argc; ++i) {
        joined += ' ';
        joined += argv[i];
    }
    return joined;
}

void printUsage() {
    std::printf("\nUsage: Tarnwick <Ontology Data File> \n");
}

void printBanner() {
    std::printf("\nTarnwick " TARNWICK_VERSION " (" TARNWICK_RELEASE_DATE ")");
    std::printf("\n%s\n", "Turns ontology plans into interactive network-graph web pages.");
}

void printScriptHosts() {
    std::printf("Pages load http://%s/jsapi\n", TARNWICK_LOADER_HOST);
    std::printf("       and http://%s/Graph/network/network.js\n", TARNWICK_SCRIPT_HOST);
}

void printHelp() {
    static constexpr const char* About[] = {
        "Reads the ontology plan name.lst, checks its cross references and writes",
        "name.htm (UTF-8), a web page that draws the plan as a network graph.",
        "The page is first written as name.txt, which is converted and deleted;",
        "an existing name.txt stops the run untouched.",
    };
    static constexpr const char* Further[] = {
        "Serve those with the script host kit, then open the page in a browser;",
        "or write it with --standalone before name.lst: the page then carries the",
        "script host and draws opened from disk anywhere, with no server.",
        "Options: -h, --help (this text), --version, --standalone.",
#ifdef _WIN32
        "Full guide: README.md and README-windows.txt beside tarnwick.exe.",
#else
        "Full guide: man tarnwick, and README.md in share/doc/tarnwick.",
#endif
    };
    for (const char* line : About) {
        std::printf("%s\n", line);
    }
    printScriptHosts();
    for (const char* line : Further) {
        std::printf("%s\n", line);
    }
}

// Plan text in messages as the console shows it.
MessageEncoding messageEncoding() {
    return consoleEncoding() == ConsoleEncoding::Utf8 ? MessageEncoding::Utf8
                                                      : MessageEncoding::EightBit;
}

// The three files of a run, named after the plan.
struct RunPaths {
    std::string plan;           // name.lst, read
    std::string page;           // name.txt, written, converted and deleted
    std::string visualization;  // name.htm, the page in UTF-8
    // With --standalone, the kit that the page carries.
    const KitScripts* kit = nullptr;
};

void printHelpText() {
    printUsage();
    printHelp();
}

void printVersion() {
    printBanner();
    printScriptHosts();
}

// The options the first word may be; each prints its text and ends the run.
struct Option {
    std::string_view word;
    void (*print)();
};
constexpr Option Options[] = {
    {"--help", printHelpText},
    {"-h", printHelpText},
    {"--version", printVersion},
};

// A first word that starts with '-' is an option (a plan whose name starts so
// is given as ./-name.lst). A lone option word has no extension, so it can
// never name a plan; a known one with more words is read as a path, as ever.
std::optional<int> runOption(int argc, char** argv) {
    std::string_view word = argv[1];
    if (word.empty() || word[0] != '-') {
        return std::nullopt;
    }
    for (const Option& option : Options) {
        if (word == option.word) {
            if (argc != 2) {
                return std::nullopt;
            }
            option.print();
            return ExitSuccess;
        }
    }
    printBanner();
    std::printf("Unknown option %s: tarnwick --help lists the options\n", argv[1]);
    return ExitUsage;
}

// The usage line, an option, or the banner and the plan's paths; nothing when
// the run goes on, the exit status when it ends here.
std::optional<int> readCommandLine(int argc, char** argv, RunPaths& paths) {
    // The option stands before the plan's name; the rest is read as without it.
    if (argc >= 2 && std::string_view(argv[1]) == "--standalone") {
        paths.kit = builtInKit();
        if (paths.kit == nullptr) {
            std::printf("this build carries no script host, --standalone is not available\n");
            return ExitUsage;
        }
        --argc;
        ++argv;
    }
    if (argc < 2) {
        printUsage();
        return ExitUsage;
    }
    if (std::optional<int> status = runOption(argc, argv)) {
        return status;
    }
    printBanner();
    std::string joined = joinArguments(argc, argv);
    std::optional<std::string> base = planBase(joined);
    if (!base) {
        std::printf("Ontology Plan \"%s\" Has No File Extension!\n", joined.c_str());
        return ExitUsage;
    }
    paths.plan = *base + ".lst";
    paths.page = *base + ".txt";
    paths.visualization = *base + ".htm";
    std::printf("List file: %s\n", paths.plan.c_str());
    std::printf("HTML File: %s\n\n", paths.page.c_str());
    return std::nullopt;
}

// The plan's text as the reader takes it: the file's bytes as they stand, or
// the 8-bit form of a Unicode plan in `decoded`. False, with the message
// printed, when the bytes are not the Unicode text they look like.
bool planText(std::span<const unsigned char> bytes, const std::string& path, std::string& decoded,
              std::span<const unsigned char>& text) {
    PlanEncoding encoding = planEncoding(bytes);
    if (encoding == PlanEncoding::EightBit) {
        text = bytes;
        return true;
    }
    bool utf8 = encoding == PlanEncoding::Utf8;
    if (!decodeUnicodePlan(bytes, encoding, decoded)) {
        std::printf(utf8 ? "Ontology Plan \"%s\" Is Not Valid UTF-8!\n"
                         : "Ontology Plan \"%s\" Is Not Valid UTF-16!\n",
                    path.c_str());
        return false;
    }
    std::printf(utf8 ? "Plan file read as UTF-8 text.\n" : "Plan file read as UTF-16 text.\n");
    text = std::span(reinterpret_cast<const unsigned char*>(decoded.data()), decoded.size());
    return true;
}

// Reads the plan file into the (empty) plan, its warnings quoting plan text in
// `console`; false, with the message printed, when it cannot be read. The
// encoding is told from all of the file's bytes, before any text-mode rule
// applies: those apply to the decoded text.
bool readPlanFile(const std::string& path, OntologyPlan& plan, MessageEncoding console) {
    std::vector<unsigned char> bytes;
    switch (readWholeFile(path.c_str(), bytes)) {
        case WholeFileResult::Read:
            break;
        case WholeFileResult::NotFound:
            std::printf("Ontology Plan \"%s\" Not Found!\n", path.c_str());
            return false;
        case WholeFileResult::Folder:
            std::printf("Ontology Plan \"%s\" Is a Folder, Not a File!\n", path.c_str());
            return false;
        case WholeFileResult::ReadError:
            std::printf("Ontology Plan \"%s\" Read Error!\n", path.c_str());
            return false;
    }
    std::string decoded;
    std::span<const unsigned char> text;
    if (!planText(bytes, path, decoded, text)) {
        return false;
    }
    readPlan(text, plan, console);
    return true;
}

// Writes the page file, converts it into the visualization page and deletes
// it; the exit status.
int writeVisualization(const OntologyPlan& plan, const RunPaths& paths) {
    switch (writePage(plan, paths.page.c_str())) {
        case PageResult::Written:
            break;
        case PageResult::Exists:
            std::printf("HTML File %s Already Exists!\n", paths.page.c_str());
            return ExitFailure;
        case PageResult::CreationError:
            std::printf("HTML File %s Creation Error!\n", paths.page.c_str());
            return ExitFailure;
        case PageResult::WriteError:
            std::printf("HTML File %s Write Error!\n", paths.page.c_str());
            return ExitFailure;
    }
    int status = ExitSuccess;
    int converted =
        paths.kit != nullptr
            ? convertStandalonePage(paths.page.c_str(), paths.visualization.c_str(), *paths.kit)
            : convertKsxFile(paths.page.c_str(), paths.visualization.c_str());
    if (converted == -1) {
        std::printf("Code Conversion Error!\n");
        status = ExitFailure;
    } else {
        std::printf("Visualizatin Script %s has been Created.\n", paths.visualization.c_str());
    }
    // The page file is ours: it goes after either outcome, and never through a
    // command interpreter, which would run whatever the path holds.
    if (!removeFile(paths.page.c_str())) {
        std::printf("HTML File %s Could Not Be Deleted!\n", paths.page.c_str());
        status = ExitFailure;
    }
    return status;
}

}  // namespace

std::optional<std::string> planBase(std::string_view joined) {
    std::size_t separator = joined.find_last_of("/\\");
    std::size_t componentStart = separator == std::string_view::npos ? 0 : separator + 1;
    std::size_t dot = joined.rfind('.');
    if (dot == std::string_view::npos || dot <= componentStart) {
        return std::nullopt;
    }
    return std::string(joined.substr(0, dot));
}

int run(int argc, char** argv) {
    RunPaths paths;
    if (std::optional<int> status = readCommandLine(argc, argv, paths)) {
        return *status;
    }
    // Just under a megabyte, made once a run: on the heap rather than the stack.
    auto plan = std::make_unique_for_overwrite<OntologyPlan>();
    clearPlan(*plan);
    MessageEncoding console = messageEncoding();
    if (!readPlanFile(paths.plan, *plan, console)) {
        return ExitFailure;
    }
    if (validatePlan(*plan, console) > 0) {
        return ExitFailure;
    }
    normalisePlan(*plan);
    return writeVisualization(*plan, paths);
}

}  // namespace tarnwick
