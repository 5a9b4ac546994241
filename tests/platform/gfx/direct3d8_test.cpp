/*
 * Checks the IDirect3D8 object that stands for the graphics adapter: its display modes, device
 * capabilities, format and depth checks, and device creation. Most tests build it with no
 * arguments and compare it against a built-in default machine with one adapter. The last test
 * builds it from a GfxAdapterConfig to show that modes, depth formats, index support, caps and
 * creation failure come from that configuration. The format checks run as a parameterised suite
 * over a table of cases, each named after its case.
 */
#include "platform/gfx/direct3d8.h"

#include <gtest/gtest.h>

#include "platform/gfx/d3d_device.h"

namespace {

// The desktop mode's format matches the first entry, and asking past the eighth mode or about
// adapter 1 finds nothing.
TEST(Direct3D8, DefaultModeListIsFixedWithDesktopFirst) {
    IDirect3D8 d3d;
    D3DDISPLAYMODE desktop;
    ASSERT_EQ(S_OK, d3d.GetAdapterDisplayMode(0, &desktop));
    // The expected order puts the desktop mode first, then the rest by resolution.
    const D3DDISPLAYMODE expected[] = {
        {1024, 768, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_R5G6B5},   {640, 480, 60, D3DFMT_X8R8G8B8},
        {800, 600, 60, D3DFMT_R5G6B5},    {800, 600, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_A8R8G8B8},
        {800, 600, 75, D3DFMT_X8R8G8B8},  {1024, 768, 60, D3DFMT_R5G6B5},
    };
    ASSERT_EQ(std::size(expected), d3d.GetAdapterModeCount(0));
    for (UINT i = 0; i < std::size(expected); ++i) {
        D3DDISPLAYMODE m;
        ASSERT_EQ(S_OK, d3d.EnumAdapterModes(0, i, &m));
        EXPECT_EQ(expected[i].Width, m.Width) << i;
        EXPECT_EQ(expected[i].Height, m.Height) << i;
        EXPECT_EQ(expected[i].RefreshRate, m.RefreshRate) << i;
        EXPECT_EQ(expected[i].Format, m.Format) << i;
    }
    EXPECT_EQ(desktop.Format, expected[0].Format);
    D3DDISPLAYMODE m;
    EXPECT_EQ(D3DERR_INVALIDCALL, d3d.EnumAdapterModes(0, std::size(expected), &m));
    EXPECT_EQ(0u, d3d.GetAdapterModeCount(1));
    EXPECT_EQ(1u, d3d.GetAdapterCount());
}

TEST(Direct3D8, CapabilitiesOfBothDevices) {
    IDirect3D8 d3d;
    // The hardware and reference device types share these caps: windowed rendering, textures that
    // need not be square, conditional non-power-of-two sizes up to at least 2048, and no pure
    // device.
    for (D3DDEVTYPE type : {D3DDEVTYPE_HAL, D3DDEVTYPE_REF}) {
        D3DCAPS8 caps;
        ASSERT_EQ(S_OK, d3d.GetDeviceCaps(0, type, &caps));
        EXPECT_EQ(type, caps.DeviceType);
        EXPECT_TRUE(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED);
        EXPECT_FALSE(caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY);
        EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
        EXPECT_GE(caps.MaxTextureWidth, 2048u);
        EXPECT_GE(caps.MaxTextureHeight, 2048u);
        EXPECT_FALSE(caps.DevCaps & D3DDEVCAPS_PUREDEVICE);
    }
    D3DCAPS8 caps;
    // A device type other than the two known ones is refused.
    EXPECT_EQ(D3DERR_INVALIDCALL, d3d.GetDeviceCaps(0, 7, &caps));
}

// One CheckDeviceFormat question: the usage, the resource type, the format asked about and the
// answer expected; name becomes the test's name.
struct FormatCase {
    const char* name;
    DWORD usage;
    D3DRESOURCETYPE rtype;
    D3DFORMAT format;
    HRESULT expected;
};

// Checked against an X8R8G8B8 adapter format: the listed texture and depth formats pass and
// unlisted numeric formats are refused. A render target must be A8R8G8B8, and the default machine
// accepts INDEX32 as a texture.
const FormatCase kFormatCases[] = {
    {"TextureA8R8G8B8", 0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, S_OK},
    {"TextureR8G8B8", 0, D3DRTYPE_TEXTURE, D3DFMT_R8G8B8, S_OK},
    {"TextureX4R4G4B4", 0, D3DRTYPE_TEXTURE, D3DFMT_X4R4G4B4, S_OK},
    {"TextureUnknown", 0, D3DRTYPE_TEXTURE, 31, D3DERR_NOTAVAILABLE},
    {"DepthD16", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16, S_OK},
    {"DepthD32", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D32, S_OK},
    {"DepthOther", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, 75, D3DERR_NOTAVAILABLE},
    {"RenderTargetArgb", D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, S_OK},
    {"RenderTarget565", D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_R5G6B5, D3DERR_NOTAVAILABLE},
    {"Index32AsTexture", 0, D3DRTYPE_TEXTURE, D3DFMT_INDEX32, S_OK},
};

class FormatChecks : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatChecks, AnswerAsDocumented) {
    IDirect3D8 d3d;
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.expected,
              d3d.CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, c.rtype, c.format));
}

