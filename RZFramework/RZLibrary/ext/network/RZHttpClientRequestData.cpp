// The members text of a request: name-value pairs as JSON object members
// without white space, and the device values the platform reports.
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"
#include "engine/base/Log.h"
#include "toolkit/utils/HXUtils.h"

namespace rz {
namespace {

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    out += RZNetworkUtils::escapeSpecialCharacterInJson(text);
    out += '"';
}

}  // namespace

void RZHttpClient::addDeviceFeatureToParam(std::vector<std::string>& params) {
    // Three whole pairs are added, so a list of even length stays even, as
    // defaultRequestDataGenerator requires.
    params.insert(params.end(), {"udid", HXUtils::callaction_retstr(HXAction::DeviceUdid, ""), "mac",
                                 HXUtils::callaction_retstr(HXAction::MacAddress, ""), "ifa",
                                 HXUtils::callaction_retstr(HXAction::AdvertisingId, "")});
}

int RZHttpClient::defaultRequestDataGenerator(const std::vector<std::string>& params, std::string& out) {
    // An odd count would make params[i + 1] read past the end on the last round; out is still
    // untouched here.
    if (params.size() % 2 != 0) return -1;
    // The list code, a1, pw, x becomes "code":"a1","pw":"x", without enclosing braces. Values are
    // written as JSON strings, numbers included.
    for (size_t i = 0; i < params.size(); i += 2) {
        if (i > 0) out += ',';
        appendQuoted(out, params[i]);
        out += ':';
        appendQuoted(out, params[i + 1]);
    }
    return 0;
}

int RZHttpClient::getTovanCodeListRequestDataGenerator(const std::vector<std::string>& params, std::string& out) {
    if (params.size() != 2) {
        eng::logPrint(eng::LogPriority::Error, "assert", "%s function:%s line:%d",
                      "RZFramework/RZLibrary/ext/network/RZHttpClient", "getTovanCodeListRequestDataGenerator", 705);
        // Extra texts are logged but ignored; with fewer than two, the reads below would run out
        // of range.
        if (params.size() < 2) return -1;
    }
    // The name, then the array text as it stands.
    out += '"';
    out += params[0];
    out += "\":";
    // Quoting this would turn the array into one string; printArrayInJsonFormat has already
    // escaped its elements.
    out += params[1];
    return 0;
}

// An empty list gives [], the texts a and b give ["a","b"].
void RZHttpClient::printArrayInJsonFormat(const std::vector<std::string>& texts, std::string& out) {
    out += '[';
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        appendQuoted(out, texts[i]);
    }
    out += ']';
}

}  // namespace rz
