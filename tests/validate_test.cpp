/*
 * Tests plan validation and normalisation on plans built row by row in a fixture. The fixture
 * clears a heap-held OntologyPlan and appends rows through sectionCount, so each add also raises
 * that section's count. It runs validatePlan with stdout captured, so each test can compare the
 * exact messages and the returned error count. The validation tests fix the order of the checks: a
 * failed node class ends the check before links are looked at, all first ends are reported before
 * any second end, and relation names are reported only when no ID failed. The normalisation tests
 * fix which fields have underscores turned to blanks, and that the second byte of a double-byte
 * character is kept.
 */
#include "plan/validate.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "plan/plan.hpp"

namespace tarnwick {
namespace {

using namespace std::string_literals;

// Copies text into a fixed-width field and ends it with a NUL, so the field's last byte is kept
// for the terminator.
template <std::size_t Width>
void set(TextField<Width>& field, std::string_view text) {
    // Text of Width bytes or more would leave no room for the NUL; the failed assertion returns
    // from this helper only, not from the test.
    ASSERT_LT(text.size(), Width);
    std::memcpy(field.data(), text.data(), text.size());
    field[text.size()] = '\0';
}

class PlanFixture : public testing::Test {
protected:
    void SetUp() override { clearPlan(plan); }

    // Returns a reference to the section's count, so the add helpers can post-increment it and
    // tests can shrink it to hide rows that are still filled.
    int& rows(PlanSection section) { return sectionCount(plan, section); }

    void addClass(std::string_view name) {
        set(plan.classes[rows(PlanSection::Class)++].name, name);
    }

    void addRelation(std::string_view name, std::string_view color, std::string_view style) {
        RelationEntry& relation = plan.relations[rows(PlanSection::Relation)++];
        set(relation.name, name);
        set(relation.color, color);
        set(relation.style, style);
    }

    void addNode(std::string_view id, std::string_view className) {
        NodeEntry& node = plan.nodes[rows(PlanSection::Nodes)++];
        set(node.id, id);
        set(node.className, className);
    }

    void addLink(std::string_view from, std::string_view to, std::string_view relation) {
        LinkEntry& link = plan.links[rows(PlanSection::Links)++];
        set(link.fromId, from);
        set(link.toId, to);
        set(link.relation, relation);
    }

    // Validates; returns what was printed.
    std::string validate() {
        testing::internal::CaptureStdout();
        errors = validatePlan(plan);
        return testing::internal::GetCapturedStdout();
    }

