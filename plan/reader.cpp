// Reading a plan: line by line, telling header lines from record lines, and
// each record line split into its fields once and handed to the filling of its
// row and to the warnings (record_line.hpp).
#include "plan/reader.hpp"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "io/byte_words.hpp"
#include "io/text_reader.hpp"
#include "plan/record_line.hpp"
#include "plan/textunits.hpp"

namespace tarnwick {

namespace {

// A line shorter than this, its line end counted, holds nothing worth reading.
constexpr std::size_t ShortLineLength = 5;

struct SectionHeader {
    std::string_view start;  // the line's first bytes, whatever their case
    PlanSection section;
};

// Tested in this order; the first match wins.
constexpr std::array<SectionHeader, 6> SectionHeaders{{
    {"#PROJ", PlanSection::Project},
    {"#CLAS", PlanSection::Class},
    {"#RELA", PlanSection::Relation},
    {"#NODE", PlanSection::Nodes},
    {"#LINK", PlanSection::Links},
    {"#EN", PlanSection::End},
}};

// Blank, or one of \t \n \v \f \r, which follow each other from 0x09 to 0x0D.
constexpr bool isFieldSpace(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

bool ownsTable(PlanSection section) {
    return section != PlanSection::None && section != PlanSection::End;
}

int tableCapacity(PlanSection section) {
    switch (section) {
        case PlanSection::Project:
            return static_cast<int>(HeadingCapacity);
        case PlanSection::Class:
            return static_cast<int>(ClassCapacity);
        case PlanSection::Relation:
            return static_cast<int>(RelationCapacity);
        case PlanSection::Nodes:
            return static_cast<int>(NodeCapacity);
        case PlanSection::Links:
            return static_cast<int>(LinkCapacity);
        case PlanSection::None:
        case PlanSection::End:
            break;
    }
    return 0;
}

PlanSection headerSection(std::string_view line) {
    for (const SectionHeader& header : SectionHeaders) {
        if (startsWithIgnoringCase(line, header.start)) {
            return header.section;
        }
    }
    return PlanSection::None;
}

// The field that starts at or after `position`, which is moved past it; empty
// when the line holds no further field.
std::string_view nextField(std::string_view line, std::size_t& position) {
    std::size_t i = position;
    while (i < line.size() && isFieldSpace(line[i])) {
        ++i;
    }
    std::size_t start = i;
    // Eight bytes at a time while none of them is below 0x21 (so none can be a
    // field space), then byte by byte.
    while (line.size() - i >= sizeof(std::uint64_t)) {
        std::uint64_t low = bytesBelow(loadWord(line.data() + i), 0x21);
        if (low != 0) {
            i += bytesBeforeMark(low);
            break;
        }
        i += sizeof(std::uint64_t);
    }
    while (i < line.size() && !isFieldSpace(line[i])) {
        ++i;
    }
    position = i;
    return line.substr(start, i - start);
}

// The line's fields, as many as the section reads, and a count of the rest.
void splitRecordLine(RecordLine& line, PlanSection section) {
    std::size_t wanted = fieldsRead(section);
    std::size_t position = 0;
    int read = 0;
    for (; static_cast<std::size_t>(read) < wanted; ++read) {
        std::string_view field = nextField(line.text, position);
        if (field.empty()) {
            break;
        }
        line.fields[static_cast<std::size_t>(read)] = field;
    }
    line.read = read;
    line.total = read;
    if (section == PlanSection::Project || static_cast<std::size_t>(read) < wanted) {
        return;
    }
    while (!nextField(line.text, position).empty()) {
        if (line.total < INT_MAX) {
            ++line.total;
        }
    }
}

// The bytes of a read line that count: those before its first NUL, if any.
std::string_view beforeNul(const std::string& buffer) {
    std::string_view line(buffer);
    std::size_t nul = line.find('\0');
    return nul == std::string_view::npos ? line : line.substr(0, nul);
}

// Where the reading stands between two lines.
struct Reading {
    PlanSection section = PlanSection::None;
    int rowIndex = 0;  // the next row of the section's table
    bool sectionSeen = false;
    bool fullReported = false;  // for the current block of the current section
};

// A line that starts with '#', cut at its line end: true when it opens a
// section. The section it ends keeps the rows read so far.
bool opensSection(Reading& reading, OntologyPlan& plan, RecordLine& line) {
    line.text = line.text.substr(0, line.text.find('\n'));
    if (ownsTable(reading.section)) {
        sectionCount(plan, reading.section) = reading.rowIndex;
    }
    PlanSection opened = headerSection(line.text);
    if (opened == PlanSection::None) {
        return false;
    }
    reading.section = opened;
    reading.rowIndex = 0;
    reading.sectionSeen = true;
    reading.fullReported = false;
    return true;
}

// Whether a record line is stored: its section has a table with room left. A
// full table is named at its first line that finds no room, once a block.
bool hasRoom(Reading& reading, const RecordLine& line) {
    if (!ownsTable(reading.section)) {
        return false;
    }
    if (reading.rowIndex < tableCapacity(reading.section)) {
        return true;
    }
    if (!reading.fullReported) {
        std::printf("Warning: line %d: %s is full, %d rows read, later lines ignored\n",
                    line.number, sectionHeaderName(reading.section), reading.rowIndex);
        reading.fullReported = true;
    }
    return false;
}

}  // namespace

void readPlan(std::span<const unsigned char> text, OntologyPlan& plan, MessageEncoding console) {
    TextReader file;
    openTextReader(file, text);
    std::string buffer;
    Reading reading;
    RecordLine line;
    while (readLine(file, buffer)) {
        ++line.number;
        line.text = beforeNul(buffer);
        if (line.text.size() < ShortLineLength) {
            continue;
        }
        line.headerLike = line.text[0] == '#';
        if (line.headerLike && opensSection(reading, plan, line)) {
            continue;
        }
        if (!hasRoom(reading, line)) {
            continue;
        }
        splitRecordLine(line, reading.section);
        fillRecord(plan, reading.section, reading.rowIndex, line);
        warnAboutRecord(reading.section, line, console);
        ++reading.rowIndex;
        sectionCount(plan, reading.section) = reading.rowIndex;
    }
    if (!reading.sectionSeen) {
        std::printf("Warning: the plan has no section header\n");
    }
}

}  // namespace tarnwick
