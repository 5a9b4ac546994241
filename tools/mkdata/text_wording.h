// The wording of every text and line list the game asks the text table for.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/text_format.h"

namespace mkdata {

// A single text the game shows. Texts that a caller prints values into carry exactly the conversions of
// the arguments it passes, in order; the others hold no '%' at all, since they are drawn as they stand or
// passed on as an argument.
struct KnownText {
    KnownText(int32_t i, const char* t, std::vector<FormatArg::Kind> a = {})
        : id(i), text(t), args(std::move(a)) {}
    int32_t id = 0;
    const char* text = "";
    std::vector<FormatArg::Kind> args;  // empty: not used as a format
};

// A list of lines (tooltips, text blocks). Only the first line of list 182 is used as a format.
struct KnownList {
    KnownList(int32_t i, std::vector<const char*> l, std::vector<FormatArg::Kind> a = {})
        : id(i), lines(std::move(l)), firstLineArgs(std::move(a)) {}
    int32_t id = 0;
    std::vector<const char*> lines;
    std::vector<FormatArg::Kind> firstLineArgs;
};

const std::vector<KnownText>& KnownTexts();
const std::vector<KnownList>& KnownLists();

}  // namespace mkdata
