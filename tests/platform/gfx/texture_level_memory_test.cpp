// A large texture level is a mapping of its own: after its first fill the pages that hold only zero bytes go
// back to the system (queued with those of other levels until the next present or a lock of the texture),
// read as zero afterwards and take memory again when written; a small level keeps its
// bytes where they are. A level of a megabyte or more lies on whole huge pages: it keeps its zero pages, and
// only what it leaves of its last huge page goes back. A level of whole pages below the mapped size comes
// from a pool and reads zero when made, also when its block served a level before. (Whether the end of a
// huge page past a level is in memory is the kernel's choice, merging pages in the background, so it is not
// checked.)
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/gfx/d3d_resources.h"

namespace {

// Pages of the level that are in memory, one flag a page (the level starts on a page).
std::vector<bool> ResidentPages(const GfxTextureLevel& level) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = (level.bits.size() + page - 1) / page;
    std::vector<unsigned char> flags(pages);
    if (mincore(const_cast<uint8_t*>(level.bits.data()), level.bits.size(), flags.data()) != 0) return {};
    std::vector<bool> resident(pages);
    for (size_t i = 0; i < pages; ++i) resident[i] = (flags[i] & 1) != 0;
    return resident;
}

void Fill(IDirect3DTexture8& texture, uint32_t value, int firstRow, int rows) {
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture.LockRect(0, &locked, nullptr, 0), S_OK);
    for (int y = firstRow; y < firstRow + rows; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < 256; ++x) row[x] = value;
    }
    ASSERT_EQ(texture.UnlockRect(0), S_OK);
}

TEST(TextureLevelMemory, ZeroPagesGoBackAfterTheFirstFillAndReadAsZero) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto* texture = new IDirect3DTexture8(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);  // 256 KB
    const GfxTextureLevel& level = texture->Level(0);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(level.bits.data()) % page, 0u);
    // Rows 64..127 coloured, every other texel written as zero.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    std::memset(locked.pBits, 0, level.bits.size());
    ASSERT_EQ(texture->UnlockRect(0), S_OK);
    Fill(*texture, 0xFF102030u, 64, 64);  // a later lock is not looked over: nothing more goes

    const std::vector<bool> resident = ResidentPages(level);
    ASSERT_FALSE(resident.empty());
    const size_t rowBytes = static_cast<size_t>(level.pitch);
    for (size_t p = 0; p < resident.size(); ++p) {
        const bool coloured = (p + 1) * page > 64 * rowBytes && p * page < 128 * rowBytes;
        EXPECT_EQ(resident[p], coloured) << "page " << p;
    }
    for (size_t i = 0; i < level.bits.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, level.bits.data() + i, 4);
        const size_t row = i / rowBytes;
        ASSERT_EQ(v, row >= 64 && row < 128 ? 0xFF102030u : 0u) << "byte " << i;
    }

    // A page handed back takes a write like any other.
    Fill(*texture, 0x80FFFFFFu, 0, 1);
    uint32_t first;
    std::memcpy(&first, level.bits.data(), 4);
    EXPECT_EQ(first, 0x80FFFFFFu);
    EXPECT_TRUE(ResidentPages(level)[0]);
    texture->Release();
}

