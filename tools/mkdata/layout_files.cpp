#include "mkdata/layout_files.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "level/layout_codec.h"
#include "level/level_scenario.h"
#include "mkdata/catalog_files.h"
#include "mkdata/level_files.h"
#include "world/build_menu_node.h"
#include "world/player_action.h"
#include "world/tile_wall_element.h"

namespace mkdata {
namespace {

enum : int32_t { kKindNone = 0, kKindFloor = 1, kKindDoor = 2, kKindWall = 3 };

constexpr int32_t kDepth = kShopDepth;
constexpr int32_t kWidth = kShopWidth;
constexpr int32_t kDoorB = 2;  // the door pair stands at b = 2 and 3 of the floor's front row (a = 0)
constexpr int32_t kOriginX = 10;
constexpr int32_t kOriginY = 20;
// Empty columns beyond the shop's right corner and rows below its front corner (see MakeStreet).
constexpr int32_t kRightMargin = 6;
constexpr int32_t kFrontMargin = 6;

// Object types of the catalogue by position (see catalog_files.cpp).
constexpr int32_t kCashDeskType = 0;
constexpr int32_t kClothesRailType = 1;
constexpr int32_t kFittingRoomType = 2;
constexpr int32_t kSodaType = 8;
constexpr int32_t kBookShelfType = 11;
constexpr int32_t kStatueType = 24;
// The decoration the second lesson teaches: a standing one, alone in its group of the lesson's tab.
constexpr int32_t kLessonDecorationType = kStatueType;
// What a lesson's money step asks beyond the money left after the lesson's purchases: a few sales.
constexpr int32_t kLessonEarning = 100;
// The lessons after the first one start with the clothes rail the first one taught standing.
constexpr int32_t kRailA = 4;
constexpr int32_t kRailB = 4;
constexpr int32_t kLongRailType = 72;
constexpr int32_t kTallRailType = 73;
constexpr float kLessonShopPoints = 20.0f;
constexpr float kDecoratedLessonShopPoints = 35.0f;
constexpr int32_t kMostGivingUp = 10;
// A career day: its customers come from kFirstArrival on, the last of them kLastArrivalBeforeClosing before
// the shop closes, so that each has time to shop.
constexpr float kCareerDayLength = 600.0f;
constexpr float kFirstArrival = 20.0f;
constexpr float kLastArrivalBeforeClosing = 60.0f;

// The career levels after the lessons: a clothes shop whose customers all come for clothes, each level
// with more customers, a dearer rail to place and higher goals. The money goal asks for earnings: it lies
// beyond the start money with the largest start bonus (a tenth of it) added, so no level opens with it met,
// and a shop must earn back what it buys for its other goals and more. The goals leave room: a shop
// dressed just up to its shop-class and shop-value goals reaches the money and sales goals with half of
// what its customers could buy at most (the generator's tests check the sums); restocking its rail
// whenever it runs empty, it ends the day past the money goal by a third or more of its takings (the
// career play test checks at least a tenth). A shop with a second, plainer rail beside the named one takes
// much less, its customers buying the cheaper clothes, and still reaches the money goal (a career play test
// checks that too).
constexpr CareerLevel kCareerLevels[] = {
    // customers, start money, rail, shop points, shop value, money, sales, description
    {24, 1500, kClothesRailType, 50, 1200, 1800, 12, "A small shop on a quiet street."},
    {28, 2000, kLongRailType, 80, 2000, 2240, 14,
     "A busier street: more customers come, and they look for a long clothes rail."},
    {32, 2500, kTallRailType, 110, 2600, 2950, 16,
     "The grand boulevard: the most customers yet, and a tall rail to sell from."},
};

struct Tile {
    int32_t x = 0, y = 0;
};

// One step in direction 0 (up-right) or 3 (up-left) of the staggered grid: odd rows are shifted right.
Tile Step(Tile t, int32_t direction) {
    const int32_t o = t.y % 2 != 0 ? 1 : 0;
    return direction == 0 ? Tile{t.x + o, t.y - 1} : Tile{t.x - 1 + o, t.y - 1};
}

Tile At(int32_t a, int32_t b) {
    Tile t{kOriginX, kOriginY};
    for (int32_t k = 0; k < b; ++k) t = Step(t, 0);
    for (int32_t k = 0; k < a; ++k) t = Step(t, 3);
    return t;
}

struct Street {
    ShopLayout layout;
    FloorTileRecord& Record(int32_t a, int32_t b) {
        const Tile t = At(a, b);
        return *layout.records[static_cast<size_t>(t.x * layout.rows + t.y)];
    }
};

void AddWall(FloorTileRecord& record, int32_t elementKind) {
    record.kind = kKindWall;
    auto wall = std::make_unique<TileWallRecord>();
    wall->elementKind = elementKind;
    record.wallRecords.push_back(std::move(wall));
}

Street MakeStreet() {
    Street street;
    // Wide and tall enough for every tile of the shop (the steps up-right move right on odd rows), with
    // empty tiles beyond its right and front corners: the game centres the grid on the screen, so they move
    // the shop up and to the left, and the road in front of its door stays in view above the HUD.
    street.layout.columns = kOriginX + (kWidth + 1) / 2 + kRightMargin;
    street.layout.rows = kOriginY + kFrontMargin;
    for (int32_t x = 0; x < street.layout.columns; ++x)
        for (int32_t y = 0; y < street.layout.rows; ++y)
            street.layout.records.push_back(std::make_unique<FloorTileRecord>(x, y));
    // The floor, with the door in its front row: customers appear in the doorway and leave through it, and
    // the street's pavement runs along the front edge, outside.
    for (int32_t a = 0; a <= kDepth; ++a)
        for (int32_t b = 0; b < kWidth; ++b) street.Record(a, b).kind = kKindFloor;
    street.Record(0, kDoorB).kind = kKindDoor;
    street.Record(0, kDoorB + 1).kind = kKindDoor;
    // The walls along the floor's two back edges; the tile beyond their corner borders no floor and has none.
    for (int32_t b = 0; b < kWidth; ++b) AddWall(street.Record(kDepth + 1, b), kPlainWallSide0);
    for (int32_t a = 0; a <= kDepth; ++a) AddWall(street.Record(a, kWidth), kPlainWallSide1);
    return street;
}

void PlaceDevice(Street& street, int32_t a, int32_t b, int32_t type) {
    FloorTileRecord& record = street.Record(a, b);
    record.deviceType = type;
    record.deviceRotation = 0;
}

bool NodeOffered(const CatalogNode& node, const std::vector<int32_t>& offer) {
    if (node.objectType_ >= 0 && static_cast<size_t>(node.objectType_) < offer.size())
        return offer[static_cast<size_t>(node.objectType_)] != 0;
    return std::any_of(node.children_.begin(), node.children_.end(),
                       [&](const auto& child) { return NodeOffered(*child, offer); });
}

// The object types of `offer` and the character types of `characters` (one flag per type), with the
// build menu showing just what is offered.
void FillOffer(const Catalog& catalog, const std::vector<int32_t>& offer,
               const std::vector<int32_t>& characters, int32_t level, LevelScenario& scenario) {
    scenario.objectAvailability_ = offer;
    for (size_t i = 0; i < catalog.characterTypes_.size(); ++i) {
        scenario.characterAvailability_.push_back(characters[i]);
        scenario.newCharacterFlags_.push_back(
            characters[i] != 0 && catalog.characterTypes_[i]->firstLevel_ == level ? 1 : 0);
    }
    for (const auto& root : catalog.roots_) {
        auto list = std::make_unique<LevelIdList>();
        for (size_t i = 0; i < root->children_.size(); ++i)
            if (NodeOffered(*root->children_[i], offer)) list->ids.push_back(static_cast<int32_t>(i));
        scenario.buildMenuLists_.push_back(std::move(list));
    }
    for (int32_t c = 0; c < kCategoryCount; ++c)
        scenario.categoryWeights_.push_back(CategoryWeight{c, 1.0f + 0.1f * static_cast<float>(c % 5)});
}

// A lesson's arrivals from `first` on, `gap` apart, cycling through the character types offered; every other
// one comes asking for its first wish.
void FillArrivals(const Catalog& catalog, const std::vector<int32_t>& characters, float first, float gap,
                  int32_t count, LevelScenario& scenario) {
    std::vector<int32_t> offered;
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] != 0) offered.push_back(static_cast<int32_t>(i));
    if (offered.empty()) return;
    for (int32_t k = 0; k < count; ++k) {
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->time = first + gap * static_cast<float>(k);
        arrival->characterType = offered[static_cast<size_t>(k) % offered.size()];
        const auto& wishes = catalog.characterTypes_[static_cast<size_t>(arrival->characterType)]->wishList_;
        arrival->wishCategory = k % 2 == 0 && !wishes.empty() ? wishes.front().category_ : -1;
        scenario.arrivals_.push_back(std::move(arrival));
    }
}

