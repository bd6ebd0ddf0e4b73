#pragma once
// How deep the brackets of a JSON text go, found by one pass over the bytes, without building anything
// and without recursion. Readers of files from outside refuse texts nested deeper than any record of
// theirs before parsing, so no later walk over the tree can run out of stack.
#include <string_view>

namespace engine {

// Deep enough for every record the game stores (the save record nests three levels), far short of what
// any stack notices.
inline constexpr int MaxRecordJsonDepth = 32;

// True when no object or array in text lies more than maxDepth levels deep (the root object is level 1).
// Brackets inside strings do not count. A text that is not JSON may pass; the parser refuses it later.
inline bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace engine
