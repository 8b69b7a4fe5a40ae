/*
 * Turns a parsed PlistValue tree into autoreleased engine objects. Each loader reads the source
 * into a value, converts the whole tree with plistToObject, and lets rootAs check that the root
 * has the wanted class.
 */
#include "engine/containers/PlistObjects.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Data.h"
#include "engine/containers/Dictionary.h"
#include "engine/containers/PlistReader.h"
#include "engine/containers/String.h"

namespace eng {
namespace {

template <class Container>
Container* rootAs(const std::optional<PlistValue>& root, const std::string& source, const char* kind) {
    // The reader has already logged why there is no value, so a second line is not added.
    if (!root) return nullptr;
    // The tree is converted before its kind is known; a root of the wrong class is left to the
    // autorelease pool.
    auto* container = dynamic_cast<Container*>(plistToObject(*root));
    if (!container) {
        logPrint(LogPriority::Error, "engine", "property list %s: the root is not %s", source.c_str(), kind);
    }
    return container;
}

}  // namespace

Ref* plistToObject(const PlistValue& value) {
    switch (value.type()) {
        case PlistValue::Type::Dict: {
            Dictionary* dictionary = Dictionary::create();
            // Children are built first and then set in file order, which becomes the dictionary's
            // key order.
            for (const auto& [key, item] : value.asDict()) dictionary->setObject(plistToObject(item), key);
            return dictionary;
        }
        case PlistValue::Type::Array: {
            Array* array = Array::createWithCapacity(static_cast<unsigned>(value.size()));
            for (const PlistValue& item : value.asArray()) array->addObject(plistToObject(item));
            return array;
        }
        case PlistValue::Type::Data: return Data::create(value.asData());
        // Has no object form. Inside a container the null would be refused with a log line, and
        // the entry left out.
        case PlistValue::Type::None: return nullptr;
        // Strings, integers, reals, truth values and dates all come here, each passed on as its
        // text.
        default: return String::create(value.text());
    }
}

Dictionary* plistDictionaryFromFile(const std::string& fileName) {
    return rootAs<Dictionary>(readPlistFile(fileName), fileName, "a dictionary");
}

Dictionary* plistDictionaryFromText(const std::string& text) {
    return rootAs<Dictionary>(readPlistText(text), "text", "a dictionary");
}

Array* plistArrayFromFile(const std::string& fileName) {
    return rootAs<Array>(readPlistFile(fileName), fileName, "an array");
}

Array* plistArrayFromText(const std::string& text) { return rootAs<Array>(readPlistText(text), "text", "an array"); }

}  // namespace eng