// A career level's arrivals, spread evenly from kFirstArrival to the last arrival before closing, cycling
// through the character types offered; every other one comes asking for clothes.
void FillCareerArrivals(const std::vector<int32_t>& characters, int32_t count, LevelScenario& scenario) {
    std::vector<int32_t> offered;
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] != 0) offered.push_back(static_cast<int32_t>(i));
    if (offered.empty() || count < 1) return;
    const float last = kCareerDayLength - kLastArrivalBeforeClosing;
    const float gap = count > 1 ? (last - kFirstArrival) / static_cast<float>(count - 1) : 0.0f;
    for (int32_t k = 0; k < count; ++k) {
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->time = kFirstArrival + gap * static_cast<float>(k);
        arrival->characterType = offered[static_cast<size_t>(k) % offered.size()];
        arrival->wishCategory = k % 2 == 0 ? kCategoryClothes : -1;
        scenario.arrivals_.push_back(std::move(arrival));
    }
}

void AddGoal(LevelScenario& scenario, GoalKind kind, int32_t objectType, int32_t count) {
    auto goal = std::make_unique<LevelGoal>();
    goal->kind = kind;
    goal->objectType = objectType;
    goal->count = count;
    scenario.goals_.push_back(std::move(goal));
}

std::unique_ptr<TutorialStep> Step(int32_t kind, const char* text, int32_t param = -1) {
    auto step = std::make_unique<TutorialStep>();
    step->kind = kind;
    step->param = param;
    if (text) step->SetText(text);
    return step;
}

