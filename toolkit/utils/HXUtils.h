#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Array;
class Node;
class Scene;
class TransitionScene;
}  // namespace eng

// The toolkit's static helpers. Each topic lives in its own source file
// (HXUtilsTime.cpp, HXUtilsScene.cpp, HXUtilsGeometry.cpp, ...).
class HXUtils {
public:
    HXUtils() = delete;

    // ---- time and random numbers
    // Milliseconds on the engine's monotonic clock: a wall clock set back
    // never stalls the click throttles or fakes a double click.
    static int64_t millisecond();
    // Seeds rand() with the current time in seconds.
    static void randomize();
    // rand() % n (the remainder keeps the sign of rand(), so 0 .. |n| - 1); 0 for n == 0.
    static int randomInt(int n);

    // ---- scenes
    // Replaces the running scene, through a fade of `fadeSeconds` when not 0.
    static void showScene(eng::Scene* scene, float fadeSeconds);
    static void showScene(eng::TransitionScene* transition);

    // ---- click throttle: true when more than `intervalMs` passed since the
    // last accepted call for the key (the first call for a key always passes).
    static bool canClick(const char* key, long intervalMs);
    static bool canClick(long intervalMs);

    // ---- bezier path files (toolkit/drawing/HXBezierPaths.h has the format)
    // One array of actions per path of the property-list file, autoreleased;
    // empty when the file cannot be read.
    static eng::Array* readBezierActionPlist(const char* file, float duration, bool closed);

    // ---- geometry (radians unless the name says degrees)
    static float radianToDegree(float r);
    static float degreeToRadian(float d);
    // atan(dy / dx) of p1 - p2, in (-pi/2, pi/2]; 0 for dy == 0, pi/2 for dx == 0.
    static float twoPointRadian(const eng::Point* p1, const eng::Point* p2);
    // Direction of p1 seen from p2, counter-clockwise from +x, in [0, 2 pi).
    static float twoPointRadianNormal(const eng::Point* p1, const eng::Point* p2);
    // The angular distance of two angles in degrees less than 360 apart (0 to 180).
    static float subDegree(float a, float b);
    static void ccpAdd(eng::Point& a, const eng::Point& b);
    // Scales the rect about its centre.
    static void zoomRect(eng::Rect& r, float factor);
    // Point lists whose points the list owns.
    static std::vector<eng::Point*>* cloneCcpArray(const std::vector<eng::Point*>* points);
    static void clearCcpArray(std::vector<eng::Point*>* points);
    static void releaseCcpArray(std::vector<eng::Point*>* points);
    // The node's bounding box in world space.
    static eng::Rect calculateAABBInWorld(const eng::Node* node);
    // The smallest rect holding `r` and the node's world box.
    static eng::Rect combineAABBInWorld(const eng::Rect& r, const eng::Node* node);
    // The world boxes of the nodes combined, up to the first null; the zero
    // rect when the first is null.
    template <class... Nodes>
    static eng::Rect combineAABBInWorld(const eng::Node* first, Nodes... rest) {
        const eng::Node* nodes[] = {first, rest...};
        return combineAABBInWorld(nodes, sizeof...(rest) + 1);
    }
    // Changes the anchor point and moves the node so that it stays in place
    // (rotation and skew are not taken into account).
    static void setNodeAnchorPoint(eng::Node* node, const eng::Point& anchor);
    // The node and every ancestor are visible; true for null.
    static bool isVisibleInParent(const eng::Node* node);

    // ---- file names
    // Takes the suffix out of the file name: from its last occurrence up to
    // the extension (btn_sel2.png less _sel is btn.png); unchanged when the
    // suffix is not in the name part or the path has no extension.
    static std::string removeFileSuffix(const char* path, const char* suffix);
    // Replaces an earlier suffix by the suffix and `extra`, before the
    // extension (ui/btn.png with _sel is ui/btn_sel.png; again the same).
    static std::string addFileSuffix(const char* path, const char* suffix, const char* extra);
    // prefix + the number padded to `digits` + the ending (".png" for null).
    // Below 10 digits the number is zero-padded, from 10 on space-padded.
    static std::string createFileName(const char* prefix, int number, int digits, const char* ending);

    // ---- music and sound effects over the engine's audio engine
    // The id of "nothing was played".
    static constexpr unsigned kNoEffect = 0xFFFFFFFFu;

    // While on, a muted channel plays at volume 0 instead of pausing or not starting.
    static void setVolume0ToMute(bool on);
    // The mute switches persist in the user defaults ("isBGMusicMute",
    // "isEffectMute"); each is read once and written through on change.
    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);

    // One looping background music, remembered with its volume.
    static void playBackgroundMusic(const char* file);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    // Going to the background: stops music and effects (unless music is muted).
    static void pauseMusic();
    // Coming back: the current music starts again from its beginning.
    static void resumeMusic();
    // The engine's plain pause and resume, ignoring the switches.
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();

    // Effects registered under keys, in registration order; a key added
    // twice is found at its first entry. The file is preloaded.
    static void addEffect(const char* key, const char* file);
    // The key is the file's name without folder and extension.
    static void addEffect(const char* file);
    static void addEffectOnce(const char* file);
    static int getEffectIndexByKey(const char* key);
    // kNoEffect for an unknown key, or while effects are muted outside volume-0 mode.
    static unsigned playEffect(const char* key, bool loop);
    // Plays whatever the mute switch says.
    static unsigned playEffectForce(const char* key, bool loop);
    static unsigned playEffectByIndex(int index, bool loop);
    static unsigned playEffectForceByIndex(int index, bool loop);
    static void stopEffect(unsigned id);
    static void stopAllEffect();
    // Unloads the file; its registration stays.
    static void releaseEffect(const char* file);
    // Unloads every registered file and forgets them all.
    static void clearEffect();

    // The sound state of the process (-1: a switch not read yet).
    static int s_bgMusicMute;
    static int s_effectMute;
    static bool s_volume0Mute;
    static float s_bgMusicVolume;
    static bool s_bgMusicIsPlaying;
    static bool s_bgMusicChanged;
    static std::string s_currentBGMusic;
    static std::vector<std::string> s_effectKeyVector;
    static std::vector<std::string> s_effectVector;

private:
    static eng::Rect combineAABBInWorld(const eng::Node* const* nodes, size_t count);
};
