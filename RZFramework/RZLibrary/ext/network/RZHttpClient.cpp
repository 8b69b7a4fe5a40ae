// The client's life, its worker pool, its result queue and the dispatcher
// that hands results to their callbacks on the frame thread. Leans on the
// engine's scheduler and its frame-thread queue.
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/transfer/AccountServerDefaults.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/FrameThreadQueue.h"
#include "engine/scheduler/Scheduler.h"

namespace rz {

std::string RZHttpClient::m_accountAPI = account_server_defaults::kAccountAPI;
std::string RZHttpClient::m_pastroletAPI = account_server_defaults::kPastroletAPI;
RZHttpClient* RZHttpClient::m_instance = nullptr;

namespace {

eng::Scheduler* scheduler() { return eng::Director::shared()->getScheduler(); }

}  // namespace

RZHttpClient* RZHttpClient::getInstance() {
    if (!m_instance) m_instance = new RZHttpClient(1);
    return m_instance;
}

void RZHttpClient::destroyInstance() {
    if (!m_instance) return;
    RZHttpClient* client = m_instance;
    scheduler()->unscheduleSelector(ENG_SCHEDULE(RZHttpClient::dispatchHttpResult), client);
    m_instance = nullptr;
    client->release();
}

RZHttpClient::RZHttpClient(int maxThreadCount) {
    initStaticMembers();
    threadPool = std::make_unique<RZThreadPool>(maxThreadCount);
    if (threadPool->init() != 0) threadPool.reset();
    deviceCode = RZNetworkUtils::calcDeviceCode();
    scheduler()->scheduleSelector(ENG_SCHEDULE(RZHttpClient::dispatchHttpResult), this, 0, false);
    scheduler()->pauseTarget(this);
}

RZHttpClient::~RZHttpClient() {
    // Every queued request is still performed; once the pool is gone no
    // worker touches the queue or its lock.
    if (threadPool) threadPool->shutdown(ThreadPoolShutdownGracefully);
    threadPool.reset();
    m_resultQueue.clear();  // no callbacks; their targets are released here
}

void RZHttpClient::initStaticMembers() {
    // libcurl's global set-up is not safe once other threads use the library.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int RZHttpClient::addHttpTask(std::unique_ptr<RZHttpInfo> info) {
    info->client = this;
    const int code = addNormalTask(executeHttpTask, info.get());
    if (code == 0) {
        info.release();  // executeHttpTask owns it now
    } else {
        eng::logPrint(eng::LogPriority::Error, "RZHttpClient", "request %s not sent: %d", info->url.c_str(), code);
    }
    return code;
}

int RZHttpClient::addNormalTask(ThreadPoolFunction function, void* argument) {
    return threadPool ? threadPool->addTask(function, argument) : -1;
}

void RZHttpClient::addResultIntoQueue(std::unique_ptr<RZHttpResult> result) {
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_resultQueue.push_back(std::move(result));
    }
    eng::FrameThreadQueue::shared().runOrPost(resumeDispatcher);
}

void RZHttpClient::resumeDispatcher() {
    // Runs on the frame thread; the client that queued the result may be
    // gone, and a newer one merely finds its own queue.
    if (m_instance) scheduler()->resumeTarget(m_instance);
}

void RZHttpClient::dispatchHttpResult(float) {
    eng::RefPtr<RZHttpClient> keepAlive(this);  // a callback may destroy the instance
    std::deque<std::unique_ptr<RZHttpResult>> batch;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        batch.swap(m_resultQueue);
    }
    // A result queued from here on posts its wake-up after this pause, and
    // the wake-up runs on this thread, so none waits unseen.
    scheduler()->pauseTarget(this);
    // Callbacks run without the lock: they may start requests, and the
    // worker goes on queueing meanwhile.
    for (std::unique_ptr<RZHttpResult>& result : batch) {
        if (m_instance != this) break;  // destroyed by a callback: the rest is dropped
        if (!result->svrMsgContent.empty()) {
            svrMsgQueue.push_back(std::make_unique<RZSvrMsg>(
                RZSvrMsg{result->svrMsgContent, result->svrMsgUrl, result->svrMsgType}));
        }
        if (result->target && result->selector) (result->target.get()->*result->selector)(result.get());
        result.reset();
    }
}

const RZSvrMsg* RZHttpClient::getLastSvrMsg() const {
    return svrMsgQueue.empty() ? nullptr : svrMsgQueue.back().get();
}

}  // namespace rz
