/*
 * Checks when a config table is built, rebuilt and dropped, and what its lookups return, on a
 * six-row probe table that counts its builds. The table and the counter are static and outlive a
 * test, so the tests that count builds compare with a snapshot instead of a fixed number. A lookup
 * or InitData builds the table when needed, while reading mapdata directly does not.
 */
#include "config/ConfigDataTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/SoundTemplate.h"
#include "tests/config/ConfigFixture.h"

namespace {

// A small table of its own that counts its builds. It has one key twice
// ("Common:0001"), which no table of the game has.
struct ProbeRow {
    std::string key;
    int value = 0;

    static inline int builds = 0;
    static void InitData() {
        // The builder runs only when a build is due, so the counter tells real builds from mere
        // calls of InitData.
        ConfigDataTemplate<ProbeRow>::ensureBuilt([] {
            ++builds;
            return std::vector<ProbeRow>{
                {"Common:0012_girl", 3}, {"Common:0001", 1},      {"Common:0012", 2},
                {"Common:0001", 99},     {"Commonplace:0001", 4}, {"Homepage:0001", 5},
            };
        });
    }
};

using Probe = ConfigDataTemplate<ProbeRow>;

class ConfigDataTemplateTest : public ConfigFixture {};

TEST_F(ConfigDataTemplateTest, BuiltOnFirstLookupOnceForALanguage) {
    // Another test in the same process may have built the table already; without this the first
    // lookup would not count as a build.
    Probe::Release();
    const int builds = ProbeRow::builds;
    EXPECT_TRUE(Probe::mapdata.empty());

    ASSERT_NE(Probe::find("Homepage:0001"), nullptr);
    EXPECT_EQ(ProbeRow::builds, builds + 1);
    EXPECT_TRUE(Probe::isInstance);
    EXPECT_EQ(Probe::lastLoadLanguage, "English");

    ProbeRow::InitData();
    Probe::Lis("Common");
    EXPECT_EQ(ProbeRow::builds, builds + 1) << "a built table is not built again";

    // The first row of a key stands.
    EXPECT_EQ(Probe::mapdata.size(), 5u);
    // Six rows give five records. If a later duplicate replaced the first, this would read 99.
    EXPECT_EQ(Probe::find("Common:0001")->value, 1);
}

TEST_F(ConfigDataTemplateTest, LanguageChangeRebuildsAtTheNextLookup) {
    ProbeRow::InitData();
    const int builds = ProbeRow::builds;
    // Kept as a reference on purpose: a copy would still hold three pointers after the rebuild,
    // and the check for an emptied list would fail.
    const auto& listed = Probe::Lis("Common");
    ASSERT_EQ(listed.size(), 3u);

    ConfigLanguageSetting::instance()->setCurLanguage(4);
    EXPECT_EQ(ProbeRow::builds, builds) << "nothing is rebuilt before the next lookup";

    ASSERT_NE(Probe::find("Common:0012"), nullptr);
    EXPECT_EQ(ProbeRow::builds, builds + 1);
    EXPECT_EQ(Probe::lastLoadLanguage, "German");
    EXPECT_TRUE(listed.empty()) << "the rebuild drops the old records and what Lis listed";
    EXPECT_EQ(Probe::mapdata.size(), 5u);

    // The game's own tables follow the same way.
    SoundTemplate::InitData();
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::lastLoadLanguage, "German");
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::mapdata.size(), 287u);
}

TEST_F(ConfigDataTemplateTest, ReleasedTableIsBuiltAgainByTheNextLookup) {
    ProbeRow::InitData();
    const int builds = ProbeRow::builds;
    Probe::Release();
    EXPECT_TRUE(Probe::mapdata.empty());
    EXPECT_FALSE(Probe::isInstance);

    EXPECT_NE(Probe::find("Common:0001"), nullptr);
    EXPECT_EQ(ProbeRow::builds, builds + 1);
    EXPECT_EQ(Probe::mapdata.size(), 5u);
}

TEST_F(ConfigDataTemplateTest, LisListsOneKeyGroup) {
    using Keys = std::vector<std::string>;
    // A prefix matches whole key parts, with or without a final colon. "Common" therefore leaves
    // out "Commonplace:0001", and "Common:0012" leaves out "Common:0012_girl".
    const struct {
        const char* prefix;
        Keys keys;
    } cases[] = {
        {"Common", {"Common:0001", "Common:0012", "Common:0012_girl"}},
        {"Common:", {"Common:0001", "Common:0012", "Common:0012_girl"}},
        {"Com", {}},
        {"common", {}},
        {"Common:0012", {"Common:0012"}},
        {"Common:0012_girl", {"Common:0012_girl"}},
        {"Common:0012_girl:", {"Common:0012_girl"}},
        {"Common:0012_gir", {}},
        {"Commonplace", {"Commonplace:0001"}},
        {"", {}},
        {":", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysOf(Probe::Lis(c.prefix)), c.keys) << "prefix \"" << c.prefix << "\"";
    }
}

TEST_F(ConfigDataTemplateTest, LisRefillsOneSharedResult) {
    const auto& first = Probe::Lis("Common");
    ASSERT_EQ(first.size(), 3u);
    const auto& second = Probe::Lis("Homepage");
    EXPECT_EQ(&first, &second);
    // The first reference now shows the Homepage key, so a caller that needs a listing beyond the
    // next Lis call has to copy it.
    EXPECT_EQ(keysOf(first), std::vector<std::string>{"Homepage:0001"});
    EXPECT_EQ(&Probe::arr, &first);
}

TEST_F(ConfigDataTemplateTest, LookingUpAnAbsentKeyAddsNothing) {
    ProbeRow::InitData();
    for (const char* key : {"Common:0002", "Common:0012_gir", "", "Common"}) {
        SCOPED_TRACE(key);
        // Unlike std::map, indexing with an absent key yields null and inserts nothing; the checks
        // below would otherwise see the new key.
        EXPECT_EQ(Probe::mapdata[key], nullptr);
        EXPECT_EQ(Probe::find(key), nullptr);
        EXPECT_FALSE(Probe::mapdata.contains(key));
        EXPECT_EQ(Probe::mapdata.count(key), 0u);
    }
    EXPECT_EQ(Probe::mapdata.size(), 5u);
    for (const auto& [key, record] : Probe::mapdata) EXPECT_EQ(record.key, key);
    EXPECT_EQ(Probe::mapdata["Common:0012"]->value, 2);
}

}  // namespace
