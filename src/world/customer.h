// One shopper on the street: arrives with a short list of wishes (categories of shop objects), walks to the
// quickest object of each wished category, queues, is served, tries items on, pays and leaves happy, or
// loses its patience and leaves angry. Its mood sinks while it waits or finds nothing and rises when it is
// served or the shop improves.
//
// The work is split by topic: customer.cpp (life, wishes, moods, leaving), customer_walk.cpp (walking plans
// and position), customer_think.cpp (what to do next), customer_complete.cpp (what a finished service does),
// customer_update.cpp (the per-tick update) and customer_phases.cpp (the mood of each pursuit phase and the
// impulse weighing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/object_category.h"
#include "platform/d3dmath.h"

struct CategoryWeight;
class CharacterType;
class EffectParticle;
class IDirect3DDevice8;
class Level;
class ObjectType;
class PlacedObject;
struct TileSpot;

// What a completed wish leaves behind; indexes of Customer::itemShown_ and itemAlpha_.
enum ItemPicture : int32_t {
    kFirstOnTrial = 0,
    kFirstBought = 1,
    kSecondOnTrial = 2,
    kSecondBought = 3,
    kItemPictureCount = 4,
};

// What the customer thinks about (Customer::icon_) besides a category.
enum CustomerIcon : int32_t {
    kIconNothing = -3,
    kIconAngry = -2,
    kIconWaiting = -1,
};

// Mood levels of Customer::GetMoodLevel.
enum MoodLevel : int32_t {
    kMoodContent = 0,
    kMoodNeutral = 1,
    kMoodAngry = 2,
};

class Customer {
public:
    // A customer of the character type on tile (x, y), on a random inner sub-cell, with a name not worn by
    // another customer of the street; without a valid character type it asks to be removed at once.
    Customer(int32_t characterTypeId, int32_t tileX, int32_t tileY);
    // A bare record without id, type or place (no random draws, no level touched); tests fill its fields.
    Customer();
    virtual ~Customer();
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    // ---- Virtual operations, in slot order ----
    // One tick; `now` is the frame time in milliseconds. Returns 0.
    virtual int32_t Update(uint32_t now);
    // Drawing on the street (customer_draw.cpp): nothing for a customer shown inside an object, nor twice
    // in one frame. Returns 0.
    virtual int32_t Render(int32_t frameArg, IDirect3DDevice8* device);

    // ---- Decisions (customer_think.cpp) ----
    // Decides what to do next; entry 1 (once, on arrival) draws the wish list and returns 1, else 0.
    int32_t Think(int32_t entry);

    // ---- Wishes and moods (customer.cpp) ----
    // The arrival's wish category (-1 none), taken before the wish list. Returns 0.
    int32_t SetWish(int32_t category);
    // +1 when the shop class rises, -1 when it falls: a mood change of amount x maximum x the shop-class
    // step over 25 tick units per unit. 0, or E_FAIL without a character type.
    int32_t StartMoodChange(float amount);
    // Service begins: a mood rise of the service-start step over 75 tick units. 0, or E_FAIL.
    int32_t StartServiceMoodBoost();
    // Counts the customer as approaching its target object. Returns 0.
    int32_t AnnounceToTarget();
    // Leaves the old target object (slot, queue or approach) and approaches the new one.
    int32_t SetTarget(int32_t objectId);
    int32_t GetTarget() const { return target_; }
    // presenceFade x coverFade x serviceAlpha; 0 means invisible.
    float GetAlpha() const { return presenceFade_ * coverFade_ * serviceAlpha_; }
    // The object type shown in the wish bubble, -1 for none.
    int32_t ResolveWantedType();
    static int32_t GetMoodLevel(float mood, float maximum);
    static void GetMoodColour(float mood, float maximum, int32_t* r, int32_t* g, int32_t* b);
    static float GetMoodMeterFrame(float mood, float maximum);
    // 1 (and the next listed wish is dropped with the current one) at or below a third of the maximum.
    int32_t CheckLowMood(float mood, float maximum);
    // The category to pursue next: the arrival's wish, else the front of the list, replaced by one the shop
    // can satisfy when it cannot.
    int32_t ChooseNextWish();
    // Gives a wish up whose category turned out impossible.
    int32_t AbandonWish();
    int32_t UpdateItemDisplay();
    int32_t GiveUpAndLeave();
    // Nothing while the customer still walks.
    int32_t FinishAndLeave();
    // Strolls to random free floor tiles between wishes.
    int32_t Wander();
    // Weighs the impulse objects of the character type; `force` ignores the mood. Returns 0.
    int32_t ConsiderImpulse(int32_t force);

