/*
 * Gathers the file names held by the configuration tables and checks them against the generated
 * set. Each test fills one or two tables with InitData, walks the rows in the static mapdata,
 * builds paths from them and hands a std::set to expectAllInSet. The std::set folds names shared
 * by several rows into one, so a missing file is listed once. Names from outside the tables, such
 * as the music and the carriage skeleton, are added as literals.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/ClothTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "config/DecorationIconTemplate.h"
#include "config/DecorationTemplate.h"
#include "config/MakeupIconTemplate.h"
#include "config/ModelTemplate.h"
#include "config/SceneTemplate.h"
#include "config/RowText.h"
#include "config/SoundTemplate.h"
#include "tests/assets/GeneratedSet.h"

// Every file that the configuration tables name is in the generated set.
namespace {

using assettest::inSet;

// One failure listing every missing file of a table.
void expectAllInSet(const std::set<std::string>& files, const char* table) {
    std::string missing;
    for (const std::string& file : files) {
        if (!inSet(file)) missing += "\n  " + file;
    }
    EXPECT_TRUE(missing.empty()) << table << " names files the set lacks:" << missing;
    // With no files the check above passes without looking at anything, so an empty table has to
    // fail on its own.
    EXPECT_FALSE(files.empty()) << table;
}

TEST(ConfigTablesTest, EverySoundFileAndTheMusic) {
    SoundTemplate::InitData();
    std::set<std::string> files;
    for (const auto& [key, sound] : ConfigDataTemplate<SoundTemplate>::mapdata) {
        size_t start = 0;
        while (start < sound.files.size()) {
            // min turns npos into the length; otherwise npos + 1 would wrap to 0 and the loop
            // would start over for ever. With "a.wav:b.wav" (11 characters) the first pass finds
            // the colon at 5, stores a.wav and goes on at 6; the second stores b.wav and leaves
            // with start at 12.
            const size_t colon = std::min(sound.files.find(':', start), sound.files.size());
            // An empty piece, from a leading or doubled colon, has colon == start and is skipped.
            if (colon > start) files.insert(sound.files.substr(start, colon - start));
            start = colon + 1;
        }
    }
    // Tests the table, not the set: one of its rows has to name the camera sound.
    EXPECT_TRUE(files.count("sound/camera.wav"));
    for (int piece = 1; piece <= 4; ++piece) files.insert("sound/background" + std::to_string(piece) + ".mp3");
    expectAllInSet(files, "the sound table");
}

TEST(ConfigTablesTest, WishBubblesAndTreatsOfTheSceneTable) {
    SceneTemplate::InitData();
    std::set<std::string> files;
    for (const auto& [key, scene] : ConfigDataTemplate<SceneTemplate>::mapdata) {
        if (!scene.tipImage.empty()) files.insert(scene.tipImage);
        if (scene.dessertImage.empty()) continue;
        if (scene.dessertImage.ends_with(".png")) {
            files.insert(scene.dessertImage);
            continue;
        }
        // A stem: the completion draws a three-digit variant per treat.
        const int variants = scene.key == "P007" ? 7 : scene.key == "P009" ? 3 : scene.key == "P010" ? 6 : 5;
        for (int v = 1; v <= variants; ++v) files.insert(scene.dessertImage + config::threeDigits(v) + ".png");
    }
    expectAllInSet(files, "the scene table");
}

TEST(ConfigTablesTest, DressUpIconsAndClothes) {
    MakeupIconTemplate::InitData();
    std::set<std::string> icons;
    for (const auto& [key, icon] : ConfigDataTemplate<MakeupIconTemplate>::mapdata) {
        icons.insert(icon.iconFolder + icon.iconName + ".png");
    }
    expectAllInSet(icons, "the dress-up icon table");

    ClothTemplate::InitData();
    std::set<std::string> clothes;
    for (const auto& [key, cloth] : ConfigDataTemplate<ClothTemplate>::mapdata) {
        for (const std::string& image : cloth.layerImages) {
            if (!image.empty()) clothes.insert(image);
        }
    }
    // The princess's animations hang the first-slot gloves (000 when none is
    // worn) on these slots through their events.
    for (const char* slot : {"glove03", "glove07", "glove08", "glove09", "glove010"}) {
        // Five slots with indices 0 to 5 add 30 paths, whatever the rows hold.
        for (int index = 0; index <= 5; ++index) {
            clothes.insert(std::string("game/02_main/makeup/clothes/") + slot + "/" + config::threeDigits(index) + ".png");
        }
    }
    expectAllInSet(clothes, "the clothes table");
}

TEST(ConfigTablesTest, DecorationPicturesAndIcons) {
    DecorationTemplate::InitData();
    std::set<std::string> pictures;
    for (const auto& [key, picture] : ConfigDataTemplate<DecorationTemplate>::mapdata) {
        // fileName has to carry its own extension, unlike iconName below, which gets .png
        // appended.
        pictures.insert(picture.folder + picture.fileName);
    }
    expectAllInSet(pictures, "the decoration picture table");

    DecorationIconTemplate::InitData();
    std::set<std::string> icons;
    for (const auto& [key, icon] : ConfigDataTemplate<DecorationIconTemplate>::mapdata) {
        icons.insert(icon.iconFolder + icon.iconName + ".png");
    }
    expectAllInSet(icons, "the decoration icon table");
}

TEST(ConfigTablesTest, CharacterSkeletons) {
    ModelTemplate::InitData();
    std::set<std::string> files;
    for (const auto& [key, model] : ConfigDataTemplate<ModelTemplate>::mapdata) {
        files.insert({model.skeletonJson, model.skeletonAtlas, model.walkJson, model.walkAtlas});
    }
    files.insert({"game/skeleton/carriage/carriage.json", "game/skeleton/carriage/carriage.atlas"});
    expectAllInSet(files, "the character table");
}

}  // namespace
