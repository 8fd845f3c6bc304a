// What the reader had to guess about a stored record line, named on standard
// output, so that a misspelt header, a blank inside a field or a flag in the
// picture's place does not silently shift what the page shows. Nothing about
// the row changes.
#include <cstdio>
#include <string_view>

#include "plan/record_line.hpp"

namespace tarnwick {

namespace {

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
    std::string_view picture = line.fields[4];
    if (line.total == 5 && (picture == "0" || picture == "1")) {
        std::printf("Warning: line %d: picture address %s looks like an image-label flag\n",
                    line.number, picture == "0" ? "0" : "1");
    }
}

}  // namespace

void warnAboutRecord(PlanSection section, const RecordLine& line) {
    if (line.headerLike) {
        std::printf("Warning: line %d: not a section header, read as a record\n", line.number);
    }
    if (section == PlanSection::Project) {
        return;  // the heading text is the rest of the line: nothing is left over
    }
    int read = static_cast<int>(fieldsRead(section));
    if (line.total > read) {
        std::printf("Warning: line %d: %d fields, only the first %d are read\n", line.number,
                    line.total, read);
    }
    if (section == PlanSection::Nodes && line.total >= 5) {
        warnAboutImageFlag(line);
    }
}

}  // namespace tarnwick
