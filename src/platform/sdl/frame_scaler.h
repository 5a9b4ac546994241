// Linear scaling of a 32-bit frame into a rectangle of another size, for the presenter's window-surface way
// (a fullscreen window larger than the frame). The four bytes of a pixel are scaled alike, whatever their
// order. The frame's corner pixels land on the rectangle's corners unchanged, and a frame of one colour
// stays that colour. Each source row is scaled across once (the column positions and weights worked out
// once per pair of sizes), then each output row mixes two such rows; weights are in 1/64.
#pragma once

#include <cstdint>
#include <vector>

class FrameScaler {
public:
    // Pixels of width x height whose rows lie `pitch` pixels apart.
    template <class Pixel>
    struct Image {
        Pixel* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
    };
    using Source = Image<const uint32_t>;
    using Target = Image<uint32_t>;

    // Scales the source into the target rectangle. Every size at least 1.
    void Scale(const Source& source, const Target& target);

    // The same in registers of at most `bits` bits (0: plain code only, the yardstick the vector code is
    // held to; 256; 512), the processor permitting.
    void ScaleWithin(int bits, const Source& source, const Target& target);

    static constexpr int kWeightBits = 6;  // both weights of a pair fit a signed byte
    static constexpr int kWeightOne = 1 << kWeightBits;

private:
    // Where output position i reads: texels first and first + 1 (the same one at the far edge), the second
    // with `weight` of kWeightOne.
    struct Tap {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static void MakeTaps(int from, int to, std::vector<Tap>* taps);
    void Prepare(int width, int height, int targetWidth, int targetHeight);
    // Vector widths: 0 plain code, 256 or 512 bits.
    void ScaleRow(const uint32_t* source, uint32_t* out, int vector) const;
    void MixRows(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out, int vector) const;
    void Run(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch, int vector);

    int width_ = 0, height_ = 0, targetWidth_ = 0, targetHeight_ = 0;
    std::vector<Tap> columns_, rows_;
    // For the vector row: per block of eight output pixels, the first source pixel of the eight it loads
    // (-1 where its pixels read wider, or past the row's end), each pixel's two lanes, and the weights in the
    // order the byte interleave puts the pixels.
    struct Block {
        int base = -1;
        alignas(32) int32_t first[8] = {};
        alignas(32) int32_t second[8] = {};
        alignas(32) int8_t weightsLow[32] = {};
        alignas(32) int8_t weightsHigh[32] = {};
    };
    std::vector<Block> blocks_;
    // The same for the 512-bit row: blocks of sixteen.
    struct WideBlock {
        int base = -1;
        alignas(64) int32_t first[16] = {};
        alignas(64) int32_t second[16] = {};
        alignas(64) int8_t weightsLow[64] = {};
        alignas(64) int8_t weightsHigh[64] = {};
    };
    std::vector<WideBlock> wideBlocks_;
    template <typename B, int kPixels>
    void PlaceBlocks(std::vector<B>* blocks) const;
    std::vector<uint32_t> scaled_[2];  // the two latest source rows scaled across
    int scaledRow_[2] = {-1, -1};
};
