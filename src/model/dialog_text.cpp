/*
 * Both functions copy the text in one pass, looking ahead from each break character to decide what
 * to drop.
 */
#include "model/dialog_text.h"

std::string TerminalText(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i)
        if (!(Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n'))
            out += Text[i];
    return out;
}

std::string OneLine(const std::string& Text) {
    std::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            // Takes in the whole run, so "a\r\n\r\n  b" gives "a b"; spaces before the first break
            // stay.
            while (i + 1 < Text.size() &&
                   (Text[i + 1] == '\r' || Text[i + 1] == '\n' || Text[i + 1] == ' '))
                ++i;
            out += ' ';
        } else {
            out += Text[i];
        }
    }
    return out;
}
