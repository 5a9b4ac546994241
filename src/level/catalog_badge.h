// A per-tick badge of the build menu: for one catalogue key, the strongest group highlight among the icons of
// the open tabs that carry it. The build menu draws the group borders of that key with it.
#pragma once

#include <cstdint>

class CatalogBadge {
public:
    CatalogBadge(int32_t key, float value) : key_(key), value_(value) {}
    virtual ~CatalogBadge() = default;
    CatalogBadge(const CatalogBadge&) = delete;
    CatalogBadge& operator=(const CatalogBadge&) = delete;

    int32_t key_;
    float value_;
};
