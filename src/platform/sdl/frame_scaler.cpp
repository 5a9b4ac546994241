/*
 * Scales a 32-bit frame in two passes with fixed-point taps in 1/64 steps. Prepare turns each pair
 * of sizes into column and row taps and per-block shuffle and weight tables, and keeps them until
 * a size changes. Run scales each needed source row across into one of two cached buffers, then
 * mixes the two rows each output row names into the target. The same byte arithmetic runs as plain
 * code, AVX2 or AVX-512, chosen at run time, and plain code covers every pixel the vector blocks
 * cannot.
 */
#include "platform/sdl/frame_scaler.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Lets single functions use AVX2 without building the whole program for it, so such a function may
// only run once HasAvx2 has returned true.
#define QUINDLE_AVX2 __attribute__((target("avx2")))

bool HasAvx2() {
    // Asked of the processor once, on the first call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// One pixel's four bytes mixed: (a (one - w) + b w + one / 2) / one, per byte.
inline uint32_t Mix(uint32_t a, uint32_t b, int weight) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        // Rounds to nearest: weight 16 on bytes 100 and 200 gives (100 * 48 + 200 * 16 + 32) >> 6
        // = 8032 >> 6 = 125.
        const int c = (ca * (FrameScaler::kWeightOne - weight) + cb * weight + FrameScaler::kWeightOne / 2) >>
                      FrameScaler::kWeightBits;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

// Both halves of each 16-bit lane: a's byte times the first weight plus b's times the second, rounded.
QUINDLE_AVX2 inline __m256i MixBytes(__m256i interleaved, __m256i weights) {
    // Unsigned pixel bytes times signed weight bytes, pairs added; the sum is at most 255 * 64 =
    // 16320, so the signed saturation never takes hold and the result equals Mix's.
    const __m256i sum = _mm256_maddubs_epi16(interleaved, weights);
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(FrameScaler::kWeightOne / 2)),
                             FrameScaler::kWeightBits);
}

}  // namespace

void FrameScaler::MakeTaps(int from, int to, std::vector<Tap>* taps) {
    taps->assign(static_cast<size_t>(to), Tap{});
    // Corner to corner: output 0 reads source 0, the last output the last source pixel.
    const int64_t span = to > 1 ? to - 1 : 1;
    for (int i = 0; i < to; ++i) {
        // Rounds i (from - 1) 64 / span to nearest in 64 bits: from 4 to 7, output 1 gives (384 +
        // 6) / 12 = 32, half way between pixels 0 and 1, and output 6 gives 192, pixel 3 with
        // weight 0.
        const int64_t position = (static_cast<int64_t>(i) * (from - 1) * kWeightOne * 2 + span) / (2 * span);
        Tap& tap = (*taps)[static_cast<size_t>(i)];
        tap.first = static_cast<int>(position >> kWeightBits);
        tap.weight = static_cast<int>(position & (kWeightOne - 1));
        // Only the last output reaches the last source pixel, and its weight is 0 there; with from
        // 1 every tap reads pixel 0.
        tap.second = std::min(tap.first + 1, from - 1);
    }
}

void FrameScaler::Prepare(int width, int height, int targetWidth, int targetHeight) {
    // The tables depend on the four sizes alone.
    if (width == width_ && height == height_ && targetWidth == targetWidth_ && targetHeight == targetHeight_)
        return;
    width_ = width, height_ = height, targetWidth_ = targetWidth, targetHeight_ = targetHeight;
    // The sizes are stored and the column taps made before PlaceBlocks, which reads width_,
    // targetWidth_ and columns_.
    MakeTaps(width, targetWidth, &columns_);
    MakeTaps(height, targetHeight, &rows_);
    PlaceBlocks<Block, 8>(&blocks_);
    PlaceBlocks<WideBlock, 16>(&wideBlocks_);
    for (int i = 0; i < 2; ++i) {
        scaled_[i].assign(static_cast<size_t>(targetWidth), 0);
        scaledRow_[i] = -1;
    }
}

template <typename B, int kPixels>
void FrameScaler::PlaceBlocks(std::vector<B>* blocks) const {
    // Whole blocks only: a target width of 21 gives two blocks of eight, and ScaleRow's plain code
    // covers the last five pixels.
    blocks->assign(static_cast<size_t>(targetWidth_ / kPixels), B{});
    for (size_t b = 0; b < blocks->size(); ++b) {
        B& block = (*blocks)[b];
        const Tap* taps = &columns_[b * kPixels];
        // The loaded pixels start at the block's first, or end at the row's end.
        const int base = std::max(0, std::min(taps[0].first, width_ - kPixels));
        // A row narrower than one block never fits, so all its blocks go to the plain code.
        bool fits = base + kPixels <= width_;
        for (int k = 0; k < kPixels && fits; ++k) {
            block.first[k] = taps[k].first - base;
            block.second[k] = taps[k].second - base;
            // Taps only rise, so first is never below base; a block fails when its source pixels
            // spread over more than kPixels, as when shrinking much.
            fits = block.first[k] >= 0 && block.second[k] < kPixels && block.first[k] < kPixels;
        }
        block.base = fits ? base : -1;
        // The byte interleave of two registers gives each 128-bit lane's first two pixels in the low result
        // and its last two in the high one.
        for (int k = 0; k < kPixels; ++k) {
            const int lane = k / 4, inLane = k % 4;
            int8_t* weights = inLane < 2 ? block.weightsLow : block.weightsHigh;
            // Each pixel takes eight weight bytes at lane * 16, plus 8 for an odd place in its
            // lane: pixel 5 of a 256-bit block is lane 1, place 1, so weightsLow bytes 24 to 31.
            const int at = lane * 16 + (inLane % 2) * 8;
            for (int c = 0; c < 4; ++c) {
                // Even bytes weigh the first tap and odd bytes the second, as the interleave
                // alternates them; 64 at weight 0 still fits a signed byte.
                weights[at + c * 2] = static_cast<int8_t>(kWeightOne - taps[k].weight);
                weights[at + c * 2 + 1] = static_cast<int8_t>(taps[k].weight);
            }
        }
    }
}

