// A piece of the matching-pairs table ware: selection, hints, matching and
// the notifications that connect the pieces of one layout.
#include "engine/node/NodeWorld.h"
#include "room/tableware/TableWare.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/NotificationCenter.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Runs the pairing game without a central referee: each piece handles its own taps and listens to
// those of the others. A tap selects the piece and then posts it, and the piece selected earlier,
// on hearing this, decides between a match and a mismatch, while an unselected partner shows a
// pointing finger. The selected flag must be set before the post, since the listeners test it.
// Matching marks both pieces completed, sends them to their markers and runs the pair callback.
// Selection, hint pulse and flight all animate the same scale, so each stops the running actions
// before starting its own.
constexpr const char* kClickNotification = "clickTableWare";
constexpr const char* kTipsNotification = "tableWareTips";
constexpr const char* kEndTipsNotification = "endTips";
constexpr const char* kFirstClickNotification = "firstClickOne";

constexpr float kStepSeconds = 0.3f;
// The scales are factors of the saved scale: a piece saved at 0.5 grows to 0.6 and then pulses up
// to 0.675.
constexpr float kSelectedScale = 1.2f;
constexpr float kSelectedPulseScale = 1.35f;
constexpr float kFlySeconds = 0.5f;
// Counted from the start of the match: turning takes 0.3 s and flying 0.5 s, so the sparkle comes
// 0.05 s after the piece has landed.
constexpr float kParticleDelay = 0.85f;
constexpr float kFingerBeat = 0.25f;
// A player who knows the game is shown the partner only after a while.
constexpr float kFingerDelayKnownPlayer = 7;

TableWare* pieceOf(eng::Ref* object) { return dynamic_cast<TableWare*>(object); }

void post(const char* name, eng::Ref* object) { eng::NotificationCenter::shared().postNotification(name, object); }

// The marker's position in the given node's parent space.
eng::Point inParentSpaceOf(const eng::Node* piece, const eng::Node* marker) {
    // The detour through world space is needed because the marker and the piece may have different
    // parents.
    const eng::Point world = eng::worldPositionOf(marker);
    const eng::Node* parent = piece->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

}  // namespace

TableWare* TableWare::create(const std::string& file) {
    auto* piece = new TableWare();
    if (!piece->initWithFile(file)) {
        // A piece that failed to load has not been autoreleased yet, so it is deleted directly.
        delete piece;
        return nullptr;
    }
    piece->initEvent();
    return eng::autoreleased(piece);
}

void TableWare::initEvent() {
    clickAble = true;
    swallowsTouches = true;
    touchPriority = kTouchPriority;
    setOnClick(this, HX_TOUCH_HANDLER(TableWare::onClickTableWare));
}

std::string TableWare::layoutName(int pair, int piece) {
    return HXUtils::stringAddInt("t", pair, 3) + "_" + std::to_string(piece);
}

void TableWare::setLayout(HXLayerJson* layout) { m_layout.reset(layout); }

HXLayerJson* TableWare::findLayout() const {
    // The result can be null when no layout was given and the grandparent is not one.
    // setCompletedPair then leaves the pieces where they stand, and onFadeInTips takes the finger
    // away.
    if (HXLayerJson* layout = m_layout.get()) return layout;
    const eng::Node* parent = getParent();
    return parent ? dynamic_cast<HXLayerJson*>(parent->getParent()) : nullptr;
}

void TableWare::setCompletedPairEnd(eng::Ref* target, eng::SelCallFunc callback) {
    m_pairTarget.reset(target);
    m_pairCallback = callback;
}

void TableWare::doEventCompletedPair() {
    // The target is held weakly: once it is gone the callback is silently dropped.
    eng::Ref* target = m_pairTarget.get();
    if (target && m_pairCallback) (target->*m_pairCallback)();
}

// ---- selection

void TableWare::intoSelectModel() {
    m_selected = true;
    // Lifts the piece over its neighbours; leaveSelectModel puts the saved order back.
    setZOrder(kSelectedZ);
    stopAllActions();
    runAction(eng::Sequence::create({eng::ScaleTo::create(kStepSeconds, kSelectedScale * getSavedScale()),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(TableWare::onSelectScaleEnded))}));
}

void TableWare::onSelectScaleEnded() {
    // The endless pulse is started from a callback because a repeat-forever action cannot be a
    // step of a sequence.
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kStepSeconds, kSelectedPulseScale * getSavedScale()),
         eng::ScaleTo::create(kStepSeconds, kSelectedScale * getSavedScale())})));
}

void TableWare::removeFinger() {
    if (HXSprite* finger = m_finger.get()) {
        finger->stopAllActions();
        finger->removeFromParentAndCleanup(true);
    }
    m_finger.reset(nullptr);
}