// The catalogue tab offering `type`; 0 when no tab does.
int32_t TabOffering(const Catalog& catalog, int32_t type) {
    for (size_t i = 0; i < catalog.roots_.size(); ++i)
        for (const auto& leaf : catalog.roots_[i]->children_)
            if (leaf->objectType_ == type) return static_cast<int32_t>(i);
    return 0;
}

// A step waiting for a tab to be clicked. The build menu hints a closed tab the tutorial waits for; the
// first tab is open from the level's start, so the step itself puts its spotlight on that tab's middle.
std::unique_ptr<TutorialStep> OpenTabStep(const char* text, int32_t tab) {
    auto step = Step(kActionOpenTab, text, tab);
    if (tab == 0) {
        step->spotlight = 1;
        step->spotlightX = BuildMenuNode::kFirstTabX + BuildMenuNode::kTabWidth / 2.0f;
        step->spotlightY = BuildMenuNode::kTabY + BuildMenuNode::kTabHeight / 2.0f;
        step->spotlightRadius = BuildMenuNode::kTabWidth / 2.0f;
    }
    return step;
}

// The steps every lesson opens with: the greeting, the lesson's subject, the customers' easy tuning and
// the play button.
void AddOpening(const char* greeting, const std::string& subject,
                std::vector<std::unique_ptr<TutorialStep>>& steps) {
    steps.push_back(Step(kTutorialText, greeting));
    steps.push_back(Step(kTutorialText, subject.c_str()));
    auto tuning = Step(kTutorialTuning, nullptr);
    tuning->tuneWander = 0.5f;
    tuning->tuneReject = 0.5f;
    steps.push_back(std::move(tuning));
    auto open = Step(kTutorialText, "Customers come in only while the shop is open.");
    open->slowsTime = 1;
    steps.push_back(std::move(open));
    steps.push_back(Step(kTutorialNormalSpeed, "Open the shop: press the play button."));
}

