// Operations the panel commands call whose own work is not in yet; each does the least that keeps the
// commands whole.
#include "base/cue_ids.h"
#include "level/level.h"
#include "world/placed_object.h"

void Level::PlaySelectCue(const PlacedObject* device) const {
    if (!device || !device->GetType()) return;
    PlayCueAt(kCueSelectDevice, device->position_);
}
