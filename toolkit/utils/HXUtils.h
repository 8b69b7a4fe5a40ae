#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "toolkit/bridge/HXPlatformAction.h"

namespace eng {
class Array;
class Image;
class Node;
class Ref;
class RenderTexture;
class Scene;
class String;
class Texture2D;
class TransitionScene;
}  // namespace eng

// How the view's viewport offset enters a position converted to screen
// pixels: once, not at all, or twice.
enum HXAlignment : int {
    HXAlignmentViewport = 0,
    HXAlignmentNoViewport = 1,
    HXAlignmentDoubleViewport = 2,
};

// The toolkit's static helpers. Each topic lives in its own source file:
// utils/ (time, scenes, geometry, texts, files, parsers, sound), bridge/
// (the platform bridge and its requests), drawing/ (capture and units).
class HXUtils {
public:
    HXUtils() = delete;

    // ---- time and random numbers
    // Milliseconds on the engine's monotonic clock: a wall clock set back
    // never stalls the click throttles or fakes a double click.
    static int64_t millisecond();
    // Seeds rand() with the current time in seconds; after fixRandomSeed it
    // leaves the fixed sequence running, so that a replayed run draws alike.
    static void randomize();
    // rand() starts again from `seed`, and randomize() no longer reseeds it.
    static void fixRandomSeed(unsigned seed);
    // randomize() seeds from the time again.
    static void releaseRandomSeed();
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

    // ---- texts (a null text reads as empty)
    static bool equals(const std::string& a, const char* b);
    static bool equals(const char* a, const char* b);
    // An empty prefix or suffix always matches.
    static bool startWith(const std::string& text, const char* prefix);
    static bool startWith(const char* text, const char* prefix);
    static bool endWith(const std::string& text, const char* suffix);
    static bool endWith(const char* text, const char* suffix);
    // Replaces the first occurrence in place; false (unchanged) when there is none.
    static bool replace(std::string& text, const char* what, const char* with);
    // A copy with the first occurrence replaced.
    static std::string replace(const char* text, const char* what, const char* with);
    // Replaces every occurrence, left to right, each once: a replacement that
    // holds the searched text is not searched again, an empty searched text
    // replaces nothing. Always true.
    static bool replaceAll(std::string& text, const char* what, const char* with);
    // Appends the number padded to `digits` (as createFileName pads it).
    static void stringAddInt(std::string& text, int number, int digits);
    static std::string stringAddInt(const char* text, int number, int digits);
    // Appends the pieces between runs of delimiter characters: a leading
    // delimiter gives one empty first piece, trailing ones none, an empty
    // text one empty piece.
    static void split(const std::string& text, const char* delimiters, std::vector<std::string>& out);
    static void split(const char* text, const char* delimiters, std::vector<std::string>& out);

    // ---- file names
    // The folder part up to and including the last "/"; empty without one.
    static std::string getFilePath(const char* path);
    // The part after the last "/"; all of it without one.
    static std::string getFileName(const char* path);
    // The number between the last "/" and the last "."; -1 without either.
    static int getFileNameNo(const char* path);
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
    static std::string addFileSuffix(const char* path, const char* suffix, int number);
    // prefix + (first + i) padded + ".png", for i from 0 to count - 1.
    static std::vector<std::string> createFileList(const char* prefix, int count, int first, int digits);
    // prefix + a padded + "-" + b padded + ".png".
    static std::string createFileNameSuffix(const char* prefix, int a, int b, int digits);

