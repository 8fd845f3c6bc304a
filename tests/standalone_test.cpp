#include "page/standalone.hpp"

#include <gtest/gtest.h>

#include <string>

#include "build_settings.hpp"
#include "plan/plan.hpp"
#include "test_files.hpp"

#ifndef _WIN32
#include <csignal>

#include <sys/resource.h>
#endif

namespace tarnwick {
namespace {

using namespace std::string_literals;

const std::string Loader =
    "<script type=\"text/javascript\" src=\"http://"s + TARNWICK_LOADER_HOST + "/jsapi\"></script>";
const std::string Network = "<script type=\"text/javascript\" src=\"http://"s +
                            TARNWICK_SCRIPT_HOST + "/Graph/network/network.js\"></script>";
const std::string Placeholder(PlaceholderImage);

// The head and rows of a page file in 8-bit text: the two script elements, a
// row with the placeholder picture, one with an address that only begins like
// it, and text for the conversion (B0 A1 and U+AC00 are both 가).
std::string pageFile() {
    return "<head>\n    " + Loader + "\n    " + Network +
           "\n    <script>\n"
           "        nodesTable.addRow(['n1', 'c', '\xB0\xA1', '', '', '" +
           Placeholder + "', '']);\n" +
           "        nodesTable.addRow(['n2', 'c', 'U+AC00', '', '', '" + Placeholder + "?v=2', '" +
           Placeholder + "']);\n    </script>\n";
}

// The kit's scripts hold what the conversion would change: escapes, a byte
// 0x1A, a line feed, a high byte. They must reach the page as they are.
constexpr KitScripts FakeKit{
    "var a = 'U+1000 &#65;\x1A';\n",
    "var b = '\xC3\xA9'; // \xEA\xB0\x80\n",
    "data:image/png;base64,iVBORU+0041&#65;",
};

// Runs the conversion with `kit` and gives what it printed.
std::string convertPrinting(const std::string& page, const std::string& target,
                            const KitScripts& kit, int& result) {
    ::testing::internal::CaptureStdout();
    result = convertStandalonePage(page.c_str(), target.c_str(), kit);
    return ::testing::internal::GetCapturedStdout();
}

TEST(StandalonePage, CarriesTheKitAndOtherwiseIsTheConvertedPage) {
    testing::TempDir dir;
    testing::writeFile(dir.file("p.txt"), pageFile());
    int result = -1;
    std::string printed = convertPrinting(dir.file("p.txt"), dir.file("p.htm"), FakeKit, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(printed, "Source Range : 2 Byte Characters\nTarget Format: KSX -> UTF8\n");
    std::string address(FakeKit.placeholderAddress);
    EXPECT_EQ(testing::readFile(dir.file("p.htm")),
              "\xEF\xBB\xBF<head>\r\n"
              "    <script type=\"text/javascript\">var a = 'U+1000 &#65;\x1A';\n</script>\r\n"
              "    <script type=\"text/javascript\" data-placeholder=\"" +
                  address + "\">var b = '\xC3\xA9'; // \xEA\xB0\x80\n</script>\r\n" +
                  "    <script>\r\n"
                  "        nodesTable.addRow(['n1', 'c', '\xEA\xB0\x80', '', '', '" +
                  address + "', '']);\r\n" +
                  "        nodesTable.addRow(['n2', 'c', '\xEA\xB0\x80', '', '', '" + Placeholder +
                  "?v=2', '" + address + "']);\r\n    </script>\r\n");
    // The page file is the caller's to remove; nothing else is left.
    EXPECT_EQ(testing::listDirectory(dir.path()), "p.htm p.txt");
}

TEST(StandalonePage, FailedConversionLeavesTheTargetAsItWas) {
    testing::TempDir dir;
    std::string page = dir.file("p.txt");
    std::string target = dir.file("p.htm");
    testing::writeFile(target, "old page\r\n");
    int result = 0;
    EXPECT_EQ(convertPrinting(page, target, FakeKit, result),
              "\nInput File " + page + " Not Found!\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(testing::listDirectory(dir.path()), "p.htm");
    EXPECT_EQ(testing::readFile(target), "old page\r\n");
}

TEST(StandalonePage, TargetThatCannotBeReplacedIsACreationError) {
    testing::TempDir dir;
    std::string page = dir.file("p.txt");
    std::string target = dir.file("p.htm");
    testing::writeFile(page, pageFile());
    std::filesystem::create_directory(target);
    int result = 0;
    EXPECT_EQ(convertPrinting(page, target, FakeKit, result),
              "\nOutput File " + target + " Creation Error!\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(testing::listDirectory(dir.path()), "p.htm p.txt");
}

#ifndef _WIN32
// The converted page fits under the file size limit, the page with its kit
// does not: the writes fail for real, and the old page stays.
TEST(StandalonePage, WriteErrorLeavesTheOldPage) {
    testing::TempDir dir;
    std::string page = dir.file("p.txt");
    std::string target = dir.file("p.htm");
    testing::writeFile(page, pageFile());
    testing::writeFile(target, "old page\r\n");
    const std::string bigScript(200000, 'x');
    KitScripts bigKit = FakeKit;
    bigKit.networkScript = bigScript;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    int limited = setrlimit(RLIMIT_FSIZE, &small);
    int result = 0;
    std::string printed;
    if (limited == 0) {
        printed = convertPrinting(page, target, bigKit, result);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    }
    (void)std::signal(SIGXFSZ, previous);
    ASSERT_EQ(limited, 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(printed,
              "Source Range : 2 Byte Characters\nTarget Format: KSX -> UTF8\n"
              "\nOutput File " +
                  target + " Write Error!\n");
    EXPECT_EQ(testing::listDirectory(dir.path()), "p.htm p.txt");
    EXPECT_EQ(testing::readFile(target), "old page\r\n");
}
#endif

}  // namespace
}  // namespace tarnwick
