// The reader: rows filled from their fields, and fields cut to their width.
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

// --- Rows -----------------------------------------------------------------

struct NodeCase {
    // The input line under test; it follows a block that already filled row 0, so any field the
    // line leaves alone shows the old row's value.
    std::string line;
    std::string_view id;
    std::string_view className;
    std::string_view label;
    std::string_view title;
    std::string_view url;
    std::string_view image;
    // imageLabel is the stored flag; printed is the exact stdout expected, empty by default so a
    // case with no warning can leave it out.
    int imageLabel;
    std::string printed = "";
};

constexpr std::string_view OldTitle = "<a href=\"http://old\" target=\"_blank\">oldlabel</a>";
// AnnAnchor wraps the label and is expected for four fields or a flag of 1; AnnPicture wraps an
// img of the picture address and is expected for five fields or a flag of 0.
constexpr std::string_view AnnAnchor = "<a href=\"http://a\" target=\"_blank\">Ann</a>";
constexpr std::string_view AnnPicture =
    "<a href=\"http://a\" target=\"_blank\"><img src=\"http://a/i.png\"/></a>";

// Every case overwrites a row that an earlier block of the section filled, so
// that "as it was" shows as the old values.
TEST_F(ReaderTest, NodeVariantsByNumberOfFields) {
    // P is the image the cases expect whenever the line gives no picture address, including the
    // old row, which had only four fields.
    const std::string_view P = PlaceholderImage;
    const std::string five = "p1 person Ann http://a http://a/i.png";
    const std::string NotZeroOrOne = "Warning: line 4: image-label flag is neither 0 nor 1\n";
    const std::string NotANumber = "Warning: line 4: image-label flag is not a number, ignored\n";
    // Traced: 'p1xx' sets only the id, while class and label read as 'dummy' and 'unnamed', url as
    // empty and the title stays OldTitle. Three fields make the title the bare label. ' 01x' reads
    // as 1 from its leading digits. ' 4294967297' and the twenty-digit flag are reported as
    // neither 0 nor 1, which leaves the title as OldTitle and the flag at 0.
    const NodeCase cases[] = {
        {"    \n", "old", "oldclass", "oldlabel", OldTitle, "", P, 0},
        {"p1xx\n", "p1xx", "dummy", "unnamed", OldTitle, "", P, 0,
         warning(4, "1 field, a #NODES line needs 3 (id, class, label)")},
        {"p1 person\n", "p1", "person", "unnamed", OldTitle, "", P, 0,
         warning(4, "2 fields, a #NODES line needs 3 (id, class, label)")},
        {"p7 place Old_Town\n", "p7", "place", "Old_Town", "Old_Town", "", P, 0},
        {"p1 person Ann http://a\n", "p1", "person", "Ann", AnnAnchor, "http://a", P, 0},
        {five + "\n", "p1", "person", "Ann", AnnPicture, "http://a", "http://a/i.png", 0},
        {five + " 0\n", "p1", "person", "Ann", AnnPicture, "http://a", "http://a/i.png", 0},
        {five + " -0\n", "p1", "person", "Ann", AnnPicture, "http://a", "http://a/i.png", 0},
        {five + " 1\n", "p1", "person", "Ann", AnnAnchor, "http://a", "http://a/i.png", 1},
        {five + " +1\n", "p1", "person", "Ann", AnnAnchor, "http://a", "http://a/i.png", 1},
        {five + " 01x\n", "p1", "person", "Ann", AnnAnchor, "http://a", "http://a/i.png", 1},
        {five + " 1 extra\n", "p1", "person", "Ann", AnnAnchor, "http://a", "http://a/i.png", 1,
         "Warning: line 4: 7 fields, only the first 6 are read\n"},
        {five + " 2\n", "p1", "person", "Ann", OldTitle, "http://a", "http://a/i.png", 0,
         NotZeroOrOne},
        {five + " -1\n", "p1", "person", "Ann", OldTitle, "http://a", "http://a/i.png", 0,
         NotZeroOrOne},
        {five + " 4294967297\n", "p1", "person", "Ann", OldTitle, "http://a", "http://a/i.png", 0,
         NotZeroOrOne},
        {five + " 99999999999999999999\n", "p1", "person", "Ann", OldTitle, "http://a",
         "http://a/i.png", 0, NotZeroOrOne},
        // Not a number: only five fields are read.
        {five + " x1\n", "p1", "person", "Ann", AnnPicture, "http://a", "http://a/i.png", 0,
         NotANumber},
        {five + " -\n", "p1", "person", "Ann", AnnPicture, "http://a", "http://a/i.png", 0,
         NotANumber},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.line);
        clearPlan(plan);
        std::string printed = read("#NODES\nold oldclass oldlabel http://old\n#NODES\n" + c.line);
        EXPECT_EQ(printed, c.printed);
        // The count is 1 even for the line of blanks, which stores a row without changing any
        // field.
        ASSERT_EQ(count(PlanSection::Nodes), 1);
        const NodeEntry& node = plan.nodes[0];
        EXPECT_EQ(fieldText(node.id), c.id);
        EXPECT_EQ(fieldText(node.className), c.className);
        EXPECT_EQ(fieldText(node.label), c.label);
        EXPECT_EQ(fieldText(node.title), c.title);
        EXPECT_EQ(fieldText(node.url), c.url);
        EXPECT_EQ(fieldText(node.image), c.image);
        EXPECT_EQ(node.imageLabel, c.imageLabel);
    }
}