// The money step: the customers' purchases answer it, with the speed buttons free meanwhile. A step that
// the first sale answers (the till holding just short of the target) asks for more than what it holds.
void AddEarning(const char* lead, int32_t target, std::vector<std::unique_ptr<TutorialStep>>& steps,
                bool firstSale = false) {
    steps.push_back(Step(kTutorialText, lead));
    const std::string text =
        firstSale ? "Earn money until you have more than " + std::to_string(target - 1) + " in the till."
                  : "Earn money until you have " + std::to_string(target) + " in the till.";
    auto money = Step(kTutorialMoney, text.c_str(), target);
    money->allowsSpeed = 1;
    steps.push_back(std::move(money));
}

// Lesson 1: buying and placing the clothes rail, earning, the fast and pause buttons.
void FillFirstLesson(const Catalog& catalog, int32_t startMoney,
                     std::vector<std::unique_ptr<TutorialStep>>& steps) {
    AddOpening("Welcome to your new shop, %s!", "This is lesson 1 of the shop school.", steps);
    steps.push_back(Step(kTutorialText, "Your shop needs a clothes rail. The build menu at the bottom sells one."));
    // The rail is had only through its tab and icon: each click is a step of its own, or the tutorial
    // would refuse the picking while it waits for the placing.
    steps.push_back(OpenTabStep("Open the shop fittings tab.", TabOffering(catalog, kClothesRailType)));
    steps.push_back(Step(kActionPickItem, "Pick the clothes rail.", kClothesRailType));
    auto place = Step(kActionPlaceDevice, "Place the clothes rail on the floor.", kClothesRailType);
    place->allowsSpeed = 1;
    steps.push_back(std::move(place));
    // The rail has cost money: the step asks for more than what is left, which the first sale brings.
    const int32_t price = catalog.objectTypes_[static_cast<size_t>(kClothesRailType)]->price_;
    AddEarning("Customers pay at the cash desk. Earn some money now.", startMoney - price + 1, steps, true);
    steps.push_back(Step(kTutorialText, "Well done! The fast button makes the day go by quicker."));
    steps.push_back(Step(kTutorialFastSpeed, "Press the fast button."));
    steps.push_back(Step(kTutorialText, "The pause button stops the clock at any time."));
    steps.push_back(Step(kTutorialPause, "Press the pause button."));
}

