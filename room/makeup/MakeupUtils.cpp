// Dress-up item and decoration utilities over the icon tables, the save
// data (locks and worn items) and the heart account.
#include "room/makeup/MakeupUtils.h"

#include "RZFramework/RZLibrary/ext/database/DatabaseTypes.h"
#include "config/ConfigDataTemplate.h"
#include "config/DecorationIconTemplate.h"
#include "config/MakeupIconTemplate.h"
#include "engine/containers/TextValues.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// One kind of item: its key letter and where the save data keeps the index
// worn. Its menu category is its type.
struct Kind {
    makeup_type type;
    const char* letter;
    // The getter hands the index back through its pointer. Its own return value is not looked at
    // in this code.
    int (DataPortal::*worn)(int*);
    int (DataPortal::*wear)(int);
};

// Each type stands here once, and the lookups by type and by letter both walk this table. The
// gloves row names the first slot only; the second is reached by name in getSecondSelectedItem and
// saveSelectedItem.
constexpr Kind kKinds[] = {
    {makeup_accessory, "A", &DataPortal::getPrincessAccessory, &DataPortal::setPrincessAccessory},
    {makeup_crown, "C", &DataPortal::getPrincessCrown, &DataPortal::setPrincessCrown},
    {makeup_dress, "D", &DataPortal::getPrincessDress, &DataPortal::setPrincessDress},
    {makeup_gloves, "G", &DataPortal::getPrincessGloves, &DataPortal::setPrincessGloves},
    {makeup_hair, "H", &DataPortal::getPrincessHair, &DataPortal::setPrincessHair},
};

// Gloves with an index up to this one fill the first slot.
constexpr int kLastFirstSlotGloves = 4;
// Differs from the first slot's -1 because saveSelectedItem gets no slot argument and has to tell
// from the index which slot to clear.
constexpr int kNoSecondGloves = -2;

