/*
 * Runs readPlan over in-memory plan text and checks both the rows stored in an OntologyPlan and
 * the warnings printed to stdout. The ReaderTest fixture owns one plan and clears it before each
 * test. Its read helper captures stdout around a single readPlan call, so tests compare the
 * returned text with strings built by cutWarning, incompleteWarning and warning. Table-driven
 * tests share the fixture's plan and so call clearPlan again before each case. Counts come from
 * sectionCount and from the plan's per-section count array.
 */
#include "plan/reader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plan/plan.hpp"

namespace tarnwick {
namespace {

using namespace std::string_literals;

class ReaderTest : public testing::Test {
protected:
    void SetUp() override { clearPlan(plan); }

    // Reads the plan text; returns what was printed.
    std::string read(std::string_view text) {
        // Capture starts before readPlan because warnings reach stdout as lines are read. The
        // view's bytes are passed as unsigned bytes with their exact size, so a NUL inside the
        // text reaches the reader rather than ending the input.
        testing::internal::CaptureStdout();
        readPlan(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), plan);
        return testing::internal::GetCapturedStdout();
    }

    int count(PlanSection section) const { return sectionCount(plan, section); }

    // The array order is Project, Class, Relation, Nodes, Links, which is the order HeaderCase's
    // counts use.
    std::array<int, 5> counts() const { return plan.count; }

    // owner is declared before plan, so it is constructed first and plan can bind to the object it
    // holds; swapping the two would bind plan through an empty pointer.
    std::unique_ptr<OntologyPlan> owner = std::make_unique<OntologyPlan>();
    OntologyPlan& plan = *owner;
};

std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// --- Sections -------------------------------------------------------------

struct HeaderCase {
    std::string line;
    std::array<int, 5> counts;  // Project, Class, Relation, Nodes, Links
};

// Each header line follows an open #LINKS section and is followed by one record
// line, so where that record lands tells which section the line opened.
TEST_F(ReaderTest, HeaderRecognition) {
    // Traced: '#proj' and '#NODE' open their sections, and '#Nodes list' ignores the words after
    // the header. '#NOD', a leading blank or a leading byte make the line a record of #LINKS, so
    // #LINKS counts 2 together with 'from to rel'. '#ENTRY' and '#end' open a section whose rows
    // are counted nowhere.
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
    // '#comment here' inside #NODES becomes an id and a class. Inside #PROJECT the heading text
    // comes out as 'Some words' without its line end, whereas ordinary heading text keeps it.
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
    // Reopening #NODES writes from row 0 again, so two new rows give a count of 2 and first id
    // 'b1'. Reopening with nothing after keeps the count at 3, but a reopened block followed at
    // once by another header leaves 0. Lines after #END are still read, so a later #NODES opens
    // again.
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
        // nodes[0] is checked even when the count is 0, because the row keeps whatever bytes the
        // last block wrote there.
        EXPECT_EQ(fieldText(plan.nodes[0].id), c.firstId);
    }
}

TEST_F(ReaderTest, ShortLines) {
    struct Case {
        std::string line;
        bool stored;
    };
    // The cases put the limit between 4 and 5 bytes: 'p12' plus the line end is 4 and is skipped,
    // while 'p123' plus the line end is 5 and is stored. CR LF counts as one byte, so 'a', a tab,
    // 'b' and CR LF make 4. A NUL ends the line, leaving 'abcd' at 4.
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
        // Rows 'r0 b c' and so on give three fields each, enough for every table, so exactly
        // capacity rows are stored.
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
    // The 5009-byte URL and the 3003-byte heading line each stay one record. The URL is cut to
    // 255, and the heading text loses its line end and is then cut to 255 't'.
    std::string url = "http://x/" + repeat('u', 5000);
    std::string heading = "h1 " + repeat('t', 3000) + "\n";
    read("#NODES\np1 c label " + url + "\n#PROJECT\n" + heading);
    EXPECT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].url), url.substr(0, 255));
    EXPECT_EQ(count(PlanSection::Project), 1);
    EXPECT_EQ(fieldText(plan.headings[0].text), repeat('t', 255));
}

