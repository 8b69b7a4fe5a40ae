// The tea table: set-up with the drawn table and the layout's checks, the
// kind cycle, the sounds and the completion (see P003.h; the items, their
// copies and the finger hint are in P003Items.cpp). Stands on the scene
// base, the layout loader, the keyed sound controller and the scene
// manager, which builds this stage for a hidden plate's "P003".
#include "activities/activities1/p003/P003.h"

#include <algorithm>
#include <utility>

#include "activities/activities1/p003/TeaWareBase.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Draws the pictures for the table once, then runs the same cycle for each kind. The drawn
// pictures are kept by key, and both the panel check and the silhouettes read them through
// outlinePicture, so what was checked is what is shown. In a cycle the table slides in,
// doCheckDisplayTeaware shows the outlines of m_moveStatus, and onMoveInChildTeaware moves that
// status on by one before the panel comes up. From then on the status is one past the kind being
// laid, which the sounds and the completion depend on. update runs beside this, clearing copies
// and starting the hint after idle time.
constexpr const char* kTag = "P003";
constexpr const char* kSoundGroup = "p003";

// A hidden plate's "P003" leads here.
const bool kRegistered = SceneManager::registerScene(SceneId::kTeaTable, P003::scene);

// Rows stand in enum order because kindOf takes the value minus one as the index. The keys must
// differ, since they index the maps of drawn pictures.
const std::array<P003::TeaKind, 5> kTeaSetImageNames = {{
    {kMoveCutleryPlacemat, "Antependium", {"placemat001.png", "placemat002.png", "placemat003.png"}, "antepentium",
     "antependium_panel", false},
    {kMoveCutleryPlate, "Plate", {"dish001.png", "dish002.png", "dish003.png"}, "plate", "plate_panel", true},
    {kMoveCutleryCup, "Cup", {"teacup001.png", "teacup002.png", "teacup003.png"}, "cup", "cup_panel", true},
    {kMoveCutleryTeapot, "Teapot", {"teapot001.png", "teapot002.png", "teapot003.png"}, "teapot", "teapot_panel",
     false},
    {kMoveCutleryFlower, "Paper", {"flowers.png", "napkin001.png", "napkin002.png"}, "flower", "other_panel", false},
}};

std::string picturePath(const std::string& name) { return P003::kImageFolder + name; }

}  // namespace

eng::Scene* P003::scene() { return sceneWithLayer<P003>(); }

const std::array<P003::TeaKind, 5>& P003::kinds() { return kTeaSetImageNames; }

// Out-of-range values are clamped, so kMoveCutleryNone (6) would give the flower row; the cycle
// steps test for it before they call this.
const P003::TeaKind& P003::kindOf(kMoveCutlery kind) {
    const int index = std::clamp(static_cast<int>(kind), 1, 5) - 1;
    return kTeaSetImageNames[static_cast<size_t>(index)];
}

P003::P003() = default;

P003::~P003() = default;

// The position in this list is the index given to outlinePicture, so the order of the children
// decides which drawn picture an outline gets.
std::vector<HXSprite*> P003::outlinesOf(const HXLayer* target) {
    std::vector<HXSprite*> outlines;
    if (!target) return outlines;
    for (eng::Node* child : target->getChildren()) {
        if (auto* outline = dynamic_cast<HXSprite*>(child)) outlines.push_back(outline);
    }
    return outlines;
}

// Goes one level into groups; sprites nested deeper are not found and would get no touch handlers.
std::vector<HXSprite*> P003::itemsOf(const HXLayer* panel) {
    std::vector<HXSprite*> items;
    if (!panel) return items;
    for (eng::Node* child : panel->getChildren()) {
        if (auto* group = dynamic_cast<HXLayer*>(child)) {
            for (eng::Node* grouped : group->getChildren()) {
                if (auto* item = dynamic_cast<HXSprite*>(grouped)) items.push_back(item);
            }
        } else if (auto* item = dynamic_cast<HXSprite*>(child)) {
            items.push_back(item);
        }
    }
    return items;
}

// ---- set-up

