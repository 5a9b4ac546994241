// The application's states, as every layer that looks at them names them.
#pragma once

constexpr int kStateNone = -1;
constexpr int kStateLogo = 0;
constexpr int kStateLoading = 1;
// The first of the menu states (2, 4 and 5), which play menu music. Nothing enters them.
constexpr int kStateMenu = 2;
constexpr int kStateReloading = 3;
constexpr int kStateRunning = 6;
