#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserDefaults.h"
#include "tests/support/TestSupport.h"

// Every test starts with an empty user-defaults store of its own, an English
// device and no display language decided yet. The tables themselves are
// process-wide; a test that changes the language leaves them to rebuild at
// their next lookup.
class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
        eng::Application::setDeviceLanguageOverride(eng::LanguageType::English);
        ConfigLanguageSetting::release();
    }
    void TearDown() override {
        ConfigLanguageSetting::release();
        eng::Application::setDeviceLanguageOverride(std::nullopt);
    }

    testsupport::TempDir m_dir;
};

// The keys of a Lis() result, in its order.
template <class T>
std::vector<std::string> keysOf(const std::vector<const T*>& records) {
    std::vector<std::string> keys;
    for (const T* record : records) keys.push_back(record->key);
    return keys;
}

// The keys of every record of a built table that satisfy `pick`, in key order.
template <class T, class Pick>
std::vector<std::string> keysWhere(Pick pick) {
    T::InitData();
    std::vector<std::string> keys;
    for (const auto& [key, record] : ConfigDataTemplate<T>::mapdata) {
        if (pick(record)) keys.push_back(key);
    }
    return keys;
}
