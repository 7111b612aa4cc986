// Readable names for the cases of parameterised tests: each case's PrintTo says what it is
// (that is what a failure prints), and the name ctest lists is the same text in one word.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <tuple>
#include <type_traits>

// Text as one identifier word: letters and digits kept, each run of other characters starting
// a new capitalised word ("make-sample DIR/out.smc" -> "MakeSampleDIROutSmc"). A sign before
// a number reads "Minus" or "Plus"; two numbers in a row keep a '_' between them, so different
// cases never run into the same name.
inline std::string WordsName(const std::string& Text) {
    std::string name;
    bool newWord = true;
    for (size_t i = 0; i < Text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        const bool startsNumber =
            i + 1 < Text.size() && std::isdigit(Text[i + 1]) &&
            (i == 0 || !std::isalnum(static_cast<unsigned char>(Text[i - 1])));
        if ((c == '-' || c == '+') && startsNumber) {
            name += c == '-' ? "Minus" : "Plus";
            newWord = false;
            continue;
        }
        if (!std::isalnum(c)) {
            newWord = true;
            continue;
        }
        if (newWord && !name.empty() && std::isdigit(c) && std::isdigit(name.back()))
            name += '_';
        name += newWord ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        newWord = false;
    }
    return name.empty() ? "Empty" : name;
}

// "0x1F": a byte or an address as the image's hex dumps show it.
inline std::string Hex(unsigned long Value, int Digits = 2) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*lX", Digits, Value);
    return text;
}

// "0 2 4 6": corner bytes, vertex numbers and the like, space-separated, as numbers.
template <class TList>
std::string Numbers(const TList& List) {
    std::string text;
    for (const auto& n : List)
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<long long>(n));
    return text;
}

// Name generator for a case type with a PrintTo: the printed text as one word.
struct TPrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& Info) const {
        return WordsName(::testing::PrintToString(Info.param));
    }
};

// Name generator for the tables run on images with (true) and without a copier header.
inline std::string HeaderName(const ::testing::TestParamInfo<bool>& Info) {
    return Info.param ? "WithHeader" : "NoHeader";
}

// Name generator for a table run on images with and without a copier header, its parameter a
// (case, header) tuple: the case's own name from CaseName, then "_WithHeader" or "_NoHeader".
template <class TCaseName>
auto WithHeaderName(TCaseName CaseName) {
    return [CaseName](const auto& Info) {
        const auto& [c, header] = Info.param;
        const ::testing::TestParamInfo<std::decay_t<decltype(c)>> caseInfo(c, Info.index);
        return CaseName(caseInfo) + (header ? "_WithHeader" : "_NoHeader");
    };
}
