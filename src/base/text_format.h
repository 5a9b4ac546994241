// The one formatter for texts that come from data files and are used as printf formats.
//
// A format from a file is not trusted: every conversion must be one we know (d i u x X c for an integer,
// f F e E g G for a floating value, s for a string, %% for a percent sign), with only flags, a width and a
// precision written as digits, and it must meet an argument of its own type. Anything else refuses the
// whole format. Arguments left over after the last conversion are ignored, as printf ignores them. The
// output is always bounded.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

class FormatArg {
public:
    enum class Kind { Int, Double, String };

    FormatArg(int v) : kind_(Kind::Int), int_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Int), int_(static_cast<int>(v)) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(float v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::String), string_(v ? v : "") {}
    FormatArg(const std::string& v) : kind_(Kind::String), string_(v) {}
    FormatArg(std::string_view v) : kind_(Kind::String), string_(v) {}

    Kind GetKind() const { return kind_; }
    int Int() const { return int_; }
    double Double() const { return double_; }
    std::string_view String() const { return string_; }

private:
    Kind kind_;
    int int_ = 0;
    double double_ = 0.0;
    std::string_view string_;
};

// Writes at most outSize - 1 characters and a terminating zero. Returns the number of characters written,
// or -1 when the format is refused (the output is then the empty string).
int FormatText(char* out, size_t outSize, const char* format, std::span<const FormatArg> args);
inline int FormatText(char* out, size_t outSize, const char* format, std::initializer_list<FormatArg> args) {
    return FormatText(out, outSize, format, std::span<const FormatArg>(args.begin(), args.size()));
}

// The same into a string of at most kMaxFormattedText characters; empty when refused.
constexpr size_t kMaxFormattedText = 4096;
std::string FormatText(const char* format, std::span<const FormatArg> args);
inline std::string FormatText(const char* format, std::initializer_list<FormatArg> args) {
    return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// True when the format would be accepted with arguments of these kinds.
bool CheckFormat(const char* format, std::span<const FormatArg::Kind> kinds);
