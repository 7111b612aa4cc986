/*
 * Prints a JSON value by recursion, leaving plain values and keys to dump and choosing for each
 * container between one line and one item per line.
 */
#include "json/json_text.h"

#include <algorithm>

namespace {

bool IsContainer(const nlohmann::ordered_json& Value) {
    return Value.is_object() || Value.is_array();
}

void Append(std::string& Out, const nlohmann::ordered_json& Value, bool Pretty, int Depth) {
    if (!IsContainer(Value)) {
        Out += Value.dump();
        return;
    }
    const bool object = Value.is_object();
    if (Value.empty()) {
        Out += object ? "{}" : "[]";
        return;
    }
    // Pretty output opens up a non-empty object, but an array only when it holds a container: [1,
    // 2] stays on one line while [[1, 2]] does not.
    const bool lines =
        Pretty && (object || std::any_of(Value.begin(), Value.end(),
                                         [](const auto& Item) { return IsContainer(Item); }));
    const std::string indent = lines ? "\n" + std::string(2 * (Depth + 1), ' ') : "";
    Out += object ? '{' : '[';
    bool first = true;
    for (auto item = Value.begin(); item != Value.end(); ++item) {
        if (!first)
            Out += lines ? "," : ", ";
        first = false;
        Out += indent;
        // Wrapping the key in a JSON value lets dump do the quoting and escaping.
        if (object)
            Out += nlohmann::ordered_json(item.key()).dump() + ": ";
        Append(Out, item.value(), Pretty, Depth + 1);
    }
    if (lines)
        Out += "\n" + std::string(2 * Depth, ' ');
    Out += object ? '}' : ']';
}

}  // namespace

std::string JsonText(const nlohmann::ordered_json& Value, bool Pretty) {
    std::string out;
    Append(out, Value, Pretty, 0);
    return out;
}
