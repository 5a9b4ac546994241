// The size of a street tile on the screen: the grid's diamonds are 58 x 36 pixels, and most drawing and
// hit steps work in halves of them. The level's street starts its geometry from these; the drawing of the
// tiles, objects and ghosts places its pictures with them.
#pragma once

constexpr float kTileWidth = 58.0f, kTileHeight = 36.0f;
constexpr float kHalfTileWidth = kTileWidth / 2.0f, kHalfTileHeight = kTileHeight / 2.0f;
