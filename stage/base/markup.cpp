/*
 * Escapes text in one pass over its bytes, so an ampersand that it writes itself is not escaped
 * again.
 */
#include "stage/base/markup.h"

namespace stage {

std::string markup_escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, out of
                // this branch.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace stage
