// The catalogue of objects.dat: object types, character types, build-catalogue roots and name tables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/catalog_node.h"
#include "game/character_type.h"
#include "game/name_tables.h"
#include "game/object_type.h"
#include "platform/byte_io.h"

struct Catalog {
    std::vector<std::unique_ptr<ObjectType>> objectTypes_;
    std::vector<std::unique_ptr<CharacterType>> characterTypes_;
    std::vector<std::unique_ptr<CatalogNode>> roots_;
    NameTables nameTables_;

    void Clear();
    // Appends the sections of the file, in their order, to this (normally empty) catalogue.
    void Read(ByteReader& reader);
    void Write(ByteWriter& writer) const;
};

// Reads objects.dat from bytes into an emptied catalogue.
void ReadObjectsFile(const uint8_t* data, size_t size, Catalog& catalog);
std::vector<uint8_t> WriteObjectsFile(const Catalog& catalog);