    // ---- Walking (customer_walk.cpp) ----
    // Walk plans to tile (x, y), sub-cell (i, j) (a negative index is drawn at random): over the tiles, or
    // over the sub-cells. Return 0.
    int32_t WalkTo(int32_t x, int32_t y, int32_t i, int32_t j);
    int32_t WalkWithinSubCells(int32_t x, int32_t y, int32_t i, int32_t j);
    // After the shop's objects were rearranged: plan again, or stop where one stands.
    int32_t ReplanPath();
    // Moves the customer out from under an object placed over it.
    int32_t LeaveObjectFootprint();
    // Position, with tile and sub-cell recomputed from it.
    int32_t SetPosition(const D3DXVECTOR3& point);
    bool IsWalking() const { return !path_.empty(); }

    // ---- What the drawing and the money texts need ----
    // The character type's animation slot of the current pose.
    int32_t GetAnimSlot() const;
    // Where money paid by this customer rises: the top of its mood bar.
    D3DXVECTOR3 GetMoneyTextPosition() const;
    // The animation position of the body sprite (0..1); it also rewinds the walk to its starting phase
    // while the customer stands.
    float GetAnimFrame();
    // The walk phase while walking, else 0: the animation position of the carried items.
    float GetWalkFrame() const { return IsWalking() ? walkPhase_ : 0.0f; }
    // Drawing by the object that serves the customer at its customer point (x, y, z): only in the two
    // poses shown inside an object. Returns 0.
    int32_t RenderInObject(float x, float y, float z, int32_t frameArg, IDirect3DDevice8* device);
    // The mouse tests matching the two drawings; a hit is left in the level's hover state. Return 0.
    int32_t HitTest();
    int32_t HitTestInObject(float x, float y, float z);
    // 1 in the poses that an object draws (sitting or lying inside it).
    bool IsShownInObject() const { return actionPose_ == 1 || actionPose_ == 7; }
    // Null while the customer has no name.
    const char* GetName() const { return name_.empty() ? nullptr : name_.c_str(); }