// Null for makeup_none and for a number cast to makeup_type that has no row, so callers test the
// result before using it. The pointer leads into the constant table and stays valid.
const Kind* kindOf(makeup_type type) {
    for (const Kind& kind : kKinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

// The number after the key's first character, minus 1.
int indexAfterLetter(std::string_view key) { return key.empty() ? -1 : eng::textToInt(key.substr(1)) - 1; }

const MakeupIconTemplate* makeupRecord(makeup_type type, int index) {
    return ConfigDataTemplate<MakeupIconTemplate>::find(MakeupUtils::getMakeupItemKeyFromIndex(type, index));
}

const DecorationIconTemplate* decorationRecord(std::string_view key) {
    return ConfigDataTemplate<DecorationIconTemplate>::find(key);
}

int readWorn(int (DataPortal::*worn)(int*)) {
    // Starts at -1 so that a getter that writes nothing reads as nothing worn.
    int index = -1;
    (DataPortal::getInstance()->*worn)(&index);
    return index;
}

// The save data's first-run defaults write a heart lock per dress-up item
// with these conversions; registered before any launch opens the save data.
[[maybe_unused]] const bool kIndexingRegistered = [] {
    // Runs while statics are initialised, in no fixed order against other source files. That works
    // for the two conversions because they need only the constexpr table and text parsing.
    DataPortal::setMakeupItemIndexing(
        {&MakeupUtils::getMakeupItemTypeByCategory, &MakeupUtils::getMakeupItemIndexFromKey});
    return true;
}();

}  // namespace

const char* MakeupUtils::getMakeupItemNamePrefix(makeup_type type) {
    const Kind* kind = kindOf(type);
    return kind ? kind->letter : "";
}

std::string MakeupUtils::getMakeupItemKeyFromIndex(makeup_type type, int index) {
    return HXUtils::stringAddInt(getMakeupItemNamePrefix(type), index + 1, 3);
}

int MakeupUtils::getMakeupItemIndexFromKey(std::string_view key) { return indexAfterLetter(key); }

makeup_type MakeupUtils::getMakeupItemTypeByKey(std::string_view key) {
    for (const Kind& kind : kKinds) {
        // The empty test must come before front(), which is undefined on an empty view. Only the
        // first character counts, and its case matters: a decoration key such as "D003" also
        // answers makeup_dress, so the caller has to know which sort of key it holds.
        if (!key.empty() && key.front() == kind.letter[0]) return kind.type;
    }
    return makeup_none;
}

int MakeupUtils::getCategoryIndexFromKey(std::string_view nodeName) {
    // "Cat003" gives "003" and so 3. The size test also keeps substr from throwing on a name
    // shorter than three characters.
    return nodeName.size() > 3 ? eng::textToInt(nodeName.substr(3)) : 0;
}

makeup_type MakeupUtils::getMakeupItemTypeByCategory(int category) {
    // The cast may yield a value that no enumerator has; the table search turns it into
    // makeup_none.
    const Kind* kind = kindOf(static_cast<makeup_type>(category));
    return kind ? kind->type : makeup_none;
}

int MakeupUtils::getMakeupItemCategoryByType(makeup_type type) { return kindOf(type) ? type : -1; }

// Index 0 gives "hair01", index 9 "hair10".
std::string MakeupUtils::getHairSkinName(int index) { return HXUtils::stringAddInt("hair", index + 1, 2); }

std::string MakeupUtils::getMakeupItemFileName(makeup_type type, int index) {
    const MakeupIconTemplate* record = makeupRecord(type, index);
    // Folder and name are joined with nothing between them, so any slash has to be in the table's
    // own text.
    return record ? record->iconFolder + record->iconName + ".png" : std::string();
}

int MakeupUtils::getMakeupItemPrice(makeup_type type, int index) {
    const MakeupIconTemplate* record = makeupRecord(type, index);
    // This table keeps the price as text, while the decoration table keeps a number.
    return record ? eng::textToInt(record->heartPrice) : 0;
}

bool MakeupUtils::isMakeupItemHeartLocked(makeup_type type, int index) {
    // Stays 0 when the read writes nothing, which makes an item without a saved lock free.
    int lock = 0;
    DataPortal::getInstance()->getMakeupLockStatus(type, index, &lock);
    return lock > 0;
}

bool MakeupUtils::purchaseMakeupItem(makeup_type type, int index) {
    return HeartAccount::buyMakeupItem(type, index, getMakeupItemPrice(type, index));
}

int MakeupUtils::getSelectedItem(makeup_type type) {
    const Kind* kind = kindOf(type);
    return kind ? readWorn(kind->worn) : -1;
}

int MakeupUtils::getSecondSelectedItem(makeup_type) { return readWorn(&DataPortal::getPrincessGloves2); }

void MakeupUtils::saveSelectedItem(makeup_type type, int index) {
    const Kind* kind = kindOf(type);
    if (!kind) return;
    DataPortal* save = DataPortal::getInstance();
    // Index 4 goes to the first slot, 5 to the second, -2 to the second and -1 to the first. Only
    // one slot is written, so the other pair of gloves keeps its saved index. For other kinds the
    // index is saved as it comes.
    if (type == makeup_gloves && (index == kNoSecondGloves || index > kLastFirstSlotGloves)) {
        save->setPrincessGloves2(index);
    } else {
        (save->*kind->wear)(index);
    }
}

// The letter is not looked at: "T001" and "D001" both give 0.
int MakeupUtils::getDecorationItemIndex(std::string_view key) { return indexAfterLetter(key); }

std::string MakeupUtils::getDecorationItemFileName(std::string_view key) {
    const DecorationIconTemplate* record = decorationRecord(key);
    return record ? record->iconFolder + record->iconName + ".png" : std::string();
}

int MakeupUtils::getDecorationItemPrice(std::string_view key) {
    const DecorationIconTemplate* record = decorationRecord(key);
    return record ? record->heartPrice : 0;
}

bool MakeupUtils::isDecorationItemHeartLocked(std::string_view key) { return getDecorationItemPrice(key) > 0; }
