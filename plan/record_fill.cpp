// Filling a row from a record line's fields: each field stored whole or cut by
// whole units, the defaults of a node line with missing fields, and the title
// composed from a node's URL and label or picture.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "plan/record_line.hpp"
#include "plan/textunits.hpp"

namespace tarnwick {

namespace {

// The replacement mark's pair, stored for a lead byte that lost its second byte.
constexpr std::string_view IncompleteCharacter = "\xA2\xC3";

// Stores `text` in the field: a lead byte left without its second byte becomes
// the replacement mark's pair, and a text too long for the field is cut from
// its end by whole units (a heading text's line end goes first). Each change is
// reported.
template <std::size_t Width>
void storeField(TextField<Width>& field, std::string_view text, const char* name, int lineNumber) {
    constexpr std::size_t limit = Width - 1;
    bool lineEnd = !text.empty() && text.back() == '\n';
    if (lineEnd) {
        text.remove_suffix(1);
    }
    bool incomplete = endsInLoneLead(text);
    if (incomplete) {
        text.remove_suffix(1);
        std::printf("Warning: line %d: %s ends in an incomplete character\n", lineNumber, name);
    }
    std::size_t total =
        text.size() + (incomplete ? IncompleteCharacter.size() : 0) + (lineEnd ? 1 : 0);
    std::size_t keep = text.size();
    bool keepMark = incomplete;
    bool keepLineEnd = lineEnd;
    if (total > limit) {
        keep = wholeUnitsWithin(text, limit);
        bool whole = keep == text.size();
        keepMark = incomplete && whole && keep + IncompleteCharacter.size() <= limit;
        keepLineEnd = lineEnd && whole && (!incomplete || keepMark) &&
                      keep + (keepMark ? IncompleteCharacter.size() : 0) + 1 <= limit;
        std::printf("Warning: line %d: %s longer than %d bytes, cut\n", lineNumber, name,
                    static_cast<int>(limit));
    }
    char* out = field.data();
    std::memcpy(out, text.data(), keep);
    out += keep;
    if (keepMark) {
        std::memcpy(out, IncompleteCharacter.data(), IncompleteCharacter.size());
        out += IncompleteCharacter.size();
    }
    if (keepLineEnd) {
        *out++ = '\n';
    }
    *out = '\0';
}

// Text the reader supplies itself; always fits.
template <std::size_t Width>
void setField(TextField<Width>& field, std::string_view text) {
    std::memcpy(field.data(), text.data(), text.size());
    field[text.size()] = '\0';
}

void fillHeading(PlanHeading& heading, const RecordLine& line) {
    if (line.read == 0) {
        heading.text[0] = '\0';
        return;
    }
    std::string_view tag = line.fields[0];
    storeField(heading.tag, tag, "tag", line.number);
    // The text starts as far into the line as the tag is long as read, wherever
    // the tag itself stood.
    std::size_t start = tag.size();
    while (start < line.text.size() && static_cast<unsigned char>(line.text[start]) < 0x21) {
        ++start;
    }
    storeField(heading.text, line.text.substr(start), "text", line.number);
}

using FieldNames = std::array<const char*, 3>;

template <typename Row>
void fillThreeFields(Row& row, const RecordLine& line, auto first, auto second, auto third,
                     const FieldNames& names) {
    if (line.read > 0) {
        storeField(row.*first, line.fields[0], names[0], line.number);
    }
    if (line.read > 1) {
        storeField(row.*second, line.fields[1], names[1], line.number);
    }
    if (line.read > 2) {
        storeField(row.*third, line.fields[2], names[2], line.number);
    }
}

// The two forms of a composed title.
constexpr std::string_view AnchorStart = "<a href=\"";
constexpr std::string_view AnchorTextStart = "\" target=\"_blank\">";
constexpr std::string_view AnchorEnd = "</a>";
constexpr std::string_view AnchorImageStart = "\" target=\"_blank\"><img src=\"";
constexpr std::string_view AnchorImageEnd = "\"/></a>";
// Room for the longer form around the longest URL and picture (or label).
constexpr std::size_t ComposedTitleCapacity = AnchorStart.size() + AnchorImageStart.size() +
                                              AnchorImageEnd.size() + sizeof(NodeEntry{}.url) +
                                              sizeof(NodeEntry{}.image);
static_assert(ComposedTitleCapacity >= AnchorStart.size() + AnchorTextStart.size() +
                                           AnchorEnd.size() + sizeof(NodeEntry{}.url) +
                                           sizeof(NodeEntry{}.label));

struct ComposedTitle {
    std::array<char, ComposedTitleCapacity> bytes;
    std::size_t size = 0;
};

void append(ComposedTitle& title, std::string_view text) {
    std::memcpy(title.bytes.data() + title.size, text.data(), text.size());
    title.size += text.size();
}

void storeAnchorTitle(NodeEntry& node, int lineNumber) {
    ComposedTitle title;
    append(title, AnchorStart);
    append(title, fieldText(node.url));
    append(title, AnchorTextStart);
    append(title, fieldText(node.label));
    append(title, AnchorEnd);
    storeField(node.title, std::string_view(title.bytes.data(), title.size), "title", lineNumber);
}

void storeImageTitle(NodeEntry& node, int lineNumber) {
    ComposedTitle title;
    append(title, AnchorStart);
    append(title, fieldText(node.url));
    append(title, AnchorImageStart);
    append(title, fieldText(node.image));
    append(title, AnchorImageEnd);
    storeField(node.title, std::string_view(title.bytes.data(), title.size), "title", lineNumber);
}

// The title of a node line of `found` fields, the last of them a flag that
// reads as `flag` when there are six.
void composeTitle(NodeEntry& node, int found, ImageFlag flag, int lineNumber) {
    switch (found) {
        case 3:
            setField(node.title, fieldText(node.label));
            break;
        case 4:
            storeAnchorTitle(node, lineNumber);
            break;
        case 5:
            storeImageTitle(node, lineNumber);
            break;
        case 6:
            if (flag == ImageFlag::Zero) {
                storeImageTitle(node, lineNumber);
            } else if (flag == ImageFlag::One) {
                storeAnchorTitle(node, lineNumber);
                node.imageLabel = 1;
            }
            break;
        default:
            break;  // the title stays as it was
    }
}

void fillNode(NodeEntry& node, const RecordLine& line) {
    node.imageLabel = 0;
    const auto& fields = line.fields;
    int lineNumber = line.number;
    int found = line.read;
    ImageFlag flag = ImageFlag::Zero;
    if (found == 6 && !readImageFlag(fields[5], flag)) {
        found = 5;
    }
    if (found >= 1) {
        storeField(node.id, fields[0], "id", lineNumber);
        if (found >= 2) {
            storeField(node.className, fields[1], "className", lineNumber);
        } else {
            setField(node.className, "dummy");
        }
        if (found >= 3) {
            storeField(node.label, fields[2], "label", lineNumber);
        } else {
            setField(node.label, "unnamed");
        }
    }
    if (found >= 4) {
        storeField(node.url, fields[3], "url", lineNumber);
    } else {
        node.url[0] = '\0';
    }
    if (found >= 5) {
        storeField(node.image, fields[4], "image", lineNumber);
    } else {
        setField(node.image, PlaceholderImage);
    }
    composeTitle(node, found, flag, lineNumber);
}

constexpr FieldNames ClassFieldNames = {"name", "borderColor", "style"};
constexpr FieldNames RelationFieldNames = {"name", "color", "style"};
constexpr FieldNames LinkFieldNames = {"fromId", "toId", "relation"};

}  // namespace

bool readImageFlag(std::string_view field, ImageFlag& flag) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i == field.size() || !isDecimalDigit(field[i])) {
        return false;
    }
    // Only 0 and 1 mean anything: every other number, however long, is another
    // flag, so the value is held at 2 rather than let wrap.
    int value = 0;
    for (; i < field.size() && isDecimalDigit(field[i]); ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > 1) {
            value = 2;
        }
    }
    if (negative) {
        value = -value;
    }
    flag = value == 0 ? ImageFlag::Zero : value == 1 ? ImageFlag::One : ImageFlag::Other;
    return true;
}

void fillRecord(OntologyPlan& plan, PlanSection section, int row, const RecordLine& line) {
    auto index = static_cast<std::size_t>(row);
    switch (section) {
        case PlanSection::Project:
            fillHeading(plan.headings[index], line);
            break;
        case PlanSection::Class:
            fillThreeFields(plan.classes[index], line, &ClassEntry::name, &ClassEntry::borderColor,
                            &ClassEntry::style, ClassFieldNames);
            break;
        case PlanSection::Relation:
            fillThreeFields(plan.relations[index], line, &RelationEntry::name,
                            &RelationEntry::color, &RelationEntry::style, RelationFieldNames);
            break;
        case PlanSection::Nodes:
            fillNode(plan.nodes[index], line);
            break;
        case PlanSection::Links:
            fillThreeFields(plan.links[index], line, &LinkEntry::fromId, &LinkEntry::toId,
                            &LinkEntry::relation, LinkFieldNames);
            break;
        case PlanSection::None:
        case PlanSection::End:
            break;
    }
}

}  // namespace tarnwick