TEST_F(ReaderTest, NulEndsTheLine) {
    // '#NODES' followed by a NUL still opens the section. The node line ends at its NUL, leaving
    // three fields, so the title is the bare label and the URL is empty.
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

// --- Rows -----------------------------------------------------------------

struct NodeCase {
    std::string line;
    std::string_view id;
    std::string_view className;
    std::string_view label;
    std::string_view title;
    std::string_view url;
    std::string_view image;
    int imageLabel;
    // printed defaults to empty, so a case with no warning can leave it out.
    std::string printed = "";
};

// OldTitle is the anchor the four-field 'old' row composes around its label; cases that leave the
// title as it was expect it.
constexpr std::string_view OldTitle = "<a href=\"http://old\" target=\"_blank\">oldlabel</a>";
constexpr std::string_view AnnAnchor = "<a href=\"http://a\" target=\"_blank\">Ann</a>";
// AnnAnchor is expected for four fields or a flag of 1, AnnPicture for five fields or a flag of 0.
constexpr std::string_view AnnPicture =
    "<a href=\"http://a\" target=\"_blank\"><img src=\"http://a/i.png\"/></a>";

// Every case overwrites a row that an earlier block of the section filled, so
// that "as it was" shows as the old values.
TEST_F(ReaderTest, NodeVariantsByNumberOfFields) {
    // P is the image expected when no picture address is given, as in the four-field old row.
    const std::string_view P = PlaceholderImage;
    const std::string five = "p1 person Ann http://a http://a/i.png";
    const std::string NotZeroOrOne = "Warning: line 4: image-label flag is neither 0 nor 1\n";
    const std::string NotANumber = "Warning: line 4: image-label flag is not a number, ignored\n";
    // Traced: the line of blanks keeps every old value. 'p1xx' sets only the id, while class and
    // label read as 'dummy' and 'unnamed', url as empty and the title stays OldTitle. ' 01x' reads
    // as 1. Flags of 2, -1 or past the int range leave the title as OldTitle and the flag at 0. '
    // x1' and ' -' leave five fields.
    const NodeCase cases[] = {
        {"    \n", "old", "oldclass", "oldlabel", OldTitle, "", P, 0},
        {"p1xx\n", "p1xx", "dummy", "unnamed", OldTitle, "", P, 0},
        {"p1 person\n", "p1", "person", "unnamed", OldTitle, "", P, 0},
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
    // The four-field class keeps its first three fields, 'place' alone leaves borderColor empty,
    // and the two-field relation leaves style empty.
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
    // Traced: in '  h1 Title' the 2-byte tag puts the text start at byte 2, so the text keeps 'h1
    // Title'. The tab and control bytes after 'h1' are skipped like blanks. Blanks alone after the
    // tag leave the text empty, line end included.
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
    // The reopened #PROJECT block rewrites row 0 from blanks only: the tag 'h2' survives and the
    // text is emptied.
    read("#PROJECT\nh2 Old text\n#PROJECT\n     \n");
    ASSERT_EQ(count(PlanSection::Project), 1);
    EXPECT_EQ(fieldText(plan.headings[0].tag), "h2");
    EXPECT_EQ(fieldText(plan.headings[0].text), "");
}

// --- Cuts and warnings -----------------------------------------------------

std::string cutWarning(int line, const char* field, int width) {
    // The exact text the reader prints when it cuts a field to width bytes, using the reader's own
    // field name such as 'className'.
    return "Warning: line " + std::to_string(line) + ": " + field + " longer than " +
           std::to_string(width) + " bytes, cut\n";
}

std::string incompleteWarning(int line, const char* field) {
    // Printed when a field's last byte is a lead byte with no second byte; the tests show that
    // byte stored as a two-byte replacement.
    return "Warning: line " + std::to_string(line) + ": " + field +
           " ends in an incomplete character\n";
}

// A node id (39 bytes at most) cut by whole units: a double-byte character or
// an escape that would straddle the cut is dropped whole.
TEST_F(ReaderTest, CutsKeepCharactersAndEscapesWhole) {
    // 33 'a' plus a six-byte 'U+0041' is exactly 39, the widest id that still keeps the escape.
    const std::string a33 = repeat('a', 33);
    const std::string cut = cutWarning(2, "id", 39);
    const std::string incomplete = incompleteWarning(2, "id");
    struct Case {
        std::string id;
        std::string stored;
        std::string printed;
    };
    // Worked: 34 'a' and '&#65;' make 39, so only 'x' is cut; with 35 'a' the escape would end at
    // byte 40 and is dropped whole. 37 'a' plus a lone lead byte becomes 37+2 = 39 and fits, while
    // 38 'a' would need 40, so the replacement is dropped and incomplete is printed before cut.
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
    // Pairing traced: 9 'a', a lead byte, 8 'a' and a lead byte; the first lead byte takes the
    // next 'a', leaving 7 'a' and a final lead byte alone. With 9 trailing 'a' nothing is left
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.id));
        clearPlan(plan);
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
    // Each line's warnings follow its field order, with title last because it is built from the
    // stored fields. A lone lead byte after 'to' or 'st' gives an incomplete warning, not a cut.
    std::string expected =
        cutWarning(3, "id", 39) + cutWarning(3, "className", 39) + cutWarning(3, "label", 39) +
        cutWarning(3, "url", 255) + cutWarning(3, "image", 127) + cutWarning(3, "title", 255) +
        cutWarning(5, "fromId", 39) + incompleteWarning(5, "toId") + cutWarning(5, "relation", 39) +
        cutWarning(7, "borderColor", 15) + incompleteWarning(7, "style") +
        cutWarning(9, "color", 15) + cutWarning(9, "style", 15) + cutWarning(11, "tag", 15) +
        incompleteWarning(11, "text");
    EXPECT_EQ(read(text), expected);
    // The heading's text starts as far into the line as the tag was long as read.
    EXPECT_EQ(fieldText(plan.headings[0].tag), repeat('t', 15));
    // The tag was 20 bytes as read, so the text starts at byte 20, the blank before 'Title'; the
    // lone lead byte is replaced and the line end stays.
    EXPECT_EQ(fieldText(plan.headings[0].text), "Title\xA2\xC3\n");
    // 'st' plus the two-byte replacement is 4 bytes, under 15, so this field gets only the
    // incomplete warning.
    EXPECT_EQ(fieldText(plan.classes[0].style), "st\xA2\xC3");
}

