/*
 * Exercises the reference-counted dictionary through the order of its keys, the ownership of its
 * values, the typed accessors and the rule that one dictionary holds one kind of key. The fixture
 * drains the autorelease pool after a test, so objects from create() need no release here, while
 * those made with new are released by hand. Refusals are seen through captured log lines.
 */
#include "engine/containers/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Boxed.h"
#include "engine/containers/String.h"
#include "tests/engine/containers/Probe.h"

namespace {

using eng::Dictionary;
using eng::String;
using testsupport::Probe;

class DictionaryTest : public testsupport::PoolTest {};

// The cast is unchecked, so this works only on the keys of a dictionary with text keys.
std::vector<std::string> keyTexts(const eng::Array* keys) {
    std::vector<std::string> texts;
    for (eng::Ref* key : *keys) texts.push_back(static_cast<String*>(key)->getString());
    return texts;
}

TEST_F(DictionaryTest, KeysStayInTheOrderTheyWereFirstSet) {
    Dictionary* dict = Dictionary::create();
    const std::vector<std::string> names = {"zeta", "alpha", "mid", "beta", "omega", "gamma"};
    for (const std::string& name : names) dict->setObject(String::create(name + "-value"), name);
    EXPECT_EQ(dict->keys(), names);

    dict->setObject(String::create("again"), "alpha");  // replacing keeps the place
    EXPECT_EQ(dict->keys(), names);
    EXPECT_EQ(dict->valueForKey("alpha")->getString(), "again");

    // After a removal in the middle every later key must still be found.
    dict->removeObjectForKey("mid");
    // Removing a key that is not there must leave the order and the other entries as they are.
    dict->removeObjectForKey("absent");
    EXPECT_EQ(dict->keys(), (std::vector<std::string>{"zeta", "alpha", "beta", "omega", "gamma"}));
    for (const char* name : {"zeta", "beta", "omega", "gamma"}) {
        EXPECT_EQ(dict->valueForKey(name)->getString(), std::string(name) + "-value") << name;
    }
    // The removed key does not get its old place back: "mid" was third and now comes sixth.
    dict->setObject(String::create("back"), "mid");  // a new key goes last
    EXPECT_EQ(keyTexts(dict->allKeys()), (std::vector<std::string>{"zeta", "alpha", "beta", "omega", "gamma", "mid"}));
    EXPECT_EQ(dict->count(), 6u);
}

TEST_F(DictionaryTest, RetainsValuesAndReleasesReplacedAndRemovedOnes) {
    bool gone[3] = {};
    auto* dict = new Dictionary();
    for (int i = 0; i < 3; ++i) {
        auto* probe = new Probe(&gone[i]);
        dict->setObject(probe, "k" + std::to_string(i));
        // After this release the dictionary is the only holder, so the flag turns true at the
        // moment the dictionary lets the value go.
        probe->release();
    }
    auto* replacement = new Probe();
    dict->setObject(replacement, "k0");
    replacement->release();
    EXPECT_TRUE(gone[0]);
    dict->removeObjectForKey("k1");
    EXPECT_TRUE(gone[1]);
    EXPECT_FALSE(gone[2]);
    dict->release();
    EXPECT_TRUE(gone[2]);
}

TEST_F(DictionaryTest, TypedAccessorsAnswerSafelyForMissingOrOtherValues) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(eng::Integer::create(5), "number");
    dict->setObject(Dictionary::create(), "inner");
    dict->setObject(eng::Array::create(), "list");
    // A missing key, a number and a dictionary all read as an empty String, not as null, so
    // callers can chain calls on the result.
    for (const char* key : {"missing", "number", "inner"}) {
        ASSERT_NE(dict->valueForKey(key), nullptr) << key;
        EXPECT_EQ(dict->valueForKey(key)->length(), 0u) << key;
    }
    EXPECT_NE(dict->dictionaryForKey("inner"), nullptr);
    // Unlike valueForKey, the container accessors answer null when the key is missing or holds
    // another kind.
    EXPECT_EQ(dict->dictionaryForKey("list"), nullptr);
    EXPECT_NE(dict->arrayForKey("list"), nullptr);
    EXPECT_EQ(dict->arrayForKey("missing"), nullptr);
    eng::LogCapture log;
    // Setting null does not remove the entry: the call is logged and the Integer stored before
    // stays.
    dict->setObject(nullptr, "number");
    EXPECT_NE(dict->objectForKey("number"), nullptr);
    EXPECT_TRUE(log.contains("null object"));
}

TEST_F(DictionaryTest, IntegerKeysKeepOrderAndDoNotMixWithTextKeys) {
    Dictionary* dict = Dictionary::create();
    // The first key fixes the kind. The keys are neither ascending nor descending, so a sorted
    // result would fail the order check.
    for (int key : {30, -1, 7}) dict->setObject(eng::Integer::create(key * 2), key);
    EXPECT_EQ(dict->keyKind(), Dictionary::KeyKind::Integer);
    EXPECT_EQ(dict->intKeys(), (std::vector<int>{30, -1, 7}));
    EXPECT_EQ(static_cast<eng::Integer*>(dict->objectForKey(-1))->getValue(), -2);
    eng::Array* keys = dict->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_EQ(static_cast<eng::Integer*>(keys->objectAtIndex(0))->getValue(), 30);

    eng::LogCapture log;
    // A text key in an integer dictionary is refused with a log line and stores nothing.
    dict->setObject(String::create("x"), "text");
    EXPECT_EQ(dict->objectForKey("text"), nullptr);
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_TRUE(dict->keys().empty());

    dict->removeObjectForKey(30);
    // Removing the first key moves the others up, and the lookup of 7 shows that they are still
    // found at their new places.
    EXPECT_EQ(dict->intKeys(), (std::vector<int>{-1, 7}));
    EXPECT_NE(dict->objectForKey(7), nullptr);
    // Emptied, it takes either kind again.
    dict->removeAllObjects();
    dict->setObject(String::create("x"), "text");
    EXPECT_EQ(dict->keyKind(), Dictionary::KeyKind::Text);
    EXPECT_EQ(dict->valueForKey("text")->getString(), "x");
}

}  // namespace
