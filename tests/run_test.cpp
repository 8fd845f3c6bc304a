/*
 * Checks two parts of the run entry point. planBase takes a plan path and gives it back without
 * the extension of its last component, or gives nothing when that component has no extension to
 * drop. run is then driven with a made-up argv whose plan opens but cannot be read. It must return
 * 1, end its printing with a read error that names the plan, and leave no file beside the plan.
 */
#include "app/run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_files.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarnwick {
namespace {

struct BaseCase {
    const char* joined;
    const char* base;  // nullptr: no extension
};

TEST(PlanBase, OnlyTheFinalComponentsExtensionGoes) {
    // A dot counts only in the last component after / or \: a name that is nothing but an
    // extension, or that has no dot, gives no base, while a trailing dot is dropped with nothing
    // after it.
    const BaseCase cases[] = {
        {"plan.xyz", "plan"},
        {"plan.lst", "plan"},
        {"my.plan.lst", "my.plan"},
        {"./plan.lst", "./plan"},
        {".\\plan.lst", ".\\plan"},
        {"C:\\data.old\\plan.lst", "C:\\data.old\\plan"},
        {"My Plans\\p.lst", "My Plans\\p"},
        {"dir.d/sub/p.lst", "dir.d/sub/p"},
        {"plan.", "plan"},
        {"plan", nullptr},
        {".lst", nullptr},
        {"dir.d/plan", nullptr},
        {"dir/.lst", nullptr},
        {"dir.d\\plan", nullptr},
        {"", nullptr},
    };
    for (const BaseCase& c : cases) {
        std::optional<std::string> base = planBase(c.joined);
        if (c.base == nullptr) {
            EXPECT_FALSE(base.has_value()) << c.joined;
        } else {
            ASSERT_TRUE(base.has_value()) << c.joined;
            EXPECT_EQ(*base, c.base) << c.joined;
        }
    }
}

#ifndef _WIN32
// A plan that opens but cannot be read: a link to the memory of the reading
// process, whose address 0 no process maps. The run stops before it writes.
TEST(Run, PlanReadErrorEndsTheRun) {
    if (::access("/proc/self/mem", R_OK) != 0) {
        GTEST_SKIP() << "this system has no /proc/self/mem";
    }
    testing::TempDir dir;
    std::filesystem::create_symlink("/proc/self/mem", dir.file("plan.lst"));
    std::string argument = dir.file("plan.lst");
    char program[] = "tarnwick";
    char* argv[] = {program, argument.data(), nullptr};
    ::testing::internal::CaptureStdout();
    int status = run(2, argv);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    std::string expectedEnd = "Ontology Plan \"" + argument + "\" Read Error!\n";
    ASSERT_GE(printed.size(), expectedEnd.size());
    EXPECT_EQ(printed.substr(printed.size() - expectedEnd.size()), expectedEnd);
    // Only the link is in the directory, so run wrote no output file.
    EXPECT_EQ(testing::listDirectory(dir.path()), "plan.lst");
}
#endif

}  // namespace
}  // namespace tarnwick
