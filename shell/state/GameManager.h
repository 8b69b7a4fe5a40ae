#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "engine/node/Node.h"
#include "shell/state/GooglePlayCallBack.h"

// What the player tapped in the room to start the activity being played.
namespace PlayMode {
constexpr int kGood = 0;   // a plate, a pot or a cake rack
constexpr int kGuest = 1;  // a guest's wish (or the princess, for the dress-up scene)
constexpr int kNone = 2;   // nothing yet in this run
}  // namespace PlayMode

// What a finished activity left for the room, taken once by the room's
// next build: the activity's scene id (-1: none finished, or the player
// left), the play mode it was played in, the treat for the served guest's
// plate and, for a drink, its kind.
struct Completion {
    int sceneId = -1;
    int playMode = PlayMode::kNone;
    eng::RefPtr<eng::Node> treat;
    int drinkKind = -1;
};

// The process-wide game state that outlives the scenes: what the player
// tapped in the room before an activity, what the activity made for the
// room, a few counters, the room's scroll position, the player's decoration
// and cake-rack choices in the user defaults, the wish a new guest draws and
// the back-key handler stack. Main thread only.
class GameManager : public eng::Ref {
public:
    // The single instance, made on first use and kept until the process ends.
    static GameManager* sharedGameManager();
    virtual bool init();

    // ---- decorations and cake racks in the user defaults (flushed on every write)
    void saveDecoration(const char* key, const char* value);
    std::string getSavedDecoration(const char* key, const char* defaultValue);
    void setTableCloth(const char* key);
    std::string getTableCloth();
    void setChair(const char* key);
    std::string getChair();
    void setCupmat(const char* key);
    std::string getCupmat();
    void setJuicejug(const char* key);
    std::string getJuicejug();
    void setTeapot(const char* key);
    std::string getTeapot();
    void setCoffeepot(const char* key);
    std::string getCoffeepot();
    void setSaucer(const char* key);
    std::string getSaucer();
    // Rack 1 or 2, under "cakeRack001" and "cakeRack002"; "R001" while unset.
    void setCakeRack(int rack, const char* code);
    std::string getCakeRack(int rack);
    // Whether a priced decoration was bought, under its key + "unlock".
    void setDecorUnLock(const char* key, bool unlocked);
    bool getDecorUnLock(const char* key);
    // Whether a combined decoration is shown, under its own key.
    void setDecorateVisible(const char* key, bool visible);
    bool getDecorateVisible(const char* key);
    bool isFirstPlayP001();
    void setFirstPlayP001(bool first);

    // ---- click context, set just before the room leaves for an activity
    void intoClickModel(const char* key);
    void intoClickCakeShelf(int rack);
    void intoClickPlate(int plate);
    // Which pot follows from the next scene id: 12 teapot, 13 juice jug, 14 coffee pot.
    void intoClickPot();

    // ---- the back-key handler stack; the last entry is the top
    // Adds an entry on top. With a delay (seconds on the director's clock)
    // the entry goes on top only once the delay has passed, unless its
    // target pops it or is gone by then.
    void pushCallBackIntoStack(eng::Ref* target, eng::SelCallFunc callback, float delay = 0);
    // Runs the top entry, which stays; false when there is none to run.
    bool doEventCallBackFromStack();
    // The same, or with an empty stack asks the Java side to quit; true.
    bool doEventCallBackFromStackQuit();
    // Cancels the target's latest pending push or else removes its topmost
    // entry; entries of other targets stay where they are.
    void popCallBackFromStack(eng::Ref* target);
    // Empties the stack and cancels every pending push.
    void cleanGooglePlayBackStack();

    // The activity key ("P001" .. "P014") a newly seated guest wishes for:
    // an activity a guest may wish for, never the one drawn last.
    std::string randomMinGameWithGuestMoveToChair();

    // What the last activity left for the room; the fields it comes from
    // (m_lastCompletedScene, m_foodNode, m_drinkKind) are cleared, so a
    // later build finds nothing.
    Completion takeCompletion();

    void update(float dt) override;

    // ---- the state; each field as the room, the scene bases and the
    // activities set and read it
    int m_activityEnterCount = 0;
    // A PlayMode value.
    int m_playMode = PlayMode::kNone;
    std::string m_clickedModelKey;
    bool m_isGuestLeave = false;
    // The treat made for the guest; the room takes it and clears the field.
    eng::RefPtr<eng::Node> m_foodNode;
    eng::Point m_roomPosition{0, 0};
    int m_clickedShelf = -1;
    int m_clickedPlate = -1;
    // Desserts made for cake racks 1 and 2; each rack takes its own.
    eng::RefPtr<eng::Node> m_shelfCake1;
    eng::RefPtr<eng::Node> m_shelfCake2;
    std::string m_teapotKey;
    int m_activityMusic = -1;
    int m_servedGuestCount = 0;
    int m_lastWishSceneId = -1;
    // The DrinkKind of the drink made (shell/bases/ActivityGoods.h), -1 none.
    int m_drinkKind = -1;
    // -1 when the player left the activity through its back button or dialog.
    int m_lastCompletedScene = -1;
    bool m_clothesChanged = false;
    int m_makeupEnterCount = 0;
    int m_completedCount = 0;

private:
    struct PendingPush {
        GooglePlayCallBack entry;
        float remaining;
    };

    GameManager() = default;
    // Drops the entries and pending pushes whose target is gone.
    void forgetDeadTargets();

    std::vector<GooglePlayCallBack> m_backStack;
    std::vector<PendingPush> m_pendingPushes;
};
