// The reader: the lines it had to guess about, named in warnings.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plan/plan.hpp"
#include "reader_test_support.hpp"

namespace tarnwick::reader_test {
namespace {

using namespace std::string_literals;

// --- Lines the reader had to guess about ---------------------------------------

std::string headings(int from, int count) {
    // Builds count heading rows, one per line, named H from, H from+1 and so on; the tests use it
    // to push a #PROJECT block past its 10 rows.
    std::string text;
    for (int k = from; k < from + count; ++k) {
        text += "h1 H" + std::to_string(k) + "\n";
    }
    return text;
}

// Each case is read into a freshly cleared plan and its whole printed output is compared, so both
// the warnings and their order are checked.
TEST_F(ReaderTest, GuessesAreNamedInLineOrder) {
    // In the misspelt-header case this warning gets a suggestion and is followed by a field-count
    // warning, because the mistaken header is read as a one-field #RELATION record.
    const std::string notHeader = "not a section header, read as a record";
    const std::string full = "#PROJECT is full, 10 rows read, later lines ignored";
    struct Case {
        const char* name;
        std::string text;
        std::string printed;
    };
    // Within one line the warnings keep a fixed order: cut or incomplete field, not a header,
    // field count, flag, address, picture address. A label split by a blank shifts every later
    // field by one place, so the picture address lands in the flag's place.
    const Case cases[] = {
        {"misspelt header in a section", "#RELATION\n#NOEDS\n",
         warning(2, notHeader + " (did you mean #NODES?)") +
             warning(2, "1 field, a #RELATION line needs 3 (name, colour, style)")},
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
         warning(2, "image-label flag is not a number, ignored") +
             notAddress(2, "address", "(\xCA\xA1)")},
        {"flag in the picture's place", "#NODES\np1 person Ann http://x/p1.htm 1\n",
         warning(2, "picture address 1 looks like an image-label flag")},
        {"zero in the picture's place", "#NODES\np1 person Ann http://x/p1.htm 0\n",
         warning(2, "picture address 0 looks like an image-label flag")},
        {"a picture named 01 is no flag", "#NODES\np1 person Ann http://x/p1.htm 01\n",
         notAddress(2, "picture address", "01")},
        {"six fields, not a number, then more", "#NODES\np1 c l u p x1 y\n",
         warning(2, "7 fields, only the first 6 are read") +
             warning(2, "image-label flag is not a number, ignored") +
             notAddress(2, "address", "u") + notAddress(2, "picture address", "p")},
        {"every guess of a line, cut first", "#NODES\n#" + repeat('i', 40) + " c l u p 7 8\n",
         cutWarning(2, "id", 39) + warning(2, notHeader) +
             warning(2, "7 fields, only the first 6 are read") +
             warning(2, "image-label flag is neither 0 nor 1") + notAddress(2, "address", "u") +
             notAddress(2, "picture address", "p")},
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
    // #NOEDS becomes a one-field relation and "kin red line x" a three-field one, and the node's
    // fifth field stays its picture: the warnings change nothing that is stored.
    read("#RELATION\n#NOEDS\nkin red line x\n#NODES\np1 person Ann http://x/p1.htm 1\n");
    ASSERT_EQ(count(PlanSection::Relation), 2);
    EXPECT_EQ(fieldText(plan.relations[0].name), "#NOEDS");
    EXPECT_EQ(fieldText(plan.relations[1].style), "line");
    ASSERT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].image), "1");
    // The 1 in the picture's place is not taken as the flag, so imageLabel stays 0.
    EXPECT_EQ(plan.nodes[0].imageLabel, 0);
}