TEST_F(ReaderTest, TitleIsComposedFromStoredValuesThenCut) {
    // The label's lone lead byte is replaced before the title is composed.
    read("#NODES\np1 c Ann\xB0 http://a\n");
    // The label's lone lead byte shows up as the two-byte replacement inside the anchor.
    EXPECT_EQ(fieldText(plan.nodes[0].title),
              "<a href=\"http://a\" target=\"_blank\">Ann\xA2\xC3</a>");

    // URL and picture cut first (255, 127), then the title keeps the first 255
    // bytes, by whole characters: 9 bytes of anchor, 'u' and 122 characters.
    clearPlan(plan);
    // 'u' plus 150 two-byte characters is 301 bytes; the cut to 255 keeps 'u' and 127 characters
    // exactly.
    std::string url = "u";
    for (int i = 0; i < 150; ++i) {
        url += "\xB0\xA1";
    }
    std::string printed = read("#NODES\np1 c l " + url + " " + repeat('p', 200) + "\n");
    // This run expects only the three cut warnings, in field order with title last.
    EXPECT_EQ(printed, cutWarning(2, "url", 255) + cutWarning(2, "image", 127) +
                           cutWarning(2, "title", 255));
    EXPECT_EQ(fieldText(plan.nodes[0].url), url.substr(0, 255));
    EXPECT_EQ(fieldText(plan.nodes[0].image), repeat('p', 127));
    // 9 anchor bytes, 'u' and 122 characters make 254; one more character would reach 256, so it
    // is dropped whole.
    EXPECT_EQ(fieldText(plan.nodes[0].title), "<a href=\"" + url.substr(0, 245));
}

TEST_F(ReaderTest, HeadingTextCutLosesItsLineEndFirst) {
    struct Case {
        std::string text;
        std::string stored;
        std::string printed;
    };
    const std::string cut = cutWarning(2, "text", 255);
    // Worked: 254 't' plus the line end is exactly 255 and kept; with 255 't' the line end goes
    // first. 253 't', a lead byte and the line end become 256, losing only the line end. With 254
    // 't' the replacement would pass 255 too and is dropped.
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
        SCOPED_TRACE(c.text.size());
        clearPlan(plan);
        EXPECT_EQ(read("#PROJECT\nh1 " + c.text), c.printed);
        EXPECT_EQ(fieldText(plan.headings[0].text), c.stored);
    }
}

TEST_F(ReaderTest, TagReplacementDoesNotMoveTheText) {
    // 'h' plus a lone lead byte is 2 bytes as read and 3 once replaced, yet the text still starts
    // at byte 2.
    EXPECT_EQ(read("#PROJECT\nh\xB0 Title\n"), incompleteWarning(2, "tag"));
    EXPECT_EQ(fieldText(plan.headings[0].tag), "h\xA2\xC3");
    EXPECT_EQ(fieldText(plan.headings[0].text), "Title\n");
}

// --- Lines the reader had to guess about ---------------------------------------

std::string warning(int line, const std::string& text) {
    // Builds a line-numbered warning around any message; the no-header warning carries no line
    // number and is written out in full.
    return "Warning: line " + std::to_string(line) + ": " + text + "\n";
}

std::string headings(int from, int count) {
    // Produces count lines 'h1 H<k>' from k = from; each is at least 6 bytes, so none is skipped
    // as short.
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
        // Every case asserts the whole output, so an extra, missing or reordered warning fails it.
        EXPECT_EQ(read(c.text), c.printed);
    }
}

// The rows are stored exactly as without the warnings.
TEST_F(ReaderTest, NamedGuessesStoreTheirRowsAsBefore) {
    // '#NOEDS' is stored as a relation name, 'kin red line x' keeps its third field 'line', and a
    // picture address of '1' is stored as the image with the flag left at 0.
    read("#RELATION\n#NOEDS\nkin red line x\n#NODES\np1 person Ann http://x/p1.htm 1\n");
    ASSERT_EQ(count(PlanSection::Relation), 2);
    EXPECT_EQ(fieldText(plan.relations[0].name), "#NOEDS");
    EXPECT_EQ(fieldText(plan.relations[1].style), "line");
    ASSERT_EQ(count(PlanSection::Nodes), 1);
    EXPECT_EQ(fieldText(plan.nodes[0].image), "1");
    EXPECT_EQ(plan.nodes[0].imageLabel, 0);
}

}  // namespace
}  // namespace tarnwick
