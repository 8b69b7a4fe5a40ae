#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RZFramework/RZLibrary/ext/network/RZHttpInfo.h"
#include "RZFramework/RZLibrary/threadpool/RZThreadPool.h"
#include "engine/base/Ref.h"

namespace rz {

// The framework's single client of the account server. A request operation
// builds a request record and queues it on a pool with one worker, which
// encodes it, sends it through libcurl and reads the reply into a result;
// the results wait in the client's queue until the dispatcher, scheduled on
// the engine's scheduler and woken through the frame-thread queue, hands
// them to their callbacks on the frame thread, in order, in later frames.
//
// Frame thread: getInstance, destroyInstance, the request operations, the
// dispatcher, the callbacks and the server messages. Worker: the generators,
// the transfer, the reply handlers and the result queue's filling.
// A callback's target is retained until its callback has run (or its result
// is dropped with the client).
class RZHttpClient : public eng::Ref {
public:
    // Endpoints: host name, port and a trailing slash (no scheme means plain
    // HTTP). Settings, read on the frame thread when a request is made.
    static std::string m_accountAPI;
    static std::string m_pastroletAPI;

    // Built on the first call (frame thread) with a pool of one worker.
    static RZHttpClient* getInstance();
    // Performs the requests still queued, drops their results without
    // callbacks and lets the client go; the next getInstance builds anew.
    static void destroyInstance();

    // ---- request operations: the outcome reaches the callback
    static void registerAppUser(const std::string& password, eng::Ref* target, SEL_HttpResult selector);
    static void loginAppUser(const std::string& appCode, const std::string& password, eng::Ref* target,
                             SEL_HttpResult selector, bool writeBack);
    static void validateTovanUserID(const std::string& code, eng::Ref* target, SEL_HttpResult selector);
    static void registerTovanUser(const std::string& code, const std::string& nick, const std::string& password,
                                  const std::string& email, const std::string& appCode, eng::Ref* target,
                                  SEL_HttpResult selector);
    static void loginTovanUser(const std::string& code, const std::string& password, eng::Ref* target,
                               SEL_HttpResult selector);
    // Logs the maker-account user in when its code is not empty, else the
    // app user (with write-back).
    static void autoLoginUser(const std::string& tovanCode, const std::string& tovanPassword,
                              const std::string& appCode, const std::string& appPassword, eng::Ref* target,
                              SEL_HttpResult selector);
    static void associateUserID(const std::string& code, const std::string& appCode, int method, eng::Ref* target,
                                SEL_HttpResult selector);
    static void updateUserInfo(const std::string& code, const std::string& account, const std::string& nick,
                               eng::Ref* target, SEL_HttpResult selector);
    static void changePassword(const std::string& code, const std::string& account, const std::string& oldPassword,
                               const std::string& newPassword, eng::Ref* target, SEL_HttpResult selector);
    static void validateOtherLogin(const std::string& appCode, const std::string& deviceCode, eng::Ref* target,
                                   SEL_HttpResult selector);
    static void getTovanCodeList(const std::vector<std::string>& appCodes, eng::Ref* target,
                                 SEL_HttpResult selector);

    // The pool's addTask code; -1 without a pool. A record that can't be
    // queued is dropped here and its callback never runs.
    int addHttpTask(std::unique_ptr<RZHttpInfo> info);
    int addNormalTask(ThreadPoolFunction function, void* argument);

    // Sets both endpoints back to their defaults when the account server's
    // host name can't be resolved. Blocks for up to 3 seconds.
    static void testServerDNS();

    // The dispatcher (frame thread; scheduled every frame, paused while the
    // result queue is empty).
    void dispatchHttpResult(float dt);

    const std::vector<std::unique_ptr<RZSvrMsg>>& getSvrMsgQueue() const { return svrMsgQueue; }
    // The newest server message, or null.
    const RZSvrMsg* getLastSvrMsg() const;
    void clearSvrMsgQueue() { svrMsgQueue.clear(); }
    const std::string& getDeviceCode() const { return deviceCode; }

    // ---- building blocks of the requests (the generators and handlers run
    // on the worker)
    // "udid", "mac" and "ifa" as the platform reports them.
    static void addDeviceFeatureToParam(std::vector<std::string>& params);
    static int defaultRequestDataGenerator(const std::vector<std::string>& params, std::string& out);
    static int getTovanCodeListRequestDataGenerator(const std::vector<std::string>& params, std::string& out);
    static void printArrayInJsonFormat(const std::vector<std::string>& texts, std::string& out);

    // 0, or -5 for a reply that can't be deciphered or read, has no "data"
    // object, no numeric "rt" or an "rt" of -1, or lacks what the request
    // needs.
    static int defaultResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);
    static int getAppUserIDResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);
    static int writebackAppUserIDResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);
    static int registerAppUserResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);
    static int registerTovanUserResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);
    static int changePasswordResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);
    static int getTovanCodeListResponseDataHandler(RZHttpInfo& request, RZHttpResult& result);

private:
    explicit RZHttpClient(int maxThreadCount);
    ~RZHttpClient() override;

    // Process-wide set-up of the transfer library, before any worker runs.
    static void initStaticMembers();
    static void* executeHttpTask(void* record);
    // Worker: queues the result and wakes the dispatcher through the frame
    // thread, which alone touches the scheduler.
    void addResultIntoQueue(std::unique_ptr<RZHttpResult> result);
    static void resumeDispatcher();

    std::unique_ptr<RZThreadPool> threadPool;
    std::string deviceCode;
    std::vector<std::unique_ptr<RZSvrMsg>> svrMsgQueue;
    // The queue and its lock live as long as the client, whose destructor
    // ends the worker before either goes.
    std::mutex m_resultMutex;
    std::deque<std::unique_ptr<RZHttpResult>> m_resultQueue;

    static RZHttpClient* m_instance;
};

}  // namespace rz
