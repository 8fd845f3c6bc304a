// What the reader had to guess about a stored record line, named on standard
// output, so that a misspelt header, a blank inside a field or a flag in the
// picture's place does not silently shift what the page shows. Nothing about
// the row changes.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "plan/record_line.hpp"
#include "plan/textunits.hpp"

namespace tarnwick {

namespace {

// Whether `word` from `w` on, its ASCII letters in upper case, is `header` from
// `h` on.
bool sameFrom(std::string_view word, std::size_t w, std::string_view header, std::size_t h) {
    if (word.size() - w != header.size() - h) {
        return false;
    }
    for (; w < word.size(); ++w, ++h) {
        if (asciiUpper(word[w]) != header[h]) {
            return false;
        }
    }
    return true;
}

// Whether `word`, its ASCII letters in upper case, is one edit from `header`:
// one byte added, dropped or changed, or two neighbours swapped.
bool oneEditFrom(std::string_view word, std::string_view header) {
    if (word.size() + 1 < header.size() || word.size() > header.size() + 1) {
        return false;
    }
    std::size_t i = 0;
    while (i < word.size() && i < header.size() && asciiUpper(word[i]) == header[i]) {
        ++i;
    }
    if (word.size() < header.size()) {
        return sameFrom(word, i, header, i + 1);  // a byte dropped at i
    }
    if (word.size() > header.size()) {
        return sameFrom(word, i + 1, header, i);  // a byte added at i
    }
    if (i == word.size()) {
        return false;  // the very header: no edit at all
    }
    bool swapped = i + 1 < word.size() && asciiUpper(word[i]) == header[i + 1] &&
                   asciiUpper(word[i + 1]) == header[i];
    return sameFrom(word, i + 1, header, i + 1) ||
           (swapped && sameFrom(word, i + 2, header, i + 2));
}

// The first header, in the order the sections are listed, that the word is one
// edit from; null when there is none.
const char* meantHeader(std::string_view word) {
    for (PlanSection section : {PlanSection::Project, PlanSection::Class, PlanSection::Relation,
                                PlanSection::Nodes, PlanSection::Links, PlanSection::End}) {
        if (oneEditFrom(word, sectionHeaderName(section))) {
            return sectionHeaderName(section);
        }
    }
    return nullptr;
}

void warnAboutHeaderLikeLine(const RecordLine& line) {
    const char* meant = line.read > 0 ? meantHeader(line.fields[0]) : nullptr;
    if (meant == nullptr) {
        std::printf("Warning: line %d: not a section header, read as a record\n", line.number);
    } else {
        std::printf("Warning: line %d: not a section header, read as a record (did you mean %s?)\n",
                    line.number, meant);
    }
}

// A picture address of "0" or "1" is most likely a flag without its picture.
bool looksLikeFlag(std::string_view field) {
    return field == "0" || field == "1";
}

void warnAboutImageFlag(const RecordLine& line) {
    if (line.total >= 6) {
        ImageFlag flag = ImageFlag::Zero;
        if (!readImageFlag(line.fields[5], flag)) {
            std::printf("Warning: line %d: image-label flag is not a number, ignored\n",
                        line.number);
        } else if (flag == ImageFlag::Other) {
            std::printf("Warning: line %d: image-label flag is neither 0 nor 1\n", line.number);
        }
        return;
    }
    if (line.total == 5 && looksLikeFlag(line.fields[4])) {
        std::printf("Warning: line %d: picture address %s looks like an image-label flag\n",
                    line.number, line.fields[4] == "0" ? "0" : "1");
    }
}

constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the field can be a web address, absolute or relative: it holds "://",
// starts with '/', '.', '#' or '?', starts with a scheme (a letter, then
// letters, digits, '+', '-' or '.', then ':'), or is ASCII holding a '.' or a
// '/'. A word of a label pushed into the address's place seldom is.
bool looksLikeAddress(std::string_view field) {
    if (field.find("://") != std::string_view::npos) {
        return true;
    }
    char first = field[0];
    if (first == '/' || first == '.' || first == '#' || first == '?') {
        return true;
    }
    if (isAsciiLetter(first)) {
        std::size_t i = 1;
        while (i < field.size() && (isAsciiLetter(field[i]) || isDecimalDigit(field[i]) ||
                                    field[i] == '+' || field[i] == '-' || field[i] == '.')) {
            ++i;
        }
        if (i < field.size() && field[i] == ':') {
            return true;
        }
    }
    bool ascii = true;
    bool dotOrSlash = false;
    for (char c : field) {
        ascii = ascii && !isLeadByte(c);
        dotOrSlash = dotOrSlash || c == '.' || c == '/';
    }
    return ascii && dotOrSlash;
}

void warnAboutAddress(const RecordLine& line, std::string_view field, const char* name,
                      MessageEncoding console) {
    if (looksLikeAddress(field)) {
        return;
    }
    std::string utf8;
    std::string_view quoted = quotePlanText(field, console, utf8);
    std::printf("Warning: line %d: %s %.*s does not look like an address (a blank in the label?)\n",
                line.number, name, static_cast<int>(quoted.size()), quoted.data());
}

// The fields a line of the section needs, as its warning names them.
const char* neededFields(PlanSection section) {
    switch (section) {
        case PlanSection::Class:
            return "name, colour, shape";
        case PlanSection::Relation:
            return "name, colour, style";
        case PlanSection::Nodes:
            return "id, class, label";
        case PlanSection::Links:
            return "from, to, relation";
        case PlanSection::None:
        case PlanSection::Project:
        case PlanSection::End:
            break;
    }
    return "";
}

}  // namespace

void warnAboutRecord(PlanSection section, const RecordLine& line, MessageEncoding console) {
    if (line.headerLike) {
        warnAboutHeaderLikeLine(line);
    }
    if (section == PlanSection::Project) {
        return;  // the heading text is the rest of the line: nothing is left over
    }
    int read = static_cast<int>(fieldsRead(section));
    if (line.total > read) {
        std::printf("Warning: line %d: %d fields, only the first %d are read\n", line.number,
                    line.total, read);
    }
    bool nodes = section == PlanSection::Nodes;
    if (nodes && line.total >= 5) {
        warnAboutImageFlag(line);
    }
    if (nodes && line.total >= 4) {
        warnAboutAddress(line, line.fields[3], "address", console);
    }
    if (nodes && line.total >= 5 && !(line.total == 5 && looksLikeFlag(line.fields[4]))) {
        warnAboutAddress(line, line.fields[4], "picture address", console);
    }
    if (line.total >= 1 && line.total < 3) {
        std::printf("Warning: line %d: %d field%s, a %s line needs 3 (%s)\n", line.number,
                    line.total, line.total == 1 ? "" : "s", sectionHeaderName(section),
                    neededFields(section));
    }
}

}  // namespace tarnwick
