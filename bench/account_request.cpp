// The worker's cost of one account-server request without the network:
// writing and enciphering the body, reading an enciphered reply, and the
// pool's hand-off of a task to its worker and back.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <mutex>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"
#include "RZFramework/RZLibrary/threadpool/RZThreadPool.h"

namespace {

using rz::RZHttpClient;
using rz::RZNetworkUtils;

// Keys and values alternate, so these ten strings are five members.
const std::vector<std::string> kMembers{"code", "maker-0001", "pw", "secret-password", "udid", "0123456789abcdef",
                                        "mac", "00:11:22:33:44:55", "ifa", "00000000-0000-0000-0000-000000000000"};

void BM_EncodeRequest(benchmark::State& state) {
    CURL* handle = curl_easy_init();
    for (auto _ : state) {
        rz::RZHttpInfo request;
        request.url = "127.0.0.1:1/ulogin";
        request.method = "POST";
        // The request is new on each pass, so the body is generated and enciphered again every
        // time; only the curl handle is reused.
        RZHttpClient::defaultRequestDataGenerator(kMembers, request.requestData);
        curl_slist* headers = nullptr;
        RZNetworkUtils::setRequestInfo(handle, &request, headers);
        benchmark::DoNotOptimize(request.requestData.data());
        // No transfer is performed, so the header list can go as soon as the request is set up.
        // Freeing a null list does nothing.
        curl_slist_free_all(headers);
    }
    curl_easy_cleanup(handle);
}
BENCHMARK(BM_EncodeRequest);

void BM_ReadReply(benchmark::State& state) {
    std::string json = R"({"data":{"rt":0,"appcode":"app-0001","msg":{"content":"Welcome back","type":"1"}}})";
    std::string body;
    // Enciphered once, outside the timed loop, so that only reading is measured.
    RZNetworkUtils::encryptData(json, body);
    for (auto _ : state) {
        rz::RZHttpInfo request;
        request.responseBody = body;
        rz::RZHttpResult result;
        benchmark::DoNotOptimize(RZHttpClient::getAppUserIDResponseDataHandler(request, result));
    }
}
BENCHMARK(BM_ReadReply);

struct Signal {
    std::mutex mutex;
    std::condition_variable done;
    // Checked by the waiter, so neither a spurious wakeup nor a notification sent before the wait
    // begins can mislead it.
    bool ran = false;
};

void* notify(void* argument) {
    auto* signal = static_cast<Signal*>(argument);
    {
        std::lock_guard<std::mutex> lock(signal->mutex);
        signal->ran = true;
    }
    signal->done.notify_one();
    return nullptr;
}

void BM_PoolHandOff(benchmark::State& state) {
    rz::RZThreadPool pool(1);
    pool.init();
    Signal signal;
    for (auto _ : state) {
        // No task is pending here: the previous wait ended only after seeing true, so this cannot
        // erase a signal still to come.
        signal.ran = false;
        pool.addTask(notify, &signal);
        std::unique_lock<std::mutex> lock(signal.mutex);
        signal.done.wait(lock, [&] { return signal.ran; });
    }
    // The signal is destroyed before the pool, being declared later, so the pool is stopped while
    // the signal still exists.
    pool.shutdown(rz::ThreadPoolShutdownGracefully);
}
BENCHMARK(BM_PoolHandOff);

}  // namespace

BENCHMARK_MAIN();
