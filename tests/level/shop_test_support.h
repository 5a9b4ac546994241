// A level over real managers with a small catalogue of object types, for the tests of placed objects,
// money and placement. Types are added by the test; random draws and the clock are injected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_data.h"
#include "game/object_type.h"
#include "level/street_test_support.h"
#include "services_fixture.h"

struct TypeSpec {
    int32_t category = 1;
    int32_t width = 1, depth = 1;
    int32_t slots = 1;
    float serviceTime = 10.0f;
    float buildTime = 0.0f;
    float restockTime = 8.0f;
    int32_t stockSize = 10;
    int32_t price = 100;
    int32_t shopPoints = 10;
    int32_t floorObject = 0;
    int32_t wallCovering = 0;
};

class ShopTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        os::SetTickHook([] { return 1u; });
        SRand(5);
        GetServices().gameData = &data_;
        g_playerActed = 1;
        level_ = std::make_unique<Level>();
    }
    void TearDown() override {
        level_.reset();
        GetServices().gameData = nullptr;
        os::SetTickHook(nullptr);
        SetRandStubForTest(nullptr);
        ServicesFixture::TearDown();
    }

    // The catalogue index of a new type.
    int32_t AddType(const TypeSpec& spec) {
        auto type = std::make_unique<ObjectType>();
        type->category_ = spec.category;
        type->width_ = spec.width;
        type->depth_ = spec.depth;
        type->serviceSlots_ = spec.slots;
        type->serviceTime_ = spec.serviceTime;
        type->buildTime_ = spec.buildTime;
        type->restockTime_ = spec.restockTime;
        type->stockSize_ = spec.stockSize;
        type->price_ = spec.price;
        type->shopPoints_ = spec.shopPoints;
        type->floorObject_ = spec.floorObject;
        type->floorCovering_ = spec.floorObject ? 0 : 1;
        type->wallCovering_ = spec.wallCovering;
        data_.GetCatalog().objectTypes_.push_back(std::move(type));
        return data_.GetObjectTypeCount() - 1;
    }
    // Fills the catalogue with plain types up to (not including) `index`.
    void PadCatalogTo(int32_t index) {
        while (data_.GetObjectTypeCount() < index) AddType(TypeSpec{.category = 14, .slots = -1});
    }
    ObjectType* Type(int32_t index) { return data_.GetObjectType(index); }
    Level& L() { return *level_; }

    // Random draws that answer the given raw values in turn, then 0.
    void ScriptRandom(std::vector<int> values) {
        auto shared = std::make_shared<std::vector<int>>(std::move(values));
        auto next = std::make_shared<size_t>(0);
        SetRandStubForTest([shared, next] { return *next < shared->size() ? (*shared)[(*next)++] : 0; });
    }

    GameData data_;
    std::unique_ptr<Level> level_;
};