void TableWare::leaveSelectModel(TableWare* piece) {
    // The finger belongs to this piece while the rest acts on the argument, so a piece that is to
    // be let go completely is passed to its own method. With null only the finger goes.
    removeFinger();
    if (!piece) return;
    piece->m_selected = false;
    piece->stopAllActions();
    piece->runAction(eng::ScaleTo::create(kStepSeconds, piece->getSavedScale()));
    piece->restoreSavedZOrder();
}

// ---- hints

void TableWare::startPlayTipsAni() {
    m_hintPulse = true;
    stopAllActions();
    const float scale = getSavedScale();
    // One round takes 0.9 s and peaks at 1.15, below the 1.2 to 1.35 of a selected piece.
    runAction(eng::RepeatForever::create(eng::Sequence::create({eng::ScaleTo::create(kStepSeconds, 1.15f * scale),
                                                                eng::ScaleTo::create(kStepSeconds, 1.1f * scale),
                                                                eng::ScaleTo::create(kStepSeconds, scale)})));
}

void TableWare::endPlayTipsAni() {
    m_hintPulse = false;
    stopAllActions();
    runAction(eng::ScaleTo::create(kStepSeconds, getSavedScale()));
}

void TableWare::showTips() {
    // A piece has at most one finger, so a repeated hint starts its wait afresh.
    removeFinger();
    HXSprite* finger = HXSprite::create(kFingerFile);
    if (!finger) {
        eng::logPrint(eng::LogPriority::Error, "TableWare", "cannot load %s", kFingerFile);
        return;
    }
    const eng::Size size = getContentSize();
    finger->setPosition(size.width / 2, size.height / 2);
    finger->setOpacity(0);
    // Upright whatever the piece's own rotation.
    finger->setRotation(-getRotation());
    finger->saveCurrentScale();
    // As a child the finger moves and scales with the piece, and it goes when setCompletedPair
    // removes the children.
    addChild(finger, kFingerZ);
    m_finger.reset(finger);

    const float scale = finger->getSavedScale();
    // In the first play the finger appears at once, afterwards only after 7 seconds. It is already
    // attached during the wait, but fully transparent.
    const float wait = GameManager::sharedGameManager()->isFirstPlayP001() ? 0 : kFingerDelayKnownPlayer;
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(wait),
                                                 eng::CallFunc::create(this, ENG_CALLFUNC(TableWare::onFadeInTips)),
                                                 eng::FadeIn::create(kStepSeconds), eng::Show::create()};
    // Six beats of 0.25 s make three swells of 15, 13 and 10 percent, 1.5 s in all.
    for (float beat : {1.15f, 1.0f, 1.13f, 1.0f, 1.1f, 1.0f}) steps.push_back(eng::ScaleTo::create(kFingerBeat, beat * scale));
    steps.push_back(eng::FadeOut::create(kStepSeconds));
    // The finger is only hidden at the end; it stays a child until removeFinger or a match takes
    // it away.
    steps.push_back(eng::Hide::create());
    finger->runAction(eng::Sequence::create(steps));
}

void TableWare::onFadeInTips() {
    // The finger points at this piece as the partner of the selected one;
    // once that one has been let go there is nothing to point out.
    const HXLayerJson* layout = findLayout();
    // For piece 1 of pair 3 this looks up "t003_2"; a layout that uses other names yields no
    // partner, and the finger is removed.
    const TableWare* partner =
        layout ? dynamic_cast<TableWare*>(layout->getSubNodeByKey(layoutName(m_pairNumber, m_pieceNumber == 1 ? 2 : 1)))
               : nullptr;
    if (!partner || !partner->getIsSelect()) removeFinger();
}

// ---- matching

void TableWare::setCompleted(TableWare* piece) {
    // The completed flag keeps the piece out of later matches and hints. The selected flag is not
    // cleared by a match.
    piece->m_completed = true;
    piece->clickAble = false;
}

void TableWare::playCompletedAni(TableWare* piece, const eng::Point& point, float rotation, float scale) {
    setCompleted(piece);
    // A selected piece is still pulsing, and the pulse would fight the scaling below.
    piece->stopAllActions();
    // The piece first turns to the marker's rotation at its normal size, then flies while taking
    // on the marker's scale.
    piece->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(kStepSeconds, piece->getSavedScale()),
                             eng::RotateTo::create(kStepSeconds, rotation)}),
         eng::Spawn::create({eng::MoveTo::create(kFlySeconds, point), eng::ScaleTo::create(kFlySeconds, scale)})}));
    // This is a timer and not an action, so stopping the piece's actions does not cancel the
    // sparkle.
    piece->scheduleOnce(ENG_SCHEDULE(TableWare::onPlayParticle), kParticleDelay);
}

