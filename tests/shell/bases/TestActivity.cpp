/*
 * Builds the small activity the shell tests run on. writeTestActivityLayout writes the JSON layout
 * to a folder, and the init of each stage loads it by its bare name, so the file has to be
 * written, and its folder searchable, before a stage is created. Stage one hands over to stage
 * two, while the TZ stage records its hooks for the tests to compare.
 */
#include "tests/shell/bases/TestActivity.h"

#include "engine/director/Director.h"
#include "tests/support/TestSupport.h"
#include "toolkit/layout/HXLayerJson.h"

namespace shelltest {

const char* const kTestActivityLayout = "testactivity.json";

namespace {

// Gives one ImageView entry as JSON text; the "dish" call, for example, yields x 700, y 300 and
// tag 303. Names and paths go in unescaped, so they must hold no quotes or backslashes.
std::string image(const char* name, const char* file, int x, int y, int tag = -1) {
    return std::string(R"({"classname": "ImageView", "options": {"name": ")") + name + R"(", "x": )" +
           std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "tag": )" + std::to_string(tag) +
           R"(, "fileNameData": {"path": ")" + file + R"("}}, "children": []})";
}

// Wraps a new stage in a scene of its own, or returns null when init fails. Until the stage is
// autoreleased this function owns it, so the failure path deletes it.
template <class Stage>
eng::Scene* sceneOf() {
    auto* stage = new Stage();
    if (!stage->init()) {
        delete stage;
        return nullptr;
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::autoreleased(stage));
    return scene;
}

}  // namespace

std::string writeTestActivityLayout(const std::string& folder) {
    const char* cupImage = "button/back.png";
    const std::string children =
        image("cup1", cupImage, 100, 600) + "," + image("cup01", cupImage, 200, 600) + "," +
        image("cup12", cupImage, 300, 600) + "," + image("cup10", cupImage, 400, 600) + "," +
        image("cup", cupImage, 500, 600) + "," + image("spoon", cupImage, 600, 400) + "," +
        image("spoon_shadow", cupImage, 610, 390) + "," + image("finger", "game/03_minigame/01_common/finger.png", 0, 0) +
        "," + image("dish", "game/02_main/decoration/teapot/001_cup.png", 700, 300, 303) + "," +
        image("stand", "game/03_minigame/P005/cakeRack004.png", 900, 300, 4) + "," +
        R"({"classname": "Panel", "options": {"name": "box", "x": 1000, "y": 100, "tag": 311, "width": 50, "height": 50}, "children": []})";
    // The entries are joined by commas with none after the last, as JSON requires.
    const std::string text = R"({"widgetTree": {"classname": "Panel",
        "options": {"width": 1363, "height": 768, "anchorPointX": 0, "anchorPointY": 0},
        "children": [)" + children + "]}}";
    const std::string path = folder + "/" + kTestActivityLayout;
    testsupport::writeFile(path, text);
    return path;
}

eng::Scene* TestStageOne::scene() { return sceneOf<TestStageOne>(); }

bool TestStageOne::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kTestActivityLayout);
    return true;
}

void TestStageOne::gotoNextGameScene() {
    // Counted before the next scene is built, so a hand-over that fails counts too.
    ++s_handOvers;
    showNextStage(s_nextFails ? nullptr : TestStageTwo::scene(), 0.5f);
}

eng::Scene* TestStageTwo::scene() { return sceneOf<TestStageTwo>(); }

bool TestStageTwo::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kTestActivityLayout);
    return true;
}

// Returns null while no layout is loaded as well as for an unknown name.
eng::Node* TestStageTwo::part(const char* name) const { return jsonLayer ? jsonLayer->getSubNodeByKey(name) : nullptr; }

eng::Scene* TestDressUp::scene() { return sceneOf<TestDressUp>(); }

bool TestDressUp::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kTestActivityLayout);
    return true;
}

TestTZStage* TestTZStage::create() {
    auto* stage = new TestTZStage();
    return eng::autoreleasedIfInit(stage, stage->init());
}

void TestTZStage::initSkAnimation() {
    hooks += "skeletons ";
    // The null node key makes the queue use the layout node that shares its name, "spoon".
    createSkeletonAnimation("game/skeleton/end/end.json", "game/skeleton/end/end.atlas", "spoon", nullptr);
}

}  // namespace shelltest