// Lesson 2: a decoration from its own tab, turned before it is placed, and the shop class it raises.
void FillSecondLesson(const Catalog& catalog, int32_t startMoney,
                      std::vector<std::unique_ptr<TutorialStep>>& steps) {
    AddOpening("Welcome back, %s!", "This is lesson 2 of the shop school: make your shop nicer.", steps);
    steps.push_back(Step(kTutorialText, "Your clothes rail is in place. Nice things make customers stay."));
    steps.push_back(
        OpenTabStep("Open the Decoration & floors tab.", TabOffering(catalog, kLessonDecorationType)));
    steps.push_back(Step(kActionPickItem, "Pick the statue: the grey icon the arrows point at.",
                         kLessonDecorationType));
    // The rotation is asked while the statue is held: the tool turns and the tutorial hears of it. Any
    // type, so that the rotate button blinks for it.
    steps.push_back(Step(kActionRotate, "Turn the statue: press the round arrow button on the left."));
    auto place = Step(kActionPlaceDevice, "Place the statue on the floor.", kLessonDecorationType);
    place->allowsSpeed = 1;
    steps.push_back(std::move(place));
    steps.push_back(Step(kTutorialText, "The bar under your money is the shop class. The statue filled it up."));
    const int32_t price = catalog.objectTypes_[static_cast<size_t>(kLessonDecorationType)]->price_;
    AddEarning("A nicer shop brings more customers. Earn some money now.",
               startMoney - price + kLessonEarning, steps);
    steps.push_back(Step(kTutorialText, "Well done! Decoration makes a shop finer."));
}

// Lesson 3: the panels of a placed object and of a customer, restocking, and moving an object.
void FillThirdLesson(int32_t startMoney, std::vector<std::unique_ptr<TutorialStep>>& steps) {
    AddOpening("Welcome back, %s!", "This is lesson 3 of the shop school: look after your shop.", steps);
    steps.push_back(Step(kTutorialText, "Everything in your shop has a panel that tells you more about it."));
    steps.push_back(Step(kActionSelectDevice, "Click the clothes rail.", kClothesRailType));
    steps.push_back(Step(kActionDeviceInfo, "Press the i button in the panel to read about the rail.",
                         kClothesRailType));
    steps.push_back(Step(kTutorialText,
                         "When the rail is sold out, a red ! shows over it: a click on the rail fills it again."));
    steps.push_back(Step(kTutorialText, "You can move an object to a better place."));
    steps.push_back(Step(kActionMoveDevice, "Press the move button in the panel: the one with four arrows."));
    // Any type: the panel's arrows may have moved the selection on to another object before the move.
    steps.push_back(Step(kActionPlaceDevice, "Put it down in a new place."));
    steps.push_back(Step(kTutorialText, "Customers come in looking for something."));
    // Walking customers are hard to click: the pause button stops them first, and the step that asks for
    // the click lets the clock run but not pause. So the lesson waits until a customer is being served
    // before it asks for the pause, which then holds that customer in the shop. With nobody left in the
    // shop meanwhile, the play button brings the next one.
    auto served = Step(kActionServiceBegun, "Wait for a customer to start shopping.");
    served->allowsSpeed = 1;
    steps.push_back(std::move(served));
    steps.push_back(Step(kTutorialPause, "Press the pause button: the customers stand still."));
    auto customer = Step(kActionSelectCustomer, "Click a customer. Nobody in the shop? Press play and wait.");
    customer->allowsSpeed = 1;
    steps.push_back(std::move(customer));
    // The customers come to a halt meanwhile, or the chosen one could leave and take its panel along.
    auto info = Step(kActionCustomerInfo, "The panel says what the customer wants. Press its i button to read more.");
    info->slowsTime = 1;
    steps.push_back(std::move(info));
    // A selected customer keeps the panel open, and the tutorial refuses every other click until it closes.
    steps.push_back(Step(kActionClosePanel, "Close the panel: press its X button."));
    steps.push_back(Step(kTutorialNormalSpeed, "Press the play button."));
    AddEarning("Happy customers buy more. Earn some money now.", startMoney + kLessonEarning, steps);
    steps.push_back(Step(kTutorialText, "Well done! You know how to run a shop now."));
}

void FillTutorial(const Catalog& catalog, int32_t level, LevelScenario& scenario) {
    auto& steps = scenario.tutorialSteps_;
    if (level == 0)
        FillFirstLesson(catalog, scenario.startMoney_, steps);
    else if (level == 1)
        FillSecondLesson(catalog, scenario.startMoney_, steps);
    else
        FillThirdLesson(scenario.startMoney_, steps);
}

