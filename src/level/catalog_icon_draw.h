// An item card that the build menu asks for while it draws; the level draws the queued cards on top of the
// frame.
#pragma once

#include <cstdint>

class BuildMenuNode;
class ObjectType;

class CatalogIconDraw {
public:
    CatalogIconDraw() = default;
    virtual ~CatalogIconDraw() = default;
    CatalogIconDraw(const CatalogIconDraw&) = delete;
    CatalogIconDraw& operator=(const CatalogIconDraw&) = delete;

    BuildMenuNode* node_ = nullptr;
    float r_ = 1.0f, g_ = 1.0f, b_ = 1.0f;
    int32_t flag_ = 0;
    const ObjectType* type_ = nullptr;
    int32_t titleFont_ = 0, bodyFont_ = 0;
    int32_t x_ = 0, y_ = 0;
    float alpha_ = 1.0f;
    float titleScale_ = 1.0f, bodyScale_ = 1.0f;
};