void TableWare::setCompletedPair(TableWare* piece, TableWare* partner) {
    const HXLayerJson* layout = findLayout();
    for (TableWare* each : {piece, partner}) {
        each->removeAllChildrenWithCleanup(true);
        // The finger went with the children, so the reference is cleared as well.
        each->m_finger.reset(nullptr);
        const char* name = layout ? layout->getSubKeyByNode(each) : nullptr;
        // The marker is found from the piece's own key: "t001_2" leads to "t001_2_0".
        const eng::Node* marker = name ? layout->getSubNodeByKey(std::string(name) + "_0") : nullptr;
        if (!marker) {
            // It is matched all the same, where it stands.
            eng::logPrint(eng::LogPriority::Error, "TableWare", "no place marker for %s", name ? name : "a piece");
            playCompletedAni(each, each->getPosition(), each->getRotation(), each->getSavedScale());
            continue;
        }
        playCompletedAni(each, inParentSpaceOf(each, marker), marker->getRotation(), marker->getScaleX());
    }
    // The flights have only been started here, so the callback runs before the pieces arrive.
    doEventCompletedPair();
    // From the first match on, the finger waits its full delay.
    GameManager::sharedGameManager()->setFirstPlayP001(false);
}

void TableWare::onPlayParticle(float) {
    eng::Node* parent = getParent();
    eng::ParticleSystem* sparkle = parent ? eng::ParticleSystem::create(kParticleFile) : nullptr;
    if (!sparkle) return;
    sparkle->setAutoRemoveOnFinish(true);
    // The sparkle is a sibling of the piece, so the piece's position can be used unchanged and its
    // scale does not affect the effect.
    sparkle->setPosition(getPosition());
    parent->addChild(sparkle, kParticleZ);
}

// ---- taps and notifications

void TableWare::onClickTableWare(eng::Node*, eng::Touch*) {
    // Tapping a selected piece again lets it go. This also runs the pair callback, and the
    // notification ends hint pulses on the other pieces.
    if (m_selected) {
        leaveSelectModel(this);
        doEventCompletedPair();
        post(kEndTipsNotification, this);
    } else {
        intoSelectModel();
        post(kClickNotification, this);
    }
}

void TableWare::onClickTableWareNotification(eng::Ref* object) {
    TableWare* tapped = pieceOf(object);
    if (!tapped) return;
    // The tapped piece hears its own tap too and must not be paired with itself. Matched pieces
    // keep their selected flag, so without the completed tests an old pair would answer every new
    // tap as a mismatch.
    if (tapped != this && tapped->m_selected && m_selected && !tapped->m_completed && !m_completed) {
        if (tapped->m_pairNumber == m_pairNumber) {
            setCompletedPair(this, tapped);
        } else {
            // This piece was selected first and lets both go: with pair 1 selected and pair 2
            // tapped, both shrink back and the callback of the pair 1 piece runs.
            leaveSelectModel(this);
            tapped->leaveSelectModel(tapped);
            doEventCompletedPair();
        }
        return;
    }
    // Only the waiting partner gets here, such as "t001_2" after a tap on "t001_1".
    if (tapped != this && tapped->m_selected && !m_selected && tapped->m_pairNumber == m_pairNumber) {
        showTips();
        return;
    }
    if (m_pairNumber == 1 && !m_selected && m_hintPulse && tapped != this) endPlayTipsAni();
}

void TableWare::onTipsNotification(eng::Ref* object) {
    const auto* pair = dynamic_cast<const eng::Integer*>(object);
    // Only piece 1 answers, so one piece of the pair pulses and finding its partner is left to the
    // player.
    if (pair && !m_selected && !m_completed && pair->getValue() == m_pairNumber && m_pieceNumber == 1)
        startPlayTipsAni();
}

void TableWare::endTipsNotification(eng::Ref*) {
    // The test keeps pieces without a hint from having their other actions stopped.
    if (m_hintPulse) endPlayTipsAni();
}

void TableWare::firstClickOneNotification(eng::Ref*) {
    if (m_pairNumber != 1 || m_pieceNumber != 2) return;
    // Makes the second piece of pair 1 tappable even if it had been switched off until now.
    clickAble = true;
    startPlayTipsAni();
}

void TableWare::onEnter() {
    HXSprite::onEnter();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    center.addObserver(this, ENG_CALLFUNC_O(TableWare::onClickTableWareNotification), kClickNotification);
    center.addObserver(this, ENG_CALLFUNC_O(TableWare::onTipsNotification), kTipsNotification);
    center.addObserver(this, ENG_CALLFUNC_O(TableWare::endTipsNotification), kEndTipsNotification);
    center.addObserver(this, ENG_CALLFUNC_O(TableWare::firstClickOneNotification), kFirstClickNotification);
}

void TableWare::onExit() {
    HXSprite::onExit();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    // The names must match those registered in onEnter, or the centre would keep an observer that
    // may be gone.
    for (const char* name : {kClickNotification, kTipsNotification, kEndTipsNotification, kFirstClickNotification})
        center.removeObserver(this, name);
}
