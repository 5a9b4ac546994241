// A per-tick badge of the build menu (new or affordable items).
//
// Only what the level's object and its street need so far; the rest of the badge pass arrives with its own
// work.
#pragma once

class CatalogBadge {
public:
    CatalogBadge() = default;
    virtual ~CatalogBadge() = default;
    CatalogBadge(const CatalogBadge&) = delete;
    CatalogBadge& operator=(const CatalogBadge&) = delete;
};
