// The per-format decoders and encoders behind DecodeImage and EncodeImage, and the checks they share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace image_detail {

using Bytes = std::span<const uint8_t>;

std::optional<Image> DecodeBmp(Bytes bytes, std::string* error);
std::optional<Image> DecodeTga(Bytes bytes, std::string* error);
std::optional<Image> DecodePcx(Bytes bytes, std::string* error);
std::optional<Image> DecodePng(Bytes bytes, std::string* error);
std::optional<Image> DecodeJpeg(Bytes bytes, std::string* error);
std::optional<Image> DecodeGif(Bytes bytes, std::string* error);
std::optional<Image> DecodeTiff(Bytes bytes, std::string* error);

std::vector<uint8_t> EncodeTga(const Image& image);
std::vector<uint8_t> EncodePcx(const Image& image);
std::optional<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality);

// True when a width and height are both in 1..kMaxImageSide.
bool SizeInRange(int64_t width, int64_t height);

// True when `inputBytes` of compressed data could possibly describe `pixels` pixels at no more than
// `maxPixelsPerByte` pixels a byte (plus a small allowance for tiny files). Guards against a header that
// claims a huge picture on a few bytes.
bool PlausibleForInput(uint64_t pixels, size_t inputBytes, uint64_t maxPixelsPerByte);

// Makes room for rows 0 .. rows - 1 of a picture whose width and height are set: the pixel store grows as a
// decoder's rows arrive (doubling, never past the whole picture), so a header that claims a huge picture over
// a few bytes of data costs no more memory than the rows the data really holds. Row pointers taken before a
// call may move.
void GrowToRows(Image& image, int rows);

// For a picture read from a format whose alpha field may be left unused: an alpha field that is zero
// everywhere (`anyAlpha` false) was never filled in, and the picture is made opaque; otherwise the picture
// keeps its alpha and says so.
void SettleAlphaField(Image& image, bool anyAlpha);

// Records a reason and gives nullopt, so a decoder can `return Fail(error, "...")`.
std::nullopt_t Fail(std::string* error, const char* reason);

}  // namespace image_detail