TEST_F(ReaderTest, ThreeFieldRows) {
    // 'person blue box extra' shows a fourth field dropped; 'place' shows missing trailing fields
    // read as empty; the relation line gives two of its three fields, so its style is empty.
    read("#CLASS\nperson blue box extra\nplace\n#RELATION\nkin red\n#LINKS\np1 p2 kin\n");
    ASSERT_EQ(count(PlanSection::Class), 2);
    EXPECT_EQ(fieldText(plan.classes[0].name), "person");
    EXPECT_EQ(fieldText(plan.classes[0].borderColor), "blue");
    EXPECT_EQ(fieldText(plan.classes[0].style), "box");
    EXPECT_EQ(fieldText(plan.classes[1].name), "place");
    EXPECT_EQ(fieldText(plan.classes[1].borderColor), "");
    ASSERT_EQ(count(PlanSection::Relation), 1);
    EXPECT_EQ(fieldText(plan.relations[0].color), "red");
    EXPECT_EQ(fieldText(plan.relations[0].style), "");
    ASSERT_EQ(count(PlanSection::Links), 1);
    EXPECT_EQ(fieldText(plan.links[0].fromId), "p1");
    EXPECT_EQ(fieldText(plan.links[0].toId), "p2");
    EXPECT_EQ(fieldText(plan.links[0].relation), "kin");
}

