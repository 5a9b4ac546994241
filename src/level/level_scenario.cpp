/*
 * Defines the twelve customer tuning globals and reads and writes a level's scenario block. The
 * globals start at the default tuning and change only when ApplyTuningGlobals copies a scenario's
 * `tuning_` into them through a table of pointers. Load first empties every list, then reads the
 * fields in a fixed order, and Save writes them in that same order: object availability, goals,
 * scalars, character availability, arrivals, category weights, build-menu lists, start money,
 * tutorial steps, background pieces, spare ints, new-character flags, description and title. Each
 * count read from the file only reserves as much room as the bytes left could fill, and floats are
 * clamped into ranges.
 */
#include "level/level_scenario.h"

#include <algorithm>

#include "game/object_category.h"
#include "game/record_io.h"
#include "platform/byte_io.h"

// These hold the defaults until ApplyTuningGlobals runs for a loaded scenario.
float ImpulseSearchTime = LevelScenario::kDefaultTuning[kTuneImpulseSearchTime];
float TryOnChanceFactor = LevelScenario::kDefaultTuning[kTuneTryOn];
float SecondWishChanceFactor = LevelScenario::kDefaultTuning[kTuneSecondWish];
float RejectChanceFactor = LevelScenario::kDefaultTuning[kTuneReject];
float WanderChanceFactor = LevelScenario::kDefaultTuning[kTuneWander];
float ShopClassMoodStep = LevelScenario::kDefaultTuning[kTuneShopClassMood];
float ServiceStartMoodStep = LevelScenario::kDefaultTuning[kTuneServiceStartMood];
float WalkMoodLossFactor = LevelScenario::kDefaultTuning[kTuneWalkMoodLoss];
float SearchMoodLossFactor = LevelScenario::kDefaultTuning[kTuneSearchMoodLoss];
float FlaggedSearchMoodLossFactor = LevelScenario::kDefaultTuning[kTuneFlaggedSearchMoodLoss];
float QueueMoodLossFactor = LevelScenario::kDefaultTuning[kTuneQueueMoodLoss];
float ImpulseCostFactor = LevelScenario::kDefaultTuning[kTuneImpulseCost];

namespace {

// Entry k must point at the global for TuningIndex k, because ApplyTuningGlobals writes
// `tuning_[k]` through it.
float* const kTuningGlobals[kTuningCount] = {
    &ImpulseSearchTime,    &TryOnChanceFactor,    &SecondWishChanceFactor, &RejectChanceFactor,
    &WanderChanceFactor,   &ShopClassMoodStep,    &ServiceStartMoodStep,   &WalkMoodLossFactor,
    &SearchMoodLossFactor, &FlaggedSearchMoodLossFactor, &QueueMoodLossFactor, &ImpulseCostFactor,
};

// The file stores tuning value 7 before value 6.
constexpr int32_t kTuningFileOrder[kTuningCount] = {
    kTuneImpulseSearchTime, kTuneTryOn,         kTuneSecondWish,           kTuneReject,
    kTuneWander,            kTuneServiceStartMood, kTuneShopClassMood,     kTuneWalkMoodLoss,
    kTuneSearchMoodLoss,    kTuneFlaggedSearchMoodLoss, kTuneQueueMoodLoss, kTuneImpulseCost,
};

// The lowest wish an arrival may hold, meaning the arrival wants no category.
constexpr int32_t kNoWish = -1;

// What the level makes sense of in a scenario's numbers; a file's values outside these read as the nearer
// end, and NaN as the value the field held. Times are in the level's clock units: a day is at least one
// unit long, and an arrival, the novelty of a new object and the saturation step stay finite, so that an
// arrival always comes and the day always ends.
constexpr float kMaxTime = 1.0e6f;
// The upper end for a category weight; the lower end is 0.
constexpr float kMaxWeight = 1000.0f;
constexpr float kMaxShopPoints = 1.0e9f;

// Room to keep for `count` entries of at least `least` bytes each: never more than the bytes left hold.
size_t Room(const ByteReader& reader, int32_t count, size_t least) {
    // A zero or negative count reserves nothing.
    if (count <= 0) return 0;
    // For example, a count of 1000 with 40 bytes left and 4 bytes per entry reserves 10, so a
    // bogus count cannot reserve a large block.
    return std::min<size_t>(static_cast<size_t>(count), reader.Remaining() / least);
}

// Replaces the list with a count-prefixed run of ints. Entries are read only while
// `reader.HoldsEntry` allows them.
void ReadInts(ByteReader& reader, std::vector<int32_t>& list) {
    list.clear();
    const int32_t n = reader.I32();
    list.reserve(Room(reader, n, 4));
    for (int32_t i = 0; reader.HoldsEntry(i, n); ++i) list.push_back(reader.I32());
}

// Writes the layout that ReadInts expects: the count, then each value.
void WriteInts(ByteWriter& writer, const std::vector<int32_t>& list) {
    writer.I32(static_cast<int32_t>(list.size()));
    for (int32_t v : list) writer.I32(v);
}

// A text: length, then its bytes; it stops at a NUL byte, as the game's texts do.
std::string ReadText(ByteReader& reader) {
    const std::string raw = reader.String();
    // Building from `c_str()` cuts at the first NUL, so raw bytes 'a', NUL, 'b' give "a".
    return std::string(raw.c_str());
}

// Each record is newly made, so it starts at its type's defaults before `read` fills it. `least`
// is the smallest size of a record on file and is used only for the reservation.
template <class T>
std::vector<std::unique_ptr<T>> ReadRecords(ByteReader& reader, size_t least, void (*read)(ByteReader&, T&)) {
    std::vector<std::unique_ptr<T>> list;
    const int32_t n = reader.I32();
    list.reserve(Room(reader, n, least));
    for (int32_t i = 0; reader.HoldsEntry(i, n); ++i) {
        auto record = std::make_unique<T>();
        read(reader, *record);
        list.push_back(std::move(record));
    }
    return list;
}

void ReadGoal(ByteReader& reader, LevelGoal& goal) {
    goal.kind = reader.I32();
    goal.objectType = reader.I32();
    goal.count = reader.I32();
}

// A new arrival's own time serves as the held value if the read gives NaN.
void ReadArrival(ByteReader& reader, CustomerArrival& arrival) {
    arrival.time = record_io::ReadHeld(reader, 0.0f, kMaxTime, arrival.time);
    arrival.characterType = reader.I32();
    const int32_t wish = reader.I32();
    // A wish outside -1 up to kObjectCategoryCount - 1 marks the reader and becomes no wish. For
    // example, -5 or kObjectCategoryCount both give -1.
    if (wish < kNoWish || wish >= kObjectCategoryCount) {
        reader.NoteBadValue();
        arrival.wishCategory = kNoWish;
    } else {
        arrival.wishCategory = wish;
    }
}

// Appends without clearing, which is enough because ReadRecords hands over a newly made list.
void ReadIdList(ByteReader& reader, LevelIdList& list) {
    const int32_t n = reader.I32();
    list.ids.reserve(Room(reader, n, 4));
    for (int32_t i = 0; reader.HoldsEntry(i, n); ++i) list.ids.push_back(reader.I32());
}

void ReadStep(ByteReader& reader, TutorialStep& step) {
    step.Read(&reader);
}

void ReadPiece(ByteReader& reader, BackgroundPiece& piece) {
    piece.picture = reader.I32();
    piece.x = reader.I32();
    piece.y = reader.I32();
}

}  // namespace