namespace {

#define QUINDLE_AVX512 __attribute__((target("avx512f,avx512bw")))

bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}

// Output pixels a block at a time: the block's source pixels loaded once, each output pixel's two picked
// out of them, interleaved byte by byte and multiplied by the weight pairs. Blocks with base -1 are left to
// the plain code.
QUINDLE_AVX2 void ScaleBlocks256(const uint32_t* source, uint32_t* out, const void* blocks, size_t count,
                                 size_t stride) {
    const auto* bytes = static_cast<const uint8_t*>(blocks);
    for (size_t b = 0; b < count; ++b, bytes += stride) {
        // The base is the block's first int and the four tables follow one register width later,
        // the layout ScaleRow's static_asserts pin down.
        const int base = *reinterpret_cast<const int*>(bytes);
        if (base < 0) continue;
        const auto* lanes = reinterpret_cast<const __m256i*>(bytes + 32);
        // base + 8 never passes the row's end, as PlaceBlocks kept base only when the eight pixels
        // fit.
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + base));
        // Each output pixel's first source pixel goes to a, its second to c; the alignas fields
        // make the aligned table loads valid.
        const __m256i a = _mm256_permutevar8x32_epi32(pixels, _mm256_load_si256(lanes));
        const __m256i c = _mm256_permutevar8x32_epi32(pixels, _mm256_load_si256(lanes + 1));
        const __m256i low = MixBytes(_mm256_unpacklo_epi8(a, c), _mm256_load_si256(lanes + 2));
        const __m256i high = MixBytes(_mm256_unpackhi_epi8(a, c), _mm256_load_si256(lanes + 3));
        // Packing low and high per lane puts the pixels back in output order; no value exceeds
        // 255, so none is clamped.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + b * 8), _mm256_packus_epi16(low, high));
    }
}

QUINDLE_AVX512 inline __m512i MixBytes512(__m512i interleaved, __m512i weights) {
    // (sum + one / 2) >> bits as one rounding multiply: (sum 2^(15 - bits) + 2^14) >> 15.
    return _mm512_mulhrs_epi16(_mm512_maddubs_epi16(interleaved, weights),
                               _mm512_set1_epi16(1 << (15 - FrameScaler::kWeightBits)));
}

QUINDLE_AVX512 void ScaleBlocks512(const uint32_t* source, uint32_t* out, const void* blocks, size_t count,
                                   size_t stride) {
    const auto* bytes = static_cast<const uint8_t*>(blocks);
    for (size_t b = 0; b < count; ++b, bytes += stride) {
        const int base = *reinterpret_cast<const int*>(bytes);
        if (base < 0) continue;
        const auto* lanes = reinterpret_cast<const __m512i*>(bytes + 64);
        const __m512i pixels = _mm512_loadu_si512(source + base);
        const __m512i a = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_load_si512(lanes), pixels);
        const __m512i c = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_load_si512(lanes + 1), pixels);
        const __m512i low = MixBytes512(_mm512_unpacklo_epi8(a, c), _mm512_load_si512(lanes + 2));
        const __m512i high = MixBytes512(_mm512_unpackhi_epi8(a, c), _mm512_load_si512(lanes + 3));
        _mm512_storeu_si512(out + b * 16, _mm512_packus_epi16(low, high));
    }
}

// Two scaled rows mixed into an output row, which is written past the caches where it is aligned for that
// (nothing here reads it again), sparing the read of the target's old pixels.
template <bool kStream>
QUINDLE_AVX2 int MixRows256(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out, int n) {
    // The low byte weighs the top row and the high byte the bottom one, in the order the
    // interleave puts them.
    const __m256i weights =
        _mm256_set1_epi16(static_cast<int16_t>((weight << 8) | (FrameScaler::kWeightOne - weight)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i mixed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
        if (weight != 0) {
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
            mixed = _mm256_packus_epi16(MixBytes(_mm256_unpacklo_epi8(mixed, b), weights),
                                        MixBytes(_mm256_unpackhi_epi8(mixed, b), weights));
        }
        // A row that starts aligned stays aligned at each step of a register, so the streaming
        // store's need holds throughout.
        if constexpr (kStream)
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i), mixed);
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), mixed);
    }
    return i;
}