    // Fields, in the order the customer keeps them.
    int32_t forcedWish_ = -1;
    int32_t happyCuePending_ = 0;
    int32_t dropNextWish_ = 0;
    float wishGiveUpTimer_ = 0.0f;
    int32_t impulseUsed_ = 0;
    float impulseSearchTime_ = 0.0f;
    int32_t impulseAbsent_ = 0;
    float actionAnimStep_ = 0.04f;
    float actionAnimPhase_ = 0.0f;
    int32_t actionPose_ = -1;
    float idleAnimStep_ = 0.04f;
    int32_t idleAnim_ = -1;
    int32_t angerParticleCount_ = 0;
    float angerPhase_ = 0.0f;
    float angerAlpha_ = 1.0f;
    int32_t angry_ = 0;
    int32_t furious_ = 0;
    float angerPulse_ = 0.0f;
    float angerPulseStep_ = 0.0f;
    int32_t wishBuyable_ = 1;
    float particleClock_ = 0.0f;
    std::vector<std::unique_ptr<EffectParticle>> particles_;
    int32_t previousWish_ = -1;
    int32_t voice_ = 0;
    int32_t tutorialWantsCustomer_ = 0;
    int32_t tutorialWantsItem_ = 0;
    float overlayAlpha_ = 1.0f;
    float highlightPulse_ = 0.0f;
    float highlightPulseStep_ = 0.1f;
    int32_t thoughtShown_ = 0;
    int32_t icon_ = kIconNothing;
    const char* thought_ = nullptr;
    const char* phrase_ = nullptr;
    std::string name_;
    int32_t female_ = 1;
    int32_t firstNameIndex_ = -1;
    int32_t surnameIndex_ = -1;
    int32_t finished_ = 0;
    int32_t gaveUp_ = 0;
    int32_t bubbleTypeIndex_ = -1;
    int32_t drawnThisFrame_ = 0;
    float impulseWeight_ = 0.0f;
    int32_t resumeWish_ = 0;
    float pace_ = 1.0f;
    float serviceAlpha_ = 1.0f;
    int32_t bubbleHovered_ = 0;
    float calmFade_ = 0.0f;
    int32_t showBubble_ = 0;
    int32_t bubbleCategory_ = 0;
    float bubbleAlpha_ = 0.0f;
    int32_t keepsItem_ = 0;
    int32_t itemShown_[kItemPictureCount] = {};
    float itemAlpha_[kItemPictureCount] = {};
    int32_t firstItem_ = 0;   // 0 none, 1 taken or on trial, 2 accepted
    int32_t secondItem_ = 0;  // the same for a second item
    int32_t basketTotal_ = 0;
    int32_t itemPrice_ = 0;
    std::vector<int32_t> wishList_;
    float idleClock_ = 0.0f;
    float idleTurnTime_ = 0.0f;
    int32_t turnStep_ = 1;
    float wanderMoveClock_ = 0.0f;
    float wanderMoveInterval_ = 0.0f;
    int32_t target_ = -1;
    int32_t wish_ = kCategoryNone;  // kCategoryNone while wandering, kWishLeaving on the way out, else 1..37
    float wanderClock_ = 0.0f;
    float wanderTime_ = 0.0f;
    float walkPhase_ = 0.0f;
    int32_t direction_ = 0;
    float coverFade_ = 1.0f;
    int32_t id_ = -1;
    float presenceFade_ = 0.0f;
    uint32_t lastUpdateTime_ = 0;
    int32_t removeMe_ = 0;
    int32_t characterType_ = -1;
    float mood_ = 0.0f;
    float moodChangeRate_ = 0.0f;
    float moodChangeLeft_ = 0.0f;
    D3DXVECTOR3 position_{-100.0f, -100.0f, 0.0f};
    int32_t tileX_ = 0, tileY_ = 0;
    int32_t subI_ = 0, subJ_ = 0;
    int32_t pathGoal_[4] = {-1, -1, -1, -1};
    std::vector<D3DXVECTOR3> path_;
    // Exit searches in a row that found no way (a customer that cannot get out fades where it stands).
    int32_t exitSearchFailures_ = 0;
    int32_t wayToObjectFailures_ = 0;  // walks to the pursued object's spots that found no way, in a row

private:
    // The values one update shares with its phases.
    struct Tick {
        float dt = 0.0f;
        float rate = 0.0f;       // the clock's rate: speed value x the tutorial's time factor
        float gate = 1.0f;       // 0 while the tutorial holds the clock: no mood loss
        float spendRamp = 0.0f;  // the spend factor, ramped in over the first part of the day
        float oldMood = 0.0f;
        int32_t oldLevel = 0;
        bool reachedMax = false;
        bool searching = false;
        bool waiting = false;
        bool hidden = false;
        bool selected = false;
    };

    const CharacterType* Type() const;
    float MaximumMood() const;
    float MoodRatio() const;
    bool MoodChangeRuns() const { return moodChangeLeft_ != 0.0f; }

    // customer.cpp
    void DropCompletedWish();
    // The item state that is 1 becomes `to` (the first item before the second).
    void SettleItemOnTrial(int32_t to);
    void TakeItem();
    void AcceptItemOnTrial();
    // The item on trial goes into the basket and its wish is done: the customer goes on to its next listed
    // wish, or to the cash desk once the list is done or, with `dayOver`, the shop closes.
    void BuyItemOnTrial(bool dayOver);
    void ChooseExit(int32_t* x, int32_t* y) const;
    // Walks to a random inner sub-cell of the exit tile (x, y).
    void WalkToExit(int32_t x, int32_t y);
    void WalkOut();
    void SetPhrase(int32_t wish, int32_t index);
    void SetGeneralPhrase(int32_t index);

    // customer_walk.cpp
    int32_t PlanWalk(int32_t x, int32_t y, int32_t i, int32_t j, bool subCellSearch);
    void WalkBackToSubCellCentre();
    bool IsAt(int32_t tileX, int32_t tileY, int32_t i, int32_t j) const;
    void MoveOccupancy(int32_t oldX, int32_t oldY, int32_t oldI, int32_t oldJ);

