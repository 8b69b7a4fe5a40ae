#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"
#include "toolkit/utils/HXUtils.h"

namespace hxtest {

// A reply receiver that writes down each reply as (tag, text).
class ReplyReceiver : public eng::Ref {
public:
    static ReplyReceiver* create() { return eng::autoreleased(new ReplyReceiver()); }
    void onReply(int tag, const char* value) { replies.emplace_back(tag, value); }
    std::vector<std::pair<int, std::string>> replies;
};

// A fresh director, the test's Java side, and no pending receiver.
class HXBridgeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HXUtils::callaction_void_callback(0, 0, "", nullptr, nullptr);
        java.clear();
    }

    // Sends a request with a reply whose receiver is `receiver`.
    static void ask(ReplyReceiver* receiver, int action = 3, int tag = 7) {
        HXUtils::callaction_void_callback(action, tag, "?", receiver, HX_ACTION_CALLBACK(ReplyReceiver::onReply));
    }

    testsupport::FakeJavaSide java;
};

}  // namespace hxtest
