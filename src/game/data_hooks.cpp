/*
 * Keeps one process-wide set of data hooks, built on first use with the program-folder reader and
 * a cursor hook that does nothing; ResetDataHooks overwrites the set with fresh defaults.
 */
#include "game/data_hooks.h"

#include "platform/os.h"

namespace {

DataHooks MakeDefaults() {
    DataHooks h;
    h.readFile = ReadProgramFile;
    h.showSystemCursor = [](int32_t) {};
    return h;
}

DataHooks& Hooks() {
    static DataHooks hooks = MakeDefaults();
    return hooks;
}

}  // namespace

DataHooks& GetDataHooks() {
    return Hooks();
}

void ResetDataHooks() {
    Hooks() = MakeDefaults();
}

std::optional<std::vector<uint8_t>> ReadProgramFile(const std::string& name) {
    // Names that would leave the program folder are refused before any lookup.
    if (!os::StaysInProgramFolder(name)) return std::nullopt;
    std::optional<std::string> path = os::ResolveFile(name);
    if (!path) return std::nullopt;
    return os::ReadFile(*path, os::kDataFileReadLimit);
}
