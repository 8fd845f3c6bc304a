// The reader: lines, section headers, short lines and full tables.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "plan/plan.hpp"
#include "reader_test_support.hpp"

namespace tarnwick::reader_test {
namespace {

using namespace std::string_literals;

// --- Sections -------------------------------------------------------------

struct HeaderCase {
    std::string line;
    std::array<int, 5> counts;  // Project, Class, Relation, Nodes, Links
};

// Each header line follows an open #LINKS section and is followed by one record
// line, so where that record lands tells which section the line opened.
TEST_F(ReaderTest, HeaderRecognition) {
    const HeaderCase cases[] = {
        {"#PROJECT", {1, 0, 0, 0, 0}}, {"#proj", {1, 0, 0, 0, 0}},
        {"#Class", {0, 1, 0, 0, 0}},   {"#RELATIONS", {0, 0, 1, 0, 0}},
        {"#nodes", {0, 0, 0, 1, 0}},   {"#Nodes list", {0, 0, 0, 1, 0}},
        {"#NODE", {0, 0, 0, 1, 0}},    {"#lInKs", {0, 0, 0, 0, 1}},
        {"#ENTRY", {0, 0, 0, 0, 0}},   {"#end", {0, 0, 0, 0, 0}},
        {"#EN", {0, 0, 0, 0, 1}},       // a short line: ignored, #LINKS stays open
        {"#comment", {0, 0, 0, 0, 2}},  // unrecognised: a record line
        {"#NOD", {0, 0, 0, 0, 2}},     {"  #NODES", {0, 0, 0, 0, 2}},
        {"x#NODES", {0, 0, 0, 0, 2}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.line);
        clearPlan(plan);
        read("#LINKS\n" + c.line + "\nfrom to rel\n");
        EXPECT_EQ(counts(), c.counts);
    }
}

TEST_F(ReaderTest, UnrecognisedHeaderLosesItsLineEnd) {
    read("#NODES\n#comment here\n#PROJECT\n#note Some words\n");
    ASSERT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].id), "#comment");
    EXPECT_EQ(fieldText(plan.nodes[0].className), "here");
    ASSERT_EQ(count(PlanSection::Project), 1);
    EXPECT_EQ(fieldText(plan.headings[0].tag), "#note");
    EXPECT_EQ(fieldText(plan.headings[0].text), "Some words");
}

struct SectionCase {
    const char* name;
    std::string text;
    int nodes;
    std::string_view firstId;
};

TEST_F(ReaderTest, RepeatedAndMissingSections) {
    const SectionCase cases[] = {
        {"no header at all", "a1 c\na2 c\n", 0, ""},
        {"reopened after another section", "#NODES\na1 c\na2 c\na3 c\n#LINKS\n#NODES\nb1 c\nb2 c\n",
         2, "b1"},
        {"reopened with nothing after it", "#NODES\na1 c\na2 c\na3 c\n#NODES\n", 3, "a1"},
        {"reopened, then another header", "#NODES\na1 c\na2 c\na3 c\n#NODES\n#LINKS\n", 0, "a1"},
        {"#END does not stop reading", "#NODES\na1 c\n#END\na2 c\n#NODES\nb1 c\nb2 c\n", 2, "b1"},
        {"last line #END without line end", "#NODES\na1 c\na2 c\n#END", 2, "a1"},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearPlan(plan);
        read(c.text);
        EXPECT_EQ(count(PlanSection::Nodes), c.nodes);
        EXPECT_EQ(fieldText(plan.nodes[0].id), c.firstId);
    }
}

TEST_F(ReaderTest, ShortLines) {
    struct Case {
        std::string line;
        bool stored;
    };
    const Case cases[] = {
        {"p12\n", false},
        {"p123\n", true},
        {"p123", false},      // last line without its line end
        {"a\tb\r\n", false},  // CR LF is one line end
        {"a\tbc\r\n", true},
        {"    \n", true},              // no field at all, still a row
        {"abcd\0efgh ijk\n"s, false},  // only the bytes before a NUL count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        clearPlan(plan);
        read("#CLASS\n" + c.line);
        EXPECT_EQ(count(PlanSection::Class), c.stored ? 1 : 0);
    }
}

TEST_F(ReaderTest, CapacitiesIgnoreFurtherRows) {
    struct Case {
        const char* header;
        PlanSection section;
        int capacity;
    };
    const Case cases[] = {
        {"#PROJECT\n", PlanSection::Project, 10},    {"#CLASS\n", PlanSection::Class, 100},
        {"#RELATION\n", PlanSection::Relation, 100}, {"#NODES\n", PlanSection::Nodes, 1000},
        {"#LINKS\n", PlanSection::Links, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        clearPlan(plan);
        std::string text = c.header;
        for (int row = 0; row < c.capacity; ++row) {
            text += 'r';
            text += std::to_string(row);
            text += " b c\n";
        }
        // One more row, with fields too long for any table: not stored, so not cut,
        // and only the full table is reported.
        text += repeat('x', 300) + " " + repeat('y', 300) + " " + repeat('z', 300) + "\n";
        std::string printed = read(text);
        EXPECT_EQ(count(c.section), c.capacity);
        EXPECT_EQ(printed, "Warning: line " + std::to_string(c.capacity + 2) + ": " +
                               std::string(c.header, std::strlen(c.header) - 1) + " is full, " +
                               std::to_string(c.capacity) + " rows read, later lines ignored\n");
    }
}

TEST_F(ReaderTest, LongLineIsOneRecord) {
    std::string url = "http://x/" + repeat('u', 5000);
    std::string heading = "h1 " + repeat('t', 3000) + "\n";
    read("#NODES\np1 c label " + url + "\n#PROJECT\n" + heading);
    EXPECT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].url), url.substr(0, 255));
    EXPECT_EQ(count(PlanSection::Project), 1);
    EXPECT_EQ(fieldText(plan.headings[0].text), repeat('t', 255));
}

TEST_F(ReaderTest, NulEndsTheLine) {
    read(
        "#NODES\0junk\n"
        "p1 person Ann\0 more fields http://x\n"
        "#PROJECT\n"
        "h1 Title\0rest\n"s);
    ASSERT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].label), "Ann");
    EXPECT_EQ(fieldText(plan.nodes[0].title), "Ann");  // three fields
    EXPECT_EQ(fieldText(plan.nodes[0].url), "");
    ASSERT_EQ(count(PlanSection::Project), 1);
    EXPECT_EQ(fieldText(plan.headings[0].text), "Title");
}

}  // namespace
}  // namespace tarnwick::reader_test
