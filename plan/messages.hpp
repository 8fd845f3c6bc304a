// Plan text quoted in the program's messages, as the console shows it: the
// validation's messages and the reader's warnings alike.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// What the console expects of the plan text that a message quotes.
enum class MessageEncoding {
    EightBit,  // the plan's own 8-bit bytes, as they stand
    Utf8,
};

// The plan text as the console shows it: the plan's bytes as they stand, or the
// characters the page would show for them, made in `utf8`.
std::string_view quotePlanText(std::string_view text, MessageEncoding console, std::string& utf8);

}  // namespace tarnwick
