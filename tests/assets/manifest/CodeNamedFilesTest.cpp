/*
 * Checks that asset paths written as literals in the code exist in the generated set. The table is
 * handed to registerAssets during static initialisation, so it is in place before gtest runs a
 * test. The one test then walks registeredAssets(), which gathers the parts of other sources as
 * well, and looks each path up with inSet. A missing path is reported with its part's label,
 * whichever source registered it. To cover a new literal, add it to a part; the test needs no
 * change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assets/GeneratedSet.h"
#include "tests/assets/manifest/AssetExpectations.h"

// Files that the code names itself, outside the tables and the layouts: the
// toolkit's, the shell's, the room's and the dress-up scene's here, each
// activity's with its own registration.
namespace {

using assettest::AssetExpectations;

// Each entry gives the label first and the paths second; the label becomes `where` in the failure
// text. A path may stand in more than one part: game/json/heartframe.json is under both the
// completion and the dress-up scene, so its absence is reported once for each label. Dropping a
// repeat would hide which other code needs the file. Paths are relative to the set's folder and
// keep the spelling of the code, odd ones such as opennning.plist and unmber.fnt included.
const AssetExpectations kFiles[] = {
    {"toolkit and framework",
     {"base/none.png", "base/frameleft.png", "button/music_def_on.png", "button/music_def_off.png", "snapshotBg.png",
      "snapshotEffect.png"}},
    {"splash", {"game/skeleton/carriage/carriage.json", "game/skeleton/carriage/carriage.atlas"}},
    {"loading curtain",
     {"game/json/loading.json", "game/04_UI/loading/sequence/001.png", "game/04_UI/loading/sequence/002.png",
      "game/04_UI/loading/sequence/003.png"}},
    {"activity scenes and completion",
     {"button/back.png", "game/json/end.json", "game/json/back.json", "game/json/heartframe.json",
      "particles/fireworks.plist", "particles/firework3.plist", "particles/magic_complete.plist", "particles/heart.plist",
      "game/04_UI/heartBig_02.png", "game/json/cakeRack001.json", "game/json/cakeRack002.json",
      "game/json/cakeRack003.json", "game/json/cakeRack004.json", "game/json/cakeRack005.json",
      "game/json/cakeRack006.json", "game/02_main/decoration/coffeepot/001_coffeecup.png",
      "game/02_main/decoration/coffeepot/001_coffeecup01.png", "game/02_main/decoration/teapot/001_cup.png",
      "game/02_main/decoration/teapot/001_cup01.png", "game/02_main/decoration/juicejug/008_juiceglass.png",
      "game/02_main/decoration/juicejug/008_juiceglass01.png", "game/02_main/dessert/sandwich.png",
      "game/02_main/dessert/scone.png", "game/02_main/dessert/macaron001.png", "game/02_main/dessert/macaron007.png",
      "game/02_main/dessert/waffle001.png", "game/02_main/dessert/waffle003.png",
      "game/02_main/dessert/cupcake001.png", "game/02_main/dessert/cupcake006.png",
      "game/02_main/dessert/pudding001.png", "game/02_main/dessert/pudding005.png"}},
    {"snapshot",
     {"button/camera.png", "appIcon.png", "button/snapshot/close.png", "button/snapshot/facebook.png",
      "button/snapshot/facebook_selected.png", "button/snapshot/email.png", "button/snapshot/email_selected.png",
      "button/snapshot/photos.png", "button/snapshot/photos_selected.png"}},
    {"room controls",
     {"game/json/main.json", "button/decoration.png", "button/forparents.png", "button/privacypolicy.png",
      "button/more.png", "button/uiButton_age008.png", "button/uiButton014.png", "button/uiButton015.png",
      "button/uiButton016.png", "button/tool001.png", "button/tool002.png", "infoDialog/dialog.plist"}},
    {"room goods and guests",
     {"game/04_UI/heartBig.png", "game/04_UI/tip/tip.png", "game/02_main/plate.png", "game/02_main/plate_z.png",
      "game/02_main/plate_a.png", "game/03_minigame/01_common/finger.png", "game/03_minigame/P012/dish.png",
      "game/02_main/food/food.png", "game/02_main/food/food01.png", "game/02_main/food/food07.png",
      "game/json/carriage001.json", "game/json/carriage002.json", "game/json/carriage003.json",
      "game/02_main/shadow001.png", "game/02_main/shadow004.png", "particles/magic.plist", "particles/change2.plist",
      "game/02_main/decoration/teapot/001_cup01.png", "game/02_main/decoration/teapot/001_cup.png",
      "game/02_main/decoration/juicejug/008_juiceglass01.png", "game/02_main/decoration/juicejug/008_juiceglass.png",
      "game/02_main/decoration/coffeepot/001_coffeecup01.png", "game/02_main/decoration/coffeepot/001_coffeecup.png"}},
    {"room ambience",
     {"game/skeleton/fountain2/fountain2.json", "game/skeleton/fountain2/fountain2.atlas",
      "game/skeleton/bird/bird.json", "game/skeleton/bird/bird.atlas", "game/02_main/03_a.png", "game/02_main/03_b.png",
      "game/02_main/03_c.png", "game/02_main/03_d.png", "game/02_main/03_e.png", "particles/opennning.plist",
      "particles/play.plist", "particles/change_snow.plist"}},
    {"decoration shop and heart counter",
     {"game/json/decoration.json", "game/json/heart.json", "game/04_UI/decoration/frame009.png",
      "game/04_UI/decoration/frame009_l.png", "game/04_UI/decoration/cancel.png", "game/04_UI/decoration/heartSmall.png",
      "game/04_UI/number_a/number01.fnt", "game/04_UI/number/unmber.fnt"}},
    {"dress-up scene",
     {"game/json/makeup01.json", "game/json/makeup.json", "game/04_UI/makeUp/frame009.png",
      "game/04_UI/makeUp/frame009_l.png", "game/04_UI/decoration/heartSmall.png", "game/04_UI/decoration/cancel.png",
      "game/04_UI/number_a/number01.fnt", "game/json/heartframe.json", "game/json/heart.json", "button/back.png",
      "button/camera.png", "particles/change2.plist"}},
};

// Must stay below kFiles: objects in one source are initialised from top to bottom, so the table's
// strings exist by the time they are registered. The bool only gives the call a place to run
// before main; its value isn't read. Between sources the order is unspecified, so no registration
// may count on another having run.
const bool kRegistered = assettest::registerAssets(kFiles);

TEST(CodeNamedFilesTest, EveryFileTheCodeNamesIsInTheSet) {
    for (const AssetExpectations& part : assettest::registeredAssets()) {
        // EXPECT rather than ASSERT, so one run lists every missing path instead of stopping at
        // the first.
        for (const std::string& file : part.files) EXPECT_TRUE(assettest::inSet(file)) << part.where << ": " << file;
    }
}

}  // namespace