std::vector<uint8_t> Encode(const Street& street, const LevelScenario& scenario) {
    return EncodeLayout(street.layout, scenario);
}

}  // namespace

const CareerLevel* CareerLevelAt(int32_t levelIndex) {
    const int32_t k = levelIndex - kTutorialLevels;
    if (k < 0 || k >= static_cast<int32_t>(std::size(kCareerLevels))) return nullptr;
    return &kCareerLevels[k];
}

std::vector<int32_t> OfferedObjectTypes(const Catalog& catalog, int32_t levelIndex) {
    const CareerLevel* career = CareerLevelAt(levelIndex);
    std::vector<int32_t> offer;
    for (size_t i = 0; i < catalog.objectTypes_.size(); ++i) {
        const ObjectType& type = *catalog.objectTypes_[i];
        bool offered = type.requiredLevel_ <= levelIndex;
        if (career && type.serviceSlots_ >= 0) {
            // The rails up to the one the level names, no other goods.
            const bool rail =
                type.category_ == kCategoryClothes &&
                type.price_ <= catalog.objectTypes_[static_cast<size_t>(career->railType)]->price_;
            offered = rail || static_cast<int32_t>(i) == kCashDeskType ||
                      static_cast<int32_t>(i) == kFittingRoomType;
        }
        offer.push_back(offered ? 1 : 0);
    }
    return offer;
}

std::vector<int32_t> OfferedCharacterTypes(const Catalog& catalog, int32_t levelIndex) {
    // The campaign's shops sell clothes, so its customers are those who come for clothes: one who wants
    // only what the shop cannot have gives up, and enough of them lose a lesson the player did right.
    const bool clothesShop = levelIndex >= 0 && levelIndex < static_cast<int32_t>(CampaignLevels().size());
    std::vector<int32_t> comes;
    for (const auto& type : catalog.characterTypes_) {
        const bool wantsClothes =
            std::any_of(type->wishList_.begin(), type->wishList_.end(),
                        [](const CategoryWeight& w) { return w.category_ == kCategoryClothes; });
        comes.push_back(type->firstLevel_ <= levelIndex && (!clothesShop || wantsClothes) ? 1 : 0);
    }
    return comes;
}

