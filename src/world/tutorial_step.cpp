/*
 * Clones, reads and writes tutorial step records. A record holds the text, then the kind, then one
 * of two blocks. A tuning step has the catalogue lock and nine floats; any other step has five
 * ints and three floats. Read and Write list the fields in the same order, which is the record
 * layout, so both lists must change together. Whether a step has text is tracked apart from the
 * text itself, so a null text and an empty one differ.
 */
#include "world/tutorial_step.h"

#include <algorithm>
#include <cstring>

#include "game/record_io.h"
#include "platform/byte_io.h"

std::unique_ptr<TutorialStep> TutorialStep::Clone() const {
    auto copy = std::make_unique<TutorialStep>();
    copy->tuneWander = tuneWander;
    copy->tuneWalkMoodLoss = tuneWalkMoodLoss;
    copy->tuneSearchMoodLoss = tuneSearchMoodLoss;
    copy->tuneQueueMoodLoss = tuneQueueMoodLoss;
    copy->tuneImpulseCost = tuneImpulseCost;
    copy->tuneSecondWish = tuneSecondWish;
    copy->tuneReject = tuneReject;
    copy->catalogueLocked = catalogueLocked;
    copy->tuneTryOn = tuneTryOn;
    copy->tuneFlaggedSearchMoodLoss = tuneFlaggedSearchMoodLoss;
    copy->kind = kind;
    copy->param = param;
    copy->slowsTime = slowsTime;
    copy->holdsClock = holdsClock;
    copy->allowsSpeed = allowsSpeed;
    copy->spotlight = spotlight;
    copy->spotlightRadius = spotlightRadius;
    copy->spotlightX = spotlightX;
    copy->spotlightY = spotlightY;
    // A missing or empty text becomes " ", so every clone has text.
    copy->SetText(hasText_ && !text_.empty() ? text_.c_str() : " ");
    return copy;
}

int32_t TutorialStep::SecondParam() const {
    // NaN is the only value unequal to itself, and it reads as 0.
    if (!(spotlightX == spotlightX)) return 0;
    // The clamp keeps the cast inside the int32 range: 3e9 gives 2000000000, 7.9 gives 7 and -1.5
    // gives -1.
    return static_cast<int32_t>(std::clamp(spotlightX, -2.0e9f, 2.0e9f));
}

void TutorialStep::SetText(const char* text) {
    hasText_ = text != nullptr;
    text_ = text ? text : "";
}

HRESULT TutorialStep::Read(ByteReader* reader) {
    if (!reader) return E_FAIL;
    const std::string raw = reader->String();
    // The game keeps texts as C strings; whatever follows a NUL byte is not part of the text.
    const std::string text(raw.c_str());
    // An empty text is stored as no text, so GetText returns null and Write emits an empty string.
    if (text.empty())
        SetText(nullptr);
    else
        SetText(text.c_str());
    kind = reader->I32();
    // A tuning record holds no action fields, so param and the spotlight fields keep their current
    // values.
    if (IsTuning()) {
        catalogueLocked = reader->I32();
        // This order, not the order the members are declared in, is the file layout, and it
        // matches Write.
        for (float* value : {&tuneTryOn, &tuneSecondWish, &tuneReject, &tuneWander, &tuneWalkMoodLoss,
                             &tuneSearchMoodLoss, &tuneFlaggedSearchMoodLoss, &tuneQueueMoodLoss,
                             &tuneImpulseCost}) {
            *value = record_io::ReadHeld(*reader, 0.0f, kMaxTuningValue, *value);
        }
        return 0;
    }
    for (int32_t* value : {&param, &slowsTime, &holdsClock, &allowsSpeed, &spotlight}) *value = reader->I32();
    for (float* value : {&spotlightRadius, &spotlightX, &spotlightY}) *value = reader->F32();
    return 0;
}

HRESULT TutorialStep::Write(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    // No text is written as an empty string, which Read turns back into no text.
    writer->String(hasText_ ? text_ : std::string());
    writer->I32(kind);
    if (IsTuning()) {
        writer->I32(catalogueLocked);
        for (float value : {tuneTryOn, tuneSecondWish, tuneReject, tuneWander, tuneWalkMoodLoss,
                            tuneSearchMoodLoss, tuneFlaggedSearchMoodLoss, tuneQueueMoodLoss, tuneImpulseCost})
            writer->F32(value);
        return 0;
    }
    for (int32_t value : {param, slowsTime, holdsClock, allowsSpeed, spotlight}) writer->I32(value);
    for (float value : {spotlightRadius, spotlightX, spotlightY}) writer->F32(value);
    return 0;
}