// These are only starting capacities; each list can grow past them.
LevelScenario::LevelScenario() {
    tutorialSteps_.reserve(100);
    goals_.reserve(10);
    arrivals_.reserve(100);
    categoryWeights_.reserve(100);
    objectAvailability_.reserve(100);
    characterAvailability_.reserve(100);
    spareInts_.reserve(100);
    newCharacterFlags_.reserve(100);
    buildMenuLists_.reserve(5);
    backgroundPieces_.reserve(100);
}

LevelScenario::~LevelScenario() {
    Clear();
}

// Empties the lists only. Scalars, tuning values and texts keep what they held.
void LevelScenario::Clear() {
    goals_.clear();
    backgroundPieces_.clear();
    tutorialSteps_.clear();
    buildMenuLists_.clear();
    categoryWeights_.clear();
    arrivals_.clear();
    objectAvailability_.clear();
    characterAvailability_.clear();
    spareInts_.clear();
    newCharacterFlags_.clear();
}

float LevelScenario::GetCategoryWeight(int32_t i) const {
    // `i` indexes the list, not a category id. With two entries, i = 3 gives 1.0.
    if (i < 0 || static_cast<size_t>(i) >= categoryWeights_.size()) return 1.0f;
    return categoryWeights_[static_cast<size_t>(i)].weight_;
}

bool LevelScenario::IsCharacterNew(int32_t type) const {
    if (type < 0) return false;
    // Ids past the end count as new. With four flags, type 6 gives true.
    if (static_cast<size_t>(type) >= newCharacterFlags_.size()) return true;
    return newCharacterFlags_[static_cast<size_t>(type)] != 0;
}

void LevelScenario::ApplyTuningGlobals() const {
    // `k` indexes both `tuning_` and the pointer table, so the two must share TuningIndex order.
    for (int32_t k = 0; k < kTuningCount; ++k) *kTuningGlobals[k] = tuning_[static_cast<size_t>(k)];
}

void LevelScenario::WriteScalars(ByteWriter& writer) const {
    writer.I32(catalogueLocked_);
    writer.F32(noveltyTime_);
    writer.F32(saturationStep_);
    writer.F32(shopPointsTarget_);
    // The tuning values go out in file order, not index order, matching ReadScalars.
    for (int32_t k : kTuningFileOrder) writer.F32(tuning_[static_cast<size_t>(k)]);
    writer.I32(scoreTarget_);
    writer.I32(highScoreTarget_);
    writer.F32(dayLength_);
    writer.I32(spareInt_);
    writer.F32(spareFloat_);
}