// An address or picture is judged as written; a label word pushed into its
// place seldom looks like one. The picture of a five-field line that looks
// like a flag gets that warning alone.
TEST_F(ReaderTest, AddressesThatAreNone) {
    struct Case {
        std::string fields;  // after "n1 c l "
        std::string printed;
    };
    const std::string blank = " does not look like an address (a blank in the label?)";
    const Case cases[] = {
        {"http://x", ""},
        {"p1.htm", ""},
        {"./a.htm", ""},
        {"mailto:a@b", ""},
        {"#top", ""},
        {"?q=1", ""},
        {"/a", ""},
        {"a/b", ""},
        {"svn+ssh:host", ""},
        {"C:\\dir\\p.htm", ""},
        {"\xB0\xA1://x", ""},
        {"/\xB0\xA1", ""},
        {"(\xB4\xEB\xC0\xFC)", warning(2, "address (\xB4\xEB\xC0\xFC)" + blank)},
        {"localhost", warning(2, "address localhost" + blank)},
        {"\xB4\xEB.htm", warning(2, "address \xB4\xEB.htm" + blank)},
        {"1a:x", warning(2, "address 1a:x" + blank)},
        {"U+B620", warning(2, "address U+B620" + blank)},
        {"http://x pic", warning(2, "picture address pic" + blank)},
        {"http://x p.png 1", ""},
        {"x y", warning(2, "address x" + blank) + warning(2, "picture address y" + blank)},
        {"http://x 1", warning(2, "picture address 1 looks like an image-label flag")},
        {"http://x 1 1", warning(2, "picture address 1" + blank)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        clearPlan(plan);
        EXPECT_EQ(read("#NODES\nn1 c l " + c.fields + "\n"), c.printed);
    }
}

// A line with a field or two names what its section needs; a line of blanks,
// a heading and a line of three fields say nothing.
TEST_F(ReaderTest, TooFewFields) {
    struct Case {
        std::string text;
        std::string printed;
    };
    // Lines with one or two fields warn and name the three fields their section needs; a line of
    // only blanks has no fields, and a #PROJECT heading may stand alone, so both stay silent.
    const Case cases[] = {
        {"#CLASS\nperson blue\n",
         warning(2, "2 fields, a #CLASS line needs 3 (name, colour, shape)")},
        {"#RELATION\nkin_of\n",
         warning(2, "1 field, a #RELATION line needs 3 (name, colour, style)")},
        {"#NODES\nn1 person\n", warning(2, "2 fields, a #NODES line needs 3 (id, class, label)")},
        {"#LINKS\nn1 n2\n", warning(2, "2 fields, a #LINKS line needs 3 (from, to, relation)")},
        {"#LINKS\n      \n", ""},
        {"#PROJECT\nh1_alone\n", ""},
        {"#LINKS\nn1 n2 kin\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clearPlan(plan);
        EXPECT_EQ(read(c.text), c.printed);
    }
}

// One letter added, dropped, changed, or two neighbours swapped, whatever the
// case; the first header in the order of the sections. (#PROJET, #CLASSS and
// the like open their sections: their first letters are a header's.)
TEST_F(ReaderTest, DidYouMean) {
    struct Case {
        std::string word;
        const char* meant;  // nullptr: no header is one edit away
    };
    // #NDOES swaps D and O to reach #NODES, and #KINKS changes one letter of #LINKS. #NOD lacks
    // two letters of #NODES and #NOSED has two letters changed from it, so neither gets a
    // suggestion. #nods shows that case is ignored.
    const Case cases[] = {
        {"#LIKNS", "#LINKS"},      {"#NOEDS", "#NODES"},   {"#NODS", "#NODES"},
        {"#nods", "#NODES"},       {"#XNODES", "#NODES"},  {"#PRJECT", "#PROJECT"},
        {"#PORJECT", "#PROJECT"},  {"#CLSS", "#CLASS"},    {"#CALSS", "#CLASS"},
        {"#RLATION", "#RELATION"}, {"#KINKS", "#LINKS"},   {"#LNKS", "#LINKS"},
        {"#ED", "#END"},           {"#EDN", "#END"},       {"#comment", nullptr},
        {"#note", nullptr},        {"#NOD", nullptr},      {"#NDOES", "#NODES"},
        {"#NOSED", nullptr},       {"#\xB0\xA1", nullptr},
    };
    const std::string notHeader = "not a section header, read as a record";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        clearPlan(plan);
        std::string expected = c.meant == nullptr
                                   ? warning(2, notHeader)
                                   : warning(2, notHeader + " (did you mean " + c.meant + "?)");
        // The word opens a #LINKS record with x and rel after it, three fields in all, so only the
        // header warning can print.
        EXPECT_EQ(read("#LINKS\n" + c.word + " x rel\n"), expected);
    }
}

// Plan text in a warning reads as the console shows it, like validation's.
TEST(ReaderConsole, WarningsQuotePlanTextInTheConsolesEncoding) {
    // Built here rather than through the fixture, because readPlan is called with the encoding
    // argument that read() leaves out.
    auto plan = std::make_unique<OntologyPlan>();
    clearPlan(*plan);
    std::string_view text = "#NODES\nn1 c l (\xCA\xA1)\n";
    ::testing::internal::CaptureStdout();
    // With Utf8 the address's two high bytes are printed as one three-byte UTF-8 character; the
    // read() cases, which pass no encoding, print plan bytes unchanged.
    readPlan(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), *plan,
             MessageEncoding::Utf8);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Warning: line 2: address (\xE4\xBC\xBD) does not look like an address (a blank "
              "in the label?)\n");
}

}  // namespace
}  // namespace tarnwick::reader_test
