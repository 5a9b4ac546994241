// Names for new customers: a first name of the customer's sex and a surname that nobody on the street
// wears together already.
#include "base/utility.h"
#include "game/game_data.h"
#include "game/name_tables.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/customer.h"

// A first name and a surname that no customer of the same sex on the street wears together; after as
// many draws as there are combinations the last draw stands. Nothing without the name tables. Returns 0.
int32_t Level::PickUnusedCustomerName(int32_t female, int32_t* first, int32_t* surname) {
    NameTables* names = GetServices().gameData ? GetServices().gameData->GetNameTables() : nullptr;
    if (!names) return 0;
    const int32_t surnames = static_cast<int32_t>(names->surnames_.size());
    const int32_t firsts =
        static_cast<int32_t>((female != 0 ? names->firstNames1_ : names->firstNames2_).size());
    const int64_t combinations = static_cast<int64_t>(surnames) * firsts;
    const int32_t sex = female != 0 ? 1 : 0;
    int32_t s = 0, f = 0;
    // A street that holds every combination (or a list that is empty) keeps the last draw instead of
    // drawing for ever.
    for (int64_t draws = 1;; ++draws) {
        s = RandomInt(surnames);
        f = RandomInt(firsts);
        bool taken = false;
        for (const auto& customer : street_.customers)
            if ((customer->female_ != 0 ? 1 : 0) == sex && customer->firstNameIndex_ == f &&
                customer->surnameIndex_ == s) {
                taken = true;
                break;
            }
        if (!taken || draws >= combinations) break;
    }
    if (first) *first = f;
    if (surname) *surname = s;
    return 0;
}

// The customer at a place of the list, null outside it.
Customer* Level::GetCustomer(int32_t index) const {
    if (index < 0 || index >= GetCustomerCount()) return nullptr;
    return street_.customers[static_cast<size_t>(index)].get();
}

// Filled by the customer work: the object type the customer's wish bubble shows, and the mood change
// of a shop-class change.
int32_t Level::ResolveCustomerWantedType(Customer& customer) {
    return customer.ResolveWantedType();
}

int32_t Level::StartCustomerMoodChange(Customer& customer, int32_t direction) {
    customer.StartMoodChange(static_cast<float>(direction));
    return 0;
}

// 0 while the hovered customer shows its wish bubble, or while another customer than the selected one
// is the hover candidate and shows its bubble; else 1.
int32_t Level::IsCustomerSelectable() const {
    const auto showsBubble = [this](int32_t id) {
        const Customer* customer = street_.FindCustomerById(id);
        return customer && customer->showBubble_ != 0;
    };
    if (showsBubble(tools_.hoveredCustomer)) return 0;
    if (tools_.selectedCustomer < 0 || tools_.hoverCustomerCandidate == tools_.selectedCustomer) return 1;
    return showsBubble(tools_.hoverCustomerCandidate) ? 0 : 1;
}