    // owner is declared before plan, so it is built first and plan can bind to the object it
    // holds.
    std::unique_ptr<OntologyPlan> owner = std::make_unique<OntologyPlan>();
    OntologyPlan& plan = *owner;
    // Stays -1 until validate() runs and stores validatePlan's count.
    int errors = -1;
};

using ValidateTest = PlanFixture;
using NormaliseTest = PlanFixture;

TEST_F(ValidateTest, EmptyPlanPasses) {
    EXPECT_EQ(validate(), "");
    EXPECT_EQ(errors, 0);
}

TEST_F(ValidateTest, NodeClassesFailFirstAndEndTheCheck) {
    addClass("person");
    addClass("place_of");
    addNode("p1", "person");
    addNode("p2", "Person");
    addNode("p3", "");
    addNode("p4", "place_of");
    addNode("p5", "dummy");
    // Its from-ID, to-ID and relation are all unknown, yet the output holds no link message,
    // because the failing node classes end the check.
    addLink("nowhere", "p1", "unknown");  // never looked at
    EXPECT_EQ(validate(),
              "Class Name Person in the Node List is Invalid!\n"
              "Class Name  in the Node List is Invalid!\n"
              "Class Name dummy in the Node List is Invalid!\n");
    // One error per failing node: case differs, empty, or undeclared; p1 and p4 match.
    EXPECT_EQ(errors, 3);
}

TEST_F(ValidateTest, AllFirstEndsAreReportedBeforeSecondEnds) {
    addClass("c");
    addNode("p1", "c");
    addNode("p_2", "c");
    addLink("bad1", "bad2", "unknown");
    addLink("p1", "bad3", "unknown");
    addLink("bad4", "p_2", "unknown");
    // Both ends are valid but the relation is unknown, and it goes unreported because the ID
    // checks failed.
    addLink("p_2", "p1", "unknown");
    EXPECT_EQ(validate(),
              "Node 1 ID bad1 in the Link List is Invalid!\n"
              "Node 1 ID bad4 in the Link List is Invalid!\n"
              "Node 2 ID bad2 in the Link List is Invalid!\n"
              "Node 2 ID bad3 in the Link List is Invalid!\n");
    EXPECT_EQ(errors, 4);
}

TEST_F(ValidateTest, RelationsFillColorStyleFromTheFirstMatch) {
    addClass("c");
    addNode("p1", "c");
    addNode("p2", "c");
    addRelation("part_of", "red", "line");
    addRelation("kin", "#00ff00", "dash-line");
    // Repeats part_of with other values; the link must still take row 0's red and line.
    addRelation("part_of", "blue", "arrow");
    addLink("p1", "p2", "kin");
    addLink("p2", "p1", "part_of");
    EXPECT_EQ(validate(), "");
    EXPECT_EQ(errors, 0);
    // The color and style are joined as "color', 'style", and relationRow holds the index of the
    // matching relation row.
    EXPECT_EQ(fieldText(plan.links[0].colorStyle), "#00ff00', 'dash-line");
    EXPECT_EQ(plan.links[0].relationRow, 1);
    EXPECT_EQ(fieldText(plan.links[1].colorStyle), "red', 'line");
    EXPECT_EQ(plan.links[1].relationRow, 0);
}

TEST_F(ValidateTest, UndeclaredRelationsAreReportedWithTheirUnderscores) {
    addClass("c");
    addNode("p1", "c");
    addRelation("kin", "red", "line");
    addLink("p1", "p1", "part_of");
    addLink("p1", "p1", "kin");
    // Matching is case-sensitive, so Kin fails even though kin is declared.
    addLink("p1", "p1", "Kin");
    EXPECT_EQ(validate(),
              "Relation Name part_of in the Link List is Invalid!\n"
              "Relation Name Kin in the Link List is Invalid!\n");
    EXPECT_EQ(errors, 2);
    // A link whose relation does match still has its color and style filled, even when other links
    // fail.
    EXPECT_EQ(fieldText(plan.links[1].colorStyle), "red', 'line");
}

TEST_F(ValidateTest, LongestFieldsCompareAndPrintWhole) {
    // 39 bytes, the most set() accepts for a field of 40; the names differ only in the last byte,
    // which is above 0x7F.
    std::string full = std::string(38, 'n') + "\xB0";
    addClass(full);
    addNode("p1", full);
    addNode("p2", std::string(38, 'n') + "\xB1");
    EXPECT_EQ(validate(),
              "Class Name " + std::string(38, 'n') + "\xB1 in the Node List is Invalid!\n");
    EXPECT_EQ(errors, 1);
}

// Names are compared as whole byte strings; what a field holds after its
// terminator (left from a longer earlier value) plays no part.
TEST_F(ValidateTest, NamesMatchExactly) {
    struct Case {
        std::string className;  // the class's field, bytes after a NUL included
        std::string nodeClass;  // the node's field
        bool matches;
    };
    const Case cases[] = {
        {"p1", "p1", true},
        {"p1", "p12", false},
        {"p12", "p1", false},
        {"", "", true},
        {"", "x", false},
        {"abcdefg", "abcdefgh", false},
        {"abcdefgh", "abcdefgh", true},
        {"abcdefgh", "abcdefghi", false},
        {"node_0001", "node_0002", false},
        {"node_0001", "node_0001", true},
        {"p1\0stale tail"s, "p1", true},
        {"p1\0stale tail"s, "p1\0other tail"s, true},
        {"abcdefgh_ijklmnop\0stale"s, "abcdefgh_ijklmnop", true},
        {"abcdefgh_ijklmnop\0stale"s, "abcdefgh_ijklmnoq", false},
        {"\xB0\xA1\xB0\xA2", "\xB0\xA1\xB0\xA2", true},
        // Same ends, different beginnings; seven bytes fill a word with the NUL.
        {"xbcdefgh_ijklmnop", "abcdefgh_ijklmnop", false},
        {"abcdefg", "abcdefg", true},
        {"abcdefg", "xbcdefg", false},
        {"abcdefg\0stale"s, "abcdefg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.className) + " / " +
                     testing::PrintToString(c.nodeClass));
        clearPlan(plan);
        // A first class pushes the case's class to row 1, so the match is not only tried at row 0.
        addClass("first");
        ClassEntry& declared = plan.classes[rows(PlanSection::Class)++];
        // Written with memcpy rather than set(), so bytes after the embedded NUL stay in the field
        // as stale data.
        std::memcpy(declared.name.data(), c.className.data(), c.className.size());
        declared.name[c.className.size()] = '\0';
        NodeEntry& node = plan.nodes[rows(PlanSection::Nodes)++];
        std::memcpy(node.className.data(), c.nodeClass.data(), c.nodeClass.size());
        node.className[c.nodeClass.size()] = '\0';
        validate();
        EXPECT_EQ(errors, c.matches ? 0 : 1);
    }
}

// The scan takes rows a few at a time: every row, wherever it falls among
// them, is found, and the first of two equal rows wins.
std::string numbered(std::string_view prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

TEST_F(ValidateTest, EveryRowIsFoundAndTheFirstWins) {
    addClass("c");
    for (int n = 0; n < 11; ++n) {
        // Eleven rows, so the matches fall at every position within the groups the scan takes.
        addNode(numbered("node_", n), "c");
    }
    addRelation("r", "red", "line");
    for (int n = 0; n < 11; ++n) {
        addRelation(numbered("r", n), numbered("c", n), "s");
        // Link n runs from node_n to node_(10 - n) with relation rn, so every node is found once
        // as a first end and once as a second end.
        addLink(numbered("node_", n), numbered("node_", 10 - n), numbered("r", n));
    }
    // A later duplicate of r6 at row 12; link 6 must still get row 7.
    addRelation("r6", "late", "s");
    // node_11 was never added, so this twelfth link fails on its second end.
    addLink("node_3", "node_11", "r");
    EXPECT_EQ(validate(), "Node 2 ID node_11 in the Link List is Invalid!\n");
    // Dropping the failing link from the count lets the check reach the relations and fill them
    // in.
    rows(PlanSection::Links) = 11;
    EXPECT_EQ(validate(), "");
    for (int n = 0; n < 11; ++n) {
        // Relation rn sits at row n + 1, because row 0 holds r.
        EXPECT_EQ(plan.links[static_cast<std::size_t>(n)].relationRow, n + 1);
    }
}

TEST_F(ValidateTest, RowsBeyondTheCountAreNotSearched) {
    addClass("c");
    addNode("p1", "c");
    addNode("p2", "c");
    // p2 stays in the array at row 1, but with the count at 1 it is no longer searched.
    rows(PlanSection::Nodes) = 1;
    addLink("p1", "p2", "kin");
    // With no classes counted, the node's class fails and the link is never looked at.
    rows(PlanSection::Class) = 0;
    EXPECT_EQ(validate(), "Class Name c in the Node List is Invalid!\n");
    rows(PlanSection::Class) = 1;
    // Once the class passes, the link's second end p2 fails because it lies beyond the node count.
    EXPECT_EQ(validate(), "Node 2 ID p2 in the Link List is Invalid!\n");
}

TEST_F(NormaliseTest, UnderscoresBecomeBlanksInShownTextsOnly) {
    PlanHeading& heading = plan.headings[rows(PlanSection::Project)++];
    set(heading.tag, "h_1");
    set(heading.text, "Family_Tree_\n");
    addClass("c_1");
    addRelation("part_of", "dark_red", "dash_line");
    NodeEntry& node = plan.nodes[rows(PlanSection::Nodes)++];
    set(node.id, "p_1");
    set(node.className, "c_1");
    set(node.label, "Big_Bang");
    set(node.title, "Big_Bang");
    set(node.url, "http://a/b_c");
    set(node.image, "http://a/i_1.png");
    addLink("p_1", "p_1", "part_of");
    set(plan.links[0].colorStyle, "dark_red', 'dash_line");
    // A row beyond the count is left alone.
    set(plan.nodes[1].label, "not_shown");

    // Only the heading text, the node label and the link relation get blanks for underscores; IDs,
    // names, colors, styles, titles, URLs, images and the joined colorStyle keep theirs.
    normalisePlan(plan);

    EXPECT_EQ(fieldText(heading.text), "Family Tree \n");
    EXPECT_EQ(fieldText(node.label), "Big Bang");
    EXPECT_EQ(fieldText(plan.links[0].relation), "part of");

    EXPECT_EQ(fieldText(heading.tag), "h_1");
    EXPECT_EQ(fieldText(plan.classes[0].name), "c_1");
    EXPECT_EQ(fieldText(plan.relations[0].name), "part_of");
    EXPECT_EQ(fieldText(plan.relations[0].color), "dark_red");
    EXPECT_EQ(fieldText(plan.relations[0].style), "dash_line");
    EXPECT_EQ(fieldText(node.id), "p_1");
    EXPECT_EQ(fieldText(node.className), "c_1");
    EXPECT_EQ(fieldText(node.title), "Big_Bang");
    EXPECT_EQ(fieldText(node.url), "http://a/b_c");
    EXPECT_EQ(fieldText(node.image), "http://a/i_1.png");
    EXPECT_EQ(fieldText(plan.links[0].fromId), "p_1");
    EXPECT_EQ(fieldText(plan.links[0].toId), "p_1");
    EXPECT_EQ(fieldText(plan.links[0].colorStyle), "dark_red', 'dash_line");
    // plan.nodes[1] lies past the node count of 1, so normalisation leaves its label as it is.
    EXPECT_EQ(fieldText(plan.nodes[1].label), "not_shown");
}

// The second byte of a double-byte character may be 0x5F; it is never changed.
TEST_F(NormaliseTest, SecondByteOfACharacterStays) {
    struct Case {
        std::string_view before;
        std::string_view after;
    };
    // A byte from 0x81 up opens a double-byte character and takes the next byte with it. In
    // "a\x81\x81_" the pair \x81\x81 is one character, so the final underscore stands alone and
    // becomes a blank.
    const Case cases[] = {
        {"\x81_", "\x81_"},
        {"\x81__", "\x81_ "},
        {"_\x81_\x81_", " \x81_\x81_"},
        {"\xB0\xA1_\xB0\xA1", "\xB0\xA1 \xB0\xA1"},
        {"a\x81\x81_", "a\x81\x81 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
        clearPlan(plan);
        PlanHeading& heading = plan.headings[rows(PlanSection::Project)++];
        set(heading.text, c.before);
        NodeEntry& node = plan.nodes[rows(PlanSection::Nodes)++];
        set(node.label, c.before);
        // The same text goes through all three normalised fields, so each one must skip second
        // bytes alike.
        addLink("a", "b", c.before);
        normalisePlan(plan);
        EXPECT_EQ(fieldText(heading.text), c.after);
        EXPECT_EQ(fieldText(node.label), c.after);
        EXPECT_EQ(fieldText(plan.links[0].relation), c.after);
    }
}

}  // namespace
}  // namespace tarnwick
