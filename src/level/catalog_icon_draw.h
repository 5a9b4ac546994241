// A build-menu icon queued during a frame and drawn on top of the street.
//
// Only what the level's object and its street need so far; the rest of the icon pass arrives with its own
// work.
#pragma once

class CatalogIconDraw {
public:
    CatalogIconDraw() = default;
    virtual ~CatalogIconDraw() = default;
    CatalogIconDraw(const CatalogIconDraw&) = delete;
    CatalogIconDraw& operator=(const CatalogIconDraw&) = delete;
};
