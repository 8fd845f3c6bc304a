// The reader's tests: a plan read from text, and the warnings it prints.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plan/plan.hpp"
#include "plan/reader.hpp"

namespace tarnwick::reader_test {

class ReaderTest : public ::testing::Test {
protected:
    // SetUp empties the plan once per test; the table-driven tests below call clearPlan again
    // before each case so that rows and counts from one case never reach the next.
    void SetUp() override { clearPlan(plan); }

    // Reads the plan text; returns what was printed.
    std::string read(std::string_view text) {
        ::testing::internal::CaptureStdout();
        // The span only views the string's bytes as unsigned chars, so text must outlive the call;
        // readPlan fills the fixture's plan in place while its printing is captured.
        readPlan(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), plan);
        return ::testing::internal::GetCapturedStdout();
    }

    int count(PlanSection section) const { return sectionCount(plan, section); }

    std::array<int, 5> counts() const { return plan.count; }

    // Members are built in declaration order, so owner must stay above plan for the reference to
    // bind to a live object; tests then use plan directly.
    std::unique_ptr<OntologyPlan> owner = std::make_unique<OntologyPlan>();
    OntologyPlan& plan = *owner;
};

inline std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// A warning about a line, as the reader prints it.
inline std::string warning(int line, const std::string& text) {
    return "Warning: line " + std::to_string(line) + ": " + text + "\n";
}

inline std::string cutWarning(int line, const char* field, int width) {
    return warning(line,
                   std::string(field) + " longer than " + std::to_string(width) + " bytes, cut");
}

inline std::string incompleteWarning(int line, const char* field) {
    return warning(line, std::string(field) + " ends in an incomplete character");
}

inline std::string notAddress(int line, const char* name, const std::string& field) {
    return warning(line, std::string(name) + " " + field +
                             " does not look like an address (a blank in the label?)");
}

}  // namespace tarnwick::reader_test
