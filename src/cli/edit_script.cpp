#include "cli/edit_script.h"

#include <array>
#include <charconv>
#include <sstream>

namespace {

// Names and argument ranges; Low > High means any 32-bit number.
struct TArgRange {
    const char* Name;
    int Low;
    int High;
};

struct TCommandSyntax {
    const char* Name;
    TScriptOp Op;
    std::vector<TArgRange> Args;
};

constexpr int AnyLow = 1, AnyHigh = 0;
const TArgRange Polygon{"POLYGON", 0, 255};
const TArgRange Edge{"EDGE", 0, 255};
const TArgRange Vertex{"VERTEX", 0, 255};
const TArgRange PixelX{"X", 0, 255};
const TArgRange PixelY{"Y", 0, 255};
const TArgRange DX{"DX", AnyLow, AnyHigh};
const TArgRange DY{"DY", AnyLow, AnyHigh};

const std::vector<TCommandSyntax>& Commands() {
    static const std::vector<TCommandSyntax> specs = {
        {"character", TScriptOp::Character, {{"N", 0, 25}}},
        {"next", TScriptOp::Next, {}},
        {"previous", TScriptOp::Previous, {}},
        {"flip-x", TScriptOp::FlipX, {}},
        {"flip-y", TScriptOp::FlipY, {}},
        {"shift-up", TScriptOp::ShiftUp, {}},
        {"shift-down", TScriptOp::ShiftDown, {}},
        {"shift-left", TScriptOp::ShiftLeft, {}},
        {"shift-right", TScriptOp::ShiftRight, {}},
        {"add-point", TScriptOp::AddPoint, {Polygon, Edge, PixelX, PixelY}},
        {"add-polygon", TScriptOp::AddPolygon, {PixelX, PixelY}},
        {"delete-point", TScriptOp::DeletePoint, {Vertex}},
        {"detach", TScriptOp::Detach, {Vertex, Polygon}},
        {"set-volume", TScriptOp::SetVolume, {Polygon, Edge, {"FLAG", 0, 3}}},
        {"set-color", TScriptOp::SetColor, {Polygon, Edge, {"COLOUR", 0, 7}}},
        {"move-vertex", TScriptOp::MoveVertex, {Vertex, DX, DY}},
        {"move-edge", TScriptOp::MoveEdge, {Polygon, Edge, DX, DY}},
        {"undo", TScriptOp::Undo, {}},
        {"redo", TScriptOp::Redo, {}},
    };
    return specs;
}

std::string Usage(const TCommandSyntax& Syntax) {
    std::string text = Syntax.Name;
    for (const TArgRange& a : Syntax.Args)
        text += std::string(" ") + a.Name;
    return text;
}

enum class TNumber { Valid, NotANumber, OutOfRange };

// A decimal number: an optional minus sign and digits, nothing else.
TNumber ParseNumber(const std::string& Text, int& Value) {
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, Value);
    if (Text.empty() || Text[0] == '+' || ptr != end)
        return TNumber::NotANumber;
    if (ec == std::errc::result_out_of_range)
        return TNumber::OutOfRange;
    return ec == std::errc() ? TNumber::Valid : TNumber::NotANumber;
}

}  // namespace

bool ParseEditScript(std::istream& In, std::vector<TScriptCommand>& Commands_, std::string& Error) {
    std::string text;
    for (int line = 1; std::getline(In, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        std::string name;
        if (!(words >> name) || name[0] == '#')
            continue;
        const TCommandSyntax* syntax = nullptr;
        for (const TCommandSyntax& s : Commands())
            if (name == s.Name)
                syntax = &s;
        if (!syntax) {
            Error = "line " + std::to_string(line) + ": unknown command '" + name + "'";
            return false;
        }
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        if (args.size() != syntax->Args.size()) {
            Error = "line " + std::to_string(line) + ": expected '" + Usage(*syntax) + "'";
            return false;
        }
        TScriptCommand command{line, syntax->Op, {}};
        for (size_t i = 0; i < args.size(); ++i) {
            const TArgRange& range = syntax->Args[i];
            int value = 0;
            const TNumber number = ParseNumber(args[i], value);
            if (number == TNumber::NotANumber) {
                Error = "line " + std::to_string(line) + ": " + range.Name +
                        " must be a decimal number, not '" + args[i] + "'";
                return false;
            }
            if (number == TNumber::OutOfRange) {
                Error = "line " + std::to_string(line) + ": " + range.Name + " " + args[i] +
                        " is out of range (-2147483648 to 2147483647)";
                return false;
            }
            if (range.Low <= range.High && (value < range.Low || value > range.High)) {
                Error = "line " + std::to_string(line) + ": " + range.Name + " " +
                        std::to_string(value) + " is outside " + std::to_string(range.Low) +
                        " to " + std::to_string(range.High);
                return false;
            }
            command.Args.push_back(value);
        }
        Commands_.push_back(std::move(command));
    }
    return true;
}
