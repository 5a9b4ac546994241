// The frame tables and part sheets of the data set, read by the game's own animated texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/anim_texture.h"
#include "graphics/anim_texture_host.h"
#include "loader/registration_table.h"
#include "mkdata/data_set.h"
#include "mkdata/file_names.h"
#include "mkdata/sprite_files.h"
#include "platform/image/image.h"

namespace mkdata {
namespace {

// Serves the generated files and numbers the part textures the animations register.
class DataSetAnimHost : public AnimTextureHost {
public:
    explicit DataSetAnimHost(const DataSet& data) : data_(data) {}

    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        const DataFile* file = data_.Find(name);
        if (!file) return false;
        *bytes = file->bytes;
        return true;
    }
    int32_t AddTexture(const char* name, int32_t, int32_t, int32_t, int32_t) override {
        return Register(name, name);
    }
    int32_t AddMipMapAlphaTexture(const char* name, int32_t, int32_t, int32_t, int32_t) override {
        return Register(name, MipLevelName(name, 0));
    }

    struct Part {
        std::string name;
        std::string file;  // the file holding its pixels
    };
    std::vector<Part> parts;

private:
    int32_t Register(const char* name, std::string file) {
        parts.push_back({name, std::move(file)});
        return static_cast<int32_t>(parts.size()) - 1;
    }
    const DataSet& data_;
};

class HostScope {
public:
    explicit HostScope(AnimTextureHost* host) { SetAnimTextureHost(host); }
    ~HostScope() { SetAnimTextureHost(nullptr); }
};

TEST(GeneratedAnimations, EveryRegistrationReadsItsFramesAndPartsThroughTheGame) {
    DataSet data;
    AddSpriteFiles(data);
    DataSetAnimHost host(data);
    HostScope scope(&host);

    int animations = 0, decoded = 0;
    std::vector<std::string> problems;
    ForEachRegistration([&](const RegistrationEntry& e) {
        if (e.kind != RegistrationKind::Animation) return;
        size_t firstPart = host.parts.size();
        AnimTexture anim(e.name, e.frameCount, e.preload, 0, e.partKind, 1, 0, 0);
        std::string name = e.name;
        if (anim.GetFrameCount() != std::max(e.frameCount, 1)) problems.push_back(name + ": frame count");
        if (anim.GetPartCount() < 1 || anim.GetFirstPartTexture() != static_cast<int32_t>(firstPart))
            problems.push_back(name + ": parts");
        for (size_t p = firstPart; p < host.parts.size(); ++p)
            if (!data.Contains(host.parts[p].file)) problems.push_back(host.parts[p].file + ": missing");

        // Every frame lies inside its sheet; the sheets of every 40th animation are decoded to see it.
        if (animations++ % 40 != 0) return;
        std::vector<std::pair<int, int>> sizes;
        for (size_t p = firstPart; p < host.parts.size(); ++p) {
            const DataFile* sheet = data.Find(host.parts[p].file);
            ASSERT_NE(sheet, nullptr);
            auto image = DecodeImage(sheet->bytes, ImageTypeFromName(sheet->name));
            ASSERT_TRUE(image.has_value()) << sheet->name;
            sizes.emplace_back(image->width, image->height);
            ++decoded;
        }
        for (int32_t f = 0; f < anim.GetFrameCount(); ++f) {
            AnimFrame* frame = anim.GetFrame(f);
            ASSERT_LT(static_cast<size_t>(frame->part), sizes.size());
            auto [w, h] = sizes[frame->part];
            if (frame->left < 0 || frame->top < 0 || frame->right > w || frame->bottom > h)
                problems.push_back(name + ": frame " + std::to_string(f) + " outside its sheet");
        }
    });
    EXPECT_EQ(animations, 895);
    EXPECT_GT(decoded, 20);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

}  // namespace
}  // namespace mkdata