bool P003::init() {
    if (!PBase::init()) return false;
    // checkLayout must pass before the lines below, which use the table and the panels without
    // testing for null.
    if (!loadLayout(kLayout, kTableLayoutZOrder) || !checkLayout()) return false;
    // The scene manager's preload of "P003" finds none of the table's
    // voices: the sound table writes their group in lower case.
    Common::sound.preload(kSoundGroup);
    HXUtils::randomize();
    // Taken before anything slides: these are the places the table and the panels return to
    // between kinds.
    doSaveTeawarePosition();
    // The draw comes before panelCovers, which compares the panels with the drawn pictures.
    onRandDisplayTeaware();
    bool covered = true;
    // The call stands first so that the shortfalls of later kinds are logged too.
    for (const TeaKind& kind : kinds()) covered = panelCovers(kind) && covered;
    if (!covered) return false;
    for (const TeaKind& kind : kinds()) doInitEvent(kind.panel);
    scheduleUpdate();
    return true;
}

bool P003::checkLayout() const {
    bool ok = layoutSprite("teaware") != nullptr;
    ok = layoutSprite("tips") != nullptr && ok;
    for (const TeaKind& kind : kinds()) {
        ok = layoutLayer(kind.panel) != nullptr && ok;
        const HXLayer* target = layoutLayer(kind.target);
        if (!target) {
            ok = false;
        } else if (outlinesOf(target).empty()) {
            eng::logPrint(eng::LogPriority::Error, kTag, "%s: the target \"%s\" has no outline pictures", kLayout,
                          kind.target);
            ok = false;
        }
    }
    return ok;
}

bool P003::panelCovers(const TeaKind& kind) const {
    // One item lays an all-at-once kind; a one-by-one kind takes an item per outline.
    std::map<std::string, int> needed;
    const size_t outlines = outlinesOf(layoutLayer(kind.target)).size();
    // Counts how often each picture is needed. Four plate outlines drawn as A, B, A, C need two
    // items of A and one each of B and C; an all-at-once kind needs one item of its single
    // picture. The folder is put in front because the items are compared by their full file name.
    for (size_t i = 0; i < (kind.single ? outlines : 1); ++i) ++needed[picturePath(outlinePicture(kind, i))];
    const std::vector<HXSprite*> items = itemsOf(layoutLayer(kind.panel));
    bool ok = true;
    for (const auto& [picture, count] : needed) {
        const auto held = std::count_if(items.begin(), items.end(),
                                        [&](const HXSprite* item) { return item->getSpriteFileName() == picture; });
        // More items than needed are fine; they are the other candidates on the panel.
        if (held >= count) continue;
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: the panel \"%s\" holds %d of %s, the table needs %d", kLayout,
                      kind.panel, static_cast<int>(held), picture.c_str(), count);
        ok = false;
    }
    return ok;
}

void P003::doSaveTeawarePosition() {
    layoutSprite("teaware")->saveCurrentPosition();
    for (const TeaKind& kind : kinds()) layoutLayer(kind.panel)->saveCurrentPosition();
}

std::vector<std::string> P003::drawPictureList(const TeaKind& kind) const {
    const size_t outlines = outlinesOf(layoutLayer(kind.target)).size();
    // Rounds up so that the list covers the skipped entries as well as the outlines. Six outlines
    // give (3 + 6 + 2) / 3 = 3 copies, or 9 entries, of which 3 to 8 are shown; seven outlines
    // give 4 copies, or 12 entries. The number of copies is also the most times one picture can be
    // asked for.
    const size_t copies = std::max<size_t>(3, (kFirstShownEntry + outlines + kind.images.size() - 1) / kind.images.size());
    std::vector<std::string> list;
    for (size_t copy = 0; copy < copies; ++copy) list.insert(list.end(), kind.images.begin(), kind.images.end());
    // Each entry is swapped with one at or before its own place, which mixes the list without
    // changing how often a picture occurs.
    for (size_t i = 1; i < list.size(); ++i) {
        const auto j = static_cast<size_t>(HXUtils::randomInt(static_cast<int>(i + 1)));
        if (j != i) std::swap(list[i], list[j]);
    }
    return list;
}

// A one-by-one kind gets a list and an all-at-once kind a single index, so a key is found in one
// of the two maps.
void P003::onRandDisplayTeaware() {
    for (const TeaKind& kind : kinds()) {
        if (kind.single) {
            m_kindImageList[kind.key] = drawPictureList(kind);
        } else {
            m_kindImageIndex[kind.key] = HXUtils::randomInt(static_cast<int>(kind.images.size()));
        }
    }
}