TEST_F(ReaderTest, Headings) {
    struct Case {
        std::string line;
        std::string_view tag;
        std::string_view text;
    };
    // Traced: in '  h1 Title' the tag is found after two blanks but is 2 bytes long, so the text
    // starts at byte 2 and keeps 'h1 Title'. The tab and the two control bytes after 'h1' are
    // skipped like blanks. 'h1' followed by blanks alone leaves no text, not even the line end.
    const Case cases[] = {
        {"h1 Family Tree\n", "h1", "Family Tree\n"},
        {"h1 Family Tree", "h1", "Family Tree"},  // last line, no line end
        {"h1   \n", "h1", ""},
        // The text starts as many bytes into the line as the tag is long.
        {"  h1 Title\n", "h1", "h1 Title\n"},
        {"h1\t\x01\x1f Title\n", "h1", "Title\n"},
        {"h1 \xB0\xA1_x\n", "h1", "\xB0\xA1_x\n"},
        {"  \xB0\xA1 x\n", "\xB0\xA1", "\xB0\xA1 x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clearPlan(plan);
        EXPECT_EQ(read("#PROJECT\n" + c.line), "");
        ASSERT_EQ(count(PlanSection::Project), 1);
        EXPECT_EQ(fieldText(plan.headings[0].tag), c.tag);
        EXPECT_EQ(fieldText(plan.headings[0].text), c.text);
    }
}

TEST_F(ReaderTest, HeadingLineWithoutFieldsKeepsTagAndEmptiesText) {
    // The second #PROJECT block rewrites row 0 from a line of blanks. The tag from the first block
    // survives and the text is emptied, whereas a blank node line leaves every field as it was.
    read("#PROJECT\nh2 Old text\n#PROJECT\n     \n");
    ASSERT_EQ(count(PlanSection::Project), 1);
    EXPECT_EQ(fieldText(plan.headings[0].tag), "h2");
    EXPECT_EQ(fieldText(plan.headings[0].text), "");
}

// --- Cuts and warnings -----------------------------------------------------

// A node id (39 bytes at most) cut by whole units: a double-byte character or
// an escape that would straddle the cut is dropped whole.
TEST_F(ReaderTest, CutsKeepCharactersAndEscapesWhole) {
    // 33 'a' plus a six-byte 'U+0041' escape is exactly 39, the widest id that still keeps the
    // escape.
    const std::string a33 = repeat('a', 33);
    const std::string cut = cutWarning(2, "id", 39);
    const std::string incomplete = incompleteWarning(2, "id");
    struct Case {
        std::string id;
        std::string stored;
        std::string printed;
    };
    // Worked: 34 'a' and '&#65;' make 39, so only the trailing 'x' is cut; with 35 'a' the
    // five-byte escape would end at byte 40, so it is dropped whole. A lone lead byte becomes the
    // two-byte replacement shown, so 37 'a' plus one still fits in 39. With 38 'a' the replacement
    // would need byte 40 and is dropped, reported as incomplete before cut.
    const Case cases[] = {
        {repeat('a', 39), repeat('a', 39), ""},
        {repeat('a', 40), repeat('a', 39), cut},
        {repeat('a', 37) + "\xB0\xA1", repeat('a', 37) + "\xB0\xA1", ""},
        {repeat('a', 38) + "\xB0\xA1", repeat('a', 38), cut},
        {a33 + "U+0041", a33 + "U+0041", ""},
        {repeat('a', 34) + "U+0041", repeat('a', 34), cut},
        {repeat('a', 34) + "&#65;x", repeat('a', 34) + "&#65;", cut},
        {repeat('a', 35) + "&#65;", repeat('a', 35), cut},
        {repeat('a', 30) + "&#1234567890123", repeat('a', 30), cut},
        // Not escapes: cut byte by byte.
        {repeat('a', 36) + "U+00xy", repeat('a', 36) + "U+0", cut},
        {repeat('a', 37) + "&#x41", repeat('a', 37) + "&#", cut},
        // The 'U' is the second byte of a character, so no escape starts there.
        {a33 + "\x81U+0041", a33 + "\x81U+004", cut},
        // A lead byte without its second byte.
        {"ab\xB0", "ab\xA2\xC3", incomplete},
        {"\xB0\xA1\xB0", "\xB0\xA1\xA2\xC3", incomplete},
        {"a\xB0\xA1", "a\xB0\xA1", ""},
        // Paired from the first byte: B0 B0 is a character, A1 is left alone.
        {"\xB0\xB0\xA1", "\xB0\xB0\xA2\xC3", incomplete},
        {repeat('a', 37) + "\xB0", repeat('a', 37) + "\xA2\xC3", incomplete},
        // Runs of ASCII before and after a character whose second byte is 'a'.
        {repeat('a', 9) + "\xB0" + repeat('a', 8) + "\xB0",
         repeat('a', 9) + "\xB0" + repeat('a', 8) + "\xA2\xC3", incomplete},
        {repeat('a', 9) + "\xB0" + repeat('a', 9), repeat('a', 9) + "\xB0" + repeat('a', 9), ""},
        {repeat('a', 38) + "\xB0", repeat('a', 38), incomplete + cut},
    };
    // Pairing traced: 9 'a', a lead byte, 8 'a' and a lead byte. The first lead byte takes the
    // next 'a' as its second byte, leaving 7 'a' and then a final lead byte with no partner. With
    // 9 trailing 'a' instead, nothing is left alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.id));
        clearPlan(plan);
        // ' c l' gives the line the three fields a node needs, so only the id's handling varies
        // between cases.
        EXPECT_EQ(read("#NODES\n" + c.id + " c l\n"), c.printed);
        EXPECT_EQ(fieldText(plan.nodes[0].id), c.stored);
    }
}

TEST_F(ReaderTest, WarningsInFileOrderAndFieldOrderWithTitleLast) {
    std::string text =
        "#NODES\n"
        "x\n" +  // a short line still counts as a line
        repeat('i', 40) +
        " " + repeat('c', 40) + " " + repeat('l', 40) + " " + repeat('u', 300) + " " +
        repeat('p', 200) + " 1\n" + "#LINKS\n" + repeat('f', 41) + " to\xB0 " + repeat('r', 45) +
        "\n" + "#CLASS\n" + "person " + repeat('b', 16) + " st\xB0\n" + "#RELATION\n" + "kin " +
        repeat('c', 20) + " " + repeat('s', 20) + "\n" + "#PROJECT\n" + repeat('t', 20) +
        " Title\xB0\n";
    std::string expected =
        cutWarning(3, "id", 39) + cutWarning(3, "className", 39) + cutWarning(3, "label", 39) +
        cutWarning(3, "url", 255) + cutWarning(3, "image", 127) + cutWarning(3, "title", 255) +
        // Judged as written, before the cut: the whole field is quoted.
        notAddress(3, "address", repeat('u', 300)) +
        notAddress(3, "picture address", repeat('p', 200)) + cutWarning(5, "fromId", 39) +
        incompleteWarning(5, "toId") + cutWarning(5, "relation", 39) +
        cutWarning(7, "borderColor", 15) + incompleteWarning(7, "style") +
        cutWarning(9, "color", 15) + cutWarning(9, "style", 15) + cutWarning(11, "tag", 15) +
        incompleteWarning(11, "text");
    EXPECT_EQ(read(text), expected);
    // The heading's text starts as far into the line as the tag was long as read.
    EXPECT_EQ(fieldText(plan.headings[0].tag), repeat('t', 15));
    // The tag was 20 bytes as read, so the text starts at byte 20, the blank before 'Title'. Its
    // lone lead byte becomes the replacement and the line end stays.
    EXPECT_EQ(fieldText(plan.headings[0].text), "Title\xA2\xC3\n");
    // 'st' plus the two-byte replacement is 4 bytes, well under 15, so this field gets only the
    // incomplete warning.
    EXPECT_EQ(fieldText(plan.classes[0].style), "st\xA2\xC3");
}