std::vector<uint8_t> BuildCampaignLayout(const Catalog& catalog, int32_t levelIndex) {
    Street street = MakeStreet();
    PlaceDevice(street, 2, 0, kCashDeskType);
    // Clothes are tried on before they are bought: without a fitting room the clothes rail of the first
    // lesson sells nothing.
    PlaceDevice(street, 6, 5, kFittingRoomType);
    if (levelIndex > 0 && levelIndex < kTutorialLevels) PlaceDevice(street, kRailA, kRailB, kClothesRailType);
    LevelScenario scenario;
    const std::vector<int32_t> characters = OfferedCharacterTypes(catalog, levelIndex);
    FillOffer(catalog, OfferedObjectTypes(catalog, levelIndex), characters, levelIndex, scenario);
    const int32_t step = levelIndex + 1;
    if (const CareerLevel* career = CareerLevelAt(levelIndex)) {
        FillCareerArrivals(characters, career->customers, scenario);
        AddGoal(scenario, kGoalGaveUp, -1, kMostGivingUp);
        AddGoal(scenario, kGoalShopPoints, -1, 0);
        AddGoal(scenario, kGoalPlaced, career->railType, 1);
        AddGoal(scenario, kGoalShopValue, -1, career->shopValue);
        AddGoal(scenario, kGoalMoney, -1, career->money);
        AddGoal(scenario, kGoalSales, -1, career->sales);
        scenario.startMoney_ = career->startMoney;
        scenario.dayLength_ = kCareerDayLength;
        scenario.shopPointsTarget_ = static_cast<float>(career->shopPoints);
    } else {
        FillArrivals(catalog, characters, 20.0f, 30.0f, 12 + 4 * levelIndex, scenario);
        // A lesson's goals ask what its steps teach, never what its shop has from the start: a goal met as
        // the lesson opens is ticked, fireworks and all, before the player has done anything. The first
        // lesson places the rail and reaches the shop class with it, the second the statue and the shop
        // class it fills; the third, whose shop stands with both from its start, asks the money its last
        // step asks.
        AddGoal(scenario, kGoalGaveUp, -1, kMostGivingUp);
        scenario.startMoney_ = 1500 + 250 * levelIndex;
        if (levelIndex < kTutorialLevels - 1) {
            AddGoal(scenario, kGoalShopPoints, -1, 0);
            AddGoal(scenario, kGoalPlaced, levelIndex == 0 ? kClothesRailType : kLessonDecorationType, 1);
        } else {
            AddGoal(scenario, kGoalMoney, -1, scenario.startMoney_ + kLessonEarning);
        }
        scenario.dayLength_ = 600.0f;
        // A lesson's shop (cash desk, fitting room and the rail it teaches) reaches its target; the second
        // lesson's needs the statue it teaches too.
        scenario.shopPointsTarget_ = levelIndex == 1 ? kDecoratedLessonShopPoints : kLessonShopPoints;
    }
    static_assert(kLastGoalKind == kGoalSales, "a new goal kind wants a place among the goals above");
    scenario.scoreTarget_ = 2000 * step;
    scenario.highScoreTarget_ = 3000 * step;
    if (levelIndex < kTutorialLevels) FillTutorial(catalog, levelIndex, scenario);
    // The finished shop's window names the shop by its address, as the map does.
    const auto& levels = CampaignLevels();
    const std::string title = levelIndex >= 0 && levelIndex < static_cast<int32_t>(levels.size())
                                  ? levels[static_cast<size_t>(levelIndex)].address
                                  : "Level " + std::to_string(step);
    scenario.SetTitle(title.c_str());
    const CareerLevel* career = CareerLevelAt(levelIndex);
    scenario.SetDescription(career ? career->description : "A small shop to learn the trade in.");
    AddStreetScenery(levelIndex, scenario);
    return Encode(street, scenario);
}

std::vector<uint8_t> BuildFreePlayLayout(const Catalog& catalog, int32_t freeIndex) {
    Street street = MakeStreet();
    PlaceDevice(street, 2, 0, kCashDeskType);
    PlaceDevice(street, 4, 1, kBookShelfType);
    PlaceDevice(street, 4, 4, kClothesRailType);
    PlaceDevice(street, 6, 5, kFittingRoomType);
    PlaceDevice(street, 2, 5, kSodaType);
    const int32_t everything = static_cast<int32_t>(CampaignLevels().size()) + freeIndex;
    LevelScenario scenario;
    FillOffer(catalog, OfferedObjectTypes(catalog, everything), OfferedCharacterTypes(catalog, everything),
              everything, scenario);
    // Customers come at once and wish for what the shop already has: clothes, books and a soda.
    constexpr int32_t kWishes[] = {kCategoryClothes, kCategoryBooks, kCategorySoda,
                                   kCategoryClothes, kCategoryBooks, -1};
    for (int32_t k = 0; k < 18; ++k) {
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->time = 2.0f + 12.0f * static_cast<float>(k);
        arrival->characterType = k % static_cast<int32_t>(std::max<size_t>(catalog.characterTypes_.size(), 1));
        arrival->wishCategory = kWishes[k % 6];
        scenario.arrivals_.push_back(std::move(arrival));
    }
    AddGoal(scenario, kGoalMoney, -1, 5000);
    AddGoal(scenario, kGoalSales, -1, 50);
    scenario.startMoney_ = 3000;
    scenario.dayLength_ = 300.0f;
    scenario.SetTitle("Corner Shop");
    scenario.SetDescription("Your own shop, open every day.");
    AddStreetScenery(everything, scenario);
    return Encode(street, scenario);
}

}  // namespace mkdata