// Gives -1 for a key without a drawn index, which includes the one-by-one kinds; outlinePicture
// tests for it.
int P003::imageIndexOf(const std::string& key) const {
    const auto found = m_kindImageIndex.find(key);
    return found == m_kindImageIndex.end() ? -1 : found->second;
}

// The empty list is static so that the returned reference stays valid for an unknown key.
const std::vector<std::string>& P003::imageListOf(const std::string& key) const {
    static const std::vector<std::string> kNone;
    const auto found = m_kindImageList.find(key);
    return found == m_kindImageList.end() ? kNone : found->second;
}

// For a one-by-one kind, outline 0 takes list entry 3, outline 1 entry 4 and so on. The other
// kinds ignore the index, so their outlines share one picture. An empty string means nothing was
// drawn for that place.
std::string P003::outlinePicture(const TeaKind& kind, size_t index) const {
    if (kind.single) {
        const std::vector<std::string>& list = imageListOf(kind.key);
        return kFirstShownEntry + index < list.size() ? list[kFirstShownEntry + index] : std::string();
    }
    const int image = imageIndexOf(kind.key);
    return image >= 0 && static_cast<size_t>(image) < kind.images.size() ? kind.images[static_cast<size_t>(image)]
                                                                           : std::string();
}

void P003::doInitEvent(const char* panelName) {
    for (HXSprite* item : itemsOf(layoutLayer(panelName))) {
        setUpTool(item, {.touchAble = HX_TOUCH_HANDLER(P003::onToolTouchAble),
                         .willMoveTo = HX_MOVE_CHECK(P003::onToolTouchMove),
                         .touchEnded = HX_MOVE_HANDLER(P003::onToolTouchEnd)});
    }
}

// ---- the kind cycle

void P003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Set before the table moves, because the callbacks at the end of its slide read the status to
    // choose the kind.
    m_moveStatus = kMoveCutleryPlacemat;
    stopAllActions();
    onPlayMoveInSound();
    onMoveInContainer();
}

void P003::onExit() {
    PBase::onExit();
    unscheduleUpdate();
}

void P003::onMoveInContainer() {
    if (HXSprite* table = layoutSprite("teaware")) {
        // The order of the two calls matters: the first reads m_moveStatus and the second advances
        // it. Swapped, the outlines would belong to the kind after the panel's. They run 0.7 s
        // after the slide starts.
        table->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kTableSeconds, {table->getPositionX(), table->getContentSize().height / 2}),
             eng::DelayTime::create(kTargetDelay),
             eng::CallFunc::create(this, ENG_CALLFUNC(P003::doCheckDisplayTeaware)),
             eng::CallFunc::create(this, ENG_CALLFUNC(P003::onMoveInChildTeaware))}));
    }
    // Idle time counts from the start of the slide, so the table's and the panel's way in are part
    // of the 5 s before a hint.
    m_lastOperationTime = HXUtils::millisecond();
    setIsOperationSoundTrue();
}

void P003::doCheckDisplayTeaware() {
    // After the flower the status is None, and no further outlines are shown.
    if (m_moveStatus == kMoveCutleryNone) return;
    const TeaKind& kind = kindOf(m_moveStatus);
    HXLayer* target = layoutLayer(kind.target);
    m_currentTarget = target;
    if (!target) return;
    // The pictures are changed before the layer is shown, so the layout's own pictures do not
    // appear for a moment.
    doUpdateDisplayTeaware(target, kind);
    target->setVisible(true);
}

void P003::doUpdateDisplayTeaware(HXLayer* target, const TeaKind& kind) {
    const std::vector<HXSprite*> outlines = outlinesOf(target);
    for (size_t i = 0; i < outlines.size(); ++i) {
        HXSprite* outline = outlines[i];
        outline->loadSpriteTexture(picturePath(outlinePicture(kind, i)), false);
        // Black at opacity 130 of 255 makes the drawn picture a half-transparent shape, so the
        // silhouette has the exact outline of the item that fits.
        outline->setOpacity2(kSilhouetteOpacity);
        outline->setColor2(eng::Color3B::black());
    }
}

