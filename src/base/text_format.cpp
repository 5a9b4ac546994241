/*
 * Formats untrusted printf-style texts in two passes over the same walker. CheckFormat runs the
 * walk first and only compares each conversion's kind with the argument kinds. FormatText then
 * walks again and sends each rebuilt single conversion to snprintf with its own argument. Every
 * piece is appended into the caller's buffer, cut at its end. The string overload formats into a
 * temporary buffer of kMaxFormattedText + 1 bytes.
 */
#include "base/text_format.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Widths and precisions above this are refused: no text of the game needs more, and it bounds each piece.
constexpr int kMaxFieldWidth = 256;

// Each directive is passed to snprintf on its own, so it must hold exactly one conversion and no
// other text.
struct Conversion {
    std::string directive;  // the conversion alone, e.g. "%-5.2f", length modifiers removed
    char type = 0;
    FormatArg::Kind kind = FormatArg::Kind::Int;
};

// Parses the conversion starting after a '%'. Returns false when it is not one we accept.
bool ParseConversion(const char*& p, Conversion& conv) {
    conv.directive.assign(1, '%');
    while (*p && std::strchr("-+ #0", *p)) conv.directive += *p++;
    int width = 0;
    while (*p >= '0' && *p <= '9') {
        width = width * 10 + (*p - '0');
        // The bound is checked at every digit, so the int cannot overflow: "%300d" is refused once
        // it reaches 300.
        if (width > kMaxFieldWidth) return false;
        conv.directive += *p++;
    }
    if (*p == '.') {
        conv.directive += *p++;
        int precision = 0;
        while (*p >= '0' && *p <= '9') {
            precision = precision * 10 + (*p - '0');
            if (precision > kMaxFieldWidth) return false;
            conv.directive += *p++;
        }
    }
    // An 'l' or 'h' does not change what argument the game passes: drop it.
    while (*p == 'l' || *p == 'h') ++p;
    char type = *p;
    // A format ending inside a conversion, such as "%-5", leaves type as zero. It must be refused
    // here, because strchr would match the terminator below.
    if (!type) return false;
    ++p;
    if (std::strchr("diuxXc", type))
        conv.kind = FormatArg::Kind::Int;
    else if (std::strchr("fFeEgG", type))
        conv.kind = FormatArg::Kind::Double;
    else if (type == 's')
        conv.kind = FormatArg::Kind::String;
    else
        return false;
    conv.type = type;
    conv.directive += type;
    return true;
}

// Walks the format; calls piece(literal) for literal runs and conv(conversion, index) for conversions.
template <typename Literal, typename Convert>
bool Walk(const char* format, Literal literal, Convert convert) {
    if (!format) return false;
    size_t index = 0;
    const char* p = format;
    while (*p) {
        const char* start = p;
        while (*p && *p != '%') ++p;
        if (p > start && !literal(std::string_view(start, static_cast<size_t>(p - start)))) return false;
        if (!*p) break;
        ++p;
        // "%%" writes one percent sign and uses no argument index.
        if (*p == '%') {
            ++p;
            if (!literal("%")) return false;
            continue;
        }
        Conversion conv;
        if (!ParseConversion(p, conv)) return false;
        // index counts conversions only, so the nth conversion takes the nth argument.
        if (!convert(conv, index++)) return false;
    }
    return true;
}

}  // namespace

bool CheckFormat(const char* format, std::span<const FormatArg::Kind> kinds) {
    return Walk(
        format, [](std::string_view) { return true; },
        [&](const Conversion& conv, size_t index) {
            // More conversions than kinds refuses the format, while extra kinds are ignored.
            return index < kinds.size() && kinds[index] == conv.kind;
        });
}

int FormatText(char* out, size_t outSize, const char* format, std::span<const FormatArg> args) {
    if (!out || outSize == 0) return -1;
    out[0] = '\0';
    std::vector<FormatArg::Kind> kinds;
    kinds.reserve(args.size());
    for (const FormatArg& a : args) kinds.push_back(a.GetKind());
    // The check runs before anything is written, so a refused format leaves out as "". It also
    // means the second walk cannot fail and args[index] is always in range.
    if (!CheckFormat(format, kinds)) return -1;

    size_t used = 0;
    auto append = [&](const char* s, size_t n) {
        // used never exceeds outSize - 1, so room cannot wrap. With outSize 8, used 5 and n 4,
        // room is 2 and only 2 characters are copied.
        size_t room = outSize - 1 - used;
        if (n > room) n = room;
        std::memcpy(out + used, s, n);
        used += n;
        out[used] = '\0';
    };
    // Width and precision are at most 256 each, so any number fits, with room for its digits and
    // sign.
    char piece[kMaxFieldWidth * 2 + 64];
    Walk(
        format,
        [&](std::string_view s) {
            append(s.data(), s.size());
            return true;
        },
        [&](const Conversion& conv, size_t index) {
            const FormatArg& arg = args[index];
            int n = 0;
            if (conv.kind == FormatArg::Kind::Int) {
                n = std::snprintf(piece, sizeof(piece), conv.directive.c_str(), arg.Int());
            } else if (conv.kind == FormatArg::Kind::Double) {
                n = std::snprintf(piece, sizeof(piece), conv.directive.c_str(), arg.Double());
            } else {
                // A string may be longer than the piece buffer: size it from the string itself.
                std::string s(arg.String());
                // The dry run returns the full length needed, so the formatted string is never
                // truncated here.
                int need = std::snprintf(nullptr, 0, conv.directive.c_str(), s.c_str());
                if (need < 0) return true;
                std::string formatted(static_cast<size_t>(need) + 1, '\0');
                std::snprintf(formatted.data(), formatted.size(), conv.directive.c_str(), s.c_str());
                append(formatted.data(), static_cast<size_t>(need));
                return true;
            }
            if (n < 0) return true;
            // snprintf returns the length it would have written; the copy is clamped to what piece
            // actually holds.
            size_t len = static_cast<size_t>(n) < sizeof(piece) ? static_cast<size_t>(n) : sizeof(piece) - 1;
            append(piece, len);
            return true;
        });
    return static_cast<int>(used);
}

std::string FormatText(const char* format, std::span<const FormatArg> args) {
    std::vector<char> buffer(kMaxFormattedText + 1);
    int n = FormatText(buffer.data(), buffer.size(), format, args);
    if (n < 0) return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}