    // ---- files and folders
    static bool fileExists(const char* path);
    // The writable folder followed directly by `sub`, made when missing;
    // the writable folder itself for null.
    static std::string getWritableFolderPath(const char* sub);
    static std::string getCachesFolderPath(const char* sub);
    // The Java side's folder for files to share, ending in "/"; empty when
    // the Java side names no absolute folder.
    static std::string getTemporaryFolderPath();
    // The photo album's folder for pictures named with the prefix (the same
    // checks).
    static std::string getAlbumFolderPath(const char* prefix);
    // remove(): 0 on success.
    static int deleteFile(const char* path);
    // Byte for byte into `to` (created or truncated); false when either
    // file cannot be opened or the copy is incomplete.
    static bool copyFile(const char* from, const char* to);
    // Appends folder + "/" + name for each file of the folder whose name
    // ends with `ending`: the writable folder and the application's private
    // storage are read from disk, packaged assets are listed by the Java
    // side (names holding "/" or ".." are refused). Order 1 sorts all of
    // `out`, 2 reverses it.
    static void getFolderFiles(const char* folder, std::vector<std::string>& out, const char* ending, int order);

    // ---- dates, in local time
    static std::string getSystemYMDHMS();  // 14 digits
    static std::string getSystemYMD();     // 8 digits

    // ---- parsers for property-list texts
    // "{x,y}": the first and last characters are skipped unread; without a
    // comma x and y are left unchanged.
    static void parsePositionCString(const char* text, float& x, float& y);
    static void parsePositionString(const eng::String* text, float& x, float& y);
    // "r|g|b", each taken modulo 256; black without two bars.
    static eng::Color3B parseColorString(const eng::String* text);
    // Comma-separated integers; a field is never empty (",2" after an empty
    // field reads 0) and a trailing comma adds nothing.
    static void parseIntString(const char* text, std::vector<int>& out);

    // ---- string vectors and plain arrays
    // The strings' character data, valid while the strings are unchanged.
    static std::vector<const char*> vectorToArray(const std::vector<std::string>& texts);
    // Appends copies of the first `count` texts (a null reads as empty).
    static void arrayToVector(const char* const* texts, int count, std::vector<std::string>& out);
    // Appends `from` to `to`, or puts it in front of `to`.
    static void vectorCopy(const std::vector<std::string>& from, std::vector<std::string>& to, bool append);
    static std::vector<eng::Color3B> cloneColorArray(const eng::Color3B* colours, int count);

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
    // Going to the background: stops the music (unless it is muted) and every effect.
    static void pauseMusic();
    // Coming back: the current music starts again from its beginning.
    static void resumeMusic();
    // The engine's plain pause and resume, ignoring the switches.
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();

    // Effects registered under keys, in registration order; a key added
    // twice is found at its first entry. The file is preloaded.
    static void addEffect(const char* key, const char* file);
    // The key under which a file is registered: its name without folder and
    // extension ("sound/common1.mp3" is "common1").
    static std::string getEffectKey(const char* file);
    // Registers the file under getEffectKey(file).
    static void addEffect(const char* file);
    static void addEffectOnce(const char* file);
    static int getEffectIndexByKey(const char* key);
    // kNoEffect for an unknown key, or while effects are muted outside volume-0 mode.
    static unsigned playEffect(const char* key, bool loop);
    // Plays whatever the mute switch says.
    static unsigned playEffectForce(const char* key, bool loop);
    static unsigned playEffectByIndex(int index, bool loop);
    static unsigned playEffectForceByIndex(int index, bool loop);
    // kNoEffect stands for nothing played: it never reaches the audio engine.
    static void stopEffect(unsigned id);
    // Every stop of all effects (this one, and going to the background) is
    // counted, so that whoever keeps effect ids can tell they are over.
    static void stopAllEffect();
    static unsigned getAllEffectsStoppedCount() { return s_allEffectsStoppedCount; }
    // Unloads the file; its registration stays.
    static void releaseEffect(const char* file);
    // Unloads every registered file and forgets them all.
    static void clearEffect();
    // The platform's audio replies: pause and resume everything whatever the
    // switches, and bring the volumes back after an interruption.
    static void pauseAllAudio();
    static void resumeAllAudio();
    static void restoreAudioVolumes();

