#pragma once

#include <string>

namespace eng {

class Array;
class Dictionary;
class PlistValue;
class Ref;

// A property-list value as engine objects (autoreleased): dict as
// Dictionary, array as Array, string, number, truth value and date as String
// holding their text, data as Data.
Ref* plistToObject(const PlistValue& value);

// Loaders behind Dictionary::createWithContentsOfFile and the like: null and a
// log line when the source cannot be read or its root is of another kind.
Dictionary* plistDictionaryFromFile(const std::string& fileName);
Dictionary* plistDictionaryFromText(const std::string& text);
Array* plistArrayFromFile(const std::string& fileName);
Array* plistArrayFromText(const std::string& text);

}  // namespace eng
