// A record line as the reader hands it on: split into fields once, then used
// to fill its row (record_fill.cpp) and to name what the reader had to guess
// about it (record_warnings.cpp). Internal to the plan library.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "plan/messages.hpp"
#include "plan/plan.hpp"

namespace tarnwick {

// The most fields a section reads: the six of a node line.
inline constexpr std::size_t MostFieldsRead = 6;

struct RecordLine {
    std::string_view text;    // up to a NUL; a line starting with '#' without its line end
    int number = 0;           // 1-based, for the warnings
    bool headerLike = false;  // starts with '#', yet opens no section
    // The line's first fields, as many as its section reads; `read` of them are
    // there. `total` counts every field of the line (held at INT_MAX), except in
    // #PROJECT, whose heading text is the rest of the line: there it is `read`.
    std::array<std::string_view, MostFieldsRead> fields;
    int read = 0;
    int total = 0;
};

// How many fields a line of the section is split into: 1 for a heading (its
// tag; the text is the rest of the line), 6 for a node, 3 for the others.
constexpr std::size_t fieldsRead(PlanSection section) {
    switch (section) {
        case PlanSection::Project:
            return 1;
        case PlanSection::Nodes:
            return MostFieldsRead;
        case PlanSection::Class:
        case PlanSection::Relation:
        case PlanSection::Links:
            return 3;
        case PlanSection::None:
        case PlanSection::End:
            break;
    }
    return 0;
}

// The header that opens the section, as a plan writes it.
constexpr const char* sectionHeaderName(PlanSection section) {
    constexpr std::array<const char*, 7> Names = {"",       "#PROJECT", "#CLASS", "#RELATION",
                                                  "#NODES", "#LINKS",   "#END"};
    return Names[static_cast<std::size_t>(section)];
}

enum class ImageFlag { Zero, One, Other };

// The sixth field of a node line: an optional sign and digits, read up to the
// first byte that is not a digit. False when the field does not start so.
bool readImageFlag(std::string_view field, ImageFlag& flag);

// Fills the row of the section from the line: what the line does not give
// keeps its value or takes the reader's default. Cut and incomplete fields are
// reported as they are stored.
void fillRecord(OntologyPlan& plan, PlanSection section, int row, const RecordLine& line);

// Names, on standard output, each guess the reader made about a stored line,
// quoting plan text in `console`; the row is not touched.
void warnAboutRecord(PlanSection section, const RecordLine& line, MessageEncoding console);

}  // namespace tarnwick
