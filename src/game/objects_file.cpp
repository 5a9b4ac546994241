/*
 * Loads and saves the whole objects.dat catalogue as four parts in a fixed order: counted object
 * types, counted character types, counted build-catalogue roots, then the name tables. Write emits
 * the counts and records in the same order Read expects.
 */
#include "game/objects_file.h"

#include "game/record_io.h"

void Catalog::Clear() {
    roots_.clear();
    characterTypes_.clear();
    objectTypes_.clear();
    nameTables_.Clear();
}

// Each loop also stops once the reader is at its end, so a count larger than the data holds yields
// fewer records. Records are appended to what is already there; ReadObjectsFile clears the
// catalogue first.
void Catalog::Read(ByteReader& r) {
    int32_t count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        auto type = std::make_unique<ObjectType>();
        type->Read(&r);
        objectTypes_.push_back(std::move(type));
    }
    count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        auto type = std::make_unique<CharacterType>();
        type->Read(&r);
        characterTypes_.push_back(std::move(type));
    }
    count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        auto root = std::make_unique<CatalogNode>(nullptr);
        root->Read(&r);
        roots_.push_back(std::move(root));
    }
    nameTables_.Read(&r);
}

void Catalog::Write(ByteWriter& w) const {
    w.I32(static_cast<int32_t>(objectTypes_.size()));
    for (const auto& t : objectTypes_) t->Write(&w);
    w.I32(static_cast<int32_t>(characterTypes_.size()));
    for (const auto& t : characterTypes_) t->Write(&w);
    w.I32(static_cast<int32_t>(roots_.size()));
    for (const auto& n : roots_) n->Write(&w);
    nameTables_.Write(&w);
}

void ReadObjectsFile(const uint8_t* data, size_t size, Catalog& catalog) {
    catalog.Clear();
    ByteReader r(data, size);
    catalog.Read(r);
}

std::vector<uint8_t> WriteObjectsFile(const Catalog& catalog) {
    ByteWriter w;
    catalog.Write(w);
    return std::move(w.Bytes());
}