    // ---- the platform bridge: numbered requests to the Java side
    static void callaction_void(int action, const char* arguments);
    // The receiver becomes the one pending receiver of every later reply
    // that is not carried out inline (a null target clears it); it is held
    // weakly and never called once it is gone. The reply reaches it on the
    // next scheduler tick with the tag.
    static void callaction_void_callback(int action, int tag, const char* arguments, eng::Ref* target,
                                         HXActionCallback member);
    // The Java side's immediate answer; empty without one.
    static std::string callaction_retstr(int action, const char* arguments);
    // Carries out the stored reply when it is of an inline kind (16 quit,
    // 54 pause audio, 55 resume audio, 76 restore the volumes).
    static bool handleActionCallback();

    // ---- platform requests (texts as the Java side reads them; positions
    // and sizes in design points are sent in screen pixels)
    static void openURL(const char* url);
    // The default promotion page when the link is null.
    static void openQuillberry(const char* url);
    static void sendEMail(const char* to, const char* subject, const char* body, const char* attachment);
    static void showMessageYesNo(const char* text, int tag, eng::Ref* target, HXActionCallback member);
    // Sent without a receiver: clears the pending one.
    static void showMessage(const char* text);
    static void facebookUploadPhoto(const char* image, const char* message, const char* appId);
    // x and y convert when not negative, width and height when positive.
    static void showAds(const char* adUnitId, char position, int x, int y, int width, int height,
                        HXAlignment alignment, const eng::Size& size);
    static void hideAds();
    static void showMoreGameButton(int x, int y, int width, int height, const char* appKey, const char* storeLink,
                                   HXAlignment alignment, char kind);
    // Alignments 1 or 2 only; anything else sends nothing.
    static void showMoreGameButtonNew(int width, int height, int hAlign, int vAlign, bool flag);
    static void hideMoreGameButton();
    static void updateMoreGameData(const char* text, bool flag, const char* appKey);
    static void checkRatingOnStartup(const char* title, const char* message, const char* storeLink, bool flag);
    static void promptForRating(const char* title, const char* message, const char* storeLink, bool flag);
    static void callRating(bool prompt, const char* title, const char* message, const char* storeLink, bool flag);
    static void setMoreGameFolder(const char* folder);
    static void showMoreGameDialog(const char* appKey, const char* storeLink);
    static void showAwardDialog(const char* first, const char* second);
    static void showARCamera(int tag, const char* text, bool f1, bool f2, bool f3, bool f4, eng::Ref* target,
                             HXActionCallback member, bool f5, const char* extra);
    static void showChartboost(HXChartboostLocation location);
    // Shows every `every`-th call, or at once when forced.
    static void showChartboost(int every, bool force, bool force2, HXChartboostLocation location);
    static void showChartboostOnAppStartup(bool skip, bool force, bool force2, int every);
    static void showChartboostOnAppResume(bool force, bool force2, int every);
    // None on the very first play, none within 3 s of the last accepted call.
    static void showChartboostOnPlayButton(bool firstFlag, bool force, bool force2, int every);
    static bool backPressed();
    static bool isAdsVisible();
    static void prepareAdsFullScreen(const char* adUnitId);
    static void showAdsFullScreen();
    // The event id followed by each value; the list ends at the first null.
    template <class... Texts>
    static void umengEvent(const char* eventId, Texts... values) {
        umengEventList(eventId, {static_cast<const char*>(values)...});
    }
    static void umengEvent0(const char* eventId);
    static void umengEvent1(const char* eventId, const char* value);
    static void talkingStartRecord(float a, float b, float c, bool flag, float d, int tag, eng::Ref* target,
                                   HXActionCallback member);
    static void talkingStopRecord();
    static void talkingStartPlayLast(float a, int tag, eng::Ref* target, HXActionCallback member);
    static void talkingStopPlaying(bool flag);
    static void clearAllLocalNotifications();
    static void addLocalNotification(const char* text, float seconds, bool flag, const char* extra);
    static bool isAdsReallyVisible();
    static void showForParentDialog(const char* appKey, const char* page);
    static bool isNetworkAvailable();
    static bool isMoreGameEnabled();
    static void setMoreGameDialogClickCallbackEnabled(bool flag);
    static void setRateClickCallbackEnabled(bool flag);
    static void setChartboostParentControlEnabled();
    // The banner's size for the position, in design points.
    static eng::Size getAdsSize(char position);
    static void showTovanCrossInterstitial();
    // Remembers the newer native interface when the Java side answers "Y".
    static void setTovanNativeAndroidVersion(int version);
    static void setUseReplacementInterstitial(bool flag);