template <bool kStream>
QUINDLE_AVX512 int MixRows512(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out, int n) {
    const __m512i weights =
        _mm512_set1_epi16(static_cast<int16_t>((weight << 8) | (FrameScaler::kWeightOne - weight)));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m512i mixed = _mm512_loadu_si512(top + i);
        if (weight != 0) {
            const __m512i b = _mm512_loadu_si512(bottom + i);
            mixed = _mm512_packus_epi16(MixBytes512(_mm512_unpacklo_epi8(mixed, b), weights),
                                        MixBytes512(_mm512_unpackhi_epi8(mixed, b), weights));
        }
        if constexpr (kStream)
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out + i), mixed);
        else
            _mm512_storeu_si512(out + i, mixed);
    }
    return i;
}

}  // namespace

void FrameScaler::ScaleRow(const uint32_t* source, uint32_t* out, int vector) const {
    const int n = targetWidth_;
    auto plain = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const Tap& tap = columns_[static_cast<size_t>(i)];
            out[i] = Mix(source[tap.first], source[tap.second], tap.weight);
        }
    };
    // After the vector pass, fills the blocks it skipped and the pixels past the last whole block.
    auto blockwise = [&](const auto& blocks, int pixels) {
        for (size_t b = 0; b < blocks.size(); ++b)
            if (blocks[b].base < 0) plain(static_cast<int>(b) * pixels, static_cast<int>(b + 1) * pixels);
        plain(static_cast<int>(blocks.size()) * pixels, n);
    };
    if (vector == 512) {
        static_assert(offsetof(WideBlock, first) == 64 && offsetof(WideBlock, second) == 128 &&
                      offsetof(WideBlock, weightsLow) == 192 && offsetof(WideBlock, weightsHigh) == 256);
        ScaleBlocks512(source, out, wideBlocks_.data(), wideBlocks_.size(), sizeof(WideBlock));
        return blockwise(wideBlocks_, 16);
    }
    if (vector == 256) {
        static_assert(offsetof(Block, first) == 32 && offsetof(Block, second) == 64 &&
                      offsetof(Block, weightsLow) == 96 && offsetof(Block, weightsHigh) == 128);
        ScaleBlocks256(source, out, blocks_.data(), blocks_.size(), sizeof(Block));
        return blockwise(blocks_, 8);
    }
    plain(0, n);
}

void FrameScaler::MixRows(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out,
                          int vector) const {
    const int n = targetWidth_;
    // Streaming needs a target row aligned to the register size; other rows take ordinary stores.
    const uintptr_t address = reinterpret_cast<uintptr_t>(out);
    int i = 0;
    if (vector == 512)
        i = address % 64 == 0 ? MixRows512<true>(top, bottom, weight, out, n)
                              : MixRows512<false>(top, bottom, weight, out, n);
    else if (vector == 256)
        i = address % 32 == 0 ? MixRows256<true>(top, bottom, weight, out, n)
                              : MixRows256<false>(top, bottom, weight, out, n);
    // Also the whole row when vector is 0; weight 0 copies the top row unchanged.
    for (; i < n; ++i) out[i] = weight ? Mix(top[i], bottom[i], weight) : top[i];
}

void FrameScaler::Run(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch, int vector) {
    scaledRow_[0] = scaledRow_[1] = -1;  // the source may have changed since the last frame
    auto scaled = [&](int row) -> const uint32_t* {
        for (int i = 0; i < 2; ++i)
            if (scaledRow_[i] == row) return scaled_[i].data();
        // Rows come in rising order: the lower of the two kept is no longer needed.
        const int slot = scaledRow_[0] < scaledRow_[1] ? 0 : 1;
        // Taps rise, so no evicted row is asked for again and each source row is scaled at most
        // once per frame; with both slots at -1 slot 1 is taken first.
        ScaleRow(source + static_cast<ptrdiff_t>(row) * sourcePitch, scaled_[slot].data(), vector);
        scaledRow_[slot] = row;
        return scaled_[slot].data();
    };
    for (int y = 0; y < targetHeight_; ++y) {
        const Tap& tap = rows_[static_cast<size_t>(y)];
        const uint32_t* top = scaled(tap.first);
        // A weight of 0 needs only the top row, so no second row is scaled for it.
        const uint32_t* bottom = tap.weight ? scaled(tap.second) : top;
        MixRows(top, bottom, tap.weight, target + static_cast<ptrdiff_t>(y) * targetPitch, vector);
    }
    if (vector) _mm_sfence();  // the streamed rows are in memory before anyone reads them
}

void FrameScaler::Scale(const Source& source, const Target& target) {
    ScaleWithin(512, source, target);
}

void FrameScaler::ScaleWithin(int bits, const Source& source, const Target& target) {
    Prepare(source.width, source.height, target.width, target.height);
    // Steps down: asking 512 bits on a processor with only AVX2 gets 256.
    const int vector = bits >= 512 && HasAvx512() ? 512 : bits >= 256 && HasAvx2() ? 256 : 0;
    Run(source.pixels, source.pitch, target.pixels, target.pitch, vector);
}