// Reads the fields in exactly the order WriteScalars wrote them. Reading them in any other order
// would shift every later value.
void LevelScenario::ReadScalars(ByteReader& reader) {
    // A value past the end of the bytes keeps what the scenario held (and marks the reader overrun).
    const auto readInt = [&reader](int32_t& value) { record_io::ReadInto(reader, value); };
    const auto readFloat = [&reader](float& value, float low, float high) {
        record_io::ReadInRange(reader, value, low, high);
    };
    readInt(catalogueLocked_);
    readFloat(noveltyTime_, 0.0f, kMaxTime);
    readFloat(saturationStep_, 0.0f, kMaxTime);
    readFloat(shopPointsTarget_, 0.0f, kMaxShopPoints);
    for (int32_t k : kTuningFileOrder)
        readFloat(tuning_[static_cast<size_t>(k)], 0.0f, TutorialStep::kMaxTuningValue);
    readInt(scoreTarget_);
    readInt(highScoreTarget_);
    // The lower end of 1 keeps the day from having zero length.
    readFloat(dayLength_, 1.0f, kMaxTime);
    readInt(spareInt_);
    // Read and kept; nothing in the level uses it.
    record_io::ReadInto(reader, spareFloat_);
}

// Each inline record writes its fields in the order its reader expects. It returns 0 once
// everything is written.
HRESULT LevelScenario::Save(ByteWriter* writer) const {
    if (!writer) return E_FAIL;
    ByteWriter& w = *writer;
    WriteInts(w, objectAvailability_);
    w.I32(static_cast<int32_t>(goals_.size()));
    for (const auto& goal : goals_) {
        w.I32(goal->kind);
        w.I32(goal->objectType);
        w.I32(goal->count);
    }
    WriteScalars(w);
    WriteInts(w, characterAvailability_);
    w.I32(static_cast<int32_t>(arrivals_.size()));
    for (const auto& arrival : arrivals_) {
        w.F32(arrival->time);
        w.I32(arrival->characterType);
        w.I32(arrival->wishCategory);
    }
    w.I32(static_cast<int32_t>(categoryWeights_.size()));
    // A weight record is a float and then an int, the 8 bytes that Load reserves for.
    for (const CategoryWeight& weight : categoryWeights_) {
        w.F32(weight.weight_);
        w.I32(weight.category_);
    }
    w.I32(static_cast<int32_t>(buildMenuLists_.size()));
    for (const auto& list : buildMenuLists_) WriteInts(w, list->ids);
    w.I32(startMoney_);
    w.I32(static_cast<int32_t>(tutorialSteps_.size()));
    for (const auto& step : tutorialSteps_) step->Write(&w);
    w.I32(static_cast<int32_t>(backgroundPieces_.size()));
    for (const auto& piece : backgroundPieces_) {
        w.I32(piece->picture);
        w.I32(piece->x);
        w.I32(piece->y);
    }
    WriteInts(w, spareInts_);
    WriteInts(w, newCharacterFlags_);
    w.String(description_);
    w.String(title_);
    return 0;
}

HRESULT LevelScenario::Load(ByteReader* reader) {
    if (!reader) return E_FAIL;
    ByteReader& r = *reader;
    // Clearing first keeps lists from an earlier scenario from mixing with the new one.
    Clear();
    ReadInts(r, objectAvailability_);
    goals_ = ReadRecords<LevelGoal>(r, 12, ReadGoal);
    ReadScalars(r);
    ReadInts(r, characterAvailability_);
    arrivals_ = ReadRecords<CustomerArrival>(r, 12, ReadArrival);
    // Category weights are read inline because the list holds them by value, not through pointers.
    const int32_t weights = r.I32();
    categoryWeights_.reserve(Room(r, weights, 8));
    for (int32_t i = 0; r.HoldsEntry(i, weights); ++i) {
        CategoryWeight weight;
        // A weight is clamped to the range 0 to kMaxWeight.
        weight.weight_ = record_io::ReadHeld(r, 0.0f, kMaxWeight, weight.weight_);
        weight.category_ = r.I32();
        categoryWeights_.push_back(weight);
    }
    buildMenuLists_ = ReadRecords<LevelIdList>(r, 4, ReadIdList);
    // If the bytes run out here, the start money keeps its earlier value.
    record_io::ReadInto(r, startMoney_);
    tutorialSteps_ = ReadRecords<TutorialStep>(r, TutorialStep::kLeastRecordBytes, ReadStep);
    backgroundPieces_ = ReadRecords<BackgroundPiece>(r, 12, ReadPiece);
    ReadInts(r, spareInts_);
    ReadInts(r, newCharacterFlags_);
    description_ = ReadText(r);
    title_ = ReadText(r);
    // Returns 0 even when the block ended early; the reader carries the overrun mark.
    return 0;
}
