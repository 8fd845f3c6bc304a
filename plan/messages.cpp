/*
 * Gives plan text for a message: its own bytes, or their UTF-8 form built in the caller's string.
 */
#include "plan/messages.hpp"

#include "ksx/unicode_text.hpp"

namespace tarnwick {

std::string_view quotePlanText(std::string_view text, MessageEncoding console, std::string& utf8) {
    if (console != MessageEncoding::Utf8) {
        return text;
    }
    // This appends to what utf8 already holds, yet the returned view covers the whole string.
    appendUtf8Text(text, utf8);
    return utf8;
}

}  // namespace tarnwick