void P003::onMoveInChildTeaware() {
    if (m_moveStatus == kMoveCutleryNone) return;
    const TeaKind& kind = kindOf(m_moveStatus);
    m_isSingleValue = kind.single;
    // While plates (2) are laid the status is 3, and while the flower (5) is laid it is 6, which
    // is None and marks the last kind.
    m_moveStatus = static_cast<kMoveCutlery>(m_moveStatus + 1);
    HXLayer* panel = layoutLayer(kind.panel);
    m_currentPanel = panel;
    if (!panel) return;
    // The sound starts 0.3 s into the slide of 0.5 s, and the final call waits for both.
    panel->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kPanelSeconds, {panel->getPositionX(), 0}),
                             eng::Sequence::create({eng::DelayTime::create(kPanelSoundDelay),
                                                    eng::CallFunc::create(this, ENG_CALLFUNC(PBase::onPlayCommon0029))})}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P003::onMoveInChildTeawareDone))}));
}

// The hint points are taken once the panel has stopped, since its items move with it during the
// slide.
void P003::onMoveInChildTeawareDone() { m_tipPoints = getCurrTipPosition(); }

// The table drives the cycle: its arrival outside starts the next way in. The panel leaves over
// the same 0.5 s with no callback of its own.
void P003::onMoveOutContainer() {
    if (HXSprite* table = layoutSprite("teaware")) {
        table->runAction(eng::Sequence::create({eng::MoveTo::create(kTableSeconds, table->getSavedPosition()),
                                                eng::CallFunc::create(this, ENG_CALLFUNC(P003::onMoveInContainer))}));
    }
    if (HXLayer* panel = m_currentPanel.get()) panel->runAction(eng::MoveTo::create(kTableSeconds, panel->getSavedPosition()));
}

// The idle time is measured by the clock, not by adding up frame times. The time is reset as a
// hint starts, so with no touch the next one comes after another 5 s.
void P003::update(float) {
    onRemoveNewTeaware();
    const int64_t now = HXUtils::millisecond();
    if (now - m_lastOperationTime > kHintIdleMs) {
        m_lastOperationTime = now;
        doRunTip();
    }
}

// ---- sounds and completion

kMoveCutlery P003::kindBeingLaid() const { return static_cast<kMoveCutlery>(m_moveStatus - 1); }

// Plates, cups and the teapot have their own pick-up and put-down sounds; the placemat, flower and
// napkin use the common ones.
bool P003::layingChina() const {
    const kMoveCutlery laying = kindBeingLaid();
    return laying == kMoveCutleryPlate || laying == kMoveCutleryCup || laying == kMoveCutleryTeapot;
}

void P003::onPlayMoveInSound() { Common::sound.play("p003:0002"); }

void P003::onPlayGoodsOperationUpSound() {
    if (layingChina()) {
        Common::sound.play("Common:0042");
    } else {
        onPlayCommon0002();
    }
}

void P003::onPlayGoodsOperationDownSound() {
    if (layingChina()) {
        Common::sound.play("Common:0043");
    } else {
        onPlayCommon0003();
    }
}

void P003::onPlayOperationSound(bool single) {
    Common::sound.play("Common:0001");
    if (kindBeingLaid() == kMoveCutleryCup) Common::sound.play("p003:0005");
    if (kindBeingLaid() == kMoveCutleryPlate) Common::sound.play("Common:0043");
    if (single) {
        // Now and then, and once a kind at most.
        const bool now = HXUtils::randomInt(4) >= 2;
        // Results of 2 or 3 out of 0 to 3 pass, about half the calls. The flag is cleared when the
        // voice plays and set again as the next table slides in.
        if (now && m_isOperationSound) {
            m_isOperationSound = false;
            Common::sound.play("p003:0003");
        }
    } else if (m_moveStatus != kMoveCutleryNone) {
        // Heard for the placemat and the teapot. With the flower the status is already None, which
        // leaves the moment to the finishing voice.
        Common::sound.play("p003:0003");
    }
}

void P003::onPlayFinishGameSound() { Common::sound.play("p003:0004"); }

// Takes the move status, not the kind just laid: None means that the last kind is done, and other
// values are ignored.
void P003::onFinishedGame(eng::Node*, kMoveCutlery kind) {
    if (kind != kMoveCutleryNone) return;
    eng::logPrint(eng::LogPriority::Debug, kTag, "the game is finished");
    onPlayFinishGameSound();
    setCompleted(nullptr);
}