TEST_F(ReaderTest, TitleIsComposedFromStoredValuesThenCut) {
    // The label's lone lead byte is replaced before the title is composed.
    read("#NODES\np1 c Ann\xB0 http://a\n");
    // The label reads 'Ann' plus a lone lead byte, so the anchor holds the two-byte replacement
    // rather than the raw byte.
    EXPECT_EQ(fieldText(plan.nodes[0].title),
              "<a href=\"http://a\" target=\"_blank\">Ann\xA2\xC3</a>");

    // URL and picture cut first (255, 127), then the title keeps the first 255
    // bytes, by whole characters: 9 bytes of anchor, 'u' and 122 characters.
    clearPlan(plan);
    // url is 'u' plus 150 two-byte characters, 301 bytes in all; the cut to 255 keeps 'u' and 127
    // characters exactly.
    std::string url = "u";
    for (int i = 0; i < 150; ++i) {
        url += "\xB0\xA1";
    }
    std::string printed = read("#NODES\np1 c l " + url + " " + repeat('p', 200) + "\n");
    EXPECT_EQ(printed, cutWarning(2, "url", 255) + cutWarning(2, "image", 127) +
                           cutWarning(2, "title", 255) + notAddress(2, "address", url) +
                           notAddress(2, "picture address", repeat('p', 200)));
    EXPECT_EQ(fieldText(plan.nodes[0].url), url.substr(0, 255));
    EXPECT_EQ(fieldText(plan.nodes[0].image), repeat('p', 127));
    // 9 anchor bytes, 1 'u' and 122 characters make 254 bytes; one more character would reach 256,
    // so it is dropped whole and the title stays one byte under 255.
    EXPECT_EQ(fieldText(plan.nodes[0].title), "<a href=\"" + url.substr(0, 245));
}

TEST_F(ReaderTest, HeadingTextCutLosesItsLineEndFirst) {
    struct Case {
        std::string text;
        std::string stored;
        std::string printed;
    };
    const std::string cut = cutWarning(2, "text", 255);
    // Worked: 254 't' plus the line end is exactly 255 and is kept. 255 't' plus the line end is
    // 256, so the line end goes first. 253 't', a lead byte and the line end become 253+2+1 = 256,
    // losing only the line end. At 254 't' the replacement would also pass 255 and is dropped.
    const Case cases[] = {
        {repeat('t', 254) + "\n", repeat('t', 254) + "\n", ""},
        {repeat('t', 255) + "\n", repeat('t', 255), cut},
        {repeat('t', 256) + "\n", repeat('t', 255), cut},
        {repeat('t', 252) + "\xB0\n", repeat('t', 252) + "\xA2\xC3\n",
         incompleteWarning(2, "text")},
        {repeat('t', 253) + "\xB0\n", repeat('t', 253) + "\xA2\xC3",
         incompleteWarning(2, "text") + cut},
        {repeat('t', 254) + "\xB0\n", repeat('t', 254), incompleteWarning(2, "text") + cut},
    };
    for (const Case& c : cases) {
        // The trace shows the length, since the texts themselves are hundreds of bytes long.
        SCOPED_TRACE(c.text.size());
        clearPlan(plan);
        EXPECT_EQ(read("#PROJECT\nh1 " + c.text), c.printed);
        EXPECT_EQ(fieldText(plan.headings[0].text), c.stored);
    }
}

TEST_F(ReaderTest, TagReplacementDoesNotMoveTheText) {
    // 'h' plus a lone lead byte is 2 bytes as read and 3 once replaced; the text still starts at
    // byte 2, after the blank, so 'Title' is intact.
    EXPECT_EQ(read("#PROJECT\nh\xB0 Title\n"), incompleteWarning(2, "tag"));
    EXPECT_EQ(fieldText(plan.headings[0].tag), "h\xA2\xC3");
    EXPECT_EQ(fieldText(plan.headings[0].text), "Title\n");
}

}  // namespace
}  // namespace tarnwick::reader_test