// Each case's name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Default, FormatChecks, ::testing::ValuesIn(kFormatCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Direct3D8, DepthMatchAndDeviceTypeChecks) {
    IDirect3D8 d3d;
    // A depth format passes the match, but an index format in the depth slot does not.
    EXPECT_EQ(S_OK, d3d.CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_D16));
    EXPECT_EQ(D3DERR_NOTAVAILABLE,
              d3d.CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_INDEX16));
    // The reference device takes R5G6B5, while the hardware device refuses X1R5G5B5.
    EXPECT_EQ(S_OK, d3d.CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_R5G6B5, D3DFMT_R5G6B5, 0));
    EXPECT_EQ(D3DERR_NOTAVAILABLE,
              d3d.CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5, 0));
}

TEST(Direct3D8, TestConfigurationReshapesTheMachine) {
    // Starts from the default machine and narrows it to one mode, only D16 depth and no 32-bit
    // indices. It also changes the caps of devices[0] and makes its creation fail; the later HAL
    // queries show that devices[0] is the hardware device.
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    config.desktop = {800, 600, 60, D3DFMT_R5G6B5};
    config.modes = {{800, 600, 60, D3DFMT_R5G6B5}};
    config.depthFormats = {D3DFMT_D16};
    config.index32 = false;
    config.devices[0].caps.TextureCaps |= D3DPTEXTURECAPS_SQUAREONLY;
    config.devices[0].caps.Caps2 = 0;
    config.devices[0].failCreate = true;
    IDirect3D8 d3d(config);
    EXPECT_EQ(1u, d3d.GetAdapterModeCount(0));
    // D32 is no longer among the depth formats, so it is refused.
    EXPECT_EQ(D3DERR_NOTAVAILABLE,
              d3d.CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                    D3DFMT_D32));
    // With index32 off, INDEX32 textures are refused.
    EXPECT_EQ(D3DERR_NOTAVAILABLE,
              d3d.CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, D3DFMT_INDEX32));
    D3DCAPS8 caps;
    d3d.GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
    EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY);
    EXPECT_EQ(0u, caps.Caps2);

    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 800;
    pp.BackBufferHeight = 600;
    // Seeded with a non-null value so that the check below shows a failed CreateDevice clears it.
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(1);
    // failCreate on devices[0] makes creating the hardware device fail.
    EXPECT_EQ(D3DERR_NOTAVAILABLE, d3d.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x40, &pp, &device));
    EXPECT_EQ(nullptr, device);
    // The reference device is unaffected and takes its back buffer size from pp.
    ASSERT_EQ(S_OK, d3d.CreateDevice(0, D3DDEVTYPE_REF, nullptr, 0x20, &pp, &device));
    EXPECT_EQ(800, device->BackBufferWidth());
    device->Release();
}

}  // namespace
