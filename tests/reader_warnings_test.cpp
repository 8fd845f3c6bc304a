// The reader: the lines it had to guess about, named in warnings.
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

// --- Lines the reader had to guess about ---------------------------------------

std::string headings(int from, int count) {
    std::string text;
    for (int k = from; k < from + count; ++k) {
        text += "h1 H" + std::to_string(k) + "\n";
    }
    return text;
}

TEST_F(ReaderTest, GuessesAreNamedInLineOrder) {
    const std::string notHeader = "not a section header, read as a record";
    const std::string full = "#PROJECT is full, 10 rows read, later lines ignored";
    struct Case {
        const char* name;
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {"misspelt header in a section", "#RELATION\n#NOEDS\n", warning(2, notHeader)},
        {"note line in the headings", "#PROJECT\n#note Some words here\n", warning(2, notHeader)},
        {"header-like line before any section", "#note here\n#NODES\n", ""},
        {"lines of #END are not looked at", "#END\n#x a b c d e f g\n", ""},
        {"class with four fields", "#CLASS\nperson blue dot extra\n",
         warning(2, "4 fields, only the first 3 are read")},
        {"relation with five fields", "#RELATION\nkin red line x y\n",
         warning(2, "5 fields, only the first 3 are read")},
        {"link with four fields", "#LINKS\n\t a  b kin x\n",
         warning(2, "4 fields, only the first 3 are read")},
        {"three fields are fine", "#LINKS\na b kin\n", ""},
        {"a heading has no spare fields", "#PROJECT\nh1 one two three four five six seven\n", ""},
        {"a blank inside a label",
         "#NODES\ngyeongbok \xB1\xC3 \xB0\xE6 (\xCA\xA1) https://royal http://x/g.png\n",
         warning(2, "image-label flag is not a number, ignored")},
        {"flag in the picture's place", "#NODES\np1 person Ann http://x/p1.htm 1\n",
         warning(2, "picture address 1 looks like an image-label flag")},
        {"zero in the picture's place", "#NODES\np1 person Ann http://x/p1.htm 0\n",
         warning(2, "picture address 0 looks like an image-label flag")},
        {"a picture named 01 is a picture", "#NODES\np1 person Ann http://x/p1.htm 01\n", ""},
        {"six fields, not a number, then more", "#NODES\np1 c l u p x1 y\n",
         warning(2, "7 fields, only the first 6 are read") +
             warning(2, "image-label flag is not a number, ignored")},
        {"every guess of a line, cut first", "#NODES\n#" + repeat('i', 40) + " c l u p 7 8\n",
         cutWarning(2, "id", 39) + warning(2, notHeader) +
             warning(2, "7 fields, only the first 6 are read") +
             warning(2, "image-label flag is neither 0 nor 1")},
        {"incomplete character first", "#CLASS\n#c\xB0 blue dot x\n",
         incompleteWarning(2, "name") + warning(2, notHeader) +
             warning(2, "4 fields, only the first 3 are read")},
        {"full table, once per block", "#PROJECT\n" + headings(0, 12) + "#note x y\n",
         warning(12, full)},
        {"full table again in a repeated block",
         "#PROJECT\n" + headings(0, 11) + "#LINKS\n#PROJECT\n" + headings(0, 10) + "#note x y\n" +
             headings(10, 1),
         warning(12, full) + warning(25, full)},
        {"a full block then a block that fits",
         "#PROJECT\n" + headings(0, 11) + "#PROJECT\n" + headings(0, 10), warning(12, full)},
        {"no header", "a1 c\n#a\nb2 c d e f g h\n", "Warning: the plan has no section header\n"},
        {"nothing at all", "", "Warning: the plan has no section header\n"},
        {"#END is a header", "#END\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearPlan(plan);
        EXPECT_EQ(read(c.text), c.printed);
    }
}

// The rows are stored exactly as without the warnings.
TEST_F(ReaderTest, NamedGuessesStoreTheirRowsAsBefore) {
    read("#RELATION\n#NOEDS\nkin red line x\n#NODES\np1 person Ann http://x/p1.htm 1\n");
    ASSERT_EQ(count(PlanSection::Relation), 2);
    EXPECT_EQ(fieldText(plan.relations[0].name), "#NOEDS");
    EXPECT_EQ(fieldText(plan.relations[1].style), "line");
    ASSERT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].image), "1");
    EXPECT_EQ(plan.nodes[0].imageLabel, 0);
}

}  // namespace
}  // namespace tarnwick::reader_test