    // ---- the device and the store (answers kept once not empty)
    static std::string getDeviceType();
    static std::string getPlatformStoreName();
    static std::string getTovanChannel();
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    static float getDeviceOSVersion();
    static bool isIosRetina();
    static int getIOSDisplayScaleTimes();
    // The package id with the channel's suffix, unless it ends with it already.
    static std::string getFullPackageName(const char* base);
    static bool isUseNewAndroidAdRule();

    // ---- screen capture: one last screenshot for the process
    // Draws the node, where it stands on screen, into a new image of the
    // area (the visible area for a zero width): one pixel per design point,
    // or the screen's pixels. The texture is cached as "_K_HX_SC".
    static eng::Texture2D* captureScreen(eng::Node* node, const eng::Rect& area, bool toScreenPixels);
    static eng::Texture2D* captureScreen(eng::Node* node, bool toScreenPixels);
    static eng::Texture2D* captureScreenFromRender(eng::RenderTexture* render);
    static eng::Texture2D* captureScreenFromFile(const char* file);
    static eng::Texture2D* getLastScreenShotTexture();
    // Null after a capture from a file.
    static eng::Image* getLastScreenShotImage();
    static void releaseLastScreenShot();
    // False when nothing is captured or the file cannot be written; `unblend`
    // un-premultiplies what is written, never the kept image.
    static bool saveLastScreenShot(const char* path, bool jpeg, bool unblend);
    // Into the Java side's temporary folder as "screenshot"; the path, or
    // empty when nothing was saved.
    static std::string saveLastScreenShot(bool jpeg, bool unblend);
    // Into the album folder as prefix + local time; the Java side hears of
    // it (actions 17 and 34) only when the file was saved.
    static void saveLastScreenShotToSystemAlbum(const char* prefix, bool jpeg, bool unblend);

    // ---- design points to screen pixels and back
    static int design2RuntimeX(int x, HXAlignment alignment);
    static int design2RuntimeY(int y, HXAlignment alignment);
    static int design2RuntimeW(int w);
    static int design2RuntimeH(int h);
    static float runtime2DesignW(int w);
    static float runtime2DesignH(int h);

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
    static unsigned s_allEffectsStoppedCount;

    // The promotion page openQuillberry opens for a null link (a setting of
    // the game; nothing is opened while it is empty).
    static std::string s_defaultPromotionPage;
    // The notification names a platform answer of kind 56 may post (a
    // setting of the game; empty: none). Any other name is dropped with a
    // log line, so the Java side cannot post the game's own notifications
    // with a payload their observers do not expect.
    static std::set<std::string, std::less<>> s_platformNotificationNames;
    // The device state of the process: the cached device type (asked again
    // while empty) and its tests (-2: not computed).
    static std::string s_deviceType;
    static int s_isLowPerformanceDevice;
    static int s_isIPhone5;
    static int s_isIosLowPerformanceDevice;  // -1: not computed
    static std::string s_platformStoreName;
    static std::string s_tovanChannel;
    // Counts the calls of the counting showChartboost forms.
    static int s_interstitialCounter;
    // True only while a capture draws: clipped layers then clip in the
    // capture's pixels.
    static bool s_isCaptureScreen;

private:
    static void umengEventList(const char* eventId, std::initializer_list<const char*> values);
    static eng::Rect combineAABBInWorld(const eng::Node* const* nodes, size_t count);
};
