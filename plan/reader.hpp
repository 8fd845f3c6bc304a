// Reads a plan file into the plan, line by line and section by section.
#pragma once

#include <span>

#include "plan/messages.hpp"
#include "plan/plan.hpp"

namespace tarnwick {

// Fills the (empty) plan from the plan's text: the file's bytes as they stand,
// or the 8-bit form of a Unicode plan, read as text mode reads them (CR LF is
// one line end, 0x1A ends the input). The reader is lenient: it never fails,
// and what it cannot place or had to guess about, such as a cut field or a
// misspelt header, it names in a warning on standard output, quoting plan text
// in `console`.
void readPlan(std::span<const unsigned char> text, OntologyPlan& plan,
              MessageEncoding console = MessageEncoding::EightBit);

}  // namespace tarnwick