TEST(TextureLevelMemory, ZeroPagesWaitForTheQueueAndAFreedLevelLeavesIt) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto fill = [](IDirect3DTexture8& texture, int colouredRows, uint32_t colour) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture.LockRect(0, &locked, nullptr, 0), S_OK);
        for (int y = 0; y < 256; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (int x = 0; x < 256; ++x) row[x] = y < colouredRows ? colour : 0u;
        }
        ASSERT_EQ(texture.UnlockRect(0), S_OK);
    };
    auto* kept = new IDirect3DTexture8(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);  // 256 KB
    const GfxTextureLevel& level = static_cast<const IDirect3DTexture8*>(kept)->Level(0);
    fill(*kept, 64, 0xFF102030u);
    // Written as zero by the fill, the pages are in memory until the queue is handed back.
    const size_t firstZeroPage = 64 * static_cast<size_t>(level.pitch) / page;
    EXPECT_TRUE(ResidentPages(level)[firstZeroPage]);

    // A level freed while its zero pages wait, and a level filled whole in its place (often at its address):
    // handing the queue back must not touch the new level.
    auto* freed = new IDirect3DTexture8(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    fill(*freed, 1, 0xFFFFFFFFu);
    freed->Release();
    auto* after = new IDirect3DTexture8(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    fill(*after, 256, 0xFF0000FFu);

    ReturnQueuedZeroPages();
    const std::vector<bool> resident = ResidentPages(level);
    ASSERT_FALSE(resident.empty());
    for (size_t p = 0; p < resident.size(); ++p) EXPECT_EQ(resident[p], p < firstZeroPage) << "page " << p;
    for (size_t i = 0; i < level.bits.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, level.bits.data() + i, 4);
        ASSERT_EQ(v, i / static_cast<size_t>(level.pitch) < 64 ? 0xFF102030u : 0u) << "byte " << i;
    }
    const GfxTextureLevel& whole = static_cast<const IDirect3DTexture8*>(after)->Level(0);
    for (size_t i = 0; i < whole.bits.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, whole.bits.data() + i, 4);
        ASSERT_EQ(v, 0xFF0000FFu) << "byte " << i;
    }
    kept->Release();
    after->Release();
}

TEST(TextureLevelMemory, ASmallLevelKeepsItsBytes) {
    auto* texture = new IDirect3DTexture8(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);  // 4 KB
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    static_cast<uint8_t*>(locked.pBits)[5] = 7;
    ASSERT_EQ(texture->UnlockRect(0), S_OK);
    EXPECT_EQ(texture->Level(0).bits[5], 7);
    EXPECT_EQ(texture->Level(0).bits[4], 0);
    texture->Release();
}

TEST(TextureLevelMemory, ALargeLevelStartsOnAHugePageReadsZeroAndKeepsWhatIsWritten) {
    constexpr size_t kHugePage = 2 * 1024 * 1024;
    auto* texture = new IDirect3DTexture8(1024, 300, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);  // 1.2 MB
    const GfxTextureLevel& level = texture->Level(0);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(level.bits.data()) % kHugePage, 0u);
    for (size_t i = 0; i < level.bits.size(); i += 4093) ASSERT_EQ(level.bits[i], 0) << "byte " << i;
    // The first fill: zero rows at the top, coloured below.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    for (int y = 0; y < 300; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < 1024; ++x) row[x] = y < 100 ? 0u : 0xFF405060u;
    }
    ASSERT_EQ(texture->UnlockRect(0), S_OK);
    for (size_t i = 0; i < level.bits.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, level.bits.data() + i, 4);
        ASSERT_EQ(v, i / static_cast<size_t>(level.pitch) < 100 ? 0u : 0xFF405060u) << "byte " << i;
    }
    texture->Release();
}

TEST(TextureLevelMemory, APooledLevelReadsZeroAlsoWhenItsBlockWasUsedBefore) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (const UINT height : {4u, 12u, 15u}) {  // 4 KB, 12 KB, and 15 rows of 1 KB: a part page at the end
        auto* first = new IDirect3DTexture8(256, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
        const uint8_t* block = first->Level(0).bits.data();
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % page, 0u) << height;
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(first->LockRect(0, &locked, nullptr, 0), S_OK);
        std::memset(locked.pBits, 0xA5, first->Level(0).bits.size());
        ASSERT_EQ(first->UnlockRect(0), S_OK);
        first->Release();
        auto* second = new IDirect3DTexture8(256, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
        const GfxTextureLevel& level = second->Level(0);
        EXPECT_EQ(level.bits.data(), block) << "the freed block is handed out again";
        for (size_t i = 0; i < level.bits.size(); ++i) ASSERT_EQ(level.bits[i], 0) << height << " byte " << i;
        second->Release();
    }
}

}  // namespace