    // customer_think.cpp
    void ThinkOnArrival();
    void ThinkWandering();
    void ThinkPursuit();
    void LeaveAtClosing();
    void HeadFor(const TileSpot& spot);
    bool SwitchToQuickerObject();

    // customer_complete.cpp
    void Complete(PlacedObject& object);
    void CompleteTryOn(const ObjectType& type);
    void CompleteFitting();
    void CompleteCheckout();
    void CompleteImpulse(const ObjectType& type);
    void CompleteDirect(const ObjectType& type);
    void AfterCompletedWish();
    int32_t PriceOf(const ObjectType& type) const;

    // customer_draw.cpp
    struct DrawLayout;
    struct DrawLook;
    bool FindDrawLayout(const D3DXVECTOR3& at, DrawLayout* layout);
    void Draw(const D3DXVECTOR3& at, int32_t frameArg, IDirect3DDevice8* device);
    float DrawOpacity(const DrawLayout& layout) const;
    void DrawBubble(IDirect3DDevice8* device, const DrawLayout& layout, const DrawLook& look);
    void DrawBubbleType(IDirect3DDevice8* device, const DrawLayout& layout, const ObjectType& type,
                        float alpha);
    void DrawStockSign(IDirect3DDevice8* device, const DrawLayout& layout, const ObjectType& type,
                       int32_t typeIndex, float alpha);
    void DrawMoodBar(IDirect3DDevice8* device, const DrawLayout& layout, const DrawLook& look) const;
    void DrawBodyAndItems(IDirect3DDevice8* device, const DrawLayout& layout, const DrawLook& look);
    void HitTestAt(const D3DXVECTOR3& at);

    // customer_update.cpp
    void BeginTick(uint32_t now);
    void RunFades();
    void RunImpulseSearch();
    void RunBubbleAndFocus();
    void RunMoodChange();
    void RunIcon();
    void RunIdleAndAction();
    void RunWalk();
    void RunLeaving();
    void RunOccupancy(int32_t oldX, int32_t oldY, int32_t oldI, int32_t oldJ);
    void RunTutorialHighlight();
    void RunMoodsShown();
    void StepAngerPulse(float dt);
    void StepAngerEpisode(float dt);
    void EmitMoodParticles(bool rose);
    void RunParticles();
    void NewIdleChoice();
    void PlayVoiceCue(int32_t maleCue, int32_t femaleCue) const;
    // The animation step of the character's sprite in that slot: the base step, slowed for an animation of
    // more frames than the reference.
    static float AnimStepOfSlot(const CharacterType& type, int32_t slot);
    void SpawnParticle(int32_t kind);

    // customer_phases.cpp
    void RunWishPhase();
    void PhaseSearching();
    void PhaseHeading(PlacedObject& object);
    void PhaseQueued(PlacedObject& object);
    void PhaseServed(PlacedObject& object);
    void WeighAndLoseMood(PlacedObject& object, float d);
    void LoseMood(float delta);
    bool IsImpulseWish() const;
    bool GoalsStopMoodLoss() const;
    // The impulse worth the most over the cost of walking to its quickest placed device and waiting there,
    // when any is worth its cost; `anyPlaced` says whether some impulse had a usable device at all.
    struct PlacedImpulse {
        const CategoryWeight* entry = nullptr;
        int32_t device = -1;
        bool anyPlaced = false;
    };
    PlacedImpulse BestPlacedImpulse(const CharacterType& character, Level& level) const;
    // The impulse whose type on offer at this level is worth the most, placed or not, with that type.
    const CategoryWeight* BestMissingImpulse(const CharacterType& character, const ObjectType** type) const;
    // Turns the customer to an impulse of `category`, to come back to its wish afterwards.
    void TakeImpulse(int32_t category, float weight, int32_t device);

    Tick tick_;

private:
    // Ids of customers made while no level exists.
    static int32_t unownedIdCounter_;
    // The ids a level hands out to its customers when no gap in its id map can be reused; never reset, so
    // they keep growing over all levels played.
    static int32_t nextLevelId_;
    friend class Level;
};
